/*
 * Lets the user name the case below the questionnaire's opening page and keeps track of where that
 * name came from. NamePageWindow edits the name through ProfileNameView and ends its modal run
 * with a command, which EditProfile answers by opening a list, the history or the walk. The origin
 * shown beside the name also steers EditProfile: it decides whether the current grades are kept,
 * cleared or replaced by a chosen profile.
 */
#include "questionnaire/screens/name_page_window.h"

#include <algorithm>
#include <string>

#include "platform/views/application_palette.h"
#include "questionnaire/walk_state.h"
#include "records/record_file_image.h"
#include "screen_kit/commands.h"

namespace vermol {

namespace {

// The prefix takes 12 columns and each suffix 18, which leaves 20 of the view's 50 columns for the
// name.
constexpr std::string_view kPrefix = "Perfil de : ";
constexpr int kNameRow = 20;
constexpr std::uint8_t kLeftScan = 0x4B;

// The suffix of each origin, 18 characters.
std::string_view OriginText(NameOrigin origin) {
  switch (origin) {
    case NameOrigin::kRemedy: return "(llamada dela MMH)";
    case NameOrigin::kSameName: return "    (Nombre igual)";
    case NameOrigin::kNewName: return "    (Nuevo nombre)";
    case NameOrigin::kDossier: return " (llamada dossier)";
  }
  return "";
}

const QuestPage& OpeningPage(const Questionnaire& quest) { return quest.Page(kNamePage); }

std::string OpeningTitle(const Questionnaire& quest) { return quest.Line(OpeningPage(quest).headerLine).text; }

// Centres the line: a desktop 80 columns wide gives x = 15, so the view covers columns 15 to 64.
Rect NameBounds(int desktopWidth) {
  const int x = (desktopWidth - ProfileNameView::kWidth) / 2;
  return Rect(x, kNameRow, x + ProfileNameView::kWidth, kNameRow + 1);
}

}  // namespace

ProfileNameView::ProfileNameView(const Rect& bounds) : View(bounds) {}

void ProfileNameView::SetName(const PatientName& name, NameOrigin origin) {
  name_ = name;
  origin_ = origin;
  UpdateNameLength();
  DrawView();
}

void ProfileNameView::GetName(PatientName& name) {
  UpdateNameLength();
  name = name_;
}

// Dots fill the unused end of a name. The scan runs back from the full length, so "ANA" followed
// by a blank and dots becomes "ANA" and dots only, with length 3; blanks inside the name stay.
void ProfileNameView::UpdateNameLength() {
  length_ = kNameLength;
  while (length_ > 0 && (name_[static_cast<std::size_t>(length_ - 1)] == ' ' ||
                         name_[static_cast<std::size_t>(length_ - 1)] == '.')) {
    name_[static_cast<std::size_t>(length_ - 1)] = '.';
    --length_;
  }
}

bool ProfileNameView::Append(char ch) {
  if (length_ >= kNameLength) return true;  // a full name takes no more, without a tone
  if (length_ == 0 && ch == ' ') return false;
  const bool lower = ch >= 'a' && ch <= 'z';
  // Only a to z are raised to capitals; other characters are stored as they come.
  name_[static_cast<std::size_t>(length_)] = lower ? static_cast<char>(ch - 'a' + 'A') : ch;
  ++length_;
  return true;
}

void ProfileNameView::EraseLast() {
  if (length_ == 0) return;
  --length_;
  // Putting the filler dot back keeps the name comparable with the profile's in HandleKey.
  name_[static_cast<std::size_t>(length_)] = '.';
}

void ProfileNameView::Draw() {
  std::string text(kPrefix);
  text.append(name_.data(), name_.size());
  text += OriginText(origin_);
  const std::uint8_t normal = GetColor(window_color::kText);
  // Writing the whole line in the normal colour first wipes the old input mark. After three
  // letters the new mark falls on column 12 + 3 = 15.
  WriteText(0, 0, text, normal);
  // The input position: after the name, or on its last character when it is full.
  const int input = static_cast<int>(kPrefix.size()) + std::min(length_, kNameLength - 1);
  WriteChar(input, 0, static_cast<std::uint8_t>(text[static_cast<std::size_t>(input)]),
            GetColor(window_color::kHighlight));
}

NamePageWindow::NamePageWindow(ScreenHost& host, const Questionnaire& quest, const ProfileState& profile)
    : StandardWindow(Rect(0, 0, 80, 23), OpeningTitle(quest)),
      host_(host),
      profile_(profile),
      pageText_(Rect(1, 1, 78, 19), quest, OpeningPage(quest).secondLine, OpeningPage(quest).lastLine),
      nameView_(NameBounds(host.DesktopGroup().Size().x)) {
  Insert(&pageText_);
  Insert(&nameView_);
}

HelpContextId NamePageWindow::NameContext() const {
  return nameView_.Length() == 0 ? hc::kNamePageEmpty : hc::kNamePageTyped;
}

void NamePageWindow::HandleKey(Event& event) {
  const std::uint8_t ch = event.CharCode();
  if (IsRecordNameCharacter(ch)) {
    if (!nameView_.Append(static_cast<char>(ch))) host_.Beep();
  } else if (ch == '\b' || (ch == 0 && event.ScanCode() == kLeftScan)) {
    nameView_.EraseLast();
  } else {
    host_.Beep();
  }
  // Each key handled here sets the origin anew, so a name from a list stops counting as kRemedy or
  // kDossier, and EditProfile no longer takes over the profile chosen with it.
  nameView_.SetOrigin(nameView_.Name() == profile_.name ? NameOrigin::kSameName : NameOrigin::kNewName);
}

void NamePageWindow::HandleEvent(Event& event) {
  StandardWindow::HandleEvent(event);
  if (event.kind == kEvCommand) {
    switch (event.command) {
      case cmd::kQuit:
      case cmd::kCancel:
      case cmd::kDossierList:
      case cmd::kRemedyList:
      case cmd::kHistory:
        EndModal(event.command);
        break;
      case cmd::kOk:
        if (nameView_.Length() > 0) {
          EndModal(cmd::kOk);
        } else {
          host_.Beep();
        }
        break;
      default:
        // Other commands go back uncleared, skipping the shared ending below.
        return;
    }
  } else if (event.kind == kEvKeyDown) {
    HandleKey(event);
  } else {
    return;
  }
  event.Clear();
  host_.ShowHelpContext(NameContext());
  // Append, EraseLast and SetOrigin do not draw, so the new name and origin appear only through
  // this call.
  nameView_.DrawView();
}

}  // namespace vermol
