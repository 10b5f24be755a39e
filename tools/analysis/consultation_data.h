#pragma once
// What the explain and questions commands work on: a data folder loaded as the program loads it
// (questionnaire, factor matrix, materia medica, coordinate cache built where the program would).
#include <optional>
#include <string>

#include "analysis/factor_data.h"
#include "questionnaire/questionnaire_file.h"
#include "records/materia_medica_file.h"

namespace vermol::tool {

struct ConsultationData {
  Questionnaire quest;
  ProfileState profile;
  FactorData factors;
  MateriaMedicaFile materiaMedica;
};

// The reason, for the command's error line, when the folder cannot be analysed.
std::optional<std::string> LoadConsultationData(const std::string& directory, ConsultationData& data);
// A cp850 text as a JSON string: UTF-8, quoted and escaped.
std::string Json(const std::string& cp850);

}  // namespace vermol::tool
