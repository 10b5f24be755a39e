// The JSON and CSV texts that dossiers import reads, as arbitrary bytes: no crash, a refusal that
// is safe for a terminal and short, and records that are sound and come back the same through an
// export in either form.
//
// Input: a flags byte (bit 0: CSV instead of JSON), then the text.
#include <cstdint>
#include <sstream>
#include <string>

#include "exchange/record_exchange.h"
#include "exchange/shown_text.h"
#include "exchange/stamp_text.h"
#include "loader_fuzzing.h"

namespace {

using namespace vermol;
using namespace vermol::tool;

using fuzz::Check;

constexpr std::int32_t kNow = 0x5A210000;

bool SafeForTerminal(const std::string& text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  return true;
}

void CheckSameRecords(const std::vector<ProfileRecord>& a, const std::vector<ProfileRecord>& b) {
  Check(a.size() == b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    Check(RecordNameText(a[i].name) == RecordNameText(b[i].name));
    Check(StampText(a[i].stamp) == StampText(b[i].stamp));
    Check(a[i].profile.grades == b[i].profile.grades);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const ExchangeFormat format = data[0] & 1 ? ExchangeFormat::kCsv : ExchangeFormat::kJson;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  Check(SafeForTerminal(Quoted(text)) && SafeForTerminal(TerminalSafe(text)));

  std::string error;
  const auto records = ParseRecords(text, format, kNow, error);
  if (!records) {
    Check(!error.empty() && SafeForTerminal(error) && error.size() < 1000);
    return 0;
  }
  RecordFileImage image;
  const int count = static_cast<int>(std::min<std::size_t>(records->size(), kMaxRecords));
  image.SetCount(static_cast<std::int16_t>(count));
  for (int i = 0; i < count; ++i) {
    const ProfileRecord& record = (*records)[static_cast<std::size_t>(i)];
    const std::string name = RecordNameText(record.name);
    Check(!name.empty());
    for (const std::int8_t grade : record.profile.grades) Check(grade >= -1 && grade <= 9);
    image.SetRecord(i + 1, record);
  }
  const std::vector<ProfileRecord> kept(records->begin(), records->begin() + count);
  for (const ExchangeFormat again : {ExchangeFormat::kJson, ExchangeFormat::kCsv}) {
    std::ostringstream exported;
    ExportRecords(exported, image, again);
    const auto back = ParseRecords(exported.str(), again, kNow, error);
    Check(back.has_value());
    CheckSameRecords(*back, kept);
  }
  return 0;
}
