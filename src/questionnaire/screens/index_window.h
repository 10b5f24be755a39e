#pragma once
// The alphabetical index of the symptoms, opened from any level of the walk by a letter: Enter on
// an entry takes the walk to its symptom.
#include <cstdint>

#include "questionnaire/screens/walk_window.h"

namespace vermol {

class ProfileEditor;

// The index lines from the top one kept in the walk state, the one under the cursor highlighted.
class IndexListView : public View {
 public:
  explicit IndexListView(const Rect& bounds);
  void Draw() override;
};

class IndexWindow : public WalkWindow {
 public:
  IndexWindow();

 protected:
  bool HandleCommand(std::uint16_t command) override;
  void HandleKey(std::uint8_t ch) override;

 private:
  IndexListView list_;
};

// Opens the index at the letter. Returns 10 when the chosen symptom is on the open symptom page
// (now current), 11 when it is elsewhere (the pending targets lead there), 0 after Esc, 1 or 101
// for Alt-X or F1.
std::uint16_t OpenIndex(ProfileEditor& editor, char letter);

}  // namespace vermol
