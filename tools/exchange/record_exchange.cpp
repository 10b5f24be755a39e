/*
 * Moves dossiers between the record file and exchange text, and prints the list of them.
 * ParseRecords has the CSV or JSON reader split the text into entries, and MakeRecord turns each
 * into a stored record or explains why not. ExportRecords writes the records as they are, while
 * ExportRestorableRecords first applies the checks an import would make and reports what it left
 * out or changed.
 */
#include "exchange/record_exchange.h"

#include <cstdio>
#include <set>

#include "exchange/csv_records.h"
#include "exchange/json_records.h"
#include "exchange/shown_text.h"
#include "exchange/stamp_text.h"
#include "platform/terminal/cp850.h"

namespace vermol::tool {

namespace {

// The name as stored: UTF-8 to cp850, at most 20 printable characters, the first one a character
// the name field accepts (what the file check asks of a record).
std::optional<PatientName> NameOf(std::string_view utf8, std::string& error) {
  const std::string shown = "the name " + Quoted(utf8);
  const auto cp850 = Utf8ToCp850(utf8);
  if (!cp850) return error = shown + " has a character outside code page 850", std::nullopt;
  // Measured in cp850, where a character is one byte, so accented letters count once. The empty
  // case must be gone before the first character is read below.
  if (cp850->empty() || cp850->size() > static_cast<std::size_t>(kNameLength))
    return error = shown + " is not 1 to 20 characters long", std::nullopt;
  for (const char c : *cp850)
    if (static_cast<std::uint8_t>(c) < 0x20 || c == 0x7F)
      return error = shown + " has a character a name cannot hold", std::nullopt;
  const auto first = static_cast<std::uint8_t>((*cp850)[0]);
  if (!IsRecordNameCharacter(first) || first == ' ')
    return error = shown + " must start with a letter, a digit or # $ - _", std::nullopt;
  return MakeName(*cp850);
}

// Messages name only the fault; ParseRecords puts the entry's place in front.
std::optional<ProfileRecord> MakeRecord(const ExchangeEntry& entry, std::int32_t defaultStamp, std::string& error) {
  ProfileRecord record;
  const auto stored = NameOf(entry.name, error);
  if (!stored) return std::nullopt;
  record.name = *stored;
  // No date is no fault: the record takes the caller's stamp. A date that is given but wrong is
  // refused rather than replaced.
  if (entry.date.empty()) {
    record.stamp = defaultStamp;
  } else if (const auto stamp = ParseStampText(entry.date)) {
    record.stamp = *stamp;
  } else {
    return error = "the date " + Quoted(entry.date) + " is not a real date in the form YYYY-MM-DD HH:MM:SS (1980 to 2107)",
           std::nullopt;
  }
  // The copy below relies on this count to stay within the profile.
  if (entry.grades.size() != static_cast<std::size_t>(kMaxSymptoms))
    return error = std::to_string(entry.grades.size()) + " grades instead of 278", std::nullopt;
  std::copy(entry.grades.begin(), entry.grades.end(), record.profile.grades.begin());
  return record;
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

void WriteRecordList(std::ostream& out, const RecordFileImage& image) {
  for (int i = 1; i <= image.Count(); ++i) {
    char number[8];
    std::snprintf(number, sizeof number, "%3d  ", i);
    const std::string name = RecordNameText(image.Name(i));
    // The width is taken from the cp850 form, since in UTF-8 an "é" would count as two columns. A
    // name of 5 characters gets 17 blanks, so the dates line up at column 22 after the number.
    const std::size_t width = Utf8ToCp850(name).value_or(name).size();
    out << number << name << std::string(width < 22 ? 22 - width : 1, ' ') << StampText(image.Stamp(i)) << '\n';
  }
}

void ExportRecords(std::ostream& out, const RecordFileImage& image, ExchangeFormat format) {
  const bool csv = format == ExchangeFormat::kCsv;
  out << (csv ? CsvHeaderLine() : "[");
  for (int i = 1; i <= image.Count(); ++i) {
    const ProfileRecord record = image.GetRecord(i);
    const std::string name = RecordNameText(record.name), date = StampText(record.stamp);
    if (csv) out << CsvRecordLine(name, date, record.profile.grades);
    else out << (i == 1 ? "\n  " : ",\n  ") << JsonRecordText(name, date, record.profile.grades);
  }
  // Without records the bracket closes on the same line, giving "[]".
  if (!csv) out << (image.Count() > 0 ? "\n]\n" : "]\n");
}

// Returns one message for each repair, and an empty list when the text matches the image. The
// repairs are made on a copy of the record; the image stays as it is.
std::vector<std::string> ExportRestorableRecords(std::ostream& out, const RecordFileImage& image, ExchangeFormat format) {
  const bool csv = format == ExchangeFormat::kCsv;
  std::vector<std::string> repairs;
  std::set<std::string> names;
  bool first = true;
  out << (csv ? CsvHeaderLine() : "[");
  for (int i = 1; i <= image.Count(); ++i) {
    ProfileRecord record = image.GetRecord(i);
    const std::string name = RecordNameText(record.name);
    const std::string which = "dossier " + std::to_string(i) + " " + Quoted(name);
    std::string error;
    // NameOf is called just for its verdict: a name it refuses would be refused by ParseRecords
    // too, and would stop the import of the whole text.
    if (!NameOf(name, error)) {
      repairs.push_back(which + " is left out: " + error);
      continue;
    }
    // The first dossier of a name is kept. Names refused above do not enter the set.
    if (!names.insert(name).second) {
      repairs.push_back(which + " is left out: its name comes a second time");
      continue;
    }
    std::string date = StampText(record.stamp);
    if (!ParseStampText(date)) {
      repairs.push_back(which + ": the date " + Quoted(date) + " is damaged; it is left empty");
      // An empty date makes MakeRecord use its default stamp, so the dossier can still be read
      // back.
      date.clear();
    }
    for (int s = 1; s <= kMaxSymptoms; ++s) {
      std::int8_t& grade = record.profile[s];
      if (grade >= -1 && grade <= 9) continue;
      repairs.push_back(which + ": grade " + std::to_string(grade) + " at symptom " + std::to_string(s) +
                        " is damaged; it is written -1");
      grade = -1;
    }
    // The comma depends on `first` and not on i, because dossier 1 may have been left out.
    if (csv) out << CsvRecordLine(name, date, record.profile.grades);
    else out << (first ? "\n  " : ",\n  ") << JsonRecordText(name, date, record.profile.grades);
    first = false;
  }
  if (!csv) out << (first ? "]\n" : "\n]\n");
  return repairs;
}

// Checks run from the whole text to the single entry, and the first fault ends the reading with no
// records returned.
std::optional<std::vector<ProfileRecord>> ParseRecords(std::string_view text, ExchangeFormat format,
                                                       std::int32_t defaultStamp, std::string& error) {
  // No text of either form holds a NUL byte, and readers that stop at one would ignore the rest.
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos)
    return error = "a NUL byte at byte " + std::to_string(nul + 1), std::nullopt;
  const auto entries = format == ExchangeFormat::kCsv ? ReadCsvEntries(text, error) : ReadJsonEntries(text, error);
  if (!entries) return std::nullopt;
  std::vector<ProfileRecord> records;
  for (const ExchangeEntry& entry : *entries) {
    const auto record = MakeRecord(entry, defaultStamp, error);
    // Joins the place the reader noted with the fault MakeRecord found, as in "record 2: 277
    // grades instead of 278".
    if (!record) return error = entry.where + ": " + error, std::nullopt;
    records.push_back(*record);
  }
  return records;
}

}  // namespace vermol::tool
