/*
 * Builds the questionnaire's lines from a source and the symptom table, and checks the result. The
 * table is loaded first, as BuildQuestionnaireLines takes each symptom's text from it and demands
 * its order. DosText joins the lines into the file's bytes, and CheckQuestionnaire passes those to
 * LoadQuestionnaire through a file system in memory, then tests counts, page heights and menu
 * targets. Every refusal is an exception, which the build commands turn into a message and an exit
 * code.
 */
#include "questionnaire/quest_source.h"

#include <stdexcept>

#include "knowledge/source_error.h"
#include "knowledge/text_lines.h"
#include "platform/system/memory_file_system.h"
#include "platform/terminal/cp850.h"
#include "questionnaire/questionnaire_file.h"

namespace vermol::quest {

namespace {

using knowledge::SourceError;

constexpr std::size_t kSymptomTextWidth = 71;  // 'S' included; '=' follows in column 72
// Rows that a page's window shows, by kind of page; CheckQuestionnaire measures the pages against
// them.
constexpr int kOpeningRows = 18;
constexpr int kMenuRows = 21;
constexpr int kSymptomRows = 20;

std::string ToCp850(std::string_view utf8, const std::string& file, int line) {
  std::optional<std::string> text = Utf8ToCp850(utf8);
  if (!text) throw SourceError(file, line, "a character has no code page 850 form");
  return *text;
}

// Collects what the loader would show.
class FailingSink : public MessageSink {
 public:
  using MessageSink::Show;
  MessageAnswer Show(std::string_view text, std::span<const std::int32_t> params, std::uint16_t) override {
    std::string shown;
    for (char c : FormatMessage(text, params)) {
      if (c == msg::kLineBreak) shown += ' ';
      else if (c != msg::kCentre) shown += c;
    }
    // Throwing instead of answering makes any message from the loader a failed check, with its
    // text as the reason.
    throw std::runtime_error("the program would show: " + Cp850ToUtf8(shown));
  }
};

void Require(bool condition, const std::string& reason) {
  if (!condition) throw std::runtime_error(reason);
}

}  // namespace

std::vector<SymptomEntry> LoadSymptomTable(const std::string& path) {
  const std::string content = knowledge::ReadTextFile(path);
  std::vector<SymptomEntry> table;
  int lineNumber = 0;
  for (std::string_view line : knowledge::SplitLines(content)) {
    ++lineNumber;
    if (line.empty()) continue;
    const std::vector<std::string_view> fields = knowledge::SplitFields(line, '\t');
    if (fields.size() != 4) throw SourceError(path, lineNumber, "expected number, key, text and gloss");
    SymptomEntry entry;
    entry.number = knowledge::ParseDecimal(fields[0]);
    // Numbers must run 1, 2, 3 without a gap, so an entry's place in the table gives its number. A
    // header line has no number and is refused here, unlike in ParseSymptomKeys.
    if (entry.number != static_cast<int>(table.size()) + 1) {
      throw SourceError(path, lineNumber, "symptom " + std::to_string(table.size() + 1) + " expected");
    }
    entry.key = std::string(fields[1]);
    for (const SymptomEntry& other : table) {
      if (other.key == entry.key) throw SourceError(path, lineNumber, "key '" + entry.key + "' given twice");
    }
    entry.text = ToCp850(fields[2], path, lineNumber);
    // The 3 stands for the 'S' and two blanks put before the text, which leaves 68 characters for
    // the text itself.
    if (entry.text.size() + 3 > kSymptomTextWidth) throw SourceError(path, lineNumber, "text too long for its line");
    table.push_back(std::move(entry));
  }
  if (table.empty() || table.size() > static_cast<std::size_t>(kMaxSymptoms)) {
    throw SourceError(path, lineNumber, "1 to 278 symptoms expected");
  }
  return table;
}

std::vector<std::string> BuildQuestionnaireLines(const std::string& sourcePath,
                                                 const std::vector<SymptomEntry>& symptoms) {
  const std::string content = knowledge::ReadTextFile(sourcePath);
  std::vector<std::string> lines;
  std::size_t nextSymptom = 0;
  int lineNumber = 0;
  for (std::string_view source : knowledge::SplitLines(content)) {
    ++lineNumber;
    if (!source.empty() && source.front() == '#') continue;
    if (!source.empty() && source.front() == '@') {
      const std::string_view key = source.substr(1);
      // Symptoms must be named in table order, each once. The key is the whole rest of the line,
      // so a trailing blank makes it differ.
      if (nextSymptom >= symptoms.size() || symptoms[nextSymptom].key != key) {
        const std::string expected = nextSymptom < symptoms.size() ? symptoms[nextSymptom].key : "no more symptoms";
        throw SourceError(sourcePath, lineNumber, "'" + std::string(key) + "' where the table has " + expected);
      }
      // A text of 10 characters makes 13 with its lead, then 58 blanks fill up to column 71 and
      // '=' goes into column 72.
      std::string line = "S  " + symptoms[nextSymptom++].text;
      line.resize(kSymptomTextWidth, ' ');
      lines.push_back(line + '=');
      continue;
    }
    std::string line = ToCp850(source, sourcePath, lineNumber);
    if (line.size() > static_cast<std::size_t>(kQuestLineWidth)) {
      throw SourceError(sourcePath, lineNumber, "longer than 76 characters");
    }
    // Only the lines made from '@' may start with 'S', the mark of a symptom line.
    if (!line.empty() && line.front() == 'S') {
      throw SourceError(sourcePath, lineNumber, "a text line starting with 'S' would read as a symptom");
    }
    lines.push_back(std::move(line));
  }
  // Keys were matched in order, so what is left over is the end of the table; the first key of it
  // is named.
  if (nextSymptom != symptoms.size()) {
    throw SourceError(sourcePath, lineNumber, "symptom '" + symptoms[nextSymptom].key + "' is missing");
  }
  return lines;
}

std::string DosText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

void CheckQuestionnaire(const std::string& questText, const std::string& indexText, int symptomCount) {
  MemoryFileSystem files;
  files.Put(std::string(kQuestFileName), questText);
  // With no index text the loader finds no index file, as when only the questionnaire is built.
  if (!indexText.empty()) files.Put(std::string(kIndexFileName), indexText);
  Questionnaire quest;
  ProfileState profile;
  FailingSink sink;
  LoadQuestionnaire(quest, profile, files, sink, [](std::string_view) {});
  Require(quest.PageCount() == kMaxQuestPages, "30 pages expected, found " + std::to_string(quest.PageCount()));
  Require(quest.ItemCount() == kMaxQuestItems, "28 items expected, found " + std::to_string(quest.ItemCount()));
  Require(quest.SymptomCount() == symptomCount, std::to_string(symptomCount) + " symptoms expected, found " +
                                                    std::to_string(quest.SymptomCount()));
  for (int p = 1; p <= quest.PageCount(); ++p) {
    const QuestPage& page = quest.Page(p);
    const int rows = page.lastLine - page.secondLine + 1;
    const int visible = page.kind == PageKind::kOpening ? kOpeningRows
                        : page.kind == PageKind::kMenu  ? kMenuRows
                                                        : kSymptomRows;
    Require(rows <= visible, "page " + std::to_string(p) + " has " + std::to_string(rows) +
                                 " rows, its window shows " + std::to_string(visible));
    // Pages 1 and 2 need no menu item; a later page must be the target of at least one.
    bool named = p <= 2;
    for (int i = 1; i <= quest.ItemCount(); ++i) named = named || quest.Item(i).targetPage == p;
    Require(named, "no menu item opens page " + std::to_string(p));
  }
}

}  // namespace vermol::quest
