#pragma once
// The status line of every help context, as data: which keys it shows (and which it binds without
// showing), and the hint after them. Keys become commands only through the row of the current
// help context.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vermol {

struct StatusKey {
  std::string_view text;  // empty: a hidden binding
  std::uint16_t keyCode;
  std::uint16_t command;
};

struct StatusRow {
  std::uint16_t firstContext;
  std::uint16_t lastContext;
  std::span<const StatusKey> keys;
};

// All rows, in the order they are searched.
std::span<const StatusRow> StatusRows();
// The keys of the first row whose range holds the context; empty when no row does.
std::span<const StatusKey> StatusKeys(std::uint16_t helpContext);
// The command a key gives in the context, if the row binds it.
std::optional<std::uint16_t> StatusCommand(std::uint16_t helpContext, std::uint16_t keyCode);
// The hint of the context; empty for most contexts.
std::string_view Hint(std::uint16_t helpContext);
// The status line as drawn, exactly `width` cp850 characters: each shown key as " text ", left
// out when it would reach the right edge, then "│ " and the hint when room remains.
std::string StatusLineText(std::uint16_t helpContext, int width);

}  // namespace vermol
