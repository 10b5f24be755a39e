#include "shell/application_frame.h"

#include "reports/header_text.h"
#include "screen_kit/commands.h"

namespace vermol {

namespace {
constexpr int kBeepHz = 880;
constexpr int kBeepMs = 300;
}  // namespace

ApplicationFrame::ApplicationFrame(Terminal& terminal, const Clock& clock, int parameterCount)
    : Program(terminal), clock_(clock) {
  InitScreen(parameterCount);
  const Rect whole = Extent();
  header_ = std::make_unique<HeaderLine>(Rect(whole.a.x, whole.a.y, whole.b.x, whole.a.y + 1));
  desktop_ = std::make_unique<Desktop>(Rect(whole.a.x, whole.a.y + 1, whole.b.x, whole.b.y - 1));
  statusLine_ = std::make_unique<ContextStatusLine>(Rect(whole.a.x, whole.b.y - 1, whole.b.x, whole.b.y));
  Insert(header_.get());
  Insert(desktop_.get());
  Insert(statusLine_.get());
  SetStatusLine(statusLine_.get());
  RefreshHeader(hc::kHeader);
}

ApplicationFrame::~ApplicationFrame() {
  SetStatusLine(nullptr);
  statusLine_.reset();
  desktop_.reset();
  header_.reset();
}

void ApplicationFrame::InitScreen(int parameterCount) {
  // No shadows in either look: no window of this system has one.
  paletteKind = parameterCount > 0 ? PaletteKind::kMonochrome : PaletteKind::kColour;
}

void ApplicationFrame::RefreshHeader(HelpContextId helpContext) {
  // reports/ sits below the views and words the header from the context's number alone.
  header_->SetText(
      HeaderText(static_cast<std::uint16_t>(helpContext), patientName_ != nullptr ? *patientName_ : EmptyName()));
  header_->Clock()->Update(clock_.Now());
}

void ApplicationFrame::ShowHelpContext(HelpContextId context) {
  SetHelpContext(context);
  RefreshHeader(context);
  statusLine_->Update();
}

void ApplicationFrame::AnnounceHelpContext(HelpContextId context) {
  SetHelpContext(context);
  Idle();
  Repaint();
}

HeaderTexts ApplicationFrame::HeaderLineTexts() const { return {header_->Text(), header_->Clock()->Text()}; }

void ApplicationFrame::Beep() { Tone(kBeepHz, kBeepMs); }

void ApplicationFrame::ShowStatusMessage(std::string text) { statusLine_->ShowMessage(std::move(text)); }

int ApplicationFrame::MillisecondsToNextSecond() const {
  const int hundredths = clock_.Now().hundredths;
  return hundredths >= 0 && hundredths < 100 ? (100 - hundredths) * 10 : 1000;
}

void ApplicationFrame::GetEvent(Event& event) {
  if (pending_) {
    event = *pending_;
    pending_.reset();
    idleSave_.NoteEvent();
  } else {
    // The idle pass runs before each wait, so the status line and the clock are current while
    // the user thinks; the wait ends at the next second to let the colon blink.
    Idle();
    const TerminalInput input = WaitForInput(MillisecondsToNextSecond());
    event.Clear();
    if (input.kind == InputKind::kTerminate) {
      if (saveCurrentPatient) saveCurrentPatient();
      throw TerminationRequested(input.signal);
    }
    // The second is over, or the size changed.
    if (input.kind != InputKind::kKey && input.kind != InputKind::kMouse) return;
    event = EventOf(input);
    statusLine_->ClearMessage();  // it was read; the key then acts as ever
    idleSave_.NoteEvent();
  }
  // Keys become commands only through the status line row of the current help context.
  if (event.kind == kEvKeyDown && GetStatusLine() != nullptr) GetStatusLine()->TranslateKey(event);
}

void ApplicationFrame::Idle() {
  if (idleSave_.Pass(header_->Clock()->LastMinute()) && saveCurrentPatient) saveCurrentPatient();
  header_->Clock()->Update(clock_.Now());
  Program::Idle();
}

void ApplicationFrame::HandleEvent(Event& event) {
  if (event.kind == kEvKeyDown && event.CharCode() == 0 && event.ScanCode() >= 0x78 &&
      event.ScanCode() <= 0x80) {
    Event select = Event::Broadcast(cmd::kSelectWindowNum, event.ScanCode() - 0x77);
    desktop_->HandleEvent(select);
    if (select.kind == kEvNothing) event.Clear();
  }
  Program::HandleEvent(event);
}

int CountParameters(int argc, const char* const* argv) {
  int count = 0;
  for (int i = 1; i < argc; ++i) {
    bool inWord = false;
    for (const char* p = argv[i]; *p != '\0'; ++p) {
      const bool separator = static_cast<unsigned char>(*p) <= ' ';
      if (!separator && !inWord) ++count;
      inWord = !separator;
    }
  }
  return count;
}

}  // namespace vermol
