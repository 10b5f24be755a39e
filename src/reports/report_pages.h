#pragma once
// The text of the case report: page 1 the case summary, page 2 the probable remedies, 22 lines each
// of at most 80 cp850 characters. The result windows show it and printing prints it.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace vermol {

class ReportPages {
 public:
  static constexpr int kPages = 2;
  static constexpr int kLines = 22;
  static constexpr std::size_t kLineWidth = 80;

  ReportPages() { Clear(); }

  // Every line of both pages becomes a single space, as the case summary starts them.
  void Clear() {
    for (auto& page : lines_) page.fill(" ");
  }
  // page 1..2, n 1..22.
  const std::string& line(int page, int n) const { return lines_.at(Index(page)).at(Index(n)); }
  // Longer texts are cut to the 80 columns of a report line. The line keeps its buffer.
  void SetLine(int page, int n, std::string_view text) {
    lines_.at(Index(page)).at(Index(n)).assign(text.substr(0, kLineWidth));
  }

 private:
  static std::size_t Index(int oneBased) { return static_cast<std::size_t>(oneBased - 1); }
  std::array<std::array<std::string, kLines>, kPages> lines_;
};

}  // namespace vermol
