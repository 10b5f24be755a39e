#pragma once
// The status line whose keys and hint follow the application's help context.
#include "platform/views/status_line.h"

namespace vermol {

class ContextStatusLine : public StatusLine {
 public:
  explicit ContextStatusLine(const Rect& bounds);
  std::string Hint(HelpContextId helpContext) const override;
};

}  // namespace vermol
