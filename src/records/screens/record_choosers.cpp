#include "records/screens/record_lists.h"

namespace vermol {

std::uint16_t ChooseDossier(PatientName&, SymptomProfile&) { return 0; }
std::uint16_t ChooseRemedy(PatientName&, SymptomProfile&) { return 0; }
void StoreUnderName() {}

}  // namespace vermol
