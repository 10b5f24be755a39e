/*
 * Plays queued input steps back to the program and keeps a copy of the last flushed screen, from
 * which the text and attribute readers answer. Steps join at the back and leave from the front, so
 * each is used once, in order. A resize step changes the reported size at once, while the screen
 * held stays as it was until the next flush.
 */
#include "platform/terminal/headless_terminal.h"

namespace vermol {

HeadlessTerminal::HeadlessTerminal(FakeClock* clock, Point size)
    : clock_(clock), size_(size), screen_(size.x, size.y) {}

HeadlessTerminal& HeadlessTerminal::Add(ScriptStep step) {
  script_.push_back(std::move(step));
  return *this;
}

HeadlessTerminal& HeadlessTerminal::Add(std::initializer_list<ScriptStep> steps) {
  for (const ScriptStep& step : steps) script_.push_back(step);
  return *this;
}

HeadlessTerminal& HeadlessTerminal::Keys(std::string_view cp850) {
  for (char c : cp850) Key(KeyCodeOfChar(static_cast<std::uint8_t>(c)));
  return *this;
}

std::vector<std::string> HeadlessTerminal::Lines() const {
  std::vector<std::string> lines;
  for (int y = 0; y < screen_.Height(); ++y) lines.push_back(screen_.RowText(y));
  return lines;
}

std::string HeadlessTerminal::Line(int y) const { return screen_.RowText(y); }

std::string HeadlessTerminal::LineUtf8(int y) const { return screen_.RowUtf8(y); }

std::uint8_t HeadlessTerminal::Attribute(int x, int y) const { return screen_.At(x, y).attr; }

void HeadlessTerminal::Flush(const ScreenBuffer& screen, Point caret, bool caretVisible) {
  screen_ = screen;
  caret_ = caret;
  caretVisible_ = caretVisible;
  ++flushes_;
}

// The timeout is ignored: the next step alone decides what a wait returns, without real waiting.
TerminalInput HeadlessTerminal::WaitForInput(int) {
  for (;;) {
    if (script_.empty()) throw ScriptExhausted();
    // Taken off the queue before it is acted on, so an action may itself add steps, which go
    // behind those still waiting.
    ScriptStep step = std::move(script_.front());
    script_.pop_front();
    switch (step.kind) {
      case ScriptStep::Kind::kRun:
        if (step.action) step.action();
        // The same wait goes on to the next step; an action at the very end still runs before the
        // exception.
        continue;
      case ScriptStep::Kind::kKey:
        return {InputKind::kKey, step.keyCode};
      case ScriptStep::Kind::kMouse: {
        TerminalInput input{InputKind::kMouse};
        input.mouse = step.mouse;
        input.where = step.size;
        return input;
      }
      case ScriptStep::Kind::kTimeout:
        if (clock_) clock_->AdvanceSeconds(step.seconds);
        return {InputKind::kTimeout, 0};
      case ScriptStep::Kind::kTerminate:
        return {InputKind::kTerminate, 0};
      case ScriptStep::Kind::kResize:
        // Resize() leaves size at 0,0 and so changes nothing; ResizeTo({100, 30}) makes Size()
        // give 100 by 30 before the program sees the event.
        if (step.size.x > 0) size_ = step.size;
        return {InputKind::kResize, 0};
    }
  }
}

}  // namespace vermol
