/*
 * Gives the base status line its rows, and its hints by help context.
 */
#include "shell/context_status_line.h"

#include "shell/status_rows.h"

namespace vermol {

ContextStatusLine::ContextStatusLine(const Rect& bounds) : StatusLine(bounds, ContextStatusRows()) {}

std::string ContextStatusLine::Hint(HelpContextId helpContext) const {
  // Unqualified, Hint would name this method and recurse.
  return std::string(vermol::Hint(helpContext));
}

}  // namespace vermol
