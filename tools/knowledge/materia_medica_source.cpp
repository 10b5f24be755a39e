#include "knowledge/materia_medica_source.h"

#include <map>
#include <optional>

#include "knowledge/source_error.h"
#include "knowledge/text_lines.h"
#include "platform/terminal/cp850.h"

namespace vermol::knowledge {

namespace {

std::string_view WithoutComment(std::string_view line) { return line.substr(0, line.find('#')); }

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\v\f";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Upper case, starting with a letter (the record files test the first byte of a name), no dot-fill
// ambiguity at the end, and printable.
std::optional<std::string> CheckedName(std::string_view utf8, std::string& problem) {
  const auto name = Utf8ToCp850(utf8);
  if (!name) {
    problem = "remedy name has a character outside code page 850";
    return std::nullopt;
  }
  if (name->empty()) {
    problem = "remedy name missing after '='";
  } else if (name->size() > static_cast<std::size_t>(kNameLength)) {
    problem = "remedy name longer than 20 characters";
  } else if (name->front() < 'A' || name->front() > 'Z') {
    problem = "remedy name must start with a capital letter A-Z";
  } else if (name->back() == '.') {
    problem = "remedy name must not end with '.' (the name fill character)";
  } else {
    for (unsigned char c : *name) {
      if ((c >= 'a' && c <= 'z') || c < 32 || c == 127) {
        problem = "remedy name must be in upper case, without control characters";
        return std::nullopt;
      }
    }
    return name;
  }
  return std::nullopt;
}

class SourceParser {
 public:
  SourceParser(const std::string& fileName, const SymptomKeys& keys, std::vector<RemedySource>& remedies)
      : fileName_(fileName), keys_(keys), remedies_(remedies) {}

  void Line(std::string_view line) {
    ++lineNumber_;
    line = WithoutComment(line);
    const std::string_view content = Trimmed(line);
    if (content.empty()) return;
    if (content.front() == '=') {
      StartRemedy(Trimmed(content.substr(1)));
      return;
    }
    if (!current_) Fail("symptom grades before the first '= NAME' line");
    for (std::string_view token : SplitWords(content)) Grade(token);
  }

  void End() { FinishRemedy(); }

 private:
  [[noreturn]] void Fail(const std::string& message) const {
    throw SourceError(fileName_, lineNumber_, message);
  }

  void StartRemedy(std::string_view name) {
    FinishRemedy();
    std::string problem;
    const auto checked = CheckedName(name, problem);
    if (!checked) Fail(problem);
    remedies_.push_back(RemedySource{*checked, SymptomProfile{}, fileName_, lineNumber_, {}});
    current_ = true;
    graded_ = 0;
  }

  void FinishRemedy() {
    if (current_ && graded_ == 0) {
      const RemedySource& remedy = remedies_.back();
      throw SourceError(fileName_, remedy.line, "remedy " + Cp850ToUtf8(remedy.name) + " has no symptoms");
    }
    current_ = false;
  }

  void Grade(std::string_view token) {
    const std::size_t colon = token.rfind(':');
    if (colon == std::string_view::npos) Fail("expected SYMPTOM:GRADE, found '" + std::string(token) + "'");
    const std::string_view symptom = token.substr(0, colon);
    const std::string_view grade = token.substr(colon + 1);
    const auto number = keys_.Find(symptom);
    if (!number) Fail("unknown symptom '" + std::string(symptom) + "'");
    const int value = ParseDecimal(grade);
    if (value < 0 || value > 9)
      Fail("grade of " + std::string(symptom) + " must be 0 to 9, found '" + std::string(grade) + "'");
    SymptomProfile& profile = remedies_.back().profile;
    if (profile[*number] != kUnanswered) Fail("symptom '" + std::string(symptom) + "' graded twice");
    profile[*number] = static_cast<std::int8_t>(value);
    remedies_.back().written.push_back(*number);
    ++graded_;
  }

  const std::string& fileName_;
  const SymptomKeys& keys_;
  std::vector<RemedySource>& remedies_;
  int lineNumber_ = 0;
  bool current_ = false;
  int graded_ = 0;
};

}  // namespace

void ParseMateriaMedicaSource(std::string_view text, const std::string& fileName, const SymptomKeys& keys,
                              std::vector<RemedySource>& remedies) {
  SourceParser parser(fileName, keys, remedies);
  for (std::string_view line : SplitLines(text)) parser.Line(line);
  parser.End();
}

std::vector<RemedySource> LoadMateriaMedicaSources(const std::vector<std::string>& paths,
                                                   const SymptomKeys& keys) {
  std::vector<RemedySource> remedies;
  for (const std::string& path : paths) ParseMateriaMedicaSource(ReadTextFile(path), path, keys, remedies);
  std::map<PatientName, const RemedySource*> seen;
  for (const RemedySource& remedy : remedies) {
    const auto [where, added] = seen.emplace(MakeName(remedy.name), &remedy);
    if (!added)
      throw SourceError(remedy.file, remedy.line,
                        "remedy " + Cp850ToUtf8(remedy.name) + " already defined at " + where->second->file +
                            ":" + std::to_string(where->second->line));
  }
  if (remedies.size() > static_cast<std::size_t>(kMaxRecords)) {
    const RemedySource& extra = remedies[kMaxRecords];
    throw SourceError(extra.file, extra.line,
                      "more than 400 remedies (" + std::to_string(remedies.size()) + "); the file holds 400");
  }
  return remedies;
}

}  // namespace vermol::knowledge
