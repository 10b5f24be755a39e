#include <algorithm>

#include "dialogs/message_box.h"
#include "records/dossier_messages.h"
#include "records/screens/record_list_window.h"
#include "records/screens/record_lists.h"
#include "records/screens/visit_recording.h"
#include "screen_kit/commands.h"
#include "screen_kit/help_context_scope.h"

namespace vermol {

namespace {

// Runs the list until it ends; on Enter the selected record becomes name and profile. A leading
// '.' would read as "no name" in a dossier name, so it comes back as '-'.
CommandId RunList(ScreenHost& host, RecordListWindow& window, const RecordList& list, PatientName& name,
                  SymptomProfile& profile) {
  CommandId command{};
  do {
    command = host.RunModal(window);
  } while (command != cmd::kQuit && command != cmd::kOk && command != cmd::kCancel && command != cmd::kStart);
  if (command == cmd::kOk) {
    name = list.image.Name(list.cursor);
    if (name[0] == '.') name[0] = '-';
    profile = list.image.Profile(list.cursor);
  }
  return command == cmd::kCancel ? cmd::kNone : command;
}

// A selection kept from an earlier opening is brought inside the records shown now.
void KeepSelectionInside(std::int16_t& cursor, std::int16_t& top, int count) {
  const int last = std::max(count, 1);
  cursor = static_cast<std::int16_t>(std::clamp<int>(cursor, 1, last));
  top = static_cast<std::int16_t>(std::clamp<int>(top, std::max(1, cursor - kListLastLineOffset), cursor));
}

}  // namespace

CommandId ChooseDossier(PatientRecords& records, PatientName& name, SymptomProfile& profile) {
  DossierFile& file = records.dossiers;
  std::int16_t cursor = 1, top = 1;
  CommandId command{};
  const int countBefore = file.image.Allocated() ? file.image.Count() : 0;
  SaveFailure failure{SaveFailure::kNone};
  {
    DossierListWindow window(records.host, file, cursor, top, [&records](int record) {
      DecideDeletionFate(records, DossierPatient(records.dossiers.image, record));
    });
    HelpContextScope context(records.host, window.List().Context());
    command = RunList(records.host, window, window.List(), name, profile);
    // Deletions made in the list reach the disk now.
    failure = SaveDossierFile(file, records.files);
  }
  // A failure must not look like a success (said once the list is gone, so that it shows).
  if (failure.step != SaveFailure::kNone && file.image.Count() < countBefore) {
    // Told from the disk: after a failed flush of the directory the deletion is in the file.
    const std::string_view first = failure.step == SaveFailure::kSyncDirectory ? dossier_text::kDeletionStoredUnflushed
                                                                                 : dossier_text::kDeletionNotStored;
    MessageBox(records.host, dossier_text::NotSaved(first, failure), {}, dossier_text::kWarningOptions);
  }
  return command;
}

CommandId ChooseRemedy(PatientRecords& records, PatientName& name, SymptomProfile& profile) {
  MateriaMedicaFile& file = records.materiaMedica;
  RemedyListWindow window(records.host, file);
  HelpContextScope context(records.host, window.List().Context());
  if (window.List().Count() > 0) KeepSelectionInside(file.cursor, file.top, window.List().Count());
  return RunList(records.host, window, window.List(), name, profile);
}

}  // namespace vermol
