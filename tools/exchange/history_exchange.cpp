/*
 * Turns visits into JSON, CSV or text for people, and reads the JSON and CSV exports back. On the
 * way out VisitObject and CsvLine shape one visit and HistoryExport joins them. On the way in
 * ParseHistory splits the text into visits and hands each to VisitFromJson or VisitFromCsv, which
 * share the field checks and end in Check. A field that does not fit throws a Refusal, which
 * ParseHistory catches and turns into its error text with the visit's place in front. A change to
 * a field must be made in the writers and the readers together, and for CSV in the header, the
 * field count and the column positions too.
 */
#include "exchange/history_exchange.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "exchange/csv_records.h"
#include "exchange/shown_text.h"
#include "exchange/stamp_text.h"
#include "history/history_text.h"
#include "platform/terminal/cp850.h"

namespace vermol::tool {

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;  // written: the members in the order people read them
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A name without its dot fill: MakeName puts the same fill back.
std::string NameText(const PatientName& name) {
  // Trailing dots go whether they are fill or the name's own: "J.R." comes out as "J.R", and
  // filling it up again gives the same stored bytes.
  std::string text(name.begin(), name.end());
  while (!text.empty() && text.back() == '.') text.pop_back();
  return Cp850ToUtf8(text);
}

// The dossier's stamp as its date, as dossiers export writes it; a stamp that is no date (which
// the text could not give back) as its number.
OrderedJson StampJson(std::int32_t stamp) {
  const std::string text = StampText(stamp);
  // Reading the date back is the test: a stamp goes out as a date only if that date leads to the
  // same number again. Otherwise the JSON member is a number, and VisitFromJson accepts both
  // kinds.
  if (ParseStampText(text) == stamp) return text;
  return stamp;
}
// The same choice as StampJson for CSV and the texts for people, where the number has to be
// written as digits. StampFrom reads either form.
std::string StampField(std::int32_t stamp) {
  const std::string text = StampText(stamp);
  return ParseStampText(text) == stamp ? text : std::to_string(stamp);
}
// Tries the date first, then a plain number that must fill the whole text: where no date is found,
// "-5" gives -5 and "-5x" gives nothing. A number outside 32 bits is refused by from_chars as out
// of range.
std::optional<std::int32_t> StampFrom(std::string_view text) {
  if (const auto stamp = ParseStampText(text)) return stamp;
  std::int32_t value = 0;
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (fault != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// to_chars without a precision writes the shortest digits that read back to the same double, so
// 0.1 is written "0.1" and survives export and import unchanged. It also ignores the locale, so no
// decimal comma can split the CSV field.
std::string NumberText(double value) {
  char text[32];
  const auto [end, fault] = std::to_chars(text, text + sizeof text, value);
  return fault == std::errc() ? std::string(text, end) : "0";
}

std::string OutcomeWord(Outcome outcome) { return std::string(OutcomeText(outcome)); }
// Compares the word with the one written for each value from 0 to kNotAssessable, so reading and
// writing share one table. This needs the outcomes to be numbered without gaps and kNotAssessable
// to stay the last: a value added after it would be written but not found here.
std::optional<Outcome> OutcomeFrom(std::string_view word) {
  for (int o = 0; o <= static_cast<int>(Outcome::kNotAssessable); ++o)
    if (OutcomeText(static_cast<Outcome>(o)) == word) return static_cast<Outcome>(o);
  return std::nullopt;
}

OrderedJson VisitObject(const Visit& visit) {
  // The ranking keeps its order, since the place of a remedy in the array is its rank; no rank
  // number is written.
  OrderedJson ranking = OrderedJson::array();
  for (const VisitRemedy& remedy : visit.ranking)
    ranking.push_back({{"remedy", remedy.remedy}, {"name", NameText(remedy.name)}, {"uncertainty", remedy.uncertainty}});
  OrderedJson grades = OrderedJson::array();
  for (const std::int8_t grade : visit.profile.grades) grades.push_back(grade);
  const Prescription& p = visit.prescription;
  return {
      {"id", visit.id},
      {"patient", NameText(visit.patient.name)},
      {"stamp", StampJson(visit.patient.stamp)},
      {"archived", visit.patient.archived},
      {"date", DateTimeToFile(visit.when)},
      {"remedy", p.remedy},
      {"remedyName", TextToFile(p.remedyName)},
      {"potency", TextToFile(p.potency)},
      {"posology", TextToFile(p.posology)},
      {"note", TextToFile(p.note)},
      {"outcome", OutcomeWord(visit.outcome)},
      {"outcomeNote", TextToFile(visit.outcomeNote)},
      {"outcomeDate", visit.outcomeWhen ? OrderedJson(DateTimeToFile(*visit.outcomeWhen)) : OrderedJson(nullptr)},
      {"ranking", std::move(ranking)},
      {"grades", std::move(grades)},
  };
}

// The column names follow the order in which CsvLine writes and VisitFromCsv reads. Ranking
// columns come in threes numbered from 1 (remedy1, name1, uncertainty1, remedy2 and so on), then
// the symptoms from s1.
std::string CsvHeader() {
  std::string line =
      "id,patient,stamp,archived,date,remedy,remedyName,potency,posology,note,outcome,outcomeNote,outcomeDate";
  for (std::size_t r = 1; r <= kRankingLimit; ++r) {
    const std::string n = std::to_string(r);
    line += ",remedy" + n + ",name" + n + ",uncertainty" + n;
  }
  for (int s = 1; s <= kMaxSymptoms; ++s) line += ",s" + std::to_string(s);
  return line + "\n";
}
// 13 single fields, three for each place of the ranking and one for each symptom: with ten places
// and 278 symptoms, 13 + 30 + 278 = 321. A new single field changes the 13 here and the offsets in
// VisitFromCsv.
constexpr std::size_t kCsvFields = 13 + 3 * kRankingLimit + kMaxSymptoms;

std::string CsvLine(const Visit& visit) {
  const Prescription& p = visit.prescription;
  // Names, free texts and the outcome's word go through CsvField, as they may hold commas, quotes
  // or line ends; numbers and dates are written bare. A visit without an outcome date leaves that
  // field empty, which VisitFromCsv takes as none.
  std::string line = std::to_string(visit.id) + "," + CsvField(NameText(visit.patient.name)) + "," +
                     StampField(visit.patient.stamp) + "," + (visit.patient.archived ? "1" : "0") + "," +
                     DateTimeToFile(visit.when) + "," + std::to_string(p.remedy) + "," +
                     CsvField(TextToFile(p.remedyName)) + "," + CsvField(TextToFile(p.potency)) + "," +
                     CsvField(TextToFile(p.posology)) + "," + CsvField(TextToFile(p.note)) + "," +
                     CsvField(OutcomeWord(visit.outcome)) + "," + CsvField(TextToFile(visit.outcomeNote)) + "," +
                     (visit.outcomeWhen ? DateTimeToFile(*visit.outcomeWhen) : "");
  for (std::size_t r = 0; r < kRankingLimit; ++r) {
    if (r < visit.ranking.size()) {
      const VisitRemedy& remedy = visit.ranking[r];
      line += "," + std::to_string(remedy.remedy) + "," + CsvField(NameText(remedy.name)) + "," +
              NumberText(remedy.uncertainty);
    } else {
      // An unused place still gets its three empty fields, so that the grades begin at the same
      // column in each line. A ranking of two with ten places is followed by eight such groups.
      line += ",,,";
    }
  }
  // to_string takes the 8-bit grade as an int, so -1 is written as "-1" and not as a character.
  for (const std::int8_t grade : visit.profile.grades) line += "," + std::to_string(grade);
  return line + "\n";
}

// Reading: each check names the field it refused.
struct Refusal {
  // Thrown by the checks below and caught in ParseHistory around each visit. It does not derive
  // from std::exception, so a handler for that type would not stop it: a new caller of these
  // readers has to catch Refusal itself.
  std::string text;
};

// A number that must fill the whole text: "12" is read, while "12 ", "+12", an empty text and a
// number too large for T give nothing. Each caller words its own refusal.
template <class T>
std::optional<T> Parsed(std::string_view text) {
  T value{};
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || fault != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The field's name opens the message, so callers pass it with its article ("the date"). TextFrom
// and NameFrom put "the" in front themselves and take it without.
DateTime DateFrom(std::string_view text, std::string_view field) {
  const auto when = DateTimeFromFile(text);
  if (!when) throw Refusal{std::string(field) + " " + Quoted(text) + " is not a date YYYY-MM-DD HH:MM:SS.CC"};
  return *when;
}

// An unknown word stops the visit rather than passing as not judged, so a misspelt outcome is not
// lost in silence.
Outcome OutcomeOf(std::string_view word) {
  const auto outcome = OutcomeFrom(word);
  if (!outcome) throw Refusal{"the outcome " + Quoted(word) + " is none of the scale"};
  return *outcome;
}

// A text of the visit, from UTF-8: each character must have a cp850 form.
std::string TextFrom(std::string_view utf8, std::string_view field) {
  // Converts line by line and puts the line ends back itself: "a\nb" converts "a", adds the line
  // end, then converts "b". The last piece is the one with no line end after it, and it may be
  // empty, so a text that ends in a line end keeps it.
  std::string out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = utf8.find('\n', start);
    const auto line = Utf8ToCp850(utf8.substr(start, end == std::string_view::npos ? end : end - start));
    if (!line) throw Refusal{"the " + std::string(field) + " " + Quoted(utf8) + " has a character outside code page 850"};
    out += *line;
    if (end == std::string_view::npos) return out;
    out += '\n';
    start = end + 1;
  }
}

PatientName NameFrom(std::string_view utf8, std::string_view field) {
  // The length is measured after the conversion, where a character is one byte: "é" takes two
  // bytes in UTF-8 but counts once towards the 20. A line end is refused under the same message,
  // since TextFrom lets it through.
  const std::string text = TextFrom(utf8, field);
  if (text.size() > static_cast<std::size_t>(kNameLength) || text.find('\n') != std::string::npos)
    throw Refusal{"the " + std::string(field) + " " + Quoted(utf8) + " is longer than 20 characters"};
  return MakeName(text);
}

// Takes the wide number so that the range is checked before it is narrowed: 32768 is refused here,
// where a bare cast to 16 bits would make it -32768. 0 passes.
std::int16_t RemedyFrom(std::int64_t number, std::string_view field) {
  if (number < 0 || number > 32767) throw Refusal{std::string(field) + " " + std::to_string(number) + " is no remedy number"};
  return static_cast<std::int16_t>(number);
}

// Runs last in both readers, because VisitProblem judges the visit as a whole and needs its fields
// filled in. An empty answer from it means no problem.
void Check(const Visit& visit) {
  if (visit.id <= 0) throw Refusal{"the id must be a whole number above 0"};
  if (const std::string problem = VisitProblem(visit); !problem.empty()) throw Refusal{problem};
}

// Integers need their own test: the parser stores 5 as unsigned and -5 as signed, so comparing the
// type with number_integer alone would refuse 5. The reference points into the parsed document and
// is valid as long as that lives.
const Json& Member(const Json& object, const char* name, Json::value_t type) {
  const auto found = object.find(name);
  const bool fits = found != object.end() &&
                    (type == Json::value_t::number_integer ? found->is_number_integer() : found->type() == type);
  if (!fits)
    throw Refusal{std::string("\"") + name + "\" is missing or of the wrong kind"};
  return *found;
}
std::string StringMember(const Json& object, const char* name) {
  return Member(object, name, Json::value_t::string).get<std::string>();
}
std::int64_t IntegerMember(const Json& object, const char* name) {
  return Member(object, name, Json::value_t::number_integer).get<std::int64_t>();
}

// Members are looked up by name, so their order is free and unknown ones are ignored. The first
// one that does not fit ends the reading, and its message is the one reported.
Visit VisitFromJson(const Json& object) {
  if (!object.is_object()) throw Refusal{"not an object"};
  Visit visit;
  visit.id = IntegerMember(object, "id");
  visit.patient.name = NameFrom(StringMember(object, "patient"), "patient's name");
  const auto stamp = object.find("stamp");
  if (stamp == object.end()) throw Refusal{"\"stamp\" is missing"};
  // A numeric stamp is written out as digits and parsed again, so that its range is checked:
  // 4294967296 is refused, while a direct conversion to 32 bits could wrap it to 0.
  const auto packed = stamp->is_string()           ? StampFrom(stamp->get<std::string>())
                      : stamp->is_number_integer() ? Parsed<std::int32_t>(stamp->dump())
                                                   : std::nullopt;
  if (!packed) throw Refusal{"the stamp is not a date YYYY-MM-DD HH:MM:SS"};
  visit.patient.stamp = *packed;
  visit.patient.archived = Member(object, "archived", Json::value_t::boolean).get<bool>();
  visit.when = DateFrom(StringMember(object, "date"), "the date");
  visit.prescription.remedy = RemedyFrom(IntegerMember(object, "remedy"), "the remedy");
  visit.prescription.remedyName = TextFrom(StringMember(object, "remedyName"), "remedy's name");
  visit.prescription.potency = TextFrom(StringMember(object, "potency"), "potency");
  visit.prescription.posology = TextFrom(StringMember(object, "posology"), "posology");
  visit.prescription.note = TextFrom(StringMember(object, "note"), "note");
  visit.outcome = OutcomeOf(StringMember(object, "outcome"));
  visit.outcomeNote = TextFrom(StringMember(object, "outcomeNote"), "outcome's note");
  // The outcome's date may be missing or null, and both leave outcomeWhen unset; VisitObject
  // writes null for a visit without one.
  const auto outcomeDate = object.find("outcomeDate");
  if (outcomeDate != object.end() && !outcomeDate->is_null()) {
    if (!outcomeDate->is_string()) throw Refusal{"\"outcomeDate\" is neither a date nor null"};
    visit.outcomeWhen = DateFrom(outcomeDate->get<std::string>(), "the outcome's date");
  }
  const Json& ranking = Member(object, "ranking", Json::value_t::array);
  for (const Json& entry : ranking) {
    if (!entry.is_object()) throw Refusal{"a remedy of the ranking is not an object"};
    // The uncertainty is looked up by hand because Member asks for one exact type, while here 12
    // and 12.5 are both welcome.
    const auto uncertainty = entry.find("uncertainty");
    if (uncertainty == entry.end() || !uncertainty->is_number()) throw Refusal{"a remedy of the ranking has no uncertainty"};
    visit.ranking.push_back({RemedyFrom(IntegerMember(entry, "remedy"), "a remedy of the ranking"),
                             NameFrom(StringMember(entry, "name"), "ranking's name"), uncertainty->get<double>()});
  }
  const Json& grades = Member(object, "grades", Json::value_t::array);
  // The count is checked before the loop, which writes into a profile with room for kMaxSymptoms
  // grades. The loop counts from 0 and the message from 1, so grades[0] is reported as symptom 1.
  if (grades.size() != static_cast<std::size_t>(kMaxSymptoms))
    throw Refusal{std::to_string(grades.size()) + " grades instead of 278"};
  for (std::size_t i = 0; i < grades.size(); ++i) {
    if (!grades[i].is_number_integer() || grades[i].get<int>() < -1 || grades[i].get<int>() > 9)
      throw Refusal{"grade of symptom " + std::to_string(i + 1) + " is not -1 or 0 to 9"};
    visit.profile.grades[i] = static_cast<std::int8_t>(grades[i].get<int>());
  }
  Check(visit);
  return visit;
}

Visit VisitFromCsv(const std::vector<std::string>& f) {
  // This must come first: the code below indexes f by fixed positions, and only the exact count
  // makes them valid. Columns are known by position, not by the header's names.
  if (f.size() != kCsvFields)
    throw Refusal{std::to_string(f.size()) + " fields instead of " + std::to_string(kCsvFields)};
  Visit visit;
  const auto id = Parsed<std::int64_t>(f[0]);
  if (!id) throw Refusal{"the id " + Quoted(f[0]) + " is not a whole number"};
  visit.id = *id;
  visit.patient.name = NameFrom(f[1], "patient's name");
  const auto stamp = StampFrom(f[2]);
  if (!stamp) throw Refusal{"the stamp " + Quoted(f[2]) + " is not a date YYYY-MM-DD HH:MM:SS"};
  visit.patient.stamp = *stamp;
  if (f[3] != "0" && f[3] != "1") throw Refusal{"archived " + Quoted(f[3]) + " is neither 0 nor 1"};
  visit.patient.archived = f[3] == "1";
  visit.when = DateFrom(f[4], "the date");
  const auto remedy = Parsed<std::int64_t>(f[5]);
  if (!remedy) throw Refusal{"the remedy " + Quoted(f[5]) + " is not a whole number"};
  visit.prescription.remedy = RemedyFrom(*remedy, "the remedy");
  visit.prescription.remedyName = TextFrom(f[6], "remedy's name");
  visit.prescription.potency = TextFrom(f[7], "potency");
  visit.prescription.posology = TextFrom(f[8], "posology");
  visit.prescription.note = TextFrom(f[9], "note");
  visit.outcome = OutcomeOf(f[10]);
  visit.outcomeNote = TextFrom(f[11], "outcome's note");
  if (!f[12].empty()) visit.outcomeWhen = DateFrom(f[12], "the outcome's date");
  // Place r starts at field 13 + 3r: with ten places the first takes fields 13 to 15, the last 40
  // to 42, and the grades begin at 43.
  for (std::size_t r = 0; r < kRankingLimit; ++r) {
    const std::string& number = f[13 + 3 * r];
    const std::string& name = f[14 + 3 * r];
    const std::string& uncertainty = f[15 + 3 * r];
    if (number.empty() && name.empty() && uncertainty.empty()) continue;
    const auto n = Parsed<std::int64_t>(number);
    const auto u = Parsed<double>(uncertainty);
    if (!n || !u) throw Refusal{"remedy " + std::to_string(r + 1) + " of the ranking is not a number and an uncertainty"};
    // Empty places are skipped, so the ranking is as long as r only while no place before was
    // empty. With places 1 and 3 filled, r is 2 but the size is 1, and the visit is refused;
    // accepting it would move remedy 3 up to rank 2.
    if (visit.ranking.size() != r) throw Refusal{"the ranking has a gap before remedy " + std::to_string(r + 1)};
    visit.ranking.push_back({RemedyFrom(*n, "a remedy of the ranking"), NameFrom(name, "ranking's name"), *u});
  }
  for (int s = 0; s < kMaxSymptoms; ++s) {
    const auto grade = Parsed<int>(f[13 + 3 * kRankingLimit + static_cast<std::size_t>(s)]);
    if (!grade || *grade < -1 || *grade > 9)
      throw Refusal{"grade of symptom " + std::to_string(s + 1) + " is not -1 or 0 to 9"};
    visit.profile.grades[static_cast<std::size_t>(s)] = static_cast<std::int8_t>(*grade);
  }
  Check(visit);
  return visit;
}

}  // namespace

// dump without an indent gives a single line; line ends inside a note are written as escapes, so
// they do not break it.
std::string VisitJson(const Visit& visit) { return VisitObject(visit).dump(); }

std::string HistoryExport(const std::vector<Visit>& visits, ExchangeFormat format) {
  std::string out;
  if (format == ExchangeFormat::kCsv) {
    out = CsvHeader();
    for (const Visit& visit : visits) out += CsvLine(visit);
    return out;
  }
  // The array's brackets and commas are written by hand to get one visit a line, which dump offers
  // in neither its compact nor its indented form. Without visits the result is "[\n]\n", still a
  // valid empty array.
  out = "[";
  for (std::size_t i = 0; i < visits.size(); ++i) out += (i == 0 ? "\n" : ",\n") + VisitJson(visits[i]);
  return out + "\n]\n";
}

// No format means the lines for people. The JSON and CSV lists carry fewer fields than
// HistoryExport, so ParseHistory does not take them back.
std::string HistoryList(const std::vector<Visit>& visits, std::optional<ExchangeFormat> format) {
  std::string out;
  if (format == ExchangeFormat::kJson) {
    OrderedJson list = OrderedJson::array();
    for (const Visit& v : visits)
      list.push_back({{"id", v.id},
                      {"date", DateTimeToFile(v.when)},
                      {"patient", NameText(v.patient.name)},
                      {"stamp", StampJson(v.patient.stamp)},
                      {"archived", v.patient.archived},
                      {"remedyName", TextToFile(v.prescription.remedyName)},
                      {"potency", TextToFile(v.prescription.potency)},
                      {"outcome", OutcomeWord(v.outcome)}});
    return list.dump(1) + "\n";
  }
  if (format == ExchangeFormat::kCsv) {
    out = "id,date,patient,stamp,archived,remedyName,potency,outcome\n";
    for (const Visit& v : visits)
      out += std::to_string(v.id) + "," + DateTimeToFile(v.when) + "," + CsvField(NameText(v.patient.name)) + "," +
             StampField(v.patient.stamp) + "," + (v.patient.archived ? "1" : "0") + "," +
             CsvField(TextToFile(v.prescription.remedyName)) + "," + CsvField(TextToFile(v.prescription.potency)) +
             "," + CsvField(OutcomeWord(v.outcome)) + "\n";
    return out;
  }
  for (const Visit& v : visits) {
    char id[16];
    std::snprintf(id, sizeof id, "%5lld", static_cast<long long>(v.id));
    // The first 16 characters of YYYY-MM-DD HH:MM:SS.CC end after the minutes. An outcome is added
    // only once the visit is judged, and the blank before the potency only when there is one.
    out += std::string(id) + "  " + DateTimeToFile(v.when).substr(0, 16) + "  " + RecordNameText(v.patient.name) +
           " (" + StampField(v.patient.stamp) + (v.patient.archived ? ", archived" : "") + ")  " +
           TextToFile(v.prescription.remedyName) + (v.prescription.potency.empty() ? "" : " ") +
           TextToFile(v.prescription.potency) + (v.outcome == Outcome::kNotJudged ? "" : "  -> " + OutcomeWord(v.outcome)) +
           "\n";
  }
  return out;
}

std::string VisitText(const Visit& v) {
  const Prescription& p = v.prescription;
  // 19 characters keep the seconds and drop the hundredths.
  std::string out = "Visit " + std::to_string(v.id) + " of " + DateTimeToFile(v.when).substr(0, 19) + "\n";
  out += "Patient:  " + RecordNameText(v.patient.name) + " (dossier of " + StampField(v.patient.stamp) +
         (v.patient.archived ? ", archived" : "") + ")\n";
  out += "Remedy:   " + TextToFile(p.remedyName) + (p.remedy != 0 ? " (" + std::to_string(p.remedy) + ")" : "") + "\n";
  out += "Potency:  " + TextToFile(p.potency) + "\nPosology: " + TextToFile(p.posology) + "\n";
  // Splits the stored text at its line ends and converts each piece by itself, so that every line
  // gets the two blanks: "a\nb" becomes "  a\n  b\n".
  auto indented = [](const std::string& text) {
    std::string lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
      lines += "  " + TextToFile(text.substr(start, end - start)) + "\n";
    return lines + "  " + TextToFile(text.substr(start)) + "\n";
  };
  if (!p.note.empty()) out += "Note:\n" + indented(p.note);
  if (v.outcome != Outcome::kNotJudged) {
    out += "Outcome:  " + OutcomeWord(v.outcome) +
           (v.outcomeWhen ? " (judged " + DateTimeToFile(*v.outcomeWhen).substr(0, 16) + ")" : "") + "\n";
    if (!v.outcomeNote.empty()) out += indented(v.outcomeNote);
  }
  out += "Ranking:\n";
  for (std::size_t r = 0; r < v.ranking.size(); ++r) {
    char line[96];
    std::snprintf(line, sizeof line, "  %2zu  %4d  ", r + 1, v.ranking[r].remedy);
    out += line + NameText(v.ranking[r].name);
    std::snprintf(line, sizeof line, "  %.1f %%\n", v.ranking[r].uncertainty);
    out += line;
  }
  // symptom=grade, ten to a line.
  out += "Symptoms present (symptom=grade):";
  int shown = 0;
  for (int s = 1; s <= kMaxSymptoms; ++s) {
    // Grades of 0 and -1 are left out, so the list holds just the symptoms that are present. The
    // profile is indexed from 1 here, as symptoms are numbered.
    if (v.profile[s] <= 0) continue;
    // The count before the increment decides the break: the 1st, 11th and 21st grade shown start a
    // new line, the others follow on the same one.
    out += (shown++ % 10 == 0 ? "\n " : "") + std::string(" ") + std::to_string(s) + "=" + std::to_string(v.profile[s]);
  }
  out += shown == 0 ? " none\n" : "\n";
  return out;
}

// All or nothing: the first visit refused ends the reading, and the visits read before it are not
// returned. The returns use the comma operator, which sets the error and then yields nullopt.
std::optional<std::vector<Visit>> ParseHistory(std::string_view text, ExchangeFormat format, std::string& error) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  std::vector<Visit> visits;
  if (format == ExchangeFormat::kJson) {
    if (text.find('\0') != std::string_view::npos) return error = "the text holds a NUL byte", std::nullopt;
    // The last argument turns exceptions off, so a syntax fault comes back as a discarded value,
    // which has to be tested before the document is used.
    const Json document = Json::parse(text.begin(), text.end(), nullptr, false);
    if (document.is_discarded()) return error = "not JSON", std::nullopt;
    if (!document.is_array()) return error = "not an array of visits", std::nullopt;
    for (std::size_t i = 0; i < document.size(); ++i) {
      try {
        visits.push_back(VisitFromJson(document[i]));
      } catch (const Refusal& refusal) {
        return error = "visit " + std::to_string(i + 1) + ": " + refusal.text, std::nullopt;
      }
    }
    return visits;
  }
  std::vector<std::string> fields;
  std::size_t at = 0;
  for (std::size_t line = 1; at < text.size();) {
    // A quoted note holds line ends: the line told is where the visit begins.
    const std::size_t begins = at;
    const std::string where = "line " + std::to_string(line);
    // Moves `at` past the record, which may span several lines, and so drives the loop.
    if (!ReadCsvLine(text, at, fields)) return error = where + ": an unclosed quote", std::nullopt;
    const bool first = begins == 0;
    line += static_cast<std::size_t>(std::count(text.begin() + static_cast<std::ptrdiff_t>(begins),
                                                text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    if (fields.size() == 1 && fields[0].empty()) continue;
    // The header is optional and is looked for only at the start of the text. A visit cannot be
    // mistaken for it, as its first field is a number.
    if (first && fields[0] == "id") continue;
    try {
      visits.push_back(VisitFromCsv(fields));
    } catch (const Refusal& refusal) {
      return error = where + ": " + refusal.text, std::nullopt;
    }
  }
  return visits;
}

}  // namespace vermol::tool
