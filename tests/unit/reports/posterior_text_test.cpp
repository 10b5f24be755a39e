// The second opinion's texts: how a probability reads, the notice under the listing, and the
// window's lines marking where the two rankings agree.
#include "reports/posterior_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vermol {
namespace {

// Stands in for the lookup of names, so remedy 7 reads REMEDY7 in the expected lines.
PatientName NameOf(int remedy) { return MakeName("REMEDY" + std::to_string(remedy)); }

// Fills only the remedies and their count: index 0 is place 1, so {3, 7} puts remedy 3 first.
Ranking ListingOf(const std::vector<int>& remedies) {
  Ranking ranking;
  for (std::size_t e = 0; e < remedies.size(); ++e) ranking.ranked[e].remedy = static_cast<std::int16_t>(remedies[e]);
  ranking.rankedCount = static_cast<int>(remedies.size());
  return ranking;
}

// The limits apply before rounding: 0.0099 would round to 1 % and 0.994 to 99 %, yet they read "<
// 1 %" and "> 99 %". Between the limits a half goes up, so 0.125 reads 13 %.
TEST(PosteriorText, ProbabilitiesReadRoundedWithoutFalseCertainty) {
  const std::vector<std::pair<double, std::string>> cases{
      {0.0, "< 1 %"}, {0.0049, "< 1 %"}, {0.0099, "< 1 %"}, {0.01, "1 %"}, {0.125, "13 %"},
      {0.5, "50 %"},  {0.99, "99 %"},    {0.994, "> 99 %"}, {1.0, "> 99 %"}};
  for (const auto& [p, text] : cases) EXPECT_EQ(ProbabilityText(p), text) << p;
}

// Only the two first places are compared. With remedy 7 the most probable, a listing led by 7
// gives no notice and one led by 3 names REMEDY7; either side being empty gives none.
TEST(PosteriorText, TheNoticeNamesTheProbabilitysFirstOnlyWhenTheFirstPlacesDiffer) {
  const std::vector<RemedyProbability> most{{7, 0.62}, {3, 0.2}};
  EXPECT_EQ(PosteriorNotice(most, ListingOf({7, 3}), NameOf), std::nullopt);
  EXPECT_EQ(PosteriorNotice(most, ListingOf({3, 7}), NameOf), "M\xA0s probable : REMEDY7 (62 %)");
  EXPECT_EQ(PosteriorNotice({}, ListingOf({3, 7}), NameOf), std::nullopt);
  EXPECT_EQ(PosteriorNotice(most, Ranking{}, NameOf), std::nullopt) << "no listing, nothing to differ from";
}

TEST(PosteriorText, EachLineGivesTheProbabilityAndTheListingsPlace) {
  const std::vector<RemedyProbability> most{{7, 0.62}, {3, 0.3}, {9, 0.004}};
  const std::vector<std::string> lines = PosteriorLines(most, ListingOf({3, 7, 5}), NameOf);
  ASSERT_GE(lines.size(), 5u);
  // Under the heading's columns: the probability ends under "Probabilidad", the place under "Lugar".
  EXPECT_EQ(lines[0], "    Remedio              Probabilidad   Lugar en el an\xA0lisis");
  // REMEDY7 is first by probability but second in the listing {3, 7, 5}, hence "1/" on the left
  // and "2/" on the right.
  EXPECT_EQ(lines[2], " 1/ REMEDY7.............         62 %      2/");
  EXPECT_EQ(lines[3], " 2/ REMEDY3.............         30 %      1/");
  EXPECT_EQ(lines[4], " 3/ REMEDY9.............        < 1 %       -") << "not among the listing's ten";
  const std::vector<std::string> same = PosteriorLines(most, ListingOf({7, 3}), NameOf);
  EXPECT_EQ(same[2].substr(same[2].size() - 4), " 1/=") << "the same place in both";
  for (const std::string& line : lines) EXPECT_LE(line.size(), kPosteriorWidth) << line;
  EXPECT_LE(lines.size(), 21u) << "the window's rows";
}

}  // namespace
}  // namespace vermol
