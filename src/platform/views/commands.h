#pragma once
// The commands the view framework itself gives and answers. The program's own commands
// (screen_kit/commands.h) take these numbers from here and add theirs above them.
#include <cstdint>

namespace vermol {

// A help context picks the status line row and the header; it is its own type so that a command or a
// key cannot be handed where a help context is wanted. 0 means "the owner's".
enum class HelpContextId : std::uint16_t {};

namespace view_command {
inline constexpr std::uint16_t kQuit = 1;      // ends the program's own loop
inline constexpr std::uint16_t kOk = 10;
inline constexpr std::uint16_t kCancel = 11;   // also what a view that cannot run modally gives back
inline constexpr std::uint16_t kYes = 12;
inline constexpr std::uint16_t kNo = 13;
inline constexpr std::uint16_t kSelectWindowNumber = 55;  // broadcast; info: the window's number
}  // namespace view_command

}  // namespace vermol
