// Many imported records placed at once: the image must be byte for byte what placing them one at a
// time (the first record whose name is not below, every later record moved up) makes, and a
// refusal must name the same record.
#include "records/import_placement.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "record_file_fixtures.h"

namespace vermol {
namespace {

// The one-at-a-time placement the bulk one replaces, kept as the reference.
ImportPlacement PlaceOneByOne(RecordFileImage& image, const std::vector<ProfileRecord>& records, bool replace) {
  ImportPlacement result;
  for (std::size_t r = 0; r < records.size(); ++r) {
    const ProfileRecord& record = records[r];
    const int count = image.Count();
    int p = 1;
    while (p <= count && CompareNames(image.Name(p), record.name) < 0) ++p;
    if (p <= count && CompareNames(image.Name(p), record.name) == 0) {
      if (!replace) return {ImportPlacement::kSameName, r, 0};
      image.SetRecord(p, record);
      ++result.replaced;
      continue;
    }
    if (count >= kMaxRecords) return {ImportPlacement::kFull, r, 0};
    for (int i = count; i >= p; --i) image.CopyRecord(i, i + 1);
    image.SetRecord(p, record);
    image.SetCount(static_cast<std::int16_t>(count + 1));
  }
  return result;
}

RecordFileImage Stored(const std::vector<std::string>& names) {
  const std::vector<std::uint8_t> bytes = test::MakeRecordFile("2.7 (10.2004)", names);
  RecordFileImage image;
  std::copy(bytes.begin(), bytes.end(), image.Data().begin());
  return image;
}

std::vector<ProfileRecord> Imported(const std::vector<std::string>& names) {
  std::vector<ProfileRecord> records;
  for (std::size_t i = 0; i < names.size(); ++i)
    records.push_back({MakeName(names[i]), 0x31000000 + static_cast<int>(i), test::SampleProfile(static_cast<int>(i) + 7)});
  return records;
}

void ExpectSamePlacement(const std::vector<std::string>& stored, const std::vector<ProfileRecord>& records,
                         bool replace, const std::string& what) {
  RecordFileImage expected = Stored(stored), image = Stored(stored);
  const ImportPlacement reference = PlaceOneByOne(expected, records, replace);
  const ImportPlacement placed = PlaceRecordsSorted(image, records, replace);
  ASSERT_EQ(placed.kind, reference.kind) << what;
  if (placed.kind != ImportPlacement::kPlaced) {
    EXPECT_EQ(placed.refused, reference.refused) << what;
    EXPECT_EQ(image.Bytes(), Stored(stored).Bytes()) << what << ": a refusal leaves the image alone";
    return;
  }
  EXPECT_EQ(placed.replaced, reference.replaced) << what;
  EXPECT_EQ(image.Bytes(), expected.Bytes()) << what;
}

struct PlacementCase {
  const char* what;
  std::vector<std::string> stored, imported;
  bool replace;
};

TEST(ImportPlacement, PlacesAsOneAtATime) {
  std::vector<std::string> full, many;
  for (int i = 0; i < kMaxRecords; ++i) full.push_back("P" + std::to_string(1000 + i));
  for (int i = 0; i < 150; ++i) many.push_back("N" + std::to_string(5000 - 7 * i));
  const PlacementCase cases[] = {
      {"into an empty file", {}, {"MARTA", "ANA", "ZOE", "BRUNO"}, false},
      {"before, between and after", {"BRUNO", "LUCIA", "TOMAS"}, {"ZOE", "ANA", "MARIO", "CARLA", "LUIS"}, false},
      {"a name already stored, refused", {"BRUNO", "LUCIA"}, {"ANA", "LUCIA", "ZOE"}, false},
      {"a name already stored, replaced in place", {"BRUNO", "LUCIA"}, {"ANA", "LUCIA", "BRUNO"}, true},
      {"a prefix sorts first", {"ANA"}, {"ANABEL", "AN", "A"}, false},
      {"lower and upper case by their bytes", {"ana", "Bruno"}, {"ANA", "bruno", "_X", "#1", "9"}, false},
      {"the same name twice in the import, replaced", {"BRUNO"}, {"CARLA", "ANA", "CARLA"}, true},
      {"the same name twice in the import, refused", {"BRUNO"}, {"CARLA", "ANA", "CARLA"}, false},
      {"a full file refuses a new name", full, {"P1005", "A"}, true},
      {"a full file still takes replacements", full, {"P1005", "P1399"}, true},
      {"the 400th fits, the 401st does not", std::vector<std::string>(full.begin(), full.end() - 2), {"A", "B", "C"}, false},
      {"an unsorted file from elsewhere", {"MARTA", "BRUNO", "ZOE", "CARLA", "ANA"}, {"BETO", "LUIS", "ZZ", "AA", "CARLA", "NORA"}, true},
      {"an unsorted file, a stored name past where it stops", {"MARTA", "BRUNO"}, {"BRUNO"}, false},
      {"many in reverse order", {"N4000", "N4500"}, many, false},
  };
  for (const PlacementCase& c : cases) ExpectSamePlacement(c.stored, Imported(c.imported), c.replace, c.what);
}

TEST(ImportPlacement, RandomFilesPlaceAsOneAtATime) {
  std::mt19937 random(20041005);
  const auto name = [&] {
    std::string text;
    for (int n = 1 + static_cast<int>(random() % 3); n > 0; --n) text += static_cast<char>('A' + random() % 4);
    return text;
  };
  for (int round = 0; round < 300; ++round) {
    std::vector<std::string> stored, imported;
    for (int n = static_cast<int>(random() % 30); n > 0; --n) stored.push_back(name());
    if (round % 2 == 0) std::sort(stored.begin(), stored.end());
    for (int n = static_cast<int>(random() % 30); n > 0; --n) imported.push_back(name());
    ExpectSamePlacement(stored, Imported(imported), round % 3 != 0, "round " + std::to_string(round));
  }
}

}  // namespace
}  // namespace vermol
