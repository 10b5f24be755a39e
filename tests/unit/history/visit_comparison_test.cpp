// Two visits compared: each kind of change of a symptom, unanswered and 0 kept apart, the parts
// read mind first, then the generals, then the rest, a symptom no menu reaches last; and the
// ranking's moves (up, down, the same, entered, left) in the order the window lists them.
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "history/visit_comparison.h"

namespace vermol {
namespace {

// Four parts (items 1-4, pages 3-6), one page each (items 5-8, pages 7-10); page 7 + k holds
// symptoms 2k + 1 and 2k + 2, listed in reverse number order so that the questionnaire's order is
// seen to win over the numbers; symptom 9 is on no page a menu opens.
Questionnaire FourParts() {
  Questionnaire quest;
  auto line = [&](std::string text, int symptom = 0) {
    quest.lines.push_back({std::move(text), static_cast<std::uint16_t>(symptom)});
    return static_cast<std::uint16_t>(quest.lines.size());
  };
  QuestPage opening;
  opening.headerLine = line("Apertura");
  QuestPage menu;
  menu.headerLine = line("Plan");
  menu.secondLine = line("  C  1. Uno > 3");
  for (int p = 2; p <= 4; ++p) line("  C  Parte > " + std::to_string(p + 2));
  menu.kind = PageKind::kMenu;
  quest.pages = {opening, menu};
  for (int part = 1; part <= 4; ++part) {
    QuestPage sub;
    sub.headerLine = line("Parte " + std::to_string(part));
    sub.secondLine = line("  M  Apartado " + std::to_string(part) + " ........ > " + std::to_string(part + 6));
    sub.lastLine = sub.secondLine;
    sub.kind = PageKind::kMenu;
    quest.pages.push_back(sub);
    quest.items.push_back({0, 2, static_cast<std::uint8_t>(part), static_cast<std::uint8_t>(part + 2)});
  }
  for (int part = 1; part <= 4; ++part) {
    quest.items.push_back({static_cast<std::uint8_t>(part), static_cast<std::uint8_t>(part + 2), 1,
                           static_cast<std::uint8_t>(part + 6)});
  }
  quest.places.resize(9);
  for (int k = 0; k < 4; ++k) {
    QuestPage page;
    page.headerLine = line("Preguntas " + std::to_string(k + 1));
    page.kind = PageKind::kSymptoms;
    page.secondLine = line("S  Sintoma " + std::to_string(2 * k + 2), 2 * k + 2);
    page.lastLine = line("S  Sintoma " + std::to_string(2 * k + 1), 2 * k + 1);
    quest.pages.push_back(page);
    const auto pageNumber = static_cast<std::uint8_t>(quest.pages.size());
    quest.places[static_cast<std::size_t>(2 * k + 1)] = {static_cast<std::uint8_t>(5 + k), pageNumber, 1};
    quest.places[static_cast<std::size_t>(2 * k)] = {static_cast<std::uint8_t>(5 + k), pageNumber, 2};
  }
  quest.places[8] = {0, 0, 0};
  return quest;
}

Visit VisitWith(const std::vector<std::pair<int, int>>& grades) {
  Visit visit;
  for (const auto& [s, g] : grades) visit.profile[s] = static_cast<std::int8_t>(g);
  return visit;
}

struct Expected {
  int part;
  int symptom;
  int before;
  int after;
  SymptomChange change;
};

struct ComparisonCase {
  std::string name;
  std::vector<std::pair<int, int>> then;
  std::vector<std::pair<int, int>> now;
  std::vector<Expected> changes;  // in the order the comparison gives them, part by part
  int unchanged;
};

TEST(VisitComparison, SymptomsByPartMindAndGeneralsFirst) {
  const Questionnaire quest = FourParts();
  const std::vector<ComparisonCase> cases = {
      {"nothing answered", {}, {}, {}, 0},
      {"same grades", {{1, 3}, {3, 0}}, {{1, 3}, {3, 0}}, {}, 1},
      // Unanswered becoming 0, or 0 becoming unanswered, tells nothing.
      {"absent either way", {{1, 0}, {2, -1}}, {{1, -1}, {2, 0}}, {}, 0},
      {"each kind in one part",
       {{1, 0}, {2, 4}},
       {{1, 5}, {2, 0}},
       {{1, 1, 0, 5, SymptomChange::kAppeared}, {1, 2, 4, 0, SymptomChange::kDisappeared}},
       0},
      {"from unanswered",
       {},
       {{1, 2}},
       {{1, 1, -1, 2, SymptomChange::kAppeared}},
       0},
      // Graded then, not answered now: gone from the profile, which is not a denial.
      {"no longer answered", {{3, 6}}, {}, {{2, 3, 6, -1, SymptomChange::kNotAsked}}, 0},
      {"rose and fell",
       {{5, 2}, {6, 7}},
       {{5, 8}, {6, 1}},
       {{3, 5, 2, 8, SymptomChange::kRose}, {3, 6, 7, 1, SymptomChange::kFell}},
       0},
      // Parts 4, 3, 1, 2 changed: read as 2, 1, 3, 4, then the symptom no menu reaches.
      {"reading order",
       {{9, 1}},
       {{7, 1}, {5, 1}, {1, 1}, {3, 1}, {9, 0}},
       {{2, 3, -1, 1, SymptomChange::kAppeared},
        {1, 1, -1, 1, SymptomChange::kAppeared},
        {3, 5, -1, 1, SymptomChange::kAppeared},
        {4, 7, -1, 1, SymptomChange::kAppeared},
        {0, 9, 1, 0, SymptomChange::kDisappeared}},
       0},
      // Within a part: by kind, then as the questionnaire lists them (2 before 1).
      {"order within a part",
       {{1, 3}, {2, 2}},
       {{1, 5}, {2, 6}},
       {{1, 2, 2, 6, SymptomChange::kRose}, {1, 1, 3, 5, SymptomChange::kRose}},
       0},
      {"kinds before the questionnaire's order",
       {{2, 5}},
       {{1, 4}, {2, 1}},
       {{1, 1, -1, 4, SymptomChange::kAppeared}, {1, 2, 5, 1, SymptomChange::kFell}},
       0},
  };
  for (const ComparisonCase& c : cases) {
    SCOPED_TRACE(c.name);
    const VisitComparison comparison = CompareVisits(VisitWith(c.then), VisitWith(c.now), quest);
    std::vector<Expected> got;
    for (const PartChanges& part : comparison.parts) {
      EXPECT_FALSE(part.changes.empty());
      for (const SymptomDelta& d : part.changes) got.push_back({part.part, d.symptom, d.before, d.after, d.change});
    }
    ASSERT_EQ(got.size(), c.changes.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(got[i].part, c.changes[i].part);
      EXPECT_EQ(got[i].symptom, c.changes[i].symptom);
      EXPECT_EQ(got[i].before, c.changes[i].before);
      EXPECT_EQ(got[i].after, c.changes[i].after);
      EXPECT_EQ(got[i].change, c.changes[i].change);
    }
    EXPECT_EQ(comparison.unchanged, c.unchanged);
  }
}

TEST(VisitComparison, EachPartAppearsOnceWithAllItsChanges) {
  const Questionnaire quest = FourParts();
  const VisitComparison comparison = CompareVisits(VisitWith({{3, 1}}), VisitWith({{3, 4}, {4, 2}, {1, 1}}), quest);
  ASSERT_EQ(comparison.parts.size(), 2u);
  EXPECT_EQ(comparison.parts[0].part, 2);
  EXPECT_EQ(comparison.parts[0].changes.size(), 2u);
  EXPECT_EQ(comparison.parts[1].part, 1);
}

TEST(VisitComparison, PartOfASymptomIsTheMenuItemAboveItsPage) {
  const Questionnaire quest = FourParts();
  const std::vector<std::pair<int, int>> cases = {{1, 1}, {2, 1}, {3, 2}, {6, 3}, {8, 4}, {9, 0}, {0, 0}, {200, 0}};
  for (const auto& [symptom, part] : cases) EXPECT_EQ(PartOfSymptom(quest, symptom), part) << symptom;
}

std::vector<VisitRemedy> Ranking(const std::vector<int>& remedies) {
  std::vector<VisitRemedy> ranking;
  for (const int r : remedies) {
    ranking.push_back(VisitRemedy{static_cast<std::int16_t>(r), MakeName("R" + std::to_string(r)), r / 10.0});
  }
  return ranking;
}

TEST(VisitComparison, RankingMovesNowByPlaceThenThoseThatLeft) {
  struct Move {
    int remedy, before, after;
  };
  struct RankingCase {
    std::string name;
    std::vector<int> then, now;
    std::vector<Move> moves;
  };
  const std::vector<RankingCase> cases = {
      {"no analysis either time", {}, {}, {}},
      {"the same", {7, 8}, {7, 8}, {{7, 1, 1}, {8, 2, 2}}},
      {"swapped", {7, 8, 9}, {9, 7, 8}, {{9, 3, 1}, {7, 1, 2}, {8, 2, 3}}},
      {"one in, one out", {7, 8, 9}, {8, 5, 9}, {{8, 2, 1}, {5, 0, 2}, {9, 3, 3}, {7, 1, 0}}},
      {"no analysis then", {}, {4, 6}, {{4, 0, 1}, {6, 0, 2}}},
      {"all left, by their place then", {3, 2, 1}, {}, {{3, 1, 0}, {2, 2, 0}, {1, 3, 0}}},
  };
  const Questionnaire quest = FourParts();
  for (const RankingCase& c : cases) {
    SCOPED_TRACE(c.name);
    Visit then, now;
    then.ranking = Ranking(c.then);
    now.ranking = Ranking(c.now);
    const VisitComparison comparison = CompareVisits(then, now, quest);
    ASSERT_EQ(comparison.ranking.size(), c.moves.size());
    for (std::size_t i = 0; i < c.moves.size(); ++i) {
      const RankingMove& move = comparison.ranking[i];
      EXPECT_EQ(move.remedy, c.moves[i].remedy);
      EXPECT_EQ(move.before, c.moves[i].before);
      EXPECT_EQ(move.after, c.moves[i].after);
      EXPECT_EQ(move.name, MakeName("R" + std::to_string(move.remedy)));
      // Each uncertainty is the one of its own ranking.
      EXPECT_DOUBLE_EQ(move.uncertaintyBefore, move.before == 0 ? 0 : move.remedy / 10.0);
      EXPECT_DOUBLE_EQ(move.uncertaintyAfter, move.after == 0 ? 0 : move.remedy / 10.0);
    }
  }
}

}  // namespace
}  // namespace vermol
