#pragma once
// The first window of the profile editor: the opening page of the questionnaire above the line
// where the case is named ("Perfil de : " + the name + where name and profile come from).
#include <cstdint>

#include "platform/views/commands.h"
#include "questionnaire/profile.h"
#include "questionnaire/screens/quest_lines_view.h"
#include "screen_kit/screen_host.h"
#include "screen_kit/standard_window.h"

namespace vermol {

// Where the name and profile on the name page come from.
enum class NameOrigin : std::uint8_t { kRemedy = 0, kSameName = 1, kNewName = 2, kDossier = 3 };

// Page 1 of the questionnaire, all in the normal colour; a longer page is cut.
class PageTextView : public QuestLinesView {
 public:
  PageTextView(const Rect& bounds, const Questionnaire& quest, int firstLine, int lastLine)
      : QuestLinesView(bounds, quest, firstLine, lastLine) {}
};

class ProfileNameView : public View {
 public:
  static constexpr int kWidth = 50;
  explicit ProfileNameView(const Rect& bounds);

  void SetName(const PatientName& name, NameOrigin origin);
  void GetName(PatientName& name);
  // The effective length; trailing blanks become dots on the way.
  void UpdateNameLength();

  int Length() const { return length_; }
  NameOrigin Origin() const { return origin_; }
  void SetOrigin(NameOrigin origin) { origin_ = origin; }
  // Adds a character at the input position; false when it is refused (a leading blank).
  bool Append(char ch);
  // Takes the last character back, if any.
  void EraseLast();
  const PatientName& Name() const { return name_; }

  void Draw() override;

 private:
  PatientName name_ = EmptyName();
  int length_ = 0;
  NameOrigin origin_ = NameOrigin::kSameName;
};

class NamePageWindow : public StandardWindow {
 public:
  // The name typed is compared with the profile's.
  NamePageWindow(ScreenHost& host, const Questionnaire& quest, const ProfileState& profile);

  ProfileNameView& NameView() { return nameView_; }
  // The help context that fits the name typed so far.
  HelpContextId NameContext() const;
  void HandleEvent(Event& event) override;

 private:
  // Typing and erasing; a key the name cannot take gives a tone.
  void HandleKey(Event& event);
  ScreenHost& host_;
  const ProfileState& profile_;
  PageTextView pageText_;
  ProfileNameView nameView_;
};

}  // namespace vermol
