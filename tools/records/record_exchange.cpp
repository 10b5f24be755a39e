/*
 * Writes patient records as a plain list, CSV or JSON, and reads the last two back into records.
 * On the way in, ParseRecords picks a parser that splits the text into names, dates and grades,
 * and both parsers hand these to MakeRecord, so either format meets the same checks. Reading is
 * all or nothing: the first refused record ends it with std::nullopt and a reason in error. On the
 * way out, names go from code page 850 to UTF-8 and are then escaped as the chosen format needs.
 */
#include "records/record_exchange.h"

#include <cstdio>

#include "platform/clock.h"
#include "platform/cp850.h"
#include "records/json_reader.h"

namespace vermol::tool {

namespace {

std::string JsonString(std::string_view utf8) {
  std::string out = "\"";
  for (const char c : utf8) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string CsvField(std::string_view utf8) {
  // A field is quoted only when it has to be, with inner quotes doubled: a,"b" becomes "a,""b""".
  // SplitCsvLine undoes this.
  if (utf8.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(utf8);
  std::string out = "\"";
  for (const char c : utf8) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

// The name as stored: UTF-8 to cp850, at most 20 printable characters, the first one a character
// the name field accepts (what the file check asks of a record).
std::optional<PatientName> NameOf(std::string_view utf8, std::string& error) {
  const auto cp850 = Utf8ToCp850(utf8);
  // In these returns the assignment to error runs first, then the comma operator yields
  // std::nullopt as the result.
  if (!cp850) return error = "the name \"" + std::string(utf8) + "\" has a character outside code page 850", std::nullopt;
  // The length is taken after conversion, so an accented letter of two UTF-8 bytes counts once.
  // Refusing an empty name here also makes reading its first character below valid.
  if (cp850->empty() || cp850->size() > static_cast<std::size_t>(kNameLength))
    return error = "the name \"" + std::string(utf8) + "\" is not 1 to 20 characters long", std::nullopt;
  for (const char c : *cp850)
    if (static_cast<std::uint8_t>(c) < 0x20 || c == 0x7F)
      return error = "the name \"" + std::string(utf8) + "\" has a character a name cannot hold", std::nullopt;
  const auto first = static_cast<std::uint8_t>((*cp850)[0]);
  if (!IsRecordNameCharacter(first) || first == ' ')
    return error = "the name \"" + std::string(utf8) + "\" must start with a letter, a digit or # $ - _", std::nullopt;
  return MakeName(*cp850);
}

// Each grade is checked before it is narrowed to eight bits. On a refusal the grades ahead of the
// bad one are already in profile, so the caller must drop it, as MakeRecord does.
bool SetGrades(const std::vector<long long>& grades, SymptomProfile& profile, std::string& error) {
  if (grades.size() != static_cast<std::size_t>(kMaxSymptoms))
    return error = std::to_string(grades.size()) + " grades instead of 278", false;
  for (std::size_t i = 0; i < grades.size(); ++i) {
    if (grades[i] < -1 || grades[i] > 9)
      return error = "grade " + std::to_string(grades[i]) + " of symptom " + std::to_string(i + 1) + " is not -1 to 9", false;
    profile.grades[i] = static_cast<std::int8_t>(grades[i]);
  }
  return true;
}

std::optional<ProfileRecord> MakeRecord(const std::string& name, const std::string& date,
                                        const std::vector<long long>& grades, std::int32_t defaultStamp,
                                        std::string& error) {
  ProfileRecord record;
  const auto stored = NameOf(name, error);
  if (!stored) return std::nullopt;
  record.name = *stored;
  if (date.empty()) {
    record.stamp = defaultStamp;
  } else if (const auto stamp = ParseStampText(date)) {
    record.stamp = *stamp;
  } else {
    return error = "the date \"" + date + "\" is not YYYY-MM-DD HH:MM:SS", std::nullopt;
  }
  if (!SetGrades(grades, record.profile, error)) return std::nullopt;
  return record;
}

// Reads one record from position at and leaves at behind its line end, ready for the next call.
// Commas and line breaks inside quotes belong to the field. ok turns false when the text ends
// inside quotes.
std::vector<std::string> SplitCsvLine(std::string_view text, std::size_t& at, bool& ok) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  ok = true;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (quoted) {
      // Two quotes in a row stand for one and are both consumed; a single one ends the quoted
      // part. So "a""b" gives a"b.
      if (c != '"') fields.back() += c;
      else if (at + 1 < text.size() && text[at + 1] == '"') fields.back() += '"', ++at;
      else quoted = false;
    } else if (c == '"' && fields.back().empty()) {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else if (c == '\n' || c == '\r') {
      // CR LF is one line end; taken separately, the LF would count as an extra empty line and
      // shift the numbers in messages.
      if (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
      ++at;
      return fields;
    } else {
      fields.back() += c;
    }
  }
  ok = !quoted;
  return fields;
}

std::optional<std::vector<ProfileRecord>> ParseCsv(std::string_view text, std::int32_t defaultStamp,
                                                   std::string& error) {
  std::vector<ProfileRecord> records;
  std::size_t at = 0;
  // SplitCsvLine advances at, so the loop only counts. Empty lines are skipped but still numbered,
  // and an empty text gives an empty list, not an error.
  for (int line = 1; at < text.size(); ++line) {
    bool ok = true;
    const std::vector<std::string> fields = SplitCsvLine(text, at, ok);
    if (!ok) return error = "line " + std::to_string(line) + ": an unclosed quote", std::nullopt;
    if (fields.size() == 1 && fields[0].empty()) continue;
    if (line == 1 && fields[0] == "name") continue;  // the header line
    if (fields.size() != 2 + static_cast<std::size_t>(kMaxSymptoms))
      return error = "line " + std::to_string(line) + ": " + std::to_string(fields.size()) + " fields instead of 280", std::nullopt;
    std::vector<long long> grades;
    for (std::size_t i = 2; i < fields.size(); ++i) {
      char* end = nullptr;
      // An empty field would convert to 0, hence the separate test for it. Text left after the
      // digits, as in 3x, is refused; a number too large is clamped by strtoll and then fails the
      // range check in SetGrades.
      const long long value = std::strtoll(fields[i].c_str(), &end, 10);
      if (fields[i].empty() || *end != '\0')
        return error = "line " + std::to_string(line) + ": \"" + fields[i] + "\" is not a grade", std::nullopt;
      grades.push_back(value);
    }
    const auto record = MakeRecord(fields[0], fields[1], grades, defaultStamp, error);
    // The right side is built before the assignment, so the reason from MakeRecord survives behind
    // the line number.
    if (!record) return error = "line " + std::to_string(line) + ": " + error, std::nullopt;
    records.push_back(*record);
  }
  return records;
}

std::optional<std::vector<ProfileRecord>> ParseJson(std::string_view text, std::int32_t defaultStamp,
                                                    std::string& error) {
  const auto entries = ReadJsonRecords(text, error);
  if (!entries) return std::nullopt;
  std::vector<ProfileRecord> records;
  for (std::size_t i = 0; i < entries->size(); ++i) {
    const JsonRecord& entry = (*entries)[i];
    const auto record = MakeRecord(entry.name, entry.date, entry.grades, defaultStamp, error);
    if (!record) return error = "record " + std::to_string(i + 1) + ": " + error, std::nullopt;
    records.push_back(*record);
  }
  return records;
}

}  // namespace

std::optional<ExchangeFormat> ParseExchangeFormat(std::string_view name) {
  if (name == "json") return ExchangeFormat::kJson;
  if (name == "csv") return ExchangeFormat::kCsv;
  return std::nullopt;
}

std::string RecordNameText(const PatientName& name) {
  return Cp850ToUtf8(std::string_view(name.data(), static_cast<std::size_t>(EffectiveNameLength(name))));
}

std::string StampText(std::int32_t stamp) {
  const DateTime t = UnpackDosDateTime(stamp);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return text;
}

std::optional<std::int32_t> ParseStampText(std::string_view text) {
  DateTime t;
  char tail = 0;
  const std::string copy(text);
  // Six conversions mean a complete stamp with nothing after it. Trailing text fills tail and
  // makes seven, a short stamp gives fewer, and both are refused.
  if (std::sscanf(copy.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                  &t.second, &tail) != 6)
    return std::nullopt;
  // DOS dates count years in seven bits from 1980, hence 2107. The tests below zero are needed
  // because %2d also accepts a sign.
  if (t.year < 1980 || t.year > 2107 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 ||
      t.minute > 59 || t.second > 59 || t.hour < 0 || t.minute < 0 || t.second < 0)
    return std::nullopt;
  return PackDosDateTime(t);
}

void WriteRecordList(std::ostream& out, const RecordFileImage& image) {
  for (int i = 1; i <= image.Count(); ++i) {
    char number[8];
    std::snprintf(number, sizeof number, "%3d  ", i);
    const std::string name = RecordNameText(image.Name(i));
    // Code page 850 has one byte per character, so this counts columns where the UTF-8 size would
    // misalign accented names.
    const std::size_t width = Utf8ToCp850(name).value_or(name).size();
    out << number << name << std::string(width < 22 ? 22 - width : 1, ' ') << StampText(image.Stamp(i)) << '\n';
  }
}

void ExportRecords(std::ostream& out, const RecordFileImage& image, ExchangeFormat format) {
  if (format == ExchangeFormat::kCsv) {
    out << "name,date";
    for (int s = 1; s <= kMaxSymptoms; ++s) out << ",s" << s;
    out << '\n';
  } else {
    out << "[";
  }
  for (int i = 1; i <= image.Count(); ++i) {
    const ProfileRecord record = image.GetRecord(i);
    const std::string name = RecordNameText(record.name);
    if (format == ExchangeFormat::kCsv) {
      out << CsvField(name) << ',' << StampText(record.stamp);
      // Without the cast the stream would print the grade as a character.
      for (const std::int8_t grade : record.profile.grades) out << ',' << static_cast<int>(grade);
      out << '\n';
    } else {
      out << (i == 1 ? "\n" : ",\n") << "  {\"name\": " << JsonString(name) << ", \"date\": \""
          << StampText(record.stamp) << "\", \"grades\": [";
      for (std::size_t g = 0; g < record.profile.grades.size(); ++g)
        out << (g ? "," : "") << static_cast<int>(record.profile.grades[g]);
      out << "]}";
    }
  }
  // With no records the opening bracket is closed at once, giving [] on one line.
  if (format == ExchangeFormat::kJson) out << (image.Count() > 0 ? "\n]\n" : "]\n");
}

std::optional<std::vector<ProfileRecord>> ParseRecords(std::string_view text, ExchangeFormat format,
                                                       std::int32_t defaultStamp, std::string& error) {
  return format == ExchangeFormat::kCsv ? ParseCsv(text, defaultStamp, error) : ParseJson(text, defaultStamp, error);
}

}  // namespace vermol::tool
