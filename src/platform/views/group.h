#pragma once
// A view made of subviews in z-order (the last inserted is on top). The group does not own its
// subviews: whoever created a view destroys it, and destroying it removes it from the group.
#include <cstdint>
#include <vector>

#include "platform/views/view.h"

namespace vermol {

class Group : public View {
 public:
  // A group is selectable by default (windows and the desktop become current when inserted).
  explicit Group(const Rect& bounds);
  ~Group() override;

  // Puts the view on top; a selectable, visible view becomes the current one.
  void Insert(View* view);
  // Puts the view just behind target (target nullptr: on top, as Insert).
  void InsertBefore(View* view, View* target);
  // Takes the view out (not destroyed); a new current view is chosen when it was current.
  void Remove(View* view);
  // Subviews back to front.
  const std::vector<View*>& Subviews() const { return subviews_; }

  View* Current() const { return current_; }
  // Makes view (a subview, or nullptr) the current one, moving the focus.
  void SetCurrent(View* view);
  // Moves the focus to the next (or previous) selectable visible subview, wrapping around.
  // Returns false when there is no other one.
  bool FocusNext(bool backwards = false);

  // Draws the subviews back to front, each clipped to this group, with the shadows of those
  // that have one. Subclasses that draw a background do so first, then call Group::Draw.
  void Draw() override;
  // Keys and commands: the pre-process subviews, the current view, then the post-process ones,
  // stopping when one clears the event. Broadcasts go to every subview.
  void HandleEvent(Event& event) override;
  void SetState(std::uint16_t flags, bool on) override;
  HelpContextId GetHelpCtx() const override;

  // The modal loop: GetEvent, HandleEvent, until EndModal reached this group.
  CommandId Execute() override;
  void EndModal(CommandId command) override;
  // Inserts the view if needed, makes it current and modal, runs its Execute and returns the
  // command. The view stays inserted and current; removing or destroying it gives the focus to
  // the topmost selectable view left.
  CommandId ExecView(View* view);
  // An event nobody took in the modal loop; ignored by default.
  virtual void EventError(Event& event);

 protected:
  CommandId endState_{};

 private:
  // Clears the selection and focus flags of a view and the focus below it without calling
  // into it (it may be half destroyed).
  static void DropFocusQuietly(View* view);
  std::vector<View*> subviews_;
  View* current_ = nullptr;
};

}  // namespace vermol
