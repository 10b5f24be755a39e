/*
 * Converts between CSV text and exchange entries, and lends its line splitter and field quoting to
 * other callers. Reading goes line by line through SplitLine, which advances a shared position,
 * and each grade field then passes through GradeOf. The first fault ends the reading and discards
 * the entries gathered so far, so a caller gets all records or none. Writing builds each line from
 * quoted names and plain grades.
 */
#include "exchange/csv_records.h"

#include "exchange/shown_text.h"
#include "questionnaire/profile.h"

namespace vermol::tool {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The fields of the line at `at`, which moves past its end; false for an unclosed quote.
bool SplitLine(std::string_view text, std::size_t& at, std::vector<std::string>& fields) {
  // Begins with one empty field, so a blank line comes out as a single empty field, which
  // ReadCsvEntries skips.
  fields.assign(1, {});
  bool quoted = false;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (quoted) {
      if (c != '"') fields.back() += c;
      else if (at + 1 < text.size() && text[at + 1] == '"') fields.back() += '"', ++at;
      else quoted = false;
    } else if (c == '"' && fields.back().empty()) {
      // A quote opens a quoted field only while the field is still empty; in ab"c it is kept as an
      // ordinary character.
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else if (c == '\n' || c == '\r') {
      // LF, CR and CR LF each count as one line end; without this step CR LF would produce an
      // extra blank line.
      if (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
      ++at;
      return true;
    } else {
      fields.back() += c;
    }
  }
  // The last line may lack a line end, but not a closing quote.
  return !quoted;
}

// "-1" or a single digit, exactly as the export writes it.
std::optional<std::int8_t> GradeOf(std::string_view field) {
  if (field == "-1") return kLowestGrade;
  // One character exactly, so "07" and "+3" are refused.
  if (field.size() == 1 && field[0] >= '0' && field[0] <= '0' + kHighestGrade)
    return static_cast<std::int8_t>(field[0] - '0');
  return std::nullopt;
}

// Quotes when the text holds a comma, quote or line end, and otherwise returns it unchanged.
std::string Field(std::string_view utf8) {
  if (utf8.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(utf8);
  std::string out = "\"";
  for (const char c : utf8) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

}  // namespace

std::optional<std::vector<ExchangeEntry>> ReadCsvEntries(std::string_view text, std::string& error) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  // Name and date, then one grade per symptom: 2 + 278 = 280 fields.
  const std::size_t expected = 2 + static_cast<std::size_t>(kMaxSymptoms);
  std::vector<ExchangeEntry> entries;
  std::vector<std::string> fields;
  std::size_t at = 0;
  // Counts the lines SplitLine returns: blank ones are included, and a quoted field with line ends
  // inside adds nothing.
  for (int line = 1; at < text.size(); ++line) {
    const std::string where = "line " + std::to_string(line);
    if (!SplitLine(text, at, fields)) return error = where + ": an unclosed quote", std::nullopt;
    if (fields.size() == 1 && fields[0].empty()) continue;
    if (line == 1 && fields[0] == "name") continue;  // the header line
    if (fields.size() != expected)
      return error = where + ": " + std::to_string(fields.size()) + " fields instead of " + std::to_string(expected),
             std::nullopt;
    ExchangeEntry entry{where, fields[0], fields[1], {}};
    // Field 2 holds symptom 1, hence i - 1 in the message.
    for (std::size_t i = 2; i < fields.size(); ++i) {
      const auto grade = GradeOf(fields[i]);
      if (!grade)
        return error = where + ": grade " + Quoted(fields[i]) + " of symptom " + std::to_string(i - 1) +
                       " is not -1 or 0 to 9",
               std::nullopt;
      entry.grades.push_back(*grade);
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

bool ReadCsvLine(std::string_view text, std::size_t& at, std::vector<std::string>& fields) {
  return SplitLine(text, at, fields);
}

std::string CsvField(std::string_view utf8) { return Field(utf8); }

std::string CsvHeaderLine() {
  std::string line = "name,date";
  for (int s = 1; s <= kMaxSymptoms; ++s) line += ",s" + std::to_string(s);
  return line + "\n";
}

// The date is written without quoting, so it must hold no comma, quote or line end. For
// ReadCsvEntries to accept the line, `grades` must have kMaxSymptoms values.
std::string CsvRecordLine(std::string_view nameUtf8, std::string_view date, std::span<const std::int8_t> grades) {
  std::string line = Field(nameUtf8) + "," + std::string(date);
  for (const std::int8_t grade : grades) line += "," + std::to_string(grade);
  return line + "\n";
}

}  // namespace vermol::tool
