#include "analysis/factor_data.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "analysis/analyse_profile.h"
#include "analysis/projection.h"
#include "analysis_files.h"
#include "platform/system/fatal_io_error.h"
#include "platform/system/fault_file_system.h"

namespace vermol {
namespace {

using test::AnalysisFiles;
using test::LoadAll;
using test::LoadedData;

// The status of the FatalIoError the call throws, or nothing.
template <typename Call>
std::optional<int> FatalStatus(Call call) {
  try {
    call();
  } catch (const FatalIoError& error) {
    return error.Status();
  }
  return std::nullopt;
}

TEST(LoadPassageMatrix, MissingShortAndWholeFiles) {
  AnalysisFiles files;
  PosixFileSystem fs(files.directory.Path());
  FactorData data;
  std::vector<std::string> missing;
  const auto report = [&](std::string_view name) { missing.emplace_back(name); };

  LoadPassageMatrix(data, fs, report);
  EXPECT_EQ(missing, std::vector<std::string>{"Passage7.Dta"});

  std::vector<std::uint8_t> bytes = test::Bytes(test::RandomPassageMatrix(1));
  files.directory.Put("Passage7.Dta", std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 1));
  EXPECT_EQ(FatalStatus([&] { LoadPassageMatrix(data, fs, report); }), 100);

  files.directory.Put("Passage7.Dta", bytes);
  LoadPassageMatrix(data, fs, report);
  ASSERT_TRUE(data.passageMatrix);
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), data.passageMatrix->begin()));
  EXPECT_EQ(missing.size(), 1u);

  ReleaseFactorData(data);
  EXPECT_FALSE(data.passageMatrix);
  EXPECT_FALSE(data.remedyCoordinates);
}

// Each remedy's record holds the projection of its profile.
void ExpectBuilt(const LoadedData& data) {
  for (int remedy = 1; remedy <= RemedyCount(); ++remedy) {
    PatientName name;
    SymptomProfile profile;
    GetRemedy(data.materiaMedica, remedy, name, profile);
    ASSERT_EQ(RecordCoordinates(*data.factors.remedyCoordinates, remedy),
              ProjectProfile(*data.factors.passageMatrix, profile))
        << "remedy " << remedy;
  }
}

TEST(LoadRemedyCoordinates, WithoutACacheItIsBuiltAndWritten) {
  AnalysisFiles files(1, 2);
  PosixFileSystem fs(files.directory.Path());
  LoadedData data;
  LoadAll(data, fs);
  ASSERT_TRUE(data.materiaMedica.managed);
  EXPECT_EQ(data.factors.remedyCount, 398);
  ExpectBuilt(data);

  const auto cache = files.directory.Get("RemedVp7.Dta");
  ASSERT_TRUE(cache);
  ASSERT_EQ(cache->size(), 32000u);
  EXPECT_EQ(std::string(cache->begin(), cache->begin() + 4), "R001");
  EXPECT_EQ(std::string(cache->begin() + 80 * 6, cache->begin() + 80 * 6 + 4), "R007");
  EXPECT_EQ(std::string(cache->begin() + 80 * 397, cache->begin() + 80 * 397 + 4), "R398");
  EXPECT_TRUE(std::equal(cache->begin(), cache->end(), data.factors.remedyCoordinates->begin()));
}

// A cache from a first start-up, with record 5 marked so that a read shows.
struct CacheCase {
  const char* what;
  std::time_t cacheAge;           // cache time minus materia medica time, seconds
  void (*change)(AnalysisFiles&);  // what changed since the cache was written
  bool read;                       // the marked cache is taken as it is
};

void Nothing(AnalysisFiles&) {}
void OtherMatrix(AnalysisFiles& files) { files.PutPassageMatrix(99); }
void OtherMateriaMedica(AnalysisFiles& files) { files.PutMateriaMedica(98); }
void NoFingerprint(AnalysisFiles& files) {
  auto cache = *files.directory.Get("RemedVp7.Dta");
  std::fill(cache.begin() + 398 * 80, cache.end(), 0);
  files.directory.Put("RemedVp7.Dta", cache);
}
void FreeBytesChanged(AnalysisFiles& files) {
  auto cache = *files.directory.Get("RemedVp7.Dta");
  for (std::size_t i = 398 * 80 + 24; i < cache.size(); ++i) cache[i] = static_cast<std::uint8_t>(i * 7);
  files.directory.Put("RemedVp7.Dta", cache);
}

TEST(LoadRemedyCoordinates, TheCacheIsReadOnlyWhenNewerAndOfTheSameData) {
  const CacheCase cases[] = {
      {"newer", 10, Nothing, true},
      {"same time", 0, Nothing, false},
      {"older", -10, Nothing, false},
      {"newer, factor matrix replaced", 10, OtherMatrix, false},
      {"newer, materia medica replaced with an old date", 10, OtherMateriaMedica, false},
      {"newer, no fingerprint", 10, NoFingerprint, false},
      {"newer, free bytes of records 399-400 changed", 10, FreeBytesChanged, true},
  };
  const FactorCoordinates mark = [] {
    FactorCoordinates c{};
    c.fill(1234);
    return c;
  }();
  for (const CacheCase& c : cases) {
    AnalysisFiles files(1, 2);
    {
      PosixFileSystem fs(files.directory.Path());
      LoadedData first;
      LoadAll(first, fs);
      SetRecord(*first.factors.remedyCoordinates, 5, mark);
      files.directory.Put("RemedVp7.Dta", std::vector<std::uint8_t>(first.factors.remedyCoordinates->begin(),
                                                                     first.factors.remedyCoordinates->end()));
    }
    c.change(files);
    files.SetCacheTime(c.cacheAge);
    const auto before = *files.directory.Get("RemedVp7.Dta");

    PosixFileSystem fs(files.directory.Path());
    LoadedData data;
    LoadAll(data, fs);
    const auto after = *files.directory.Get("RemedVp7.Dta");
    if (c.read) {
      EXPECT_EQ(RecordCoordinates(*data.factors.remedyCoordinates, 5), mark) << c.what;
      EXPECT_EQ(after, before) << c.what;
    } else {
      ExpectBuilt(data);
      EXPECT_NE(after, before) << c.what;
      EXPECT_TRUE(std::equal(after.begin(), after.end(), data.factors.remedyCoordinates->begin())) << c.what;
    }
  }
}

// A start-up with a warm cache opens each of the three files once: a fourth opening fails here,
// and any load that needed one would rebuild the cache and warn that it cannot write it.
TEST(LoadRemedyCoordinates, AWarmStartOpensEachFileOnce) {
  AnalysisFiles files(1, 2);
  FactorCoordinates mark{};
  mark.fill(-77);
  {
    PosixFileSystem fs(files.directory.Path());
    LoadedData first;
    LoadAll(first, fs);
    SetRecord(*first.factors.remedyCoordinates, 7, mark);
    files.directory.Put("RemedVp7.Dta", std::vector<std::uint8_t>(first.factors.remedyCoordinates->begin(),
                                                                   first.factors.remedyCoordinates->end()));
  }
  files.SetCacheTime(10);
  PosixFileSystem fs(files.directory.Path());
  FaultFileSystem faulty(fs);
  faulty.FailCall(FileOp::kOpen, 4, dos::kGeneralFailure, true);
  test::RecordingSink messages;
  LoadedData data;
  LoadPassageMatrix(data.factors, faulty, [](std::string_view) {});
  LoadMateriaMedicaFile(data.materiaMedica, faulty, messages);
  LoadRemedyCoordinates(data.factors, data.materiaMedica, faulty, messages);
  EXPECT_TRUE(data.materiaMedica.managed);
  EXPECT_EQ(data.materiaMedica.fileTime, MateriaMedicaFileTime(fs));
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(RecordCoordinates(*data.factors.remedyCoordinates, 7), mark);
}

TEST(LoadRemedyCoordinates, RecordsBeyondTheRemediesNeverChangeAResult) {
  AnalysisFiles files(3, 4);
  PosixFileSystem fs(files.directory.Path());
  LoadedData built;
  LoadAll(built, fs);
  FreeBytesChanged(files);
  files.SetCacheTime(10);
  LoadedData read;
  LoadAll(read, fs);
  test::SeededRandom random(5);
  for (int trial = 0; trial < 5; ++trial) {
    const SymptomProfile patient = test::RandomProfile(random, 40);
    const Analysis a = RankProfile(patient, built.factors);
    const Analysis b = RankProfile(patient, read.factors);
    EXPECT_EQ(a.patient, b.patient);
    ASSERT_EQ(a.ranking.rankedCount, b.ranking.rankedCount);
    for (int e = 0; e < a.ranking.rankedCount; ++e) {
      const RankedRemedy& x = a.ranking.ranked[static_cast<std::size_t>(e)];
      const RankedRemedy& y = b.ranking.ranked[static_cast<std::size_t>(e)];
      EXPECT_EQ(x.remedy, y.remedy) << "place " << e + 1;
      EXPECT_EQ(x.uncertainty, y.uncertainty) << "place " << e + 1;
      EXPECT_EQ(built.materiaMedica.image.Name(x.remedy), read.materiaMedica.image.Name(y.remedy)) << "place " << e + 1;
    }
  }
}

TEST(LoadRemedyCoordinates, ACacheThatCannotBeWrittenStaysInMemoryWithOneWarning) {
  const struct {
    const char* what;
    FileOp op;
    int call;
    DosError code;
  } cases[] = {
      // Calls without a cache: open the cache (absent; the materia medica's time came with its
      // load), then the new file is made, written, closed and renamed into the cache's place.
      {"create fails", FileOp::kOpen, 2, dos::kWriteProtected},
      {"write fails: the disk stays full", FileOp::kWrite, 1, dos::kDiskFull},
      {"flush fails", FileOp::kSync, 1, dos::kGeneralFailure},
      {"close fails", FileOp::kClose, 1, dos::kGeneralFailure},
      {"rename fails", FileOp::kReplace, 1, dos::kAccessDenied},
  };
  for (const auto& c : cases) {
    AnalysisFiles files(1, 2);
    PosixFileSystem fs(files.directory.Path());
    LoadedData data;
    test::RecordingSink messages;
    LoadPassageMatrix(data.factors, fs, [](std::string_view) {});
    LoadMateriaMedicaFile(data.materiaMedica, fs, messages);
    FaultFileSystem faulty(fs);
    faulty.FailCall(c.op, c.call, c.code, true);  // and every later call of its kind
    EXPECT_EQ(FatalStatus([&] { LoadRemedyCoordinates(data.factors, data.materiaMedica, faulty, messages); }),
              std::nullopt)
        << c.what;
    EXPECT_EQ(messages.shown.size(), 1u) << c.what;
    ExpectBuilt(data);
    EXPECT_FALSE(files.directory.Has("RemedVp7.Dta")) << c.what;
    EXPECT_FALSE(files.directory.Has(CoordinateCacheWorkName())) << c.what << ": nothing half-made is left";
  }
}

// Two runs on one folder that find the same stale cache at once each make it under a name of their
// own: the other run's half-written file is neither erased nor renamed, and neither run warns.
TEST(LoadRemedyCoordinates, AnotherRunsNewCacheIsLeftAlone) {
  AnalysisFiles files(1, 2);
  const std::string otherWork = CoordinateCacheWorkName() + "1";
  const std::vector<std::uint8_t> halfWritten(1000, 3);
  files.directory.Put(otherWork, halfWritten);
  PosixFileSystem fs(files.directory.Path());
  LoadedData data;
  test::RecordingSink messages;
  LoadPassageMatrix(data.factors, fs, [](std::string_view) {});
  LoadMateriaMedicaFile(data.materiaMedica, fs, messages);
  LoadRemedyCoordinates(data.factors, data.materiaMedica, fs, messages);
  EXPECT_EQ(messages.shown.size(), 0u);
  ExpectBuilt(data);
  EXPECT_EQ(files.directory.Get(otherWork), halfWritten);
  EXPECT_EQ(files.directory.Get("RemedVp7.Dta")->size(), 32000u);
}

// A power cut right after the rename must find the new cache's data on the disk, not a name over
// data still in memory: the new file is flushed before it takes the cache's name.
TEST(LoadRemedyCoordinates, TheNewCacheReachesTheDiskBeforeItIsRenamed) {
  AnalysisFiles files(1, 2);
  PosixFileSystem fs(files.directory.Path());
  LoadedData data;
  test::RecordingSink messages;
  LoadPassageMatrix(data.factors, fs, [](std::string_view) {});
  LoadMateriaMedicaFile(data.materiaMedica, fs, messages);
  FaultFileSystem traced(fs);
  LoadRemedyCoordinates(data.factors, data.materiaMedica, traced, messages);
  std::vector<std::string> steps;
  bool writing = false;
  for (const std::string& call : traced.Trace()) {
    if (call.starts_with("Open " + CoordinateCacheWorkName())) writing = true;
    if (writing) steps.push_back(call.substr(0, call.find(' ')));
  }
  EXPECT_EQ(steps, (std::vector<std::string>{"Open", "Write", "Sync", "Close", "Replace"}));
}

// Room for one cache only (a nearly full disk): the old one, stale anyway, makes way for the new.
TEST(LoadRemedyCoordinates, OnAFullDiskTheOldCacheMakesWayForTheNewOne) {
  AnalysisFiles files(1, 2);
  files.directory.Put("RemedVp7.Dta", std::vector<std::uint8_t>(32000, 7));
  files.SetCacheTime(-10);  // older than the materia medica: to be made again
  PosixFileSystem fs(files.directory.Path());
  LoadedData data;
  test::RecordingSink messages;
  LoadPassageMatrix(data.factors, fs, [](std::string_view) {});
  LoadMateriaMedicaFile(data.materiaMedica, fs, messages);
  FaultFileSystem faulty(fs);
  faulty.FailCall(FileOp::kWrite, 1, dos::kDiskFull);
  LoadRemedyCoordinates(data.factors, data.materiaMedica, faulty, messages);
  EXPECT_EQ(messages.shown.size(), 0u);
  ExpectBuilt(data);
  const auto cache = files.directory.Get("RemedVp7.Dta");
  ASSERT_TRUE(cache);
  EXPECT_TRUE(std::equal(cache->begin(), cache->end(), data.factors.remedyCoordinates->begin()));
  EXPECT_FALSE(files.directory.Has(CoordinateCacheWorkName()));
}

TEST(LoadRemedyCoordinates, ACacheOfTheWrongSizeIsMadeAgain) {
  for (const std::size_t size : {std::size_t{0}, std::size_t{31999}, std::size_t{32001}}) {
    AnalysisFiles files(1, 2);
    {
      PosixFileSystem fs(files.directory.Path());
      LoadedData first;
      LoadAll(first, fs);
    }
    auto cache = *files.directory.Get("RemedVp7.Dta");
    cache.resize(size, 0);
    files.directory.Put("RemedVp7.Dta", cache);
    files.SetCacheTime(10);

    PosixFileSystem fs(files.directory.Path());
    LoadedData data;
    test::RecordingSink messages;
    EXPECT_EQ(FatalStatus([&] {
                LoadPassageMatrix(data.factors, fs, [](std::string_view) {});
                LoadMateriaMedicaFile(data.materiaMedica, fs, messages);
                LoadRemedyCoordinates(data.factors, data.materiaMedica, fs, messages);
              }),
              std::nullopt)
        << size << " bytes";
    EXPECT_EQ(messages.shown.size(), 0u) << size << " bytes";
    ExpectBuilt(data);
    EXPECT_EQ(files.directory.Get("RemedVp7.Dta")->size(), 32000u) << size << " bytes";
  }
}

// A link under the cache's name, or under the name its new copy is made with, points outside the
// data folder: the file it points at keeps its bytes, and the cache becomes a file of its own.
TEST(LoadRemedyCoordinates, TheCacheIsNeverWrittenThroughALink) {
  for (const std::string& linkName : {std::string("RemedVp7.Dta"), CoordinateCacheWorkName()}) {
    AnalysisFiles files(1, 2);
    test::TempDirectory elsewhere;
    const std::vector<std::uint8_t> precious = {'k', 'e', 'e', 'p'};
    elsewhere.Put("precious", precious);
    std::filesystem::create_symlink(elsewhere / "precious", files.directory / linkName);

    PosixFileSystem fs(files.directory.Path());
    LoadedData data;
    LoadAll(data, fs);
    ExpectBuilt(data);
    EXPECT_EQ(elsewhere.Get("precious"), precious) << linkName;
    EXPECT_FALSE(std::filesystem::is_symlink(files.directory / "RemedVp7.Dta")) << linkName;
    EXPECT_EQ(files.directory.Get("RemedVp7.Dta")->size(), 32000u) << linkName;
    EXPECT_FALSE(files.directory.Has(CoordinateCacheWorkName())) << linkName;
  }
}

}  // namespace
}  // namespace vermol
