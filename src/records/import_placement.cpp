#include "records/import_placement.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>
#include <vector>

namespace vermol {

namespace {

struct NameBefore {
  bool operator()(const PatientName& a, const PatientName& b) const { return CompareNames(a, b) < 0; }
};

}  // namespace

ImportPlacement PlaceRecordsSorted(RecordFileImage& image, std::span<const ProfileRecord> records, bool replace) {
  const int count = image.Count();
  // A record placed alone stops at the first stored record whose name is not below its own. In a
  // sorted file that is a binary search; so it is in any file through the running maximum of the
  // names, which first reaches a name at that very record.
  std::vector<PatientName> highest;
  highest.reserve(static_cast<std::size_t>(count));
  for (int i = 1; i <= count; ++i) {
    const PatientName name = image.Name(i);
    highest.push_back(highest.empty() || CompareNames(name, highest.back()) > 0 ? name : highest.back());
  }
  // The new records before stored record p (count + 1: after the last), sorted by name: each one
  // placed later passes those below it and stops at the first that is not.
  std::map<int, std::map<PatientName, const ProfileRecord*, NameBefore>> before;
  std::vector<int> replacedStored(static_cast<std::size_t>(count) + 1, -1);  // stored place -> records index
  ImportPlacement result;
  int total = count;
  for (std::size_t r = 0; r < records.size(); ++r) {
    const ProfileRecord& record = records[r];
    const int p = 1 + static_cast<int>(std::lower_bound(highest.begin(), highest.end(), record.name, NameBefore()) -
                                       highest.begin());
    auto& gap = before[p];
    const auto placed = gap.find(record.name);
    const bool stored = placed == gap.end() && p <= count && CompareNames(image.Name(p), record.name) == 0;
    if (placed != gap.end() || stored) {
      if (!replace) return {ImportPlacement::kSameName, r, 0};
      if (stored) replacedStored[static_cast<std::size_t>(p)] = static_cast<int>(r);
      else placed->second = &record;
      ++result.replaced;
      continue;
    }
    if (total >= kMaxRecords) return {ImportPlacement::kFull, r, 0};
    gap.emplace(record.name, &record);
    ++total;
  }

  std::vector<std::array<std::uint8_t, kRecordSize>> storedBytes(static_cast<std::size_t>(count) + 1);
  for (int i = 1; i <= count; ++i) std::ranges::copy(image.Record(i), storedBytes[static_cast<std::size_t>(i)].begin());
  int at = 0;
  const auto putNew = [&](int p) {
    const auto gap = before.find(p);
    if (gap == before.end()) return;
    for (const auto& [name, record] : gap->second) image.SetRecord(++at, *record);
  };
  for (int i = 1; i <= count; ++i) {
    putNew(i);
    ++at;
    if (const int r = replacedStored[static_cast<std::size_t>(i)]; r >= 0) {
      image.SetRecord(at, records[static_cast<std::size_t>(r)]);
    } else {
      std::ranges::copy(storedBytes[static_cast<std::size_t>(i)], image.Record(at).begin());
    }
  }
  putNew(count + 1);
  image.SetCount(static_cast<std::int16_t>(total));
  return result;
}

}  // namespace vermol
