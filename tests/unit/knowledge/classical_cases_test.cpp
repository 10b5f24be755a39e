// The classical cases of tests/fixtures/knowledge, written from the classical materia medica and
// not from the bundled pictures, analysed on the bundled data: an outside check of the pictures
// and the method together. A rebuild of the data that loses a remedy's keynotes fails here.
#include <gtest/gtest.h>

#include <sstream>

#include "knowledge/classical_cases.h"
#include "knowledge/knowledge_base.h"
#include "knowledge/source_error.h"
#include "knowledge_test_files.h"
#include "platform/system/posix_file_system.h"
#include "platform/terminal/cp850.h"

namespace vermol::knowledge {
namespace {

const std::string kCasesFile = std::string(VERMOL_FIXTURES_DIR) + "/knowledge/classical_cases.txt";
const std::string kSymptomTable = std::string(VERMOL_FIXTURES_DIR) + "/../../data/symptoms.tsv";

// Measured on the bundled data (the README's quality table): 38 of the 40 cases first as written,
// 36 with the pages answered, and all 40 within the ten both ways. "Nearly always first" leaves
// room for one more case to meet a close neighbour of its remedy; "within the ten" leaves none.
constexpr double kFirstFloor = 0.875;
constexpr double kWithinTenFloor = 1.0;

TEST(ClassicalCaseSections, TheOtherSymptomsOfTouchedSectionsBecomeAbsent) {
  std::vector<int> sections(kMaxSymptoms + 1, 0);
  sections[1] = sections[2] = sections[14] = 7;  // 14, a patient datum, shares section 7
  sections[3] = 8;
  sections[4] = sections[5] = 9;
  SymptomProfile written;
  written[1] = 6;
  written[4] = 0;
  const SymptomProfile answered = WithSectionsAnswered(written, sections);
  EXPECT_EQ(answered[1], 6);
  EXPECT_EQ(answered[2], 0);
  EXPECT_EQ(answered[14], kUnanswered);
  EXPECT_EQ(answered[3], kUnanswered) << "a section the case does not touch stays unanswered";
  EXPECT_EQ(answered[4], 0);
  EXPECT_EQ(answered[5], 0) << "a denied symptom touches its section too";
  EXPECT_EQ(answered[6], kUnanswered) << "a symptom of no section";
}

class ClassicalCases : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    keys_ = LoadSymptomKeys(kSymptomTable);
    cases_ = LoadClassicalCases(kCasesFile, keys_);
    LoadKnowledgeBase(VERMOL_DATA_DIR, messages_, base_);
    PosixFileSystem files(VERMOL_DATA_DIR);
    ProfileState profile;
    loaded_ = LoadQuestionnaire(quest_, profile, files, messages_, [](std::string_view) {});
  }
  static inline SymptomKeys keys_;
  static inline std::vector<RemedySource> cases_;
  static inline testing::RecordingSink messages_;
  static inline KnowledgeBase base_;
  static inline Questionnaire quest_;
  static inline LoadResult loaded_ = LoadResult::kAnomaly;
};

TEST_F(ClassicalCases, AreThirtyOrMoreCasesOfSixToTenKeynotes) {
  EXPECT_GE(cases_.size(), 30u);
  int denying = 0;
  for (const RemedySource& c : cases_) {
    int graded = 0, denied = 0;
    for (int s = 1; s <= kMaxSymptoms; ++s) {
      graded += c.profile[s] != kUnanswered;
      denied += c.profile[s] == 0;
    }
    EXPECT_GE(graded, 6) << Cp850ToUtf8(c.name);
    EXPECT_LE(graded, 10) << Cp850ToUtf8(c.name);
    denying += denied > 0;
  }
  EXPECT_GE(denying * 2, static_cast<int>(cases_.size())) << "most cases deny a symptom the remedy lacks";
}

TEST_F(ClassicalCases, TheAnalysisFindsEachCasesRemedy) {
  ASSERT_TRUE(base_.missingFiles.empty());
  ASSERT_EQ(loaded_, LoadResult::kLoaded);
  const ClassicalCaseResults results =
      RankClassicalCases(cases_, base_.materiaMedica, base_.factors, SymptomSections(quest_));
  std::ostringstream places;
  for (const CaseOutcome& o : results.outcomes)
    places << Cp850ToUtf8(o.source->name) << ": " << o.placeAsWritten << " / " << o.placeAnswered << "\n";
  const auto share = [](int count, const CaseTally& t) { return static_cast<double>(count) / t.cases; };
  EXPECT_GE(share(results.asWritten.first, results.asWritten), kFirstFloor) << places.str();
  EXPECT_GE(share(results.asWritten.withinTen, results.asWritten), kWithinTenFloor) << places.str();
  EXPECT_GE(share(results.answered.first, results.answered), kFirstFloor) << places.str();
  EXPECT_GE(share(results.answered.withinTen, results.answered), kWithinTenFloor) << places.str();
}

TEST_F(ClassicalCases, ACaseOfAnUnknownRemedyNamesItsLine) {
  RemedySource unknown;
  unknown.name = "NO SUCH REMEDY";
  unknown.file = "cases.txt";
  unknown.line = 12;
  ASSERT_TRUE(base_.missingFiles.empty());
  try {
    RankClassicalCases({unknown}, base_.materiaMedica, base_.factors, SymptomSections(quest_));
    ADD_FAILURE() << "no error";
  } catch (const SourceError& error) {
    EXPECT_STREQ(error.what(), "cases.txt:12: no remedy NO SUCH REMEDY in the materia medica");
  }
}

}  // namespace
}  // namespace vermol::knowledge
