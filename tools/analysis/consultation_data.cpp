/*
 * Loads what a consultation needs from one folder into a ConsultationData: questionnaire, factor
 * matrix, materia medica and remedy coordinates, in that order because the coordinates build on
 * the two before them. LoadConsultationData returns nothing on success and otherwise a UTF-8
 * message for the user; data may then be partly filled. Json turns code page 850 text into a
 * quoted JSON string.
 */
#include "analysis/consultation_data.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "analysis/analyse_profile.h"
#include "exchange/shown_text.h"
#include "platform/system/posix_file_system.h"
#include "platform/terminal/cp850.h"
#include "reports/result_listing.h"
#include "tool_command.h"

namespace vermol::tool {

std::optional<std::string> LoadConsultationData(const std::string& directory, ConsultationData& data) {
  PosixFileSystem files(directory);
  StderrMessageSink messages;
  std::vector<std::string> missing;
  const ReportMissingFile reportMissing = [&](std::string_view file) { missing.emplace_back(file); };
  // The profile is set to its starting state first, because the questionnaire's loading works on
  // it.
  InitProfile(data.profile);
  const LoadResult loaded = LoadQuestionnaire(data.quest, data.profile, files, messages, reportMissing);
  LoadPassageMatrix(data.factors, files, reportMissing);
  // Tested after both loads but before the questionnaire's own result, so an absent file is named
  // instead of being called unusable.
  if (!missing.empty()) return QuotedPath(directory) + ": missing " + missing.front();
  if (loaded != LoadResult::kLoaded) return QuotedPath(directory) + ": the questionnaire cannot be used";
  LoadMateriaMedicaFile(data.materiaMedica, files, messages);
  LoadRemedyCoordinates(data.factors, data.materiaMedica, files, messages);
  if (const auto obstacle = FindAnalysisObstacle(data.factors, data.materiaMedica)) return Cp850ToUtf8(AnalysisObstacleText(*obstacle));
  return std::nullopt;
}

std::string Json(const std::string& cp850) { return nlohmann::json(Cp850ToUtf8(cp850)).dump(); }

}  // namespace vermol::tool
