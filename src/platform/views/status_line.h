#pragma once
// The key bar on the last row: rows of items chosen by the help context, and a hint. The
// program's GetEvent lets it turn keys into commands (TranslateKey), hidden items included.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/views/commands.h"
#include "platform/views/view.h"

namespace vermol {

struct StatusItem {
  std::string text;        // cp850; empty: not shown, but the key still works
  std::uint16_t keyCode;
  CommandId command;
};

struct StatusRow {
  HelpContextId minContext;  // help contexts minContext..maxContext, inclusive
  HelpContextId maxContext;
  std::vector<StatusItem> items;
};

class StatusLine : public View {
 public:
  StatusLine(const Rect& bounds, std::vector<StatusRow> rows);

  // The hint of a help context; empty by default (no bar, no hint).
  virtual std::string Hint(HelpContextId helpContext) const;
  // Takes the help context of the top group's focused chain; when it differs from the one
  // shown, picks the row again and redraws.
  void Update();
  // Picks the row for a given help context (what Update does with the top's context).
  void SetContext(HelpContextId helpContext);
  HelpContextId Context() const { return context_; }
  // The first row whose range holds the context, or nullptr (no keys).
  const StatusRow* CurrentRow() const { return row_; }
  // A key press whose code equals an item of the current row becomes that item's command
  // (no information); returns whether it did.
  bool TranslateKey(Event& event) const;
  // A short message shown in place of the keys and the hint until ClearMessage (the next key).
  void ShowMessage(std::string text);
  void ClearMessage();
  const std::string& Message() const { return message_; }

  // From column 0 each item with a text as blank + text + blank, an item that would reach the
  // right edge left out; then, with fewer than width - 2 columns used and a non-empty hint,
  // "│", a blank and the hint, cut at the edge. All in status entry 1 (normal). A message
  // takes the whole row instead, from column 1.
  void Draw() override;
  // Six entries mapping to application 2-7.
  Palette GetPalette() const override;

 private:
  std::vector<StatusRow> rows_;
  const StatusRow* row_ = nullptr;
  HelpContextId context_{};
  bool contextSet_ = false;
  std::string message_;
};

}  // namespace vermol
