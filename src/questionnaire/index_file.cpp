/*
 * Turns the lines of the index file into the questionnaire's fixed block of entries and a table of
 * where each letter begins. A line that does not start with a blank has its symptom number checked
 * against the symptoms already loaded, so the questionnaire must be read first. The letter table
 * is computed last, because its search stops at the number of lines in use.
 */
#include "questionnaire/index_file.h"

#include <algorithm>
#include <optional>

#include "questionnaire/text_file_lines.h"

namespace vermol {

namespace {

constexpr std::uint16_t kIndexWarningOptions = msg::kAttention | msg::kCancelButton;  // 0800h
// The literal is split after \x03 because a hex escape takes in every hex digit that follows, and
// the A of Anomalie is one.
constexpr char kIndexWarningText[] = "\x03" "Anomalie dans INDEX-es.Txt\r\x03\"";
constexpr int kIndexSymptomColumn = 27;  // 'S', then the number in columns 28 to 30

// The symptom number of an entry line: 'S' in column 27, then leading blanks and digits only in
// columns 28 to 30, naming a symptom the questionnaire has (any of the 278 when it has none).
std::optional<int> EntrySymptom(std::string_view line, int symptomCount) {
  if (ColumnChar(line, kIndexSymptomColumn) != 'S') return std::nullopt;
  std::string_view field = line.substr(std::min<std::size_t>(line.size(), kIndexSymptomColumn));
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  if (field.empty()) return std::nullopt;
  int number = 0;
  for (char c : field) {
    // A blank after the digits rejects the line: "S  7" gives 7, "S7 " gives nothing.
    if (!IsDigit(c)) return std::nullopt;
    number = number * 10 + (c - '0');
  }
  const int highest = symptomCount > 0 ? symptomCount : kMaxSymptoms;
  if (number < 1 || number > highest) return std::nullopt;
  return number;
}

void ShowIndexWarning(MessageSink& messages, std::string_view line) {
  messages.Show(kIndexWarningText + EscapePercent(line) + '"', kIndexWarningOptions);
}

void ComputeLetterStarts(Questionnaire& quest) {
  // The position carries over from letter to letter, so the lines must be in alphabetical order.
  // With lines starting A, A, C the starts are A 1, B 3, C 3, and later letters stay on 3, the
  // last line.
  int position = 1;
  for (int letter = 0; letter < 26; ++letter) {
    const auto wanted = static_cast<unsigned char>('A' + letter);
    auto upper = [&](int n) {
      const auto c = static_cast<unsigned char>(ColumnChar(quest.IndexLine(n).text, 1));
      return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : c;
    };
    while (upper(position) < wanted && position < quest.indexCount) ++position;
    quest.letterStart[static_cast<std::size_t>(letter)] = static_cast<std::uint16_t>(position);
  }
}

}  // namespace

void ReadIndexFile(Questionnaire& quest, FileSystem& files, MessageSink& messages,
                   const ReportMissingFile& reportMissingFile) {
  quest.index.assign(kMaxIndexLines, IndexEntry{});
  std::vector<std::string> lines;
  if (!ReadTextLines(files, kIndexFileName, kMaxIndexLines, kIndexLineWidth, lines)) {
    ComputeLetterStarts(quest);  // every letter at line 1 of the empty index
    reportMissingFile(kIndexFileName);
    return;
  }
  int n = 0;
  for (std::string& text : lines) {
    // A blank makes the line count as a sub-heading; left empty, its text[0] would be a null
    // character and the line would raise a warning.
    if (text.empty()) text = " ";
    IndexEntry& entry = quest.index[static_cast<std::size_t>(n++)];
    if (text[0] != ' ') {
      const std::optional<int> symptom = EntrySymptom(text, quest.SymptomCount());
      if (symptom) {
        entry.symptom = static_cast<std::uint16_t>(*symptom);
      } else {
        ShowIndexWarning(messages, text);
      }
    }
    entry.text = std::move(text);
  }
  while (n > 1 && ColumnChar(quest.index[static_cast<std::size_t>(n - 1)].text, 1) == ' ') --n;
  quest.indexCount = n;
  ComputeLetterStarts(quest);
}

}  // namespace vermol
