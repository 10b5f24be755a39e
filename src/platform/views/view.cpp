/*
 * Gives views their place, colours, drawing and event routing, mostly by walking the owner chain.
 * Drawing calls shift view coordinates to the screen and clip to what the owners leave visible.
 * Both they and DrawView need a Program at the top of the chain, so in a tree without one they do
 * nothing. Events asked for or put back climb the same chain.
 */
#include "platform/views/view.h"

#include "platform/views/commands.h"
#include "platform/views/group.h"
#include "platform/views/program.h"

namespace vermol {

namespace {
std::int32_t NextHandle() {
  // The first handle is 1, so 0, the default info of Message, names no view.
  static std::int32_t next = 0;
  return ++next;
}
}  // namespace

View::View(const Rect& bounds) : bounds_(bounds), handle_(NextHandle()) {}

View::~View() {
  if (owner_) owner_->Remove(this);
}

void View::SetBounds(const Rect& bounds) {
  bounds_ = bounds;
  DrawView();
}

void View::MoveTo(int x, int y) {
  const Point size = bounds_.Size();
  SetBounds(Rect({x, y}, {x + size.x, y + size.y}));
}

Rect View::AbsoluteBounds() const {
  Rect r = bounds_;
  // Bounds are relative to the owner, so the origins add up: a view at (2, 1) in a window at (10,
  // 5) of the program lands at (12, 6).
  for (const Group* o = owner_; o; o = o->owner_) r.Move(o->bounds_.a.x, o->bounds_.a.y);
  return r;
}

Rect View::VisibleArea() const {
  Rect r = AbsoluteBounds();
  // Checks each owner, not just the nearest, since a window may itself reach past the edge of its
  // group.
  for (const Group* o = owner_; o; o = o->owner_) r.Intersect(o->AbsoluteBounds());
  return r;
}

Program* View::TopProgram() const {
  const View* top = this;
  while (top->owner_) top = top->owner_;
  return dynamic_cast<Program*>(const_cast<View*>(top));
}

void View::SetState(std::uint16_t flags, bool on) {
  const std::uint16_t before = state_;
  state_ = on ? static_cast<std::uint16_t>(state_ | flags) : static_cast<std::uint16_t>(state_ & ~flags);
  // Without a real change nothing is sent or repainted, so setting the focus twice gives one
  // broadcast.
  if (before == state_) return;
  if ((flags & state::kFocused) && owner_) {
    owner_->Message(on ? broadcast::kReceivedFocus : broadcast::kReleasedFocus, handle_);
  }
  if (flags & (state::kVisible | state::kShadow | state::kFocused | state::kSelected)) DrawView();
}

void View::Select() {
  if (owner_ && (options & option::kSelectable)) owner_->SetCurrent(this);
}

void View::Draw() { FillRect(Extent(), ' ', GetColor(1)); }

void View::DrawView() {
  if (Program* top = TopProgram()) top->Invalidate();
}

std::uint8_t View::GetColor(int index) const {
  int color = index;
  for (const View* v = this; v; v = v->owner_) {
    const Palette palette = v->GetPalette();
    if (palette.empty()) continue;
    if (color < 1 || color > static_cast<int>(palette.size())) return kErrorAttribute;
    // Each palette on the way translates the index once more. Index 6 directly in a cyan window
    // becomes 0x15, that is 21, and the program's entry 21 is the attribute. The cast keeps values
    // above 0x7F positive where char is signed.
    color = static_cast<std::uint8_t>(palette[static_cast<std::size_t>(color - 1)]);
  }
  return static_cast<std::uint8_t>(color);
}

void View::WriteText(int x, int y, std::string_view cp850, std::uint8_t attr) {
  Program* top = TopProgram();
  if (!top) return;
  const Rect abs = AbsoluteBounds();
  top->Screen().Write(abs.a.x + x, abs.a.y + y, cp850, attr, VisibleArea());
}

void View::WriteHotText(int x, int y, std::string_view cp850, std::uint8_t attr, std::uint8_t hotAttr) {
  bool hot = false;
  for (char c : cp850) {
    // A mark takes no column: "~O~ui" fills three cells, with only the O in hotAttr.
    if (c == '~') {
      hot = !hot;
      continue;
    }
    WriteText(x++, y, std::string_view(&c, 1), hot ? hotAttr : attr);
  }
}

void View::WriteChar(int x, int y, std::uint8_t ch, std::uint8_t attr, int count) {
  if (count > 0) FillRect(Rect(x, y, x + count, y + 1), ch, attr);
}

void View::FillRect(const Rect& r, std::uint8_t ch, std::uint8_t attr) {
  Program* top = TopProgram();
  if (!top) return;
  const Rect abs = AbsoluteBounds();
  Rect target = r;
  target.Move(abs.a.x, abs.a.y);
  top->Screen().Fill(target, ch, attr, VisibleArea());
}

void View::FillRow(int y, std::uint8_t ch, std::uint8_t attr) { FillRect(Rect(0, y, Size().x, y + 1), ch, attr); }

void View::HandleEvent(Event&) {}

void View::GetEvent(Event& event) {
  if (owner_) {
    owner_->GetEvent(event);
  } else {
    event.Clear();
  }
}

void View::PutEvent(const Event& event) {
  if (owner_) owner_->PutEvent(event);
}

void View::EndModal(CommandId command) {
  if (owner_) owner_->EndModal(command);
}

CommandId View::Execute() { return view_command::kCancel; }

void View::Message(CommandId command, std::int32_t info) {
  Event event = Event::Broadcast(command, info);
  HandleEvent(event);
}

int View::ClickedRow(const Event& event) const {
  if (event.kind != kEvMouseDown || !VisibleArea().Contains(event.where)) return -1;
  // Counted from the view's real top even if owners hide its first rows: with the top at screen
  // row 5, a click on row 7 gives 2.
  return event.where.y - AbsoluteBounds().a.y;
}

void View::EnterOnDoubleClick(const Event& event) {
  if (event.kind == kEvMouseDown && event.mouse == MouseAction::kDoubleClick) PutEvent(Event::Key(key::kEnter));
}

}  // namespace vermol
