#pragma once
// The base of every thing on the screen: a rectangle inside its owner group that draws itself and
// reacts to events. Views paint into the top group's ScreenBuffer; DrawView only asks for a
// repaint, which happens (for the whole tree, back to front) before the program waits for input.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/terminal/geometry.h"
#include "platform/views/commands.h"
#include "platform/views/event.h"

namespace vermol {

class Group;
class Program;

// A palette is a string of 1-based indexes into the owner's palette; the top group's palette
// holds the final attributes. An empty palette passes indexes through unchanged.
using Palette = std::string_view;

namespace state {
inline constexpr std::uint16_t kVisible = 0x0001;
inline constexpr std::uint16_t kCursorVisible = 0x0002;  // the caret shows at CursorPos()
inline constexpr std::uint16_t kShadow = 0x0004;         // the owner draws a shadow under it
inline constexpr std::uint16_t kSelected = 0x0008;       // the current view of its owner
inline constexpr std::uint16_t kFocused = 0x0010;        // selected all the way up to the top
inline constexpr std::uint16_t kModal = 0x0020;          // runs its own loop (Execute)
inline constexpr std::uint16_t kDisabled = 0x0040;
}  // namespace state

namespace option {
inline constexpr std::uint16_t kSelectable = 0x0001;   // can become the current view
inline constexpr std::uint16_t kPreProcess = 0x0002;   // sees keys and commands before the focused view
inline constexpr std::uint16_t kPostProcess = 0x0004;  // sees them after the focused view left them
}  // namespace option

// Broadcasts the views send among themselves (info: the FocusHandle() of the view concerned).
namespace broadcast {
inline constexpr CommandId kReceivedFocus{50};
inline constexpr CommandId kReleasedFocus{51};
}  // namespace broadcast

// The attribute shown for a palette index that maps nowhere (a programming error made visible).
inline constexpr std::uint8_t kErrorAttribute = 0xCF;

class View {
 public:
  explicit View(const Rect& bounds);
  // Removes the view from its owner.
  virtual ~View();
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  // Geometry, relative to the owner.
  Rect Bounds() const { return bounds_; }
  Point Origin() const { return bounds_.a; }
  Point Size() const { return bounds_.Size(); }
  Rect Extent() const { return Rect({0, 0}, bounds_.Size()); }
  void SetBounds(const Rect& bounds);
  void MoveTo(int x, int y);
  // The view's rectangle in screen coordinates and the part of it its owners let it draw on.
  Rect AbsoluteBounds() const;
  Rect VisibleArea() const;

  Group* Owner() const { return owner_; }
  // The top group (owner chain's end) if it is a Program, else nullptr.
  Program* TopProgram() const;

  std::uint16_t State() const { return state_; }
  bool GetState(std::uint16_t flags) const { return (state_ & flags) == flags; }
  // Sets or clears state flags; groups pass focus changes on to their current view and a view
  // gaining or losing focus tells its owner's views by a broadcast.
  virtual void SetState(std::uint16_t flags, bool on);
  std::uint16_t options = 0;
  HelpContextId helpCtx{};  // the help context this view asks for (0: the owner's)
  // The help context of the focused chain below this view, falling back to helpCtx.
  virtual HelpContextId GetHelpCtx() const { return helpCtx; }
  // Asks the owner to make this view its current one.
  void Select();
  void Show() { SetState(state::kVisible, true); }
  void Hide() { SetState(state::kVisible, false); }

  // Drawing.
  virtual void Draw();
  // Requests a repaint of the screen.
  void DrawView();
  virtual Palette GetPalette() const { return {}; }
  // Maps an index of this view's palette through the owner chain to a colour attribute.
  std::uint8_t GetColor(int index) const;
  // Writes text at (x, y) of the view, clipped to VisibleArea().
  void WriteText(int x, int y, std::string_view cp850, std::uint8_t attr);
  // Writes text whose "~" marks switch between attr and hotAttr ("~O~ui").
  void WriteHotText(int x, int y, std::string_view cp850, std::uint8_t attr, std::uint8_t hotAttr);
  // Repeats one character count times from (x, y).
  void WriteChar(int x, int y, std::uint8_t ch, std::uint8_t attr, int count = 1);
  // Fills a rectangle (view coordinates) with one character.
  void FillRect(const Rect& r, std::uint8_t ch, std::uint8_t attr);
  // Fills row y across the whole view width.
  void FillRow(int y, std::uint8_t ch, std::uint8_t attr);

  // Caret, in view coordinates; shown when kCursorVisible is set and the view is focused.
  void SetCursor(int x, int y) { cursor_ = {x, y}; }
  Point CursorPos() const { return cursor_; }
  void ShowCursor() { SetState(state::kCursorVisible, true); }
  void HideCursor() { SetState(state::kCursorVisible, false); }

  // Events.
  virtual void HandleEvent(Event& event);
  // Both go up the owner chain to the top group.
  virtual void GetEvent(Event& event);
  virtual void PutEvent(const Event& event);
  // The row of this view a click points at, -1 when it is not a click on the view's visible part.
  int ClickedRow(const Event& event) const;
  // A double click does what Enter does: after the click has chosen a line, Enter is the next
  // event (through the status line, as if typed).
  void EnterOnDoubleClick(const Event& event);
  // Ends the innermost modal view at or above this one with the command.
  virtual void EndModal(CommandId command);
  // Runs the view modally and returns the command that ended it; a plain view has no loop and
  // returns cmd 11 (cancel) at once.
  virtual CommandId Execute();
  // Sends a broadcast (command, info) to this view's HandleEvent.
  void Message(CommandId command, std::int32_t info = 0);

  // A number unique to this view, naming it in broadcast info values.
  std::int32_t FocusHandle() const { return handle_; }

 private:
  friend class Group;
  Rect bounds_;
  Group* owner_ = nullptr;
  std::uint16_t state_ = state::kVisible;
  Point cursor_;
  std::int32_t handle_;
};

}  // namespace vermol
