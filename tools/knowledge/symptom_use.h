#pragma once
// Which symptoms the remedy pictures leave without weight: a symptom that no picture has (graded 1
// to 9) cannot change a result when a patient answers it, and one that a single picture has points
// at that remedy alone. The materia medica build warns of both.
#include <string>
#include <vector>

#include "knowledge/materia_medica_source.h"

namespace vermol::knowledge {

struct ThinSymptoms {
  std::vector<int> unused;                            // symptom numbers, ascending
  std::vector<std::pair<int, std::string>> single;  // symptom number and the one remedy that has it
};

// Symptom 14, a patient datum that the analysis leaves out, is never listed.
ThinSymptoms FindThinSymptoms(const std::vector<RemedySource>& remedies);

// The two warnings, one line each ("" when there is nothing to say), naming symptoms by their keys.
std::vector<std::string> ThinSymptomWarnings(const ThinSymptoms& thin, const SymptomKeys& keys);

}  // namespace vermol::knowledge
