#include "analysis/factor_data.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "analysis/analyse_profile.h"
#include "analysis/projection.h"
#include "analysis_files.h"
#include "platform/fatal_io_error.h"
#include "platform/fault_file_system.h"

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
    ReportPages a, b;
    AnalyseProfile(patient, built.factors, built.materiaMedica, a);
    AnalyseProfile(patient, read.factors, read.materiaMedica, b);
    for (int n = 1; n <= ReportPages::kLines; ++n) EXPECT_EQ(a.line(2, n), b.line(2, n));
  }
}

TEST(LoadRemedyCoordinates, FailuresOnTheCacheAreFatal) {
  const struct {
    const char* what;
    FileOp op;
    int call;
    DosError code;
    int status;
  } cases[] = {
      // Calls without a cache: open MMH.Vrm, open the cache (absent), create it, write, close.
      {"create fails", FileOp::kOpen, 3, dos::kAccessDenied, 5},
      {"write fails", FileOp::kWrite, 1, dos::kGeneralFailure, 101},
      {"close fails", FileOp::kClose, 2, dos::kGeneralFailure, 31},
  };
  for (const auto& c : cases) {
    AnalysisFiles files(1, 2);
    PosixFileSystem fs(files.directory.Path());
    LoadedData data;
    test::SilentSink messages;
    LoadPassageMatrix(data.factors, fs, [](std::string_view) {});
    LoadMateriaMedicaFile(data.materiaMedica, fs, messages);
    FaultFileSystem faulty(fs);
    faulty.FailCall(c.op, c.call, c.code);
    EXPECT_EQ(FatalStatus([&] { LoadRemedyCoordinates(data.factors, data.materiaMedica, faulty); }), c.status)
        << c.what;
  }

  AnalysisFiles files(1, 2);
  std::vector<std::uint8_t> truncated(31999, 0);
  files.directory.Put("RemedVp7.Dta", truncated);
  files.SetCacheTime(10);
  PosixFileSystem fs(files.directory.Path());
  LoadedData data;
  EXPECT_EQ(FatalStatus([&] { LoadAll(data, fs); }), 100) << "a truncated cache newer than the materia medica";
  EXPECT_EQ(files.directory.Get("RemedVp7.Dta")->size(), 31999u) << "no file is repaired";
}

}  // namespace
}  // namespace vermol
