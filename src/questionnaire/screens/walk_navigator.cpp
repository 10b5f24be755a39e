#include "questionnaire/screens/walk_navigator.h"

#include <optional>

#include "dialogs/message_box.h"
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

bool LeavesWalk(WalkOutcome outcome) { return outcome == WalkOutcome::kQuit || outcome == WalkOutcome::kLeave; }

// A place the page can show: a symptom of another page falls back to the page's first.
std::uint16_t SymptomOnPage(const QuestPage& page, int symptom) {
  if (symptom < page.firstSymptom || symptom > page.lastSymptom) return page.firstSymptom;
  return static_cast<std::uint16_t>(symptom);
}

// A menu's pending item becomes its selection, shown at once.
void TakeItem(std::uint8_t& pending, std::uint8_t& current, MenuPageWindow& menu) {
  if (pending == 0) return;
  current = pending;
  pending = 0;
  menu.TextView().DrawView();
}

// The open levels, one window each over the one below (a symptom page leaves its sub-menu's title
// row in sight), and the single loop that runs the top one and follows the pending targets.
class WalkNavigator {
 public:
  WalkNavigator(Consultation& consultation, ProfileEditor& editor)
      : consultation_(consultation), editor_(editor), walk_(consultation.walk), quest_(consultation.questionnaire) {}
  // Left by a termination request: the windows close level by level, the selections stay (the
  // symptom under the cursor is where the case resumes).
  ~WalkNavigator() {
    while (depth_ > 0) DropTop();
  }
  WalkNavigator(const WalkNavigator&) = delete;
  WalkNavigator& operator=(const WalkNavigator&) = delete;

  WalkOutcome Run() {
    OpenMainMenu();
    WalkOutcome last = WalkOutcome::kStay;
    // A level just opened goes to its loop's head; one whose window (or a level over it) has
    // ended first asks whether it goes on.
    bool opened = true;
    while (depth_ > 0) {
      if (!opened && (LeavesWalk(last) || !GoesOn())) {
        CloseTop();
        continue;
      }
      opened = false;
      if (!TakePending()) {
        last = RunTop();
        if (last != WalkOutcome::kEnter) continue;
      }
      OpenNext();
      opened = true;
    }
    StoreCase();
    return LeavesWalk(last) ? last : WalkOutcome::kBack;
  }

 private:
  enum Level { kMainMenu = 1, kSubMenu, kSymptomPage };

  std::uint16_t& CurrentSymptom() { return consultation_.profile.currentSymptom; }

  void OpenMainMenu() {
    level_[kMainMenu].emplace(consultation_.host, walk_, hc::kMainMenu, kMainMenuPage);
    walk_.currentTopItem = 1;
    walk_.currentSubItem = 0;
    CurrentSymptom() = 0;
    // A jump asked for before the walk (a case resumed): the path to its symptom.
    walk_.pendingSubItem = walk_.pendingSymptom != 0 ? quest_.Place(walk_.pendingSymptom).item : 0;
    walk_.pendingTopItem = walk_.pendingSubItem != 0 ? quest_.Item(walk_.pendingSubItem).parent : 0;
    mainMenu_.emplace(consultation_, editor_, kMainMenuPage, MenuLevel::kMain);
    editor_.Insert(&*mainMenu_);
    depth_ = kMainMenu;
  }

  void OpenSubMenu() {
    level_[kSubMenu].emplace(consultation_.host, walk_, hc::kSubMenu, quest_.Item(walk_.currentTopItem).targetPage);
    if (walk_.pendingSubItem > 0) {
      walk_.currentSubItem = walk_.pendingSubItem;
      walk_.pendingSubItem = 0;
    }
    if (walk_.currentSubItem == 0) walk_.currentSubItem = quest_.Page(walk_.currentPage).firstItem;
    subMenu_.emplace(consultation_, editor_, walk_.currentPage, MenuLevel::kSub);
    editor_.Insert(&*subMenu_);
    depth_ = kSubMenu;
  }

  void OpenSymptomPage() {
    level_[kSymptomPage].emplace(consultation_.host, walk_, hc::kSymptomPage,
                                 quest_.Item(walk_.currentSubItem).targetPage);
    if (walk_.pendingSymptom > 0) {
      CurrentSymptom() = static_cast<std::uint16_t>(walk_.pendingSymptom);
      walk_.pendingSymptom = 0;
    }
    CurrentSymptom() = SymptomOnPage(quest_.Page(walk_.currentPage), CurrentSymptom());
    symptomPage_.emplace(consultation_, editor_, walk_.currentPage);
    editor_.Insert(&*symptomPage_);
    depth_ = kSymptomPage;
  }

  void OpenNext() {
    if (depth_ == kMainMenu) {
      OpenSubMenu();
    } else {
      OpenSymptomPage();
    }
  }

  // Whether the top level runs again: it has its selection and no pending target lies beyond it.
  bool GoesOn() {
    switch (depth_) {
      case kMainMenu: return walk_.currentTopItem != 0;
      case kSubMenu: return walk_.currentSubItem != 0 && walk_.pendingTopItem == 0;
      default: return CurrentSymptom() != 0 && walk_.pendingSubItem == 0;
    }
  }

  // The top level takes its pending target; returns whether one lies a level further on.
  bool TakePending() {
    switch (depth_) {
      case kMainMenu:
        TakeItem(walk_.pendingTopItem, walk_.currentTopItem, *mainMenu_);
        return walk_.pendingSubItem > 0;
      case kSubMenu:
        TakeItem(walk_.pendingSubItem, walk_.currentSubItem, *subMenu_);
        return walk_.pendingSymptom > 0;
      default:
        if (walk_.pendingSymptom > 0) {
          CurrentSymptom() = SymptomOnPage(quest_.Page(walk_.currentPage), walk_.pendingSymptom);
          walk_.pendingSymptom = 0;
          symptomPage_->GradeColumn().DrawView();
        }
        return false;
    }
  }

  WalkOutcome RunTop() {
    WalkWindow& window = depth_ == kMainMenu  ? static_cast<WalkWindow&>(*mainMenu_)
                         : depth_ == kSubMenu ? static_cast<WalkWindow&>(*subMenu_)
                                              : static_cast<WalkWindow&>(*symptomPage_);
    ExecuteModal(window, editor_);
    return window.Outcome();
  }

  // The level's selection goes, what its window read no longer being open; then the window, then
  // the help context and page it found.
  void CloseTop() {
    switch (depth_) {
      case kMainMenu: walk_.currentTopItem = 0; break;
      case kSubMenu: walk_.currentSubItem = 0; break;
      default: CurrentSymptom() = 0; break;
    }
    DropTop();
  }

  void DropTop() {
    switch (depth_) {
      case kMainMenu: mainMenu_.reset(); break;
      case kSubMenu: subMenu_.reset(); break;
      default: symptomPage_.reset(); break;
    }
    level_[depth_].reset();
    --depth_;
  }

  void StoreCase() {
    TextToProfile(consultation_.profile);
    MessageBoxSink messages(consultation_.host);
    PatientRecords& records = consultation_.records;
    Consultation& consultation = consultation_;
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
  }

  Consultation& consultation_;
  ProfileEditor& editor_;
  WalkState& walk_;
  const Questionnaire& quest_;
  int depth_ = 0;
  // Declared before the windows: a window goes before the help context and page of its level.
  std::optional<WalkLevel> level_[kSymptomPage + 1];
  std::optional<MenuPageWindow> mainMenu_;
  std::optional<MenuPageWindow> subMenu_;
  std::optional<SymptomPageWindow> symptomPage_;
};

}  // namespace

WalkOutcome RunWalk(Consultation& consultation, ProfileEditor& editor) {
  return WalkNavigator(consultation, editor).Run();
}

}  // namespace vermol
