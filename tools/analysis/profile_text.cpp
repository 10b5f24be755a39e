/*
 * Turns the two ways of naming a patient, a typed profile or a stored dossier, into one text form
 * that a single parser reads. ProfileOptions declares the options and later yields the text, and
 * the caller passes it to ParseProfileText for the grades. The parser also serves as the check on
 * --profile, so a typed text is refused while the command line is read. Declare has to run, and
 * the line be parsed, before Text is called.
 */
#include "analysis/profile_text.h"

#include <algorithm>

#include "exchange/record_exchange.h"
#include "exchange/shown_text.h"
#include "platform/system/posix_file_system.h"
#include "records/dossier_source.h"
#include "tool_command.h"

namespace vermol::tool {

namespace {

std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

}  // namespace

std::optional<SymptomProfile> ParseProfileText(std::string_view text) {
  // The length is settled first, so the loop can index the text without further bounds checks.
  if (text.size() != kMaxSymptoms) return std::nullopt;
  SymptomProfile profile;
  for (int i = 1; i <= kMaxSymptoms; ++i) {
    const char c = text[static_cast<std::size_t>(i - 1)];
    // A dash leaves the entry as the new profile was constructed. The first character belongs to
    // symptom 1.
    if (c == '-') continue;
    if (c < '0' || c > '9') return std::nullopt;
    profile[i] = static_cast<std::int8_t>(c - '0');
  }
  return profile;
}

// Runs the real parser, so the check and the later parse cannot disagree about what is valid.
std::string ProfileTextProblem(const std::string& text) {
  if (ParseProfileText(text)) return {};
  return "needs " + std::to_string(kMaxSymptoms) + " characters, each '-' (unanswered) or a grade '0' to '9' (" +
         std::to_string(text.size()) + " given)";
}

void ProfileOptions::Declare(CommandLine& line) {
  line.Option("--dir", dir, "DIR", "the data folder").ExistingFolder();
  // Kept in a variable because --dossier needs it below to declare that the two exclude each
  // other.
  const OptionRules text =
      line.Option("--profile", profile, "TEXT", "the profile: 278 characters, '-' or a grade '0' to '9'")
          .Check(ProfileTextProblem);
  line.Option("--dossier", dossier, "NAME", "the profile of the stored dossier of that name, in place of --profile")
      .Excludes(text);
}

std::optional<std::string> ProfileOptions::Text(std::string& problem, std::string* dossierName) const {
  // The option rules bar giving both but not giving neither, so that case is caught here.
  if (dossier.empty() && profile.empty()) {
    problem = "--profile or --dossier is required";
    return std::nullopt;
  }
  if (dossier.empty()) return profile;
  PosixFileSystem files(dir);
  RecordFileImage image;
  const DossierReading reading = ReadDossiersAsLoaded(files, image);
  if (reading.kind != DossierReading::kRead) {
    problem = QuotedPath(dir) + ": " + reading.problem;
    return std::nullopt;
  }
  // The name as stored, else the one name that differs from it only in the case of its letters.
  int found = 0, alike = 0, alikeCount = 0;
  // An exact match ends the loop. Otherwise `alike` holds the first name that differs in case
  // alone and alikeCount how many there are: asked for "Ana", stored "ANA" and "ana" give 2, and
  // neither is chosen.
  for (int i = 1; i <= image.Count() && found == 0; ++i) {
    const std::string name = RecordNameText(image.Name(i));
    if (name == dossier) found = i;
    else if (Upper(name) == Upper(dossier) && alikeCount++ == 0) alike = i;
  }
  if (found == 0 && alikeCount == 1) found = alike;
  if (found == 0) {
    problem = "--dossier: " + Quoted(dossier) +
              (alikeCount > 1 ? " names several dossiers but for the case of its letters" : " is not a stored dossier");
    return std::nullopt;
  }
  if (dossierName != nullptr) {
    const PatientName name = image.Name(found);
    *dossierName = std::string(name.data(), static_cast<std::size_t>(EffectiveNameLength(name)));
  }
  // Starts with every symptom unanswered and overwrites those graded 0 to 9. Any other grade stays
  // a dash, so the text always satisfies ParseProfileText.
  std::string text(kMaxSymptoms, '-');
  const SymptomProfile grades = image.Profile(found);
  for (int s = 1; s <= kMaxSymptoms; ++s) {
    const int grade = grades[s];
    if (grade >= 0 && grade <= 9) text[static_cast<std::size_t>(s - 1)] = static_cast<char>('0' + grade);
  }
  return text;
}

}  // namespace vermol::tool
