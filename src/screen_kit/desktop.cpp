/*
 * Keeps a background beneath the windows and changes which window is in front. The group handles
 * an event first, and the two window commands act only if it is still a command afterwards.
 */
#include "screen_kit/desktop.h"

#include "screen_kit/commands.h"

namespace vermol {

Background::Background(const Rect& bounds, char pattern) : View(bounds), pattern_(pattern) {}

void Background::Draw() { FillRect(Extent(), static_cast<std::uint8_t>(pattern_), GetColor(1)); }

Palette Background::GetPalette() const { return "\x01"; }

Desktop::Desktop(const Rect& bounds) : Group(bounds) {
  background_ = std::make_unique<Background>(Extent(), ' ');
  Insert(background_.get());
}

Desktop::~Desktop() { background_.reset(); }

void Desktop::HandleEvent(Event& event) {
  Group::HandleEvent(event);
  if (event.kind != kEvCommand) return;
  if (event.command == cmd::kNextWindow) {
    FocusNext();
    event.Clear();
  } else if (event.command == cmd::kBehindWindow) {
    View* current = Current();
    const auto& views = Subviews();
    // The background counts as a view, so more than 2 means at least two windows. The lowest one
    // needs no move, but the command is cleared regardless.
    if (current != nullptr && views.size() > 2 && current != views[1]) {
      View* lowest = views[1];  // just above the background
      Remove(current);
      InsertBefore(current, lowest);
      SetCurrent(Subviews().back());
    }
    event.Clear();
  }
}

}  // namespace vermol
