#include "questionnaire/screens/profile_editor.h"

#include <optional>

#include "questionnaire/screens/editor_signals.h"
#include "questionnaire/screens/name_page_window.h"
#include "questionnaire/screens/walk_navigator.h"
#include "questionnaire/symptom_jump.h"
#include "records/screens/record_lists.h"
#include "records/screens/visit_recording.h"
#include "reports/screens/history_window.h"
#include "screen_kit/commands.h"
#include "screen_kit/help_context_scope.h"
#include "vocabulary/patient_name.h"

namespace vermol {

namespace {

void ClearGrades(ProfileState& profile) {
  for (int s = 1; s <= profile.symptomCount; ++s) profile.current[s] = kUnanswered;
}

// The place to reopen, when the questionnaire has it: a position from a record made with another
// questionnaire is dropped rather than followed into a page that is not there.
std::int16_t ReachableSymptom(const Questionnaire& quest, std::int16_t position) {
  if (position < 1 || position > quest.SymptomCount()) return 0;
  return quest.Place(position).item == 0 ? std::int16_t{0} : position;
}

// A name or profile taken from a list, kept until Enter makes it the current one.
struct Chosen {
  PatientName name = EmptyName();
  SymptomProfile profile;
};

// The dossier whose history the case continues: the one taken from the list, none for a new name
// or a remedy's profile; a case left pending keeps it only when it still bears that dossier's name.
void FollowCaseDossier(PatientRecords& records, std::optional<HistoryPatient> patient) {
  if (records.history == nullptr) return;
  if (records.history->casePatient != patient) records.history->recordedProfile.reset();
  records.history->casePatient = std::move(patient);
}

// Takes the chosen profile as the current one; the summary opens as soon as the main menu runs.
void TakeProfile(ScreenHost& host, ProfileState& profile, const SymptomProfile& chosen) {
  profile.current = chosen;
  ProfileToText(profile);
  PostKey(host);
}

}  // namespace

ProfileEditor::ProfileEditor() : Desktop(Rect(0, 0, 80, 23)) {}

void OpenProfileEditor(Consultation& consultation) {
  HelpContextScope restore(consultation.host);
  ProfileEditor editor;
  consultation.host.DesktopGroup().Insert(&editor);
  EditProfile(consultation, editor);
}

void EditProfile(Consultation& consultation, ProfileEditor& editor) {
  ScreenHost& host = consultation.host;
  ProfileState& profile = consultation.profile;
  WalkState& walk = consultation.walk;
  std::int16_t position = 0;
  ReadPendingPatient(consultation.records.dossiers, profile.name, profile.current, position);
  const VisitHistory* history = consultation.records.history;
  if (history != nullptr && history->casePatient && history->casePatient->name != profile.name) {
    FollowCaseDossier(consultation.records, std::nullopt);
  }
  if (IsNoPendingPatient(profile.name)) {
    FollowCaseDossier(consultation.records, std::nullopt);
    profile.name = EmptyName();
    ClearGrades(profile);
    ResumeAt(walk, 0);
  } else {
    ResumeAt(walk, ReachableSymptom(consultation.questionnaire, position));
    // Enter on the name page, which takes the case on as a typed Enter would (a name is there).
    PostCommand(host);
  }
  ProfileToText(profile);

  walk.currentPage = kNamePage;
  NamePageWindow window(host, consultation.questionnaire, profile);
  editor.Insert(&window);
  ProfileNameView& nameView = window.NameView();
  nameView.SetName(profile.name, NameOrigin::kSameName);
  HelpContextScope context(host, window.NameContext());

  Chosen dossier, remedy;
  CommandId result{};
  do {
    result = ExecuteModal(window, editor);
    if (result == cmd::kDossierList) {
      result = ChooseDossier(consultation.records, dossier.name, dossier.profile);
      if (result == cmd::kOk) {
        nameView.SetName(dossier.name, NameOrigin::kDossier);
        result = cmd::kNone;
      }
    }
    if (result == cmd::kRemedyList) {
      result = ChooseRemedy(consultation.records, remedy.name, remedy.profile);
      if (result == cmd::kOk) {
        nameView.SetName(remedy.name, NameOrigin::kRemedy);
        result = cmd::kNone;
      }
    }
    if (result == cmd::kHistory) {
      // The history of the name typed, as its dossier holds it; F1 there comes back here.
      PatientName typed;
      nameView.GetName(typed);
      CaseResults& results = consultation.results;
      result = OpenHistory(results, editor, results.history, typed);
      if (result == cmd::kStart) result = cmd::kNone;
      host.ShowHelpContext(window.NameContext());
    }
    if (result == cmd::kOk) {
      nameView.GetName(profile.name);
      switch (nameView.Origin()) {
        case NameOrigin::kRemedy:
          FollowCaseDossier(consultation.records, std::nullopt);
          TakeProfile(host, profile, remedy.profile);
          break;
        case NameOrigin::kSameName: break;
        case NameOrigin::kNewName:
          FollowCaseDossier(consultation.records, std::nullopt);
          ClearGrades(profile);
          ProfileToText(profile);
          break;
        case NameOrigin::kDossier:
          FollowCaseDossier(consultation.records, DossierNamed(consultation.records.dossiers.image, dossier.name));
          TakeProfile(host, profile, dossier.profile);
          break;
      }
      host.ShowHelpContext(host.HelpContext());
      result = RunWalk(consultation, editor) == WalkOutcome::kQuit ? cmd::kQuit : cmd::kNone;
      nameView.SetName(profile.name, NameOrigin::kSameName);
      host.ShowHelpContext(window.NameContext());
    }
  } while (result != cmd::kQuit && result != cmd::kCancel);
}

}  // namespace vermol
