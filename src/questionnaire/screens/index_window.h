#pragma once
// The alphabetical index of the symptoms, opened from any level of the walk by a letter: Enter on
// an entry takes the walk to its symptom.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/system/clock.h"
#include "questionnaire/questionnaire_file.h"
#include "questionnaire/screens/consultation.h"
#include "questionnaire/screens/walk_window.h"
#include "questionnaire/walk_state.h"
#include "screen_kit/screen_host.h"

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

// Moves the walk state's index place; the host beeps at a key that is no letter. Letters typed
// within a second of each other, the one that opened the index first, go to the first entry that
// begins with them all; a letter no entry continues with goes to its own first entry, as the first
// does.
class IndexWindow : public WalkWindow {
 public:
  // openingLetter: the letter that opened the index at its first entry, now (0: none).
  IndexWindow(ScreenHost& host, const Questionnaire& quest, WalkState& walk, const Clock& clock,
              char openingLetter = 0);

 protected:
  bool HandleCommand(CommandId command) override;
  void HandleKey(std::uint8_t ch) override;
  bool ClickLine(const Event& event) override;

 private:
  bool StartsWithBlank(int line) const;
  // Home and End: the first or the last line that names a symptom.
  void MoveToEnd(CommandId command, int& top, int& current) const;
  // A letter, or a blank after letters, while typing; false when it is neither.
  bool TypeAhead(std::uint8_t ch);
  void ShowLine(int line);

  ScreenHost& host_;
  const Questionnaire& quest_;
  WalkState& walk_;
  const Clock& clock_;
  IndexListView list_;
  std::string typed_;            // what the entry should begin with
  std::int64_t typedAtMs_ = 0;   // when its last character came
};

// The first index line whose text begins with `typed`, accents and case aside; 0 when none does.
int IndexLineBeginningWith(const Questionnaire& quest, std::string_view typed);

// Opens the index at the letter. Returns kStay after Esc or when the chosen symptom is on the open
// symptom page (now current), kUnwind when it is elsewhere (the pending targets lead there), kQuit
// or kLeave for Alt-X or F1.
WalkOutcome OpenIndex(Consultation& consultation, ProfileEditor& editor, char letter);

}  // namespace vermol
