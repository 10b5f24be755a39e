#pragma once
// The symptom pages of the questionnaire walk (pages 7 and up): the page's lines with, in the
// column after them, the grade of each symptom, where the grades are typed.
#include <cstdint>

#include "questionnaire/profile.h"
#include "questionnaire/screens/consultation.h"
#include "questionnaire/screens/quest_lines_view.h"
#include "questionnaire/screens/walk_window.h"

namespace vermol {

class ProfileEditor;

class SymptomTextView : public QuestLinesView {
 public:
  SymptomTextView(const Rect& bounds, const Questionnaire& quest, int firstLine, int lastLine)
      : QuestLinesView(bounds, quest, firstLine, lastLine) {}
};

// One column over the text view's last one: the grade of the symptom on each row, the current
// symptom's in the highlight colour.
class GradeColumnView : public View {
 public:
  GradeColumnView(const Rect& bounds, const Questionnaire& quest, const ProfileState& profile, int firstLine,
                  int lastLine);
  void Draw() override;

 private:
  const Questionnaire& quest_;
  const ProfileState& profile_;
  int firstLine_;
  int lastLine_;
};

class SymptomPageWindow : public WalkWindow {
 public:
  SymptomPageWindow(Consultation& consultation, ProfileEditor& editor, int page);

  GradeColumnView& GradeColumn() { return gradeColumn_; }

 protected:
  bool HandleCommand(CommandId command) override;
  void HandleKey(std::uint8_t ch) override;
  bool ClickLine(const Event& event) override;

 private:
  SymptomPageWindow(Consultation& consultation, ProfileEditor& editor, int page, const QuestPage& lines);
  void MoveTo(int symptom);
  // Ends the page towards another sub-item's page (PgDn, PgUp).
  void GoToSubItem(int item);

  Consultation& consultation_;
  ProfileEditor& editor_;
  int page_;
  SymptomTextView textView_;
  GradeColumnView gradeColumn_;
};

}  // namespace vermol
