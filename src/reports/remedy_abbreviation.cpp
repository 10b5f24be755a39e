#include "reports/remedy_abbreviation.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "reports/explanation_text.h"

namespace vermol {

namespace {

struct Entry {
  std::string_view name;
  std::string_view abbreviation;
};

constexpr Entry kTable[] = {
#include "reports/remedy_abbreviations.inc"
};

const std::unordered_map<std::string_view, std::string_view>& Table() {
  static const std::unordered_map<std::string_view, std::string_view> table = [] {
    std::unordered_map<std::string_view, std::string_view> map;
    for (const Entry& entry : kTable) map.emplace(entry.name, entry.abbreviation);
    return map;
  }();
  return table;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string MadeAbbreviation(const std::string& trimmedName) {
  const std::size_t blank = trimmedName.find(' ');
  const std::string first = trimmedName.substr(0, std::min<std::size_t>(blank, 4));
  std::string text;
  for (std::size_t i = 0; i < first.size(); ++i) text += i == 0 ? first[i] : Lower(first[i]);
  if (blank != std::string::npos) {
    const std::size_t second = trimmedName.find_first_not_of(' ', blank);
    if (second != std::string::npos) {
      text += '-';
      text += Lower(trimmedName[second]);
    }
  }
  if (text.size() < trimmedName.size()) text += '.';
  return text.substr(0, kAbbreviationWidth);
}

std::string RemedyAbbreviation(const PatientName& name) {
  const std::string trimmed = TrimmedName(name);
  const auto found = Table().find(trimmed);
  return found != Table().end() ? std::string(found->second) : MadeAbbreviation(trimmed);
}

}  // namespace vermol
