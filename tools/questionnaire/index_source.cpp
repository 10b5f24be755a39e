/*
 * Turns a list of index terms into the lines of a sorted, lettered index. LoadIndexTerms checks
 * each term, replaces its symptom key by the number from the symptom table and sorts;
 * BuildIndexLines then walks the sorted terms once and puts a heading wherever the first letter
 * changes. Both go by SortKey, so order, duplicates and headings follow the same folding of case
 * and accents.
 */
#include "questionnaire/index_source.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "knowledge/source_error.h"
#include "knowledge/text_lines.h"
#include "platform/terminal/cp850.h"
#include "platform/terminal/cp850_literal.h"
#include "questionnaire/questionnaire_file.h"

namespace vermol::quest {

namespace {

using knowledge::SourceError;

constexpr std::size_t kEntryWidth = 26;
constexpr char kHeadingRule = '\xC4';  // ─

// The sort key of a cp850 text: letters in upper case without their accents; 'ñ' sorts after 'n'.
std::string SortKey(std::string_view text) {
  // The two strings run in parallel: a letter found at a place in the first is replaced by the one
  // at the same place in the second, so an addition must go into both.
  static const std::string_view kAccented = "áàâäÁéèêëÉíìîïÍóòôöÓúùûüÚÜçÇ"_cp850;
  static const std::string_view kPlain =    "AAAAAEEEEEIIIIIOOOOOUUUUUUCC";
  std::string key;
  for (char c : text) {
    // 0x7F lies above the letters A to Z, so 'caña' (C A N 0x7F A) comes after 'canto' but still
    // before 'cao'.
    if (c == '\xA4' || c == '\xA5') {  // ñ Ñ
      key += "N\x7F";
      continue;
    }
    const std::size_t accented = kAccented.find(c);
    if (accented != std::string_view::npos) {
      key += kPlain[accented];
    } else if (c >= 'a' && c <= 'z') {
      key += static_cast<char>(c - 'a' + 'A');
    } else {
      key += c;
    }
  }
  return key;
}

std::string Heading(char letter) {
  std::string line = " ";
  line.append(12, kHeadingRule);
  line += ' ';
  line += letter;
  line += ' ';
  line.append(12, kHeadingRule);
  return line;
}

}  // namespace

std::vector<IndexTerm> LoadIndexTerms(const std::string& path, const std::vector<SymptomEntry>& symptoms) {
  const std::string content = knowledge::ReadTextFile(path);
  std::vector<IndexTerm> terms;
  std::map<std::string, int> firstLineOfText;  // by sort key: texts that read alike are the same entry
  int lineNumber = 0;
  for (std::string_view line : knowledge::SplitLines(content)) {
    ++lineNumber;
    if (line.empty() || line.front() == '#') continue;
    const std::vector<std::string_view> fields = knowledge::SplitFields(line, '\t');
    if (fields.size() != 2) throw SourceError(path, lineNumber, "expected entry text and symptom key");
    IndexTerm term;
    const std::optional<std::string> text = Utf8ToCp850(fields[0]);
    if (!text) throw SourceError(path, lineNumber, "a character has no code page 850 form");
    term.text = *text;
    // Code page 850 has one byte per character, so the size is also the width in columns.
    if (term.text.empty() || term.text.size() > kEntryWidth) {
      throw SourceError(path, lineNumber, "an entry text has 1 to 26 characters");
    }
    const char first = term.text[0];
    // With such a start the heading letter, taken from the sort key, is one of A to Z.
    if (!((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z'))) {
      throw SourceError(path, lineNumber, "an entry starts with a letter A to Z without accent");
    }
    const auto symptom = std::find_if(symptoms.begin(), symptoms.end(),
                                      [&](const SymptomEntry& s) { return s.key == fields[1]; });
    if (symptom == symptoms.end()) throw SourceError(path, lineNumber, "no symptom '" + std::string(fields[1]) + "'");
    term.symptom = symptom->number;
    // One text for two symptoms would leave the reader guessing which is which.
    const auto [earlier, fresh] = firstLineOfText.emplace(SortKey(term.text), lineNumber);
    // 'Té' and 'te' share the key TE, so the second of them is refused.
    if (!fresh) {
      throw SourceError(path, lineNumber,
                        "the entry text is given twice (first on line " + std::to_string(earlier->second) + ")");
    }
    terms.push_back(std::move(term));
  }
  std::stable_sort(terms.begin(), terms.end(), [](const IndexTerm& a, const IndexTerm& b) {
    const std::string ka = SortKey(a.text), kb = SortKey(b.text);
    return ka != kb ? ka < kb : a.symptom < b.symptom;
  });
  return terms;
}

std::vector<std::string> BuildIndexLines(const std::vector<IndexTerm>& terms) {
  std::vector<std::string> lines;
  char letter = 0;
  // The terms must come in sorted, as LoadIndexTerms leaves them; otherwise a letter could get
  // more than one heading.
  for (const IndexTerm& term : terms) {
    const char first = SortKey(term.text.substr(0, 1))[0];
    if (first != letter) {
      letter = first;
      lines.push_back(Heading(letter));
    }
    std::string line = term.text;
    line.resize(kEntryWidth, ' ');
    char number[8];
    // 'Tos' for symptom 7 becomes Tos, 23 blanks, then S, two blanks and 7: 30 columns in all.
    std::snprintf(number, sizeof number, "S%3d", term.symptom);
    lines.push_back(line + number);
  }
  return lines;
}

}  // namespace vermol::quest
