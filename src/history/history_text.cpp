/*
 * Converts a visit's fields between memory and their written form, and checks a visit against the
 * limits of that form. Texts change between cp850 and UTF-8 line by line, while profiles become
 * one character per symptom. The readers of dates and profiles return nullopt for malformed input,
 * whereas the text readers replace what they cannot express. The checks return the first problem
 * found as a phrase, or an empty string.
 */
#include "history/history_text.h"

#include "platform/system/date_text.h"
#include "platform/terminal/cp850.h"

namespace vermol {

namespace {

// A visit's date is no packed one: any year its four digits write, from the dossiers' first.
constexpr int kLastYear = 9999;

bool ValidDate(const DateTime& t) { return IsValidDateTime(t, kLastYear); }

std::string Over(std::string_view what, std::size_t limit) {
  return std::string(what) + " is longer than " + std::to_string(limit) + " characters";
}

// The loop runs one step past the end so that the last line, which has no '\n' after it, is
// measured too. An empty note counts as one line, and a final '\n' opens another: four lines
// ending in '\n' count as five and are refused. Lengths are in bytes, which equal characters in
// cp850.
std::string NoteProblem(std::string_view what, std::string_view note) {
  std::size_t lines = 1, start = 0;
  for (std::size_t i = 0; i <= note.size(); ++i) {
    if (i < note.size() && note[i] != '\n') continue;
    if (i - start > kNoteLineLimit) return "a line of the " + std::string(what) + " is longer than 60 characters";
    if (i < note.size()) ++lines;
    start = i + 1;
  }
  if (lines > kNoteLines) return "the " + std::string(what) + " has more than 4 lines";
  return {};
}

}  // namespace

std::string TextToFile(std::string_view cp850) {
  std::string out;
  std::size_t start = 0;
  // Each line is converted by itself and the '\n' added back, so the converter never meets a line
  // end.
  for (std::size_t end; (end = cp850.find('\n', start)) != std::string_view::npos; start = end + 1)
    out += Cp850ToUtf8(cp850.substr(start, end - start)) + '\n';
  return out + Cp850ToUtf8(cp850.substr(start));
}

std::string TextFromFile(std::string_view utf8) {
  bool plain = true;  // printable ASCII and line ends, the same in both
  // One byte outside this range sends the whole text through the conversion below.
  for (const char c : utf8) plain = plain && ((c >= 0x20 && c < 0x7F) || c == '\n');
  if (plain) return std::string(utf8);
  std::string out;
  std::size_t start = 0;
  for (std::size_t end; (end = utf8.find('\n', start)) != std::string_view::npos; start = end + 1)
    out += Utf8ToCp850Or(utf8.substr(start, end - start), '?') + '\n';
  return out + Utf8ToCp850Or(utf8.substr(start), '?');
}

PatientName NameFromFile(std::string_view utf8) {
  // Most names are plain ASCII, which is the same in both: a history of 200 visits has 2200.
  PatientName name = EmptyName();
  std::size_t i = 0;
  for (; i < utf8.size() && i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    // A multi-byte character must be converted before the name is cut to its length, so the whole
    // text starts over and the bytes copied so far are dropped. "Zoé" turns off here at its third
    // character; a plain name of 25 characters is simply cut at 20.
    if (c < 0x20 || c >= 0x7F) return MakeName(Utf8ToCp850Or(utf8, '?'));
    name[i] = static_cast<char>(c);
  }
  return name;
}

std::string NameToFile(const PatientName& name) { return Cp850ToUtf8(std::string_view(name.data(), name.size())); }

std::string DateTimeToFile(const DateTime& t) { return DateTimeText(t, DateTimeForm::kHundredths); }

std::optional<DateTime> DateTimeFromFile(std::string_view text) {
  return ReadDateTimeText(text, DateTimeForm::kHundredths, kLastYear);
}

std::string ProfileToFile(const SymptomProfile& profile) {
  std::string text(kMaxSymptoms, '-');
  for (int symptom = 1; symptom <= kMaxSymptoms; ++symptom) {
    const int grade = profile[symptom];
    // Grades outside 0..9, the unanswered value among them, stay '-'. Symptoms 1 to 3 with grade
    // 2, no answer and grade 0 begin the text with "2-0", so a denied symptom remains distinct
    // from an unanswered one.
    if (grade >= 0 && grade <= 9) text[static_cast<std::size_t>(symptom - 1)] = static_cast<char>('0' + grade);
  }
  return text;
}

std::optional<SymptomProfile> ProfileFromFile(std::string_view text) {
  if (text.size() != static_cast<std::size_t>(kMaxSymptoms)) return std::nullopt;
  SymptomProfile profile;
  for (int symptom = 1; symptom <= kMaxSymptoms; ++symptom) {
    const char c = text[static_cast<std::size_t>(symptom - 1)];
    // The symptom keeps the value a new profile starts with.
    if (c == '-') continue;
    if (c < '0' || c > '9') return std::nullopt;
    profile[symptom] = static_cast<std::int8_t>(c - '0');
  }
  return profile;
}

// The checks run in a fixed order and only the first failure is reported. The grade check matters
// before writing, because ProfileToFile would turn a bad grade into '-' without a word.
std::string VisitProblem(const Visit& visit) {
  if (!ValidDate(visit.when)) return "the visit's date is not a date";
  for (int symptom = 1; symptom <= kMaxSymptoms; ++symptom)
    if (visit.profile[symptom] < kUnanswered || visit.profile[symptom] > 9)
      return "symptom " + std::to_string(symptom) + " has grade " + std::to_string(visit.profile[symptom]);
  if (visit.ranking.size() > kRankingLimit) return "the ranking holds more than 10 remedies";
  const Prescription& p = visit.prescription;
  if (p.remedyName.size() > kRemedyNameLimit) return Over("the remedy's name", kRemedyNameLimit);
  if (p.potency.size() > kPotencyLimit) return Over("the potency", kPotencyLimit);
  if (p.posology.size() > kPosologyLimit) return Over("the posology", kPosologyLimit);
  if (std::string problem = NoteProblem("note", p.note); !problem.empty()) return problem;
  // An enum can hold a number beyond its named values, so the upper end is compared as an integer.
  if (static_cast<int>(visit.outcome) > static_cast<int>(Outcome::kNotAssessable)) return "the outcome is none of the scale";
  if (visit.outcomeWhen && !ValidDate(*visit.outcomeWhen)) return "the outcome's date is not a date";
  return OutcomeNoteProblem(visit.outcomeNote);
}

std::string OutcomeNoteProblem(std::string_view note) { return NoteProblem("outcome's note", note); }

}  // namespace vermol
