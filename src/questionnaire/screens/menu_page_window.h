#pragma once
// The two menu levels of the questionnaire walk: the main menu (page 2, the four top-level items)
// and a sub-menu (pages 3 to 6, the sub-items of one top-level item).
#include <cstdint>

#include "questionnaire/screens/consultation.h"
#include "questionnaire/screens/quest_lines_view.h"
#include "questionnaire/screens/walk_window.h"

namespace vermol {

class ProfileEditor;

enum class MenuLevel { kMain, kSub };

// The menu page; the selected item of its level in the highlight colour.
class MenuTextView : public QuestLinesView {
 public:
  MenuTextView(const Rect& bounds, const Questionnaire& quest, const WalkState& walk, int page, MenuLevel level);

 protected:
  int HighlightedRow() const override;

 private:
  const Questionnaire& quest_;
  const WalkState& walk_;
  MenuLevel level_;
};

class MenuPageWindow : public WalkWindow {
 public:
  MenuPageWindow(Consultation& consultation, ProfileEditor& editor, int page, MenuLevel level);

  MenuTextView& TextView() { return textView_; }

 protected:
  bool HandleCommand(CommandId command) override;
  void HandleKey(std::uint8_t ch) override;
  bool ClickLine(const Event& event) override;

 private:
  // Each returns whether it took the command.
  bool HandleMainMenuCommand(CommandId command);
  bool HandleSubMenuCommand(CommandId command);
  // Home and End: the page's first or last item (main menu or sub-menu alike).
  bool HandleFirstOrLast(CommandId command);

  Consultation& consultation_;
  ProfileEditor& editor_;
  MenuLevel level_;
  int page_;
  MenuTextView textView_;
};

}  // namespace vermol
