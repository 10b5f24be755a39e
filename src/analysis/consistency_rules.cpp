/*
 * Completes a symptom profile in place from a fixed table of pairwise rules. ApplyConsistencyRules
 * walks the table once from top to bottom and hands each row to the function for its kind, which
 * reads and writes just the two symptoms named. Since a row sees what earlier rows wrote, a rule
 * whose result feeds another must stand above it. Exclusions only fill in unanswered symptoms with
 * 0, while implications can also raise an answer already given.
 */
#include "analysis/consistency_rules.h"

namespace vermol {

namespace {
constexpr RuleKind X = RuleKind::kExclusivePair;
constexpr RuleKind I = RuleKind::kImplication;

// The symptoms the rules join, named after their keys in the bundled symptom table
// (data/symptoms.tsv, whose line n holds symptom n).
constexpr int kChilly = 1;
// The numbers are used directly as indices into the profile, so a reordered symptom table would
// silently attach the rules to other symptoms.
constexpr int kWarmBlooded = 2;
constexpr int kWorseCold = 3;
constexpr int kBetterCold = 4;
constexpr int kWorseHeat = 5;
constexpr int kBetterHeat = 6;
constexpr int kObese = 10;
constexpr int kThin = 11;
constexpr int kDevelopmentPrecocious = 15;
constexpr int kDevelopmentSlow = 16;
constexpr int kWorseMotion = 40;
constexpr int kBetterMotion = 41;
constexpr int kWorseMorning = 47;
constexpr int kWorseNight = 48;
constexpr int kBetterMorning = 49;
constexpr int kBetterNight = 50;
constexpr int kAppetiteGreat = 53;
constexpr int kWorseEating = 54;
constexpr int kBetterEating = 55;
constexpr int kSatietyQuick = 56;
constexpr int kSatietyNever = 57;
constexpr int kDesireWarmFood = 62;
constexpr int kWorseFasting = 63;
constexpr int kDesireColdFood = 64;
constexpr int kBetterFasting = 65;
constexpr int kAppetiteLost = 66;
// Seven of the desires below imply this one, and it ends with the highest grade among them unless
// its own is higher: sweets at 1 and salt at 3 leave it at 3.
constexpr int kFoodDesiresMarked = 67;
constexpr int kDesireSweets = 68;
constexpr int kDesireSalt = 69;
constexpr int kDesireSour = 70;
constexpr int kDesireFat = 71;
constexpr int kDesireSpicy = 72;
constexpr int kDesireEggs = 73;
constexpr int kDesireAlcohol = 74;
constexpr int kWorseMilk = 86;
constexpr int kWorseFat = 88;
constexpr int kAversionMilk = 93;
constexpr int kDesireMeat = 98;
constexpr int kAversionMeat = 99;
constexpr int kThirst = 139;
constexpr int kThirstGreat = 140;
// The thirst symptoms form a chain, 141 to 140 to 139, and the table lists the 141 row first for
// that reason. With 141 graded 3 and the others unanswered, the first row sets 140 to 3 and the
// next sets 139 to 3. In the opposite order 139 would stay unanswered.
constexpr int kThirstUnquenchable = 141;
constexpr int kDesireColdDrinks = 142;
constexpr int kDesireWarmDrinks = 143;
constexpr int kMouthDry = 144;
constexpr int kSalivation = 145;
constexpr int kPerspirationProfuse = 148;
constexpr int kNightSweats = 149;
constexpr int kNightSweatsDrenching = 150;
constexpr int kSweatOffensive = 152;
constexpr int kSweatSour = 153;
constexpr int kSweatFeetOffensive = 154;
// Implies two symptoms, 152 and 148, through a row for each, because a rule joins only one pair.
constexpr int kSweatProfuseOffensive = 155;
constexpr int kSweatCold = 158;
constexpr int kSweatHot = 159;
constexpr int kWeepingEasily = 167;
constexpr int kWeepingUnable = 168;
constexpr int kCompanyDesire = 170;
constexpr int kCompanyAversion = 171;
constexpr int kConsolationBetter = 172;
constexpr int kConsolationWorse = 173;
constexpr int kAnxietyRestless = 180;
constexpr int kSelfConfident = 183;
constexpr int kConfidenceLacking = 184;
constexpr int kFearDisease = 187;
constexpr int kIncurableConviction = 188;
constexpr int kMindActive = 192;
constexpr int kMindDull = 193;
constexpr int kHeadacheBetterCold = 208;
constexpr int kHeadacheBetterWarm = 209;
// Also takes two rows, raising both 86 and 93 to its own grade.
constexpr int kMilkIntolerance = 221;
constexpr int kFatIndigestion = 222;
constexpr int kDiarrhoeaMorning = 230;
constexpr int kDiarrhoeaEmotions = 231;
constexpr int kDiarrhoeaAfterEating = 232;
// Paired with each of the three diarrhoea symptoms 230 to 232, which do not exclude one another. A
// grade here sets the unanswered ones among them to 0, and a grade on one of them sets this to 0
// if it is unanswered.
constexpr int kConstipationNoUrge = 233;
constexpr int kHaemorrhoidsBleeding = 234;
constexpr int kHaemorrhoids = 240;
constexpr int kMensesEarly = 242;
constexpr int kMensesLate = 243;
constexpr int kSideRight = 246;
constexpr int kSideLeft = 247;
// A choice among three sides needs three rows, one for each pair: a grade for the right side then
// answers both left and alternating with 0.
constexpr int kSideAlternating = 248;
constexpr int kRightToLeft = 249;
constexpr int kUpward = 250;
constexpr int kLeftToRight = 251;
constexpr int kDownward = 252;
constexpr int kWorseLyingPainfulSide = 253;
constexpr int kBetterLyingPainfulSide = 254;
constexpr int kBackPainWorseMotion = 255;
constexpr int kBackPainBetterMotion = 256;
constexpr int kFeetBurning = 262;
constexpr int kFeetIcy = 263;
constexpr int kJointPainBetterWarm = 264;
constexpr int kJointPainBetterCold = 265;
constexpr int kRestlessness = 266;
}  // namespace

// X: the answers exclude each other; I: the first symptom implies the second.
const std::array<ConsistencyRule, kConsistencyRuleCount> kConsistencyRules = {{
    {X, kChilly, kWarmBlooded},
    {X, kWorseCold, kBetterCold},
    {X, kWorseHeat, kBetterHeat},
    {X, kObese, kThin},
    {X, kDevelopmentPrecocious, kDevelopmentSlow},
    {X, kWorseMotion, kBetterMotion},
    {X, kWorseMorning, kBetterMorning},
    {X, kWorseNight, kBetterNight},
    {X, kAppetiteGreat, kAppetiteLost},
    {X, kWorseEating, kBetterEating},
    {X, kSatietyQuick, kSatietyNever},
    {X, kDesireWarmFood, kDesireColdFood},
    {X, kWorseFasting, kBetterFasting},
    {I, kDesireSweets, kFoodDesiresMarked},
    {I, kDesireSalt, kFoodDesiresMarked},
    {I, kDesireSour, kFoodDesiresMarked},
    {I, kDesireFat, kFoodDesiresMarked},
    {I, kDesireSpicy, kFoodDesiresMarked},
    {I, kDesireEggs, kFoodDesiresMarked},
    {I, kDesireAlcohol, kFoodDesiresMarked},
    {X, kDesireMeat, kAversionMeat},
    {X, kDesireColdDrinks, kDesireWarmDrinks},
    {X, kMouthDry, kSalivation},
    {I, kThirstUnquenchable, kThirstGreat},
    {I, kThirstGreat, kThirst},
    {I, kNightSweatsDrenching, kNightSweats},
    {I, kSweatSour, kSweatOffensive},
    {I, kSweatFeetOffensive, kSweatOffensive},
    {I, kSweatProfuseOffensive, kSweatOffensive},
    {I, kSweatProfuseOffensive, kPerspirationProfuse},
    {X, kSweatCold, kSweatHot},
    {X, kWeepingEasily, kWeepingUnable},
    {X, kCompanyDesire, kCompanyAversion},
    {X, kConsolationBetter, kConsolationWorse},
    {I, kAnxietyRestless, kRestlessness},
    {X, kSelfConfident, kConfidenceLacking},
    {X, kMindActive, kMindDull},
    {I, kIncurableConviction, kFearDisease},
    {X, kHeadacheBetterCold, kHeadacheBetterWarm},
    {X, kDiarrhoeaMorning, kConstipationNoUrge},
    {X, kDiarrhoeaEmotions, kConstipationNoUrge},
    {X, kDiarrhoeaAfterEating, kConstipationNoUrge},
    {I, kMilkIntolerance, kWorseMilk},
    {I, kMilkIntolerance, kAversionMilk},
    {I, kFatIndigestion, kWorseFat},
    {X, kMensesEarly, kMensesLate},
    {I, kHaemorrhoidsBleeding, kHaemorrhoids},
    {X, kSideRight, kSideLeft},
    {X, kSideRight, kSideAlternating},
    {X, kSideLeft, kSideAlternating},
    {X, kRightToLeft, kLeftToRight},
    {X, kUpward, kDownward},
    {X, kWorseLyingPainfulSide, kBetterLyingPainfulSide},
    {X, kBackPainWorseMotion, kBackPainBetterMotion},
    {X, kFeetBurning, kFeetIcy},
    {X, kJointPainBetterWarm, kJointPainBetterCold},
}};

// Works the same in both directions. With a at 2 and b unanswered, b becomes 0; with both
// unanswered, or both graded above 0, nothing changes, so contradictory answers are kept as the
// patient gave them. A 0 on one side says nothing about the other.
void ApplyExclusivePair(SymptomProfile& profile, int a, int b) {
  // Only the exact unanswered mark is filled in; another negative byte stays as it is.
  if (profile[a] == kUnanswered && profile[b] > 0) profile[a] = 0;
  if (profile[b] == kUnanswered && profile[a] > 0) profile[b] = 0;
}

// Raises b and never lowers it: a at 2 turns an unanswered b, or a b of 0 or 1, into 2, while a b
// of 3 stays. An a of 0 or unanswered leaves b alone, and a denied b is not carried back to a.
void ApplyImplication(SymptomProfile& profile, int a, int b) {
  if (profile[a] > 0 && profile[b] < profile[a]) profile[b] = profile[a];
}

// One pass is enough because the zeros that exclusions write trigger no rule, and the only implied
// symptom that implies another, 140, is settled before its own row is reached.
void ApplyConsistencyRules(SymptomProfile& profile) {
  for (const ConsistencyRule& rule : kConsistencyRules) {
    if (rule.kind == RuleKind::kExclusivePair) {
      ApplyExclusivePair(profile, rule.a, rule.b);
    } else {
      ApplyImplication(profile, rule.a, rule.b);
    }
  }
}

}  // namespace vermol
