#pragma once
// The commands the view framework itself gives and answers. The program's own commands
// (screen_kit/commands.h) take these numbers from here and add theirs above them.
#include <cstdint>

namespace vermol {

// A help context picks the status line row and the header; it is its own type so that a command or a
// key cannot be handed where a help context is wanted. 0 means "the owner's".
enum class HelpContextId : std::uint16_t {};

// A command: what a key becomes through the status line, what a button gives, what closes a modal
// view. Its own type for the same reason: a key code, a symptom number or a help context handed
// where a command is wanted does not compile. Its 0 is kNone.
enum class CommandId : std::uint16_t {};

namespace view_command {
inline constexpr CommandId kNone{};   // no command: a modal loop goes on, a result needs no answer
inline constexpr CommandId kQuit{1};      // ends the program's own loop
inline constexpr CommandId kOk{10};
inline constexpr CommandId kCancel{11};   // also what a view that cannot run modally gives back
inline constexpr CommandId kYes{12};
inline constexpr CommandId kNo{13};
inline constexpr CommandId kSelectWindowNumber{55};  // broadcast; info: the window's number
}  // namespace view_command

}  // namespace vermol
