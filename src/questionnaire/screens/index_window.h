#pragma once
// The alphabetical index of the symptoms, opened from any level of the walk by a letter: Enter on
// an entry takes the walk to its symptom.
#include <cstdint>

#include "dialogs/screen_host.h"
#include "questionnaire/questionnaire_file.h"
#include "questionnaire/screens/consultation.h"
#include "questionnaire/screens/walk_window.h"
#include "questionnaire/walk_state.h"

namespace vermol {

class ProfileEditor;

// The index lines from the top one kept in the walk state, the one under the cursor highlighted.
class IndexListView : public View {
 public:
  IndexListView(const Rect& bounds, const Questionnaire& quest, const WalkState& walk);
  void Draw() override;

 private:
  const Questionnaire& quest_;
  const WalkState& walk_;
};

// Moves the walk state's index place; the host beeps at a key that is no letter.
class IndexWindow : public WalkWindow {
 public:
  IndexWindow(ScreenHost& host, const Questionnaire& quest, WalkState& walk);

 protected:
  bool HandleCommand(std::uint16_t command) override;
  void HandleKey(std::uint8_t ch) override;
  bool ClickLine(const Event& event) override;

 private:
  bool StartsWithBlank(int line) const;

  ScreenHost& host_;
  const Questionnaire& quest_;
  WalkState& walk_;
  IndexListView list_;
};

// Opens the index at the letter. Returns 10 when the chosen symptom is on the open symptom page
// (now current), 11 when it is elsewhere (the pending targets lead there), 0 after Esc, 1 or 101
// for Alt-X or F1.
std::uint16_t OpenIndex(Consultation& consultation, ProfileEditor& editor, char letter);

}  // namespace vermol
