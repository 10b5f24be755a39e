#pragma once
// The status line of every help context, as one table: for each range of help contexts the keys it
// shows (and those it binds without showing) and the hint after them. Keys become commands only
// through the row of the current help context.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/views/status_line.h"

namespace vermol {

// The keys of every row, in the order they are searched.
std::vector<StatusRow> ContextStatusRows();
// The hint of the first row holding the context; empty for most contexts.
std::string_view Hint(HelpContextId helpContext);

}  // namespace vermol
