// The JSON and CSV texts that history import reads, as arbitrary bytes: no crash, a refusal that
// is safe for a terminal and short, and visits that are sound and come back the same, byte for
// byte, through an export in either form.
//
// Input: a flags byte (bit 0: CSV instead of JSON), then the text.
#include <cstdint>
#include <string>

#include "exchange/history_exchange.h"
#include "history/history_text.h"
#include "loader_fuzzing.h"

namespace {

using namespace vermol;
using namespace vermol::tool;

using fuzz::Check;

bool SafeForTerminal(const std::string& text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const ExchangeFormat format = data[0] & 1 ? ExchangeFormat::kCsv : ExchangeFormat::kJson;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

  std::string error;
  const auto visits = ParseHistory(text, format, error);
  if (!visits) {
    Check(!error.empty() && SafeForTerminal(error) && error.size() < 1000);
    return 0;
  }
  for (const Visit& visit : *visits) Check(VisitProblem(visit).empty() && visit.id > 0);
  for (const ExchangeFormat again : {ExchangeFormat::kJson, ExchangeFormat::kCsv}) {
    const std::string exported = HistoryExport(*visits, again);
    const auto back = ParseHistory(exported, again, error);
    Check(back.has_value() && back->size() == visits->size());
    Check(HistoryExport(*back, again) == exported);
  }
  return 0;
}
