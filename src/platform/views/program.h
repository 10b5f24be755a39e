#pragma once
// The top group: owns the ScreenBuffer, holds the Terminal and the status line used for key
// translation, paints the view tree before it waits for input. GetEvent, PutEvent and Idle are
// virtual so the application frame can put its own event source on top (WaitForInput is the
// hook it calls to reach the terminal).
#include <cstdint>
#include <optional>

#include "platform/terminal/screen_buffer.h"
#include "platform/terminal/terminal.h"
#include "platform/views/application_palette.h"
#include "platform/views/group.h"

namespace vermol {

class StatusLine;

class Program : public Group {
 public:
  // A screen of screenSize cells (80 x 25 by default, whatever the terminal's size); the
  // program is visible, selected, focused and modal.
  explicit Program(Terminal& terminal, Point screenSize = {80, 25});
  ~Program() override;

  Terminal& GetTerminal() { return terminal_; }
  ScreenBuffer& Screen() { return screen_; }
  const ScreenBuffer& Screen() const { return screen_; }

  // The status line whose row translates keys in GetEvent and is updated by Idle (not owned;
  // inserted by the caller like any view).
  void SetStatusLine(StatusLine* statusLine) { statusLine_ = statusLine; }
  StatusLine* GetStatusLine() const { return statusLine_; }

  PaletteKind paletteKind = PaletteKind::kColour;
  // The 63 attributes of paletteKind.
  Palette GetPalette() const override;

  // The default event source: the pending event if one was put, else WaitForInput with a
  // one-second timeout (a timeout runs Idle and gives no event); keys pass through the status
  // line's TranslateKey. A terminate input throws TerminationRequested.
  void GetEvent(Event& event) override;
  // One pending slot: a second PutEvent before GetEvent replaces the first.
  void PutEvent(const Event& event) override;
  // Updates the status line.
  virtual void Idle();
  // Runs the program's modal loop until EndModal (command 1 by default handling) ends it.
  CommandId Run() { return Execute(); }
  // Command 1 (quit) ends the program's loop.
  void HandleEvent(Event& event) override;

  // Paints the tree if a redraw was asked, flushes it with the caret of the focused view, then
  // waits at most timeoutMs for input. A resize forces a full repaint and flush next time. While
  // the terminal is smaller than the screen a key other than Alt-X counts as no input.
  TerminalInput WaitForInput(int timeoutMs);
  // Paints the whole tree into the screen buffer now and flushes it.
  void Repaint();
  // Marks the screen for repainting before the next wait (View::DrawView calls this).
  void Invalidate() { dirty_ = true; }
  bool NeedsRepaint() const { return dirty_; }

  // The event of a key or mouse input.
  static Event EventOf(const TerminalInput& input);

  void Bell() { terminal_.Bell(); }
  void Tone(int hz, int ms) { terminal_.Tone(hz, ms); }

 protected:
  std::optional<Event> pending_;

 private:
  void Paint();
  bool TerminalTooSmall() const;
  void CaretOf(Point& caret, bool& visible) const;
  Terminal& terminal_;
  ScreenBuffer screen_;
  StatusLine* statusLine_ = nullptr;
  bool dirty_ = true;
};

}  // namespace vermol
