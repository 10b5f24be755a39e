/*
 * Strips a window of shadow and frame flags, cuts its title to 80 characters and records its
 * ending command.
 */
#include "screen_kit/standard_window.h"

namespace vermol {

namespace {
constexpr std::size_t kTitleLimit = 80;
}  // namespace

StandardWindow::StandardWindow(const Rect& bounds, std::string title)
    : Window(bounds, title.substr(0, kTitleLimit), 0) {
  SetShadow(false);
  frameFlags = 0;
}

void StandardWindow::EndModal(CommandId command) { endState_ = command; }

}  // namespace vermol
