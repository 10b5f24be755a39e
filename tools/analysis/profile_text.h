#pragma once
// A profile given on the command line in its editing form: 278 characters, '-' unanswered or a
// grade '0' to '9'; or the grades of a stored dossier, named.
#include <optional>
#include <string>
#include <string_view>

#include "vocabulary/symptom_profile.h"


namespace vermol::tool {

class CommandLine;

std::optional<SymptomProfile> ParseProfileText(std::string_view text);
// Why a text is not a profile, or an empty text (for the option's check).
std::string ProfileTextProblem(const std::string& text);

// The options every command on one profile takes: --dir, the data folder (the current one by
// default), and either --profile or --dossier.
struct ProfileOptions {
  std::string dir = ".", profile, dossier;
  void Declare(CommandLine& line);
  // The profile in its editing form, from --profile or the dossier named; nothing, and `problem`
  // says why, when there is none. dossierName: the stored name of that dossier (cp850).
  std::optional<std::string> Text(std::string& problem, std::string* dossierName = nullptr) const;
};

}  // namespace vermol::tool
