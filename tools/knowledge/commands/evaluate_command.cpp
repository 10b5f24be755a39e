// vermol-tool evaluate --dir DIR [--seeds N] [--present-seed S] [--sections-seed S] [--keynotes-seed S]
//                     [--missing-seed S] [--largest N] [--no-monotone]
//                     [--cases FILE --symptoms symptoms.tsv] [--questions [--consultations N]]
#include <array>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "analysis/analyse_profile.h"
#include "analysis/posterior.h"
#include "analysis/ranking.h"
#include "knowledge/classical_cases.h"
#include "knowledge/evaluation.h"
#include "knowledge/exact_likelihood.h"
#include "knowledge/knowledge_base.h"
#include "knowledge/monotone_answers.h"
#include "knowledge/parallel_chunks.h"
#include "knowledge/progress.h"
#include "knowledge/posterior_evaluation.h"
#include "knowledge/question_table.h"
#include "tool_command.h"

namespace vermol::tool {

namespace {

constexpr std::array<const char*, knowledge::kPatientModels.size()> kSeedOptions = {
    "--present-seed", "--sections-seed", "--keynotes-seed", "--missing-seed"};
constexpr int kLargestSeed = 2147483647;
constexpr int kLabelWidth = 48;  // "classical cases, 2 strongest out, pages answered"

std::string MethodLabel(std::size_t m) {
  return m == knowledge::kAnalysisMethod ? "factor analysis"
                                         : std::string(knowledge::MethodName(knowledge::kPeerMethods[m - 1]));
}

void PrintRates(const std::string& patients, const knowledge::MethodRates& rates) {
  for (std::size_t m = 0; m < rates.size(); ++m) {
    const std::string method = MethodLabel(m);
    std::printf("| %-*s | %-16s | %5d | %5.1f %% | %5.1f %% |\n", kLabelWidth, patients.c_str(), method.c_str(),
                rates[m].patients, 100 * rates[m].FirstShare(), 100 * rates[m].WithinTenShare());
  }
}

// Cases written from the literature, as written and with the rest of their pages answered 0, with
// all their symptoms and without their two or three strongest.
void PrintClassicalCases(const std::string& casesFile, const std::string& symptomsFile,
                         const knowledge::KnowledgeBase& base, int threads, knowledge::Progress& progress) {
  const auto cases = knowledge::LoadClassicalCases(casesFile, knowledge::LoadSymptomKeys(symptomsFile));
  using Rates = std::array<knowledge::MethodRates, knowledge::kCaseVariants.size()>;
  std::vector<Rates> parts(cases.size());  // by case, added up below
  progress.Phase("ranking the classical cases", static_cast<long long>(cases.size()));
  knowledge::ForEachChunk(static_cast<int>(cases.size()), threads, [&](int c, int) {
    const knowledge::RemedySource& source = cases[static_cast<std::size_t>(c)];
    const int remedy = knowledge::CaseRemedy(source, base.materiaMedica, base.factors.remedyCount);
    for (std::size_t v = 0; v < knowledge::kCaseVariants.size(); ++v)
      knowledge::RatePatient(knowledge::CaseProfile(source, knowledge::kCaseVariants[v], base.pageOfSymptom), remedy,
                             base.remedies, base.factors, parts[static_cast<std::size_t>(c)][v]);
    progress.Advance();
  });
  progress.Finish();
  Rates rates;
  for (const Rates& part : parts)
    for (std::size_t v = 0; v < rates.size(); ++v) knowledge::AddRates(rates[v], part[v]);
  for (std::size_t v = 0; v < rates.size(); ++v)
    PrintRates("classical cases, " + knowledge::VariantName(knowledge::kCaseVariants[v]), rates[v]);
}

// The pairs of listed remedies that one more answer moves the wrong way, with the time it took.
void PrintMonotoneAnswers(const knowledge::KnowledgeBase& base, const knowledge::SymptomPopulation& population,
                          const knowledge::EvaluationPlan& plan, knowledge::Progress& progress) {
  const auto start = std::chrono::steady_clock::now();
  const auto counts = knowledge::MeasureMonotoneAnswers(base.remedies, base.factors, population, plan, &progress);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  progress.Finish();
  std::printf("\n| %-16s | %-8s | %8s | %9s | %7s |\n", "method", "answer", "pairs", "wrong way", "share");
  std::printf("|%s|%s|%s|%s|%s|\n", std::string(18, '-').c_str(), std::string(10, '-').c_str(),
              std::string(10, '-').c_str(), std::string(11, '-').c_str(), std::string(9, '-').c_str());
  for (std::size_t m = 0; m < counts.size(); ++m)
    for (const auto& [answer, count] :
         {std::pair{"denied", counts[m].denial}, std::pair{"affirmed", counts[m].affirmation}})
      std::printf("| %-16s | %-8s | %8lld | %9lld | %5.1f %% |\n", MethodLabel(m).c_str(), answer, count.pairs,
                  count.wrongWay, 100 * count.Share());
  std::printf("\nMonotone answers measured in %.1f s (--no-monotone leaves them out).\n", took.count());
}

// The probabilistic second opinion on the same patients as the factor analysis and the peers:
// first and within ten under each prior, the calibration error of the first remedy's probability,
// how often the two first places agree and who is right when they do not; then the reliability
// table, every group pooled.
void PrintPosterior(const knowledge::KnowledgeBase& base, const knowledge::EvaluationPlan& plan,
                    const std::vector<knowledge::RemedySource>& cases, const PosteriorModel& model) {
  const auto groups = knowledge::PosteriorPatients(base, plan.patientsPerRemedy, plan.firstSeed[0], cases);
  const PosteriorTables tables(base.remedies, base.pageOfSymptom, model);
  const std::vector<double> proven = ProvenPrior(base.remedies, plan.largestPictures, 1.0);
  const knowledge::SymptomPopulation population = knowledge::DescribeSymptoms(base.remedies, base.pageOfSymptom);
  std::printf("| %-*s | %5s | %-9s | %7s | %7s | %7s | %7s | %7s | %7s | %7s | %7s | %9s | %9s | %7s | %7s |\n", kLabelWidth,
              "patients", "cases", "prior", "post.", "in ten", "ECE", "shown", "factor", "sum", "rarity", "cosine", "agree ok",
              "disagree p/f", "ceiling", "gap");
  knowledge::Reliability pooled;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const knowledge::PatientGroup& group = groups[g];
    // The simulated groups come first, one per model, in the models' order: their exact likelihoods
    // give the ceiling; the classical cases have none.
    const bool simulated = g < knowledge::kPatientModels.size();
    std::vector<std::vector<double>> exact(simulated ? group.patients.size() : 0);
    knowledge::ForEachChunk(static_cast<int>(exact.size()), plan.threads, [&](int i, int) {
      exact[static_cast<std::size_t>(i)] = knowledge::ExactLogLikelihoods(
          knowledge::kPatientModels[g], group.patients[static_cast<std::size_t>(i)].profile, base.remedies, population);
    });
    for (const bool provenPrior : {false, true}) {
      if (provenPrior && plan.largestPictures <= 0) continue;
      const std::span<const double> prior = provenPrior ? std::span<const double>(proven) : std::span<const double>();
      knowledge::Reliability reliability;
      knowledge::MethodRates rates;
      int agree = 0, agreeRight = 0, disagree = 0, disagreePosterior = 0, disagreeFactor = 0;
      double ceiling = 0;  // the exact posterior's first, ties shared
      for (std::size_t i = 0; i < group.patients.size(); ++i) {
        const knowledge::KnownPatient& patient = group.patients[i];
        if (provenPrior && !std::isfinite(proven[static_cast<std::size_t>(patient.remedy - 1)])) continue;
        if (simulated) {
          std::vector<double> log = exact[i];
          for (std::size_t r = 0; r < log.size() && !prior.empty(); ++r) log[r] += prior[r];
          const double top = *std::max_element(log.begin(), log.end());
          const auto tied = std::count(log.begin(), log.end(), top);
          if (log[static_cast<std::size_t>(patient.remedy - 1)] == top) ceiling += 1.0 / static_cast<double>(tied);
        }
        const std::vector<double> p = tables.Probabilities(patient.profile, prior);
        reliability.Count(p, patient.remedy);
        if (!provenPrior) pooled.Count(p, patient.remedy);
        knowledge::RatePatient(patient.profile, patient.remedy, base.remedies, base.factors, rates);
        const int posteriorFirst = MostProbable(p, 1).front().remedy;
        const int factorFirst = RankProfile(patient.profile, base.factors).ranking.ranked[0].remedy;
        if (posteriorFirst == factorFirst) {
          ++agree, agreeRight += posteriorFirst == patient.remedy;
        } else {
          ++disagree, disagreePosterior += posteriorFirst == patient.remedy, disagreeFactor += factorFirst == patient.remedy;
        }
      }
      const auto share = [](int in, int of) { return of ? 100.0 * in / of : 0.0; };
      std::string ceilingText = "-", withinText = "-";
      if (simulated) {
        char text[32];
        const double ceilingShare = share(1, reliability.patients) * ceiling;
        std::snprintf(text, sizeof text, "%5.1f %%", ceilingShare);
        ceilingText = text;
        std::snprintf(text, sizeof text, "%5.1f", ceilingShare - share(reliability.first, reliability.patients));
        withinText = text;
      }
      // The mean first probability shown, beside how often the first is right: over- or under-sure.
      double shown = 0;
      for (double p : reliability.binProbability) shown += p;
      std::printf("| %-*s | %5d | %-9s | %5.1f %% | %5.1f %% | %5.1f   | %5.1f %% | %5.1f %% | %5.1f %% | %5.1f %% | %5.1f %% | %7.1f %% | %4.0f/%-4.0f | %7s | %7s |\n",
                  kLabelWidth, group.name.c_str(), reliability.patients, provenPrior ? "60 largest" : "alike",
                  share(reliability.first, reliability.patients), share(reliability.withinTen, reliability.patients),
                  100 * reliability.CalibrationError(), share(1, reliability.patients) * shown,
                  100 * rates[knowledge::kAnalysisMethod].FirstShare(),
                  100 * rates[knowledge::PeerIndex(knowledge::PeerMethod::kSumOfGrades)].FirstShare(),
                  100 * rates[knowledge::PeerIndex(knowledge::PeerMethod::kRarityWeighted)].FirstShare(),
                  100 * rates[knowledge::PeerIndex(knowledge::PeerMethod::kCosine)].FirstShare(), share(agreeRight, agree),
                  share(disagreePosterior, disagree), share(disagreeFactor, disagree), ceilingText.c_str(),
                  withinText.c_str());
    }
  }
  std::printf("\n| first remedy's probability | patients | mean probability | right |\n|---|---|---|---|\n");
  for (int b = 0; b < knowledge::kReliabilityBins; ++b) {
    const auto i = static_cast<std::size_t>(b);
    if (pooled.binPatients[i] == 0) continue;
    std::printf("| %d-%d %% | %d | %.1f %% | %.1f %% |\n", 10 * b, 10 * b + 10, pooled.binPatients[i],
                100 * pooled.binProbability[i] / pooled.binPatients[i], 100.0 * pooled.binRight[i] / pooled.binPatients[i]);
  }
  std::printf("\nEvery group pooled, every remedy alike: calibration error %.1f points.\n", 100 * pooled.CalibrationError());
}

void PrintModel(const PosteriorModel& m, double loss) {
  std::printf("loss %.4f: presenceBase %.3f presenceSlope %.3f denialFloor %.4f gradeNoise %.3f foreignRate %.4f "
              "spontaneous %.4f walkedPage %.4f temper %.3f walkedTemper %.3f\n",
              loss, m.presenceBase, m.presenceSlope, m.denialFloor, m.gradeNoise, m.foreignRate, m.spontaneous,
              m.walkedPage, m.temper, m.walkedTemper);
  for (const PatientKind& k : m.kinds)
    std::printf("  kind: share %.3f presenceBase %.3f presenceSlope %.3f keynotes %.3f gradeNoise %.3f foreignRate %.4f "
                "spontaneous %.4f temper %.3f\n",
                k.share, k.presenceBase, k.presenceSlope, k.keynotes, k.gradeNoise, k.foreignRate, k.spontaneous, k.temper);
  std::fflush(stdout);
}

struct EvaluateOptions {
  std::string dir = ".", casesFile, symptomsFile;
  int patientsPerRemedy = 5;
  int largest = 60;
  bool noMonotone = false;
  bool questions = false;
  int consultations = 1;
  int threads = 0;
  bool posterior = false;
  int fitPosterior = 0;
  std::array<int, kSeedOptions.size()> firstSeeds{1, 1, 1, 1};
  void Declare(CommandLine& line) {
    line.Option("--dir", dir, "DIR", "the data folder").ExistingFolder();
    line.Option("--seeds", patientsPerRemedy, "N", "simulated patients per remedy and model").Range(0, kLargestSeed);
    for (std::size_t m = 0; m < kSeedOptions.size(); ++m)
      line.Option(kSeedOptions[m], firstSeeds[m], "S",
                  "the first seed of the simulated patients, " + std::string(knowledge::ModelName(knowledge::kPatientModels[m])))
          .Range(0, kLargestSeed);
    line.Option("--largest", largest, "N",
                "the second prior: the patients of the N remedies with the largest pictures (0: none)")
        .Range(0, kCoordinateRecords);
    line.Flag("--no-monotone", noMonotone, "leaves out the pairs of remedies one more answer moves the wrong way");
    OptionRules cases = line.Option("--cases", casesFile, "FILE", "classical cases to rank as well");
    OptionRules symptoms = line.Option("--symptoms", symptomsFile, "FILE", "the symptom table the cases name");
    cases.Needs(symptoms);
    symptoms.Needs(cases);
    line.Flag("--questions", questions, "simulates consultations that ask one question at a time instead");
    line.Flag("--posterior", posterior, "measures the probabilistic second opinion on the same patients instead");
    line.Option("--fit-posterior", fitPosterior, "ROUNDS",
                "fits the second opinion's numbers on N patients per remedy and model from the first seeds given")
        .Range(0, 100);
    line.Option("--consultations", consultations, "N", "consultations per remedy, with --questions").Range(0, kLargestSeed);
    line.Option("--threads", threads, "N", "threads to rank on (0: one per core; same results)").Range(0, 4096);
  }
};

int Evaluate(const EvaluateOptions& options) {
  const std::string& directory = options.dir;
  const std::string &casesFile = options.casesFile, &symptomsFile = options.symptomsFile;
  knowledge::EvaluationPlan plan;
  plan.patientsPerRemedy = options.patientsPerRemedy;
  plan.largestPictures = options.largest;
  plan.threads = knowledge::WorkerThreads(options.threads);
  for (std::size_t m = 0; m < kSeedOptions.size(); ++m) plan.firstSeed[m] = static_cast<std::uint32_t>(options.firstSeeds[m]);
  StderrMessageSink messages;
  knowledge::KnowledgeBase base;
  knowledge::LoadKnowledgeBase(directory, messages, base);
  if (!base.missingFiles.empty()) return Fail(directory + ": missing " + base.missingFiles.front());
  if (base.pageOfSymptom.empty()) return Fail(directory + ": the questionnaire cannot be read");
  if (base.remedies.size() < static_cast<std::size_t>(kRankedRemedies))
    return Fail(directory + ": fewer than ten remedies in MMH.Vrm");
  knowledge::Progress progress;
  if (options.questions) return knowledge::PrintQuestionTable(base, options.consultations, plan.threads, &progress);
  if (options.posterior || options.fitPosterior > 0) {
    std::vector<knowledge::RemedySource> cases;
    if (!casesFile.empty()) cases = knowledge::LoadClassicalCases(casesFile, knowledge::LoadSymptomKeys(symptomsFile));
    if (options.fitPosterior > 0) {
      const auto groups = knowledge::PosteriorPatients(base, plan.patientsPerRemedy, plan.firstSeed[0], cases);
      knowledge::FitPosterior(base, groups, FittedPosteriorModel(), options.fitPosterior, PrintModel, plan.threads);
      return 0;
    }
    PrintPosterior(base, plan, cases, FittedPosteriorModel());
    return 0;
  }
  const knowledge::SymptomPopulation population = knowledge::DescribeSymptoms(base.remedies, base.pageOfSymptom);
  const knowledge::Evaluation result =
      knowledge::EvaluateKnowledgeBase(base.remedies, base.factors, population, plan, &progress);
  progress.Finish();
  std::printf("| %-*s | %-16s | %5s | %7s | %7s |\n", kLabelWidth, "patients", "method", "cases", "first", "in ten");
  std::printf("|%s|%s|%s|%s|%s|\n", std::string(kLabelWidth + 2, '-').c_str(), std::string(18, '-').c_str(),
              std::string(7, '-').c_str(), std::string(9, '-').c_str(), std::string(9, '-').c_str());
  PrintRates("own picture", result.ownPicture);
  for (std::size_t m = 0; m < knowledge::kPatientModels.size() && plan.patientsPerRemedy > 0; ++m)
    PrintRates(std::string(knowledge::ModelName(knowledge::kPatientModels[m])) + ", seeds " +
                   std::to_string(plan.firstSeed[m]) + "+" + std::to_string(plan.patientsPerRemedy),
               result.byModel[m]);
  if (plan.largestPictures > 0) {
    const std::string prior = ", " + std::to_string(plan.largestPictures) + " largest";
    PrintRates("own picture" + prior, result.largestOwnPicture);
    for (std::size_t m = 0; m < knowledge::kPatientModels.size() && plan.patientsPerRemedy > 0; ++m)
      PrintRates(std::string(knowledge::ModelName(knowledge::kPatientModels[m])) + prior, result.largestByModel[m]);
  }
  // The table so far reaches the reader before the slower parts are measured.
  std::fflush(stdout);
  if (!casesFile.empty()) PrintClassicalCases(casesFile, symptomsFile, base, plan.threads, progress);
  if (!options.noMonotone && plan.patientsPerRemedy > 0) PrintMonotoneAnswers(base, population, plan, progress);
  return 0;
}

const CommandRegistration registration("evaluate", "Measures how well the knowledge base of a folder recognises remedies",
                                       Evaluate);

}  // namespace

}  // namespace vermol::tool
