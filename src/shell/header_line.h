#pragma once
// The header line on row 0: the title or the patient's name at the left, the date and the
// blinking clock in the rightmost 36 columns.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/system/clock.h"
#include "platform/views/group.h"
#include "reports/clock_text.h"

namespace vermol {

class ClockView : public View {
 public:
  explicit ClockView(const Rect& bounds);

  // Brings the text up to the time given and redraws (every call).
  void Update(const DateTime& now);
  std::uint16_t LastMinute() const { return clock_.lastMinute; }
  const std::string& Text() const { return clock_.text; }

  void Draw() override;

 private:
  ClockText clock_;
};

class HeaderLine : public Group {
 public:
  explicit HeaderLine(const Rect& bounds);
  ~HeaderLine() override;

  ClockView* Clock() const { return clock_.get(); }
  void SetText(std::string text);
  const std::string& Text() const { return text_; }

  void Draw() override;

 private:
  std::string text_;
  std::unique_ptr<ClockView> clock_;
};

}  // namespace vermol
