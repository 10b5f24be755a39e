#include "questionnaire/screens/questionnaire_walk.h"

#include "dialogs/message_box.h"
#include "questionnaire/screens/editor_signals.h"
#include "questionnaire/screens/menu_page_window.h"
#include "questionnaire/screens/profile_editor.h"
#include "questionnaire/screens/symptom_page_window.h"
#include "questionnaire/screens/walk_level.h"
#include "records/screens/record_lists.h"
#include "records/screens/visit_recording.h"
#include "reports/screens/visit_ranking.h"
#include "screen_kit/commands.h"

namespace vermol {

namespace {

// Alt-X and F1 close every level up to the name page.
bool LeavesWalk(std::uint16_t result) { return result == cmd::kQuit || result == cmd::kStart; }

// A place the page can show: a symptom of another page falls back to the page's first.
std::uint16_t SymptomOnPage(const QuestPage& page, int symptom) {
  if (symptom < page.firstSymptom || symptom > page.lastSymptom) return page.firstSymptom;
  return static_cast<std::uint16_t>(symptom);
}

}  // namespace

std::uint16_t WalkMainMenu(Consultation& consultation, ProfileEditor& editor) {
  WalkState& walk = consultation.walk;
  const Questionnaire& quest = consultation.questionnaire;
  std::uint16_t result = 0;
  {
    WalkLevel level(consultation.host, walk, hc::kMainMenu, kMainMenuPage);
    walk.currentTopItem = 1;
    walk.currentSubItem = 0;
    consultation.profile.currentSymptom = 0;
    walk.pendingSubItem = walk.pendingSymptom != 0 ? quest.Place(walk.pendingSymptom).item : 0;
    walk.pendingTopItem = walk.pendingSubItem != 0 ? quest.Item(walk.pendingSubItem).parent : 0;
    MenuPageWindow window(consultation, editor, kMainMenuPage, MenuLevel::kMain);
    editor.Insert(&window);
    do {
      if (walk.pendingTopItem > 0) {
        walk.currentTopItem = walk.pendingTopItem;
        walk.pendingTopItem = 0;
        window.TextView().DrawView();
      }
      if (walk.pendingSubItem > 0) PostCommand(consultation.host);
      result = ExecuteModal(window, editor);
    } while (walk.currentTopItem != 0 && !LeavesWalk(result));
    walk.currentTopItem = 0;
  }
  TextToProfile(consultation.profile);
  MessageBoxSink messages(consultation.host);
  PatientRecords& records = consultation.records;
  // The name page that follows looks the same either way: the status line says the case is kept.
  if (StoreCurrentPatient(records.dossiers, PatientSourceOf(consultation.profile), records.files,
                          [&records] { return StoreUnderName(records); }, messages)) {
    // The visit follows the case into its dossier (its history, then the prescription form).
    RecordStoredVisit(records, [&consultation] {
      return VisitRankingOf(consultation.results, consultation.profile.current);
    });
    consultation.host.ShowStatusMessage(StoredMessage(consultation.profile.name));
  } else {
    DropStoringFates(records);
  }
  return result == cmd::kCancel ? 0 : result;
}

std::uint16_t WalkSubMenu(Consultation& consultation, ProfileEditor& editor) {
  WalkState& walk = consultation.walk;
  const Questionnaire& quest = consultation.questionnaire;
  WalkLevel level(consultation.host, walk, hc::kSubMenu, quest.Item(walk.currentTopItem).targetPage);
  if (walk.pendingSubItem > 0) {
    walk.currentSubItem = walk.pendingSubItem;
    walk.pendingSubItem = 0;
  }
  if (walk.currentSubItem == 0) walk.currentSubItem = quest.Page(walk.currentPage).firstItem;
  MenuPageWindow window(consultation, editor, walk.currentPage, MenuLevel::kSub);
  editor.Insert(&window);
  std::uint16_t result = 0;
  do {
    if (walk.pendingSubItem > 0) {
      walk.currentSubItem = walk.pendingSubItem;
      walk.pendingSubItem = 0;
      window.TextView().DrawView();
    }
    if (walk.pendingSymptom > 0) PostCommand(consultation.host);
    result = ExecuteModal(window, editor);
  } while (walk.currentSubItem != 0 && walk.pendingTopItem == 0 && !LeavesWalk(result));
  const std::uint16_t value = result == cmd::kCancel && walk.currentSubItem == 0 ? 0 : result;
  // No sub-menu is open any more: the next one starts from its own first item or a pending one.
  walk.currentSubItem = 0;
  return value;
}

std::uint16_t WalkSymptomPage(Consultation& consultation, ProfileEditor& editor) {
  WalkState& walk = consultation.walk;
  const Questionnaire& quest = consultation.questionnaire;
  std::uint16_t& current = consultation.profile.currentSymptom;
  WalkLevel level(consultation.host, walk, hc::kSymptomPage, quest.Item(walk.currentSubItem).targetPage);
  const QuestPage& page = quest.Page(walk.currentPage);
  if (walk.pendingSymptom > 0) {
    current = static_cast<std::uint16_t>(walk.pendingSymptom);
    walk.pendingSymptom = 0;
  }
  current = SymptomOnPage(page, current);
  SymptomPageWindow window(consultation, editor, walk.currentPage);
  editor.Insert(&window);
  std::uint16_t result = 0;
  do {
    if (walk.pendingSymptom > 0) {
      current = SymptomOnPage(page, walk.pendingSymptom);
      walk.pendingSymptom = 0;
      window.GradeColumn().DrawView();
    }
    result = ExecuteModal(window, editor);
  } while (current != 0 && walk.pendingSubItem == 0 && !LeavesWalk(result));
  const std::uint16_t value = result == cmd::kCancel && current == 0 ? 0 : result;
  // No symptom page is open any more, which is what the resume position reads.
  current = 0;
  return value;
}

}  // namespace vermol
