/*
 * Runs the cycle between the view tree and the terminal. Views only set dirty_; the next
 * WaitForInput paints the tree into the buffer, flushes it with the caret and then blocks.
 * GetEvent turns what comes back into an event, unless a pending one is there to be taken first.
 */
#include "platform/views/program.h"

#include "platform/views/commands.h"
#include "platform/views/event.h"
#include "platform/views/status_line.h"

namespace vermol {

namespace {
constexpr int kIdleTimeoutMs = 1000;
}  // namespace

Program::Program(Terminal& terminal, Point screenSize)
    : Group(Rect({0, 0}, screenSize)), terminal_(terminal), screen_(screenSize.x, screenSize.y) {
  SetState(state::kSelected | state::kFocused | state::kModal, true);
}

Program::~Program() = default;

Palette Program::GetPalette() const { return ApplicationPalette(paletteKind); }

void Program::GetEvent(Event& event) {
  if (pending_) {
    event = *pending_;
    pending_.reset();
  } else {
    const TerminalInput input = WaitForInput(kIdleTimeoutMs);
    switch (input.kind) {
      case InputKind::kKey:
      case InputKind::kMouse:
        event = EventOf(input);
        break;
      case InputKind::kTerminate:
        throw TerminationRequested(input.signal);
      case InputKind::kTimeout:
      case InputKind::kResize:
        // Input dropped because the terminal is too small arrives here as a timeout too, so it
        // also runs Idle.
        event.Clear();
        Idle();
        break;
    }
  }
  // Pending events pass here as well, so a key queued with PutEvent can still become a status line
  // command.
  if (event.kind == kEvKeyDown && statusLine_) statusLine_->TranslateKey(event);
}

void Program::PutEvent(const Event& event) { pending_ = event; }

void Program::Idle() {
  if (statusLine_) statusLine_->Update();
}

void Program::HandleEvent(Event& event) {
  Group::HandleEvent(event);
  // Tested after the group has handled the event, so a quit command cleared there does not end the
  // loop.
  if (event.kind == kEvCommand && event.command == view_command::kQuit) {
    EndModal(view_command::kQuit);
    event.Clear();
  }
}

TerminalInput Program::WaitForInput(int timeoutMs) {
  if (dirty_) Paint();
  Point caret;
  bool caretVisible = false;
  CaretOf(caret, caretVisible);
  terminal_.Flush(screen_, caret, caretVisible);
  const TerminalInput input = terminal_.WaitForInput(timeoutMs);
  if (input.kind == InputKind::kResize) dirty_ = true;
  // A terminal too small shows only its notice: a key would act on a screen nobody sees.
  const bool acts = input.kind == InputKind::kMouse || (input.kind == InputKind::kKey && input.keyCode != key::kAltX);
  if (acts && TerminalTooSmall()) {
    return {InputKind::kTimeout, 0};
  }
  return input;
}

Event Program::EventOf(const TerminalInput& input) {
  switch (input.mouse) {
    case MouseAction::kNone: return Event::Key(input.keyCode);
    // The wheel moves as the arrow keys do, wherever they move something.
    case MouseAction::kWheelUp: return Event::Key(key::kUp);
    case MouseAction::kWheelDown: return Event::Key(key::kDown);
    case MouseAction::kClick:
    case MouseAction::kDoubleClick: break;
  }
  return Event::MouseDown(input.mouse, input.where);
}

bool Program::TerminalTooSmall() const {
  // Either axis is enough: with an 80 x 25 screen, a terminal of 100 x 24 counts as too small.
  const Point size = terminal_.Size();
  return size.x < screen_.Width() || size.y < screen_.Height();
}

void Program::Repaint() {
  Paint();
  Point caret;
  bool caretVisible = false;
  CaretOf(caret, caretVisible);
  terminal_.Flush(screen_, caret, caretVisible);
}

void Program::Paint() {
  // Cleared before drawing, so an Invalidate made during Draw is kept and leads to another paint
  // at the next wait.
  dirty_ = false;
  screen_.Clear();
  Draw();
}

void Program::CaretOf(Point& caret, bool& visible) const {
  const View* focused = this;
  // Follows the current views down to the innermost one; a group without a current view ends the
  // walk itself.
  while (const Group* g = dynamic_cast<const Group*>(focused)) {
    if (!g->Current()) break;
    focused = g->Current();
  }
  visible = false;
  // GetState wants all three flags together, so a current view that lacks the focus shows no
  // caret.
  if (focused == this || !focused->GetState(state::kCursorVisible | state::kFocused | state::kVisible)) return;
  // A view at screen position (10, 5) with its cursor at (3, 0) puts the caret at (13, 5), hidden
  // if an owner clips that cell.
  caret = focused->AbsoluteBounds().a + focused->CursorPos();
  visible = focused->VisibleArea().Contains(caret);
}

}  // namespace vermol
