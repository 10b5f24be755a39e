/*
 * Keeps subviews in a z-ordered list with one current view, and passes drawing, events and focus
 * to them. SetCurrent and SetState hand the focus flag down, so it follows the chain of current
 * views through nested groups. ExecView makes a subview modal and runs its Execute, which handles
 * events until EndModal stores a command in endState_. Since subviews aren't owned, the destructor
 * and Remove must undo the owner_ links.
 */
#include "platform/views/group.h"

#include <algorithm>

#include "platform/views/commands.h"
#include "platform/views/program.h"

namespace vermol {

namespace {
// Tested when a view is inserted or a new current view is looked for. SetCurrent doesn't test it,
// so a direct call can choose a view that fails here.
bool CanBeCurrent(const View* v) {
  return (v->options & option::kSelectable) && v->GetState(state::kVisible) && !v->GetState(state::kDisabled);
}
// The attribute of a cell in shadow: dark gray on black, the character kept.
constexpr std::uint8_t kShadowAttribute = 0x08;
}  // namespace

Group::Group(const Rect& bounds) : View(bounds) { options |= option::kSelectable; }

Group::~Group() {
  // The subviews outlive us or are destroyed by their creator; they must not point back here.
  for (View* v : subviews_) {
    v->owner_ = nullptr;
    DropFocusQuietly(v);
  }
  subviews_.clear();
  current_ = nullptr;
}

void Group::DropFocusQuietly(View* view) {
  view->state_ = static_cast<std::uint16_t>(view->state_ & ~(state::kSelected | state::kFocused));
  // A group being destroyed has already let go of its subviews, so this finds only live ones.
  for (Group* g = dynamic_cast<Group*>(view); g && g->current_; g = dynamic_cast<Group*>(g->current_)) {
    // Only the focus goes at the lower levels; these views stay selected because each is still the
    // current one of its own group.
    g->current_->state_ = static_cast<std::uint16_t>(g->current_->state_ & ~state::kFocused);
  }
}

void Group::Insert(View* view) { InsertBefore(view, nullptr); }

void Group::InsertBefore(View* view, View* target) {
  if (!view || view == this) return;
  // The view leaves its old group first, so it never stands in two lists. That group may be this
  // one, which is why the target is looked up only afterwards: erasing would invalidate the
  // iterator.
  if (view->owner_) view->owner_->Remove(view);
  auto at = std::find(subviews_.begin(), subviews_.end(), target);
  subviews_.insert(target ? at : subviews_.end(), view);
  view->owner_ = this;
  // A view put on top takes over as current if it can; one put behind a target does so only when
  // nothing is current.
  if (CanBeCurrent(view) && (!target || !current_)) SetCurrent(view);
  DrawView();
}

void Group::Remove(View* view) {
  auto at = std::find(subviews_.begin(), subviews_.end(), view);
  if (at == subviews_.end()) return;
  subviews_.erase(at);
  view->owner_ = nullptr;
  if (current_ == view) {
    // Emptied before a successor is chosen, so that SetCurrent finds no old view and makes no call
    // into the one leaving, which may be half destroyed.
    current_ = nullptr;
    DropFocusQuietly(view);
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
      if (CanBeCurrent(*it)) {
        SetCurrent(*it);
        break;
      }
    }
  }
  DrawView();
}

void Group::SetCurrent(View* view) {
  if (view == current_) return;
  if (view && view->owner_ != this) return;
  View* old = current_;
  // Changed before the flags, so code run by the SetState calls below already sees the new current
  // view. The old view gives up its flags before the new one gets them.
  current_ = view;
  if (old) {
    if (GetState(state::kFocused)) old->SetState(state::kFocused, false);
    old->SetState(state::kSelected, false);
  }
  if (view) {
    view->SetState(state::kSelected, true);
    if (GetState(state::kFocused)) view->SetState(state::kFocused, true);
  }
}

bool Group::FocusNext(bool backwards) {
  if (subviews_.empty()) return false;
  const int n = static_cast<int>(subviews_.size());
  auto at = std::find(subviews_.begin(), subviews_.end(), current_);
  // Without a current view, the start is set so that the first step lands on an end: of 4
  // subviews, forwards starts at 3 and reaches 0, backwards starts at 0 and reaches 3.
  int start = at == subviews_.end() ? (backwards ? 0 : n - 1) : static_cast<int>(at - subviews_.begin());
  for (int step = 1; step <= n; ++step) {
    // C++ gives a negative remainder for a negative number, so n is added: with n = 4, -1 becomes
    // 3.
    const int i = ((start + (backwards ? -step : step)) % n + n) % n;
    View* v = subviews_[static_cast<std::size_t>(i)];
    if (v != current_ && CanBeCurrent(v)) {
      SetCurrent(v);
      return true;
    }
  }
  return false;
}

void Group::Draw() {
  Program* top = TopProgram();
  for (View* v : subviews_) {
    if (!v->GetState(state::kVisible)) continue;
    v->Draw();
    if (top && v->GetState(state::kShadow)) {
      const Rect area = VisibleArea();
      const Rect b = v->AbsoluteBounds();
      ScreenBuffer& screen = top->Screen();
      // A strip two columns wide on the right and one row below, both shifted: bounds (10, 5) to
      // (20, 8) shade columns 20-21 in rows 6-8 and columns 12-19 in row 8. Views higher up are
      // drawn later and cover it.
      const Rect shadows[] = {Rect(b.b.x, b.a.y + 1, b.b.x + 2, b.b.y + 1), Rect(b.a.x + 2, b.b.y, b.b.x, b.b.y + 1)};
      for (Rect s : shadows) {
        s.Intersect(area);
        for (int y = s.a.y; y < s.b.y; ++y)
          for (int x = s.a.x; x < s.b.x; ++x) screen.Set(x, y, Cell{screen.At(x, y).ch, kShadowAttribute});
      }
    }
  }
}

void Group::HandleEvent(Event& event) {
  if (event.kind == kEvNothing) return;
  // Handlers may take views out; each step checks the view is still ours.
  const std::vector<View*> views = subviews_;
  auto stillOurs = [this](View* v) { return std::find(subviews_.begin(), subviews_.end(), v) != subviews_.end(); };
  if (event.kind == kEvBroadcast) {
    for (View* v : views) {
      if (stillOurs(v)) v->HandleEvent(event);
      if (event.kind == kEvNothing) return;
    }
    return;
  }
  // The current view is skipped here because it gets the event between the two phases.
  auto phase = [&](std::uint16_t flag) {
    for (View* v : views) {
      if (event.kind == kEvNothing) return;
      if (v != current_ && (v->options & flag) && !v->GetState(state::kDisabled) && stillOurs(v)) v->HandleEvent(event);
    }
  };
  phase(option::kPreProcess);
  if (event.kind != kEvNothing && current_) current_->HandleEvent(event);
  phase(option::kPostProcess);
}

void Group::SetState(std::uint16_t flags, bool on) {
  View::SetState(flags, on);
  if ((flags & state::kFocused) && current_) current_->SetState(state::kFocused, on);
}

HelpContextId Group::GetHelpCtx() const {
  if (current_) {
    // 0 stands for "the owner's", so the innermost current view with a context of its own decides.
    if (const HelpContextId c = current_->GetHelpCtx(); c != HelpContextId{}) return c;
  }
  return helpCtx;
}

CommandId Group::Execute() {
  // Reset so that the result of an earlier run can't end this one after its first event.
  endState_ = view_command::kNone;
  do {
    Event event;
    GetEvent(event);
    HandleEvent(event);
    if (event.kind != kEvNothing) EventError(event);
  } while (endState_ == view_command::kNone);
  return endState_;
}

void Group::EndModal(CommandId command) {
  if (GetState(state::kModal)) {
    endState_ = command;
  } else {
    View::EndModal(command);
  }
}

CommandId Group::ExecView(View* view) {
  if (!view) return view_command::kCancel;
  // Must come before SetCurrent, which refuses a view with another owner.
  if (view->owner_ != this) Insert(view);
  SetCurrent(view);
  // The earlier flag is put back afterwards, so a view that was already modal stays so.
  const bool wasModal = view->GetState(state::kModal);
  view->SetState(state::kModal, true);
  const CommandId result = view->Execute();
  view->SetState(state::kModal, wasModal);
  return result;
}

void Group::EventError(Event&) {}

}  // namespace vermol

