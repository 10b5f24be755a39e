#pragma once
// A profile given on the command line in its editing form: 278 characters, '-' unanswered or a
// grade '0' to '9'.
#include <optional>
#include <string>
#include <string_view>

#include "questionnaire/profile.h"

namespace vermol::tool {

class CommandLine;

std::optional<SymptomProfile> ParseProfileText(std::string_view text);
// Why a text is not a profile, or an empty text (for the option's check).
std::string ProfileTextProblem(const std::string& text);
// The two options every command on one profile takes: --dir, the data folder, and --profile.
void DeclareFolderAndProfile(CommandLine& line, std::string& dir, std::string& profile);

}  // namespace vermol::tool
