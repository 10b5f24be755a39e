#include "history/visit_store.h"

namespace vermol {

std::string_view OutcomeText(Outcome outcome) {
  switch (outcome) {
    case Outcome::kNotJudged: return "";
    case Outcome::kMuchBetter: return "mucho mejor";
    case Outcome::kBetter: return "mejor";
    case Outcome::kSame: return "igual";
    case Outcome::kWorse: return "peor";
    case Outcome::kMuchWorse: return "mucho peor";
    case Outcome::kNotAssessable: return "no valorable";
  }
  return "";
}

}  // namespace vermol
