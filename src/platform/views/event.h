#pragma once
// Events as the views see them: a key press (DOS key code: scan code * 256 + character code),
// a click of the mouse, a command, or a broadcast. One record type keeps the single pending slot of
// the frame simple.
#include <cstdint>

#include "platform/terminal/geometry.h"
#include "platform/terminal/pc_keyboard.h"
#include "platform/terminal/terminal.h"
#include "platform/views/commands.h"

namespace vermol {

enum EventKind : std::uint16_t {
  kEvNothing = 0x0000,
  kEvMouseDown = 0x0001,  // a click or a double click (the wheel comes as arrow keys)
  kEvKeyDown = 0x0010,
  kEvCommand = 0x0100,
  kEvBroadcast = 0x0200,
};

struct Event {
  std::uint16_t kind = kEvNothing;
  std::uint16_t keyCode = 0;   // kEvKeyDown
  CommandId command{};         // kEvCommand, kEvBroadcast
  std::int32_t info = 0;       // kEvCommand, kEvBroadcast
  MouseAction mouse = MouseAction::kNone;  // kEvMouseDown: kClick or kDoubleClick
  Point where{};                           // kEvMouseDown: the cell, in screen coordinates

  static Event Key(std::uint16_t code) { return Event{kEvKeyDown, code, view_command::kNone, 0}; }
  static Event Command(CommandId cmd, std::int32_t information = 0) {
    return Event{kEvCommand, 0, cmd, information};
  }
  static Event MouseDown(MouseAction action, Point cell) {
    Event event;
    event.kind = kEvMouseDown;
    event.mouse = action;
    event.where = cell;
    return event;
  }
  static Event Broadcast(CommandId cmd, std::int32_t information = 0) {
    return Event{kEvBroadcast, 0, cmd, information};
  }
  void Clear() { *this = Event{}; }
  std::uint8_t CharCode() const { return static_cast<std::uint8_t>(keyCode & 0xFF); }
  std::uint8_t ScanCode() const { return static_cast<std::uint8_t>(keyCode >> 8); }
};

}  // namespace vermol
