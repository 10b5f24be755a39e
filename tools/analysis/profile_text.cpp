#include "analysis/profile_text.h"

#include "tool_command.h"

namespace vermol::tool {

std::optional<SymptomProfile> ParseProfileText(std::string_view text) {
  if (text.size() != kMaxSymptoms) return std::nullopt;
  SymptomProfile profile;
  for (int i = 1; i <= kMaxSymptoms; ++i) {
    const char c = text[static_cast<std::size_t>(i - 1)];
    if (c == '-') continue;
    if (c < '0' || c > '9') return std::nullopt;
    profile[i] = static_cast<std::int8_t>(c - '0');
  }
  return profile;
}

std::string ProfileTextProblem(const std::string& text) {
  if (ParseProfileText(text)) return {};
  return "needs " + std::to_string(kMaxSymptoms) + " characters, each '-' (unanswered) or a grade '0' to '9' (" +
         std::to_string(text.size()) + " given)";
}

void DeclareFolderAndProfile(CommandLine& line, std::string& dir, std::string& profile) {
  line.Option("--dir", dir, "DIR", "the data folder").Required().ExistingFolder();
  line.Option("--profile", profile, "TEXT", "the profile: 278 characters, '-' or a grade '0' to '9'")
      .Required()
      .Check(ProfileTextProblem);
}

}  // namespace vermol::tool
