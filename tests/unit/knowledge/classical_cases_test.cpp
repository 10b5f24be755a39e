// The classical cases of tests/fixtures/knowledge, written from the classical materia medica and
// not from the bundled pictures, analysed on the bundled data: an outside check of the pictures
// and the method together. A rebuild of the data that loses a remedy's keynotes fails here.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "knowledge/classical_cases.h"
#include "knowledge/evaluation.h"
#include "knowledge/knowledge_base.h"
#include "knowledge/materia_medica_source.h"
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

// "symptom:grade" of every answered symptom, in symptom order.
std::string Answers(const SymptomProfile& profile) {
  std::string text;
  for (int s = 1; s <= kMaxSymptoms; ++s)
    if (profile[s] != kUnanswered) text += (text.empty() ? "" : " ") + std::to_string(s) + ":" + std::to_string(profile[s]);
  return text;
}

// Symptom 25, the strongest, alone in section 9; 3 and 20 tie at 8 (3 written first); 12 denied.
// Sections: 1-10 are section 7, 11-20 (with 14, a patient datum) section 8, 21-30 section 9.
struct KeynoteFixture {
  RemedySource source;
  std::vector<int> sections = std::vector<int>(kMaxSymptoms + 1, 0);
  KeynoteFixture() {
    std::vector<RemedySource> parsed;
    ParseMateriaMedicaSource("= CASE\n25:9 3:8 20:8 5:6 7:6 2:3 12:0\n", "case.txt", SymptomKeys{}, parsed);
    source = parsed.front();
    for (int s = 1; s <= 30; ++s) sections[static_cast<std::size_t>(s)] = 7 + (s - 1) / 10;
  }
};

TEST(ClassicalCaseVariants, TheStrongestGoFirstAndEqualGradesInTheOrderWritten) {
  const KeynoteFixture fixture;
  const struct {
    int count;
    std::vector<int> strongest;
  } cases[] = {
      {0, {}}, {2, {25, 3}}, {3, {25, 3, 20}}, {5, {25, 3, 20, 5, 7}}, {10, {25, 3, 20, 5, 7, 2}},  // never the 0
  };
  for (const auto& c : cases) EXPECT_EQ(StrongestSymptoms(fixture.source, c.count), c.strongest) << c.count;
}

TEST(ClassicalCaseVariants, KeynotesLeftOutStayUnansweredOnTheSectionsTheRestStillTouches) {
  const KeynoteFixture fixture;
  const std::string sections7and8 = "1:0 2:3 4:0 5:6 6:0 7:6 8:0 9:0 10:0 11:0 12:0 13:0 15:0 16:0 17:0 18:0 19:0";
  const struct {
    CaseVariant variant;
    const char* name;
    std::string answers;
  } cases[] = {
      {{0, false}, "as written", "2:3 3:8 5:6 7:6 12:0 20:8 25:9"},
      {{0, true}, "pages answered",
       "1:0 2:3 3:8 4:0 5:6 6:0 7:6 8:0 9:0 10:0 11:0 12:0 13:0 15:0 16:0 17:0 18:0 19:0 20:8 21:0 22:0 23:0 24:0 "
       "25:9 26:0 27:0 28:0 29:0 30:0"},
      {{2, false}, "2 strongest out, as written", "2:3 5:6 7:6 12:0 20:8"},
      // Section 9 was touched by 25 alone: it is not walked any more. 3 stays unanswered in section 7.
      {{2, true}, "2 strongest out, pages answered", sections7and8 + " 20:8"},
      {{3, false}, "3 strongest out, as written", "2:3 5:6 7:6 12:0"},
      // The denied 12 still touches section 8, where 20 stays unanswered.
      {{3, true}, "3 strongest out, pages answered", sections7and8},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Answers(CaseProfile(fixture.source, c.variant, fixture.sections)), c.answers) << c.name;
    EXPECT_EQ(VariantName(c.variant), c.name);
  }
  ASSERT_EQ(kCaseVariants.size(), std::size(cases));
  for (std::size_t v = 0; v < kCaseVariants.size(); ++v) {
    EXPECT_EQ(kCaseVariants[v].strongestLeftOut, cases[v].variant.strongestLeftOut);
    EXPECT_EQ(kCaseVariants[v].sectionsAnswered, cases[v].variant.sectionsAnswered);
  }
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
  for (const CaseOutcome& o : results.outcomes) {
    places << Cp850ToUtf8(o.source->name) << ":";
    for (int place : o.place) places << " " << place;  // in the order of kCaseVariants
    places << "\n";
  }
  const auto share = [](int count, const CaseTally& t) { return static_cast<double>(count) / t.cases; };
  const CaseTally &asWritten = results.tally[kAsWritten], &answered = results.tally[kSectionsAnswered];
  EXPECT_GE(share(asWritten.first, asWritten), kFirstFloor) << places.str();
  EXPECT_GE(share(asWritten.withinTen, asWritten), kWithinTenFloor) << places.str();
  EXPECT_GE(share(answered.first, answered), kFirstFloor) << places.str();
  EXPECT_GE(share(answered.withinTen, answered), kWithinTenFloor) << places.str();
}

// As written and with their pages answered, the analysis puts the cases' remedies first at least as
// often as each peer method on the same cases.
TEST_F(ClassicalCases, TheAnalysisIsFirstAsOftenAsEveryPeer) {
  ASSERT_TRUE(base_.missingFiles.empty());
  ASSERT_EQ(loaded_, LoadResult::kLoaded);
  const std::vector<int> sections = SymptomSections(quest_);
  for (std::size_t v : {kAsWritten, kSectionsAnswered}) {
    MethodRates rates;
    for (const RemedySource& source : cases_)
      RatePatient(CaseProfile(source, kCaseVariants[v], sections),
                  CaseRemedy(source, base_.materiaMedica, base_.factors.remedyCount), base_.remedies, base_.factors,
                  rates);
    for (PeerMethod peer : kPeerMethods)
      EXPECT_GE(rates[kAnalysisMethod].first, rates[PeerIndex(peer)].first)
          << VariantName(kCaseVariants[v]) << " / " << MethodName(peer);
  }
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
