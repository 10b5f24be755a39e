#include "records/screens/dossier_naming.h"

#include <algorithm>
#include <memory>
#include <string>

#include "dialogs/message_box.h"
#include "platform/system/message_sink.h"
#include "records/dossier_placement.h"
#include "records/screens/record_lists.h"
#include "records/screens/visit_recording.h"
#include "screen_kit/commands.h"
#include "screen_kit/help_context_scope.h"
#include "screen_kit/standard_window.h"

namespace vermol {

namespace {

constexpr char kLineEnd = '\r';
constexpr char kCentred = '\x03';
constexpr std::uint16_t kAttentionNoButton = 0;

std::string NameText(const PatientName& name) { return std::string(name.data(), name.size()); }

// "Remplacer: <name> du <date>" or "par      : ...".
std::string ReplaceLine(std::string_view lead, const PatientName& name, std::int32_t stamp) {
  return std::string(lead) + EscapePercent(NameText(name)) + " du " + FormatStamp(stamp);
}

bool PendingPatient(const DossierFile& file) {
  return file.managed && file.image.Allocated() && file.image.FirstNameByte(0) != kNoPendingMark;
}

void DropPendingPatient(DossierFile& file) { file.image.Record(0)[0] = kNoPendingMark; }

// Grades that would be lost: some symptom answered, and no dossier of the case's name holds them.
bool HasUnstoredGrades(const RecordFileImage& image) {
  const SymptomProfile grades = image.Profile(0);
  if (grades == SymptomProfile{}) return false;
  const int p = InsertionPlace(image, image.Name(0));
  return p > image.Count() || CompareNames(image.Name(p), image.Name(0)) != 0 || image.Profile(p) != grades;
}

// Asked before a graded case is dropped with Esc: Enter abandons it, Esc brings the name box back.
bool ConfirmAbandon(ScreenHost& host) {
  HelpContextScope context(host, hc::kReplaceQuestion);
  std::string text(1, kCentred);
  text += kAbandonQuestion;
  text += kLineEnd;
  text += kCentred;
  text += kAbandonQuestionLast;
  const CommandId answer = MessageBox(host, text, {}, kAttentionNoButton);
  return answer == cmd::kOk || answer == cmd::kYes;
}

}  // namespace

bool AskDossierName(PatientRecords& records) {
  HelpContextScope context(records.host, hc::kNameBoxEmpty);
  PatientName& name = records.profile.name;
  if (InputBox(records.host, "Ranger ce dossier", "sous le nom :", name) != cmd::kOk) return false;
  records.host.RefreshHeader(hc::kNameBoxEmpty);
  records.dossiers.image.SetName(0, name);
  return true;
}

bool FindDossierSlot(PatientRecords& records, std::int16_t& p, std::int16_t& s, std::int32_t stamp) {
  const RecordFileImage& image = records.dossiers.image;
  const int count = image.Count();
  p = static_cast<std::int16_t>(InsertionPlace(image, image.Name(0)));
  s = 0;
  if (p <= count && CompareNames(image.Name(p), image.Name(0)) == 0) {
    s = p;
    return ConfirmReplace(records, kSameNameTitle, s, stamp);
  }
  if (count < kMaxRecords) {
    s = static_cast<std::int16_t>(count + 1);
    return true;
  }
  s = static_cast<std::int16_t>(OldestRecord(image));
  if (s < p) --p;  // the oldest leaves before the new one goes in
  return ConfirmReplace(records, kFullFileTitle, s, stamp);
}

bool ConfirmReplace(PatientRecords& records, std::string_view title, std::int16_t s, std::int32_t stamp) {
  const RecordFileImage& image = records.dossiers.image;
  HelpContextScope context(records.host, hc::kReplaceQuestion);
  std::string text;
  text += kCentred;
  text += EscapePercent(title);
  text += kLineEnd;
  text += ReplaceLine("Remplacer: ", image.Name(s), image.Stamp(s));
  text += kLineEnd;
  text += ReplaceLine("par      : ", image.Name(0), stamp);
  text += kLineEnd;
  text += kCentred;
  text += '?';
  const CommandId answer = MessageBox(records.host, text, {}, kAttentionNoButton);
  return answer == cmd::kOk || answer == cmd::kYes;
}

std::string StoredMessage(const PatientName& name) {
  return "Expediente " + std::string(name.data(), static_cast<std::size_t>(std::max(EffectiveNameLength(name), 0))) +
         " guardado";
}

bool StoreUnderName(PatientRecords& records) {
  DossierFile& file = records.dossiers;
  if (!PendingPatient(file)) return false;
  bool stored = false;
  // Covers whatever screen asked, so that only the questions show.
  StandardWindow backdrop(Rect(0, 0, 80, 23), "");
  records.host.DesktopGroup().Insert(&backdrop);
  do {
    if (AskDossierName(records)) {
      // Record 0 keeps its resume position while the questions are open: a save meanwhile (the
      // idle one, or the last one when the terminal closes) must leave the case pending.
      const std::int32_t stamp = PackDosDateTime(records.clock.Now());
      std::int16_t p = 0, s = 0;
      if (FindDossierSlot(records, p, s, stamp)) {
        // The histories of the dossier replaced and of the one the case came from are decided now,
        // and reach the history once the case is on the disk.
        DecideStoringFates(records, HistoryPatient{file.image.Name(0), stamp, false},
                           s <= file.image.Count() ? s : 0);
        PlaceDossier(file, p, s, stamp);
        DropPendingPatient(file);
        stored = true;
      }
    } else if (!HasUnstoredGrades(file.image) || ConfirmAbandon(records.host)) {
      DropPendingPatient(file);
    }
  } while (file.image.FirstNameByte(0) != kNoPendingMark);
  file.changed = true;
  return stored;
}

}  // namespace vermol
