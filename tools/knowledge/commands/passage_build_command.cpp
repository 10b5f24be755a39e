// vermol-tool passage build --mmh MMH.Vrm -o Passage7.Dta [options]: the factor matrix of a materia medica
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "exchange/shown_text.h"
#include "knowledge/binary_file.h"
#include "knowledge/classical_cases.h"
#include "knowledge/evaluation.h"
#include "knowledge/factor_matrix_build.h"
#include "knowledge/knowledge_base.h"
#include "knowledge/materia_medica_read.h"
#include "knowledge/progress.h"
#include "knowledge/symptom_keys.h"
#include "tool_command.h"

namespace vermol::tool {

namespace {

// Returns an empty string for an acceptable number, otherwise the message to show. strtod must
// consume the whole text, so "1.5x" is refused because end stops at the x. An empty text needs its
// own test, as strtod would return 0 with end already on the terminator. "nan", "inf" and an
// overflowing "1e999" do parse, and isfinite turns them down.
std::string FiniteProblem(const std::string& text) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  return !text.empty() && *end == '\0' && std::isfinite(value) ? std::string() : Quoted(text) + " is not a finite number";
}

// Most options write straight into the nested matrix and training settings, so their defaults are
// those of FactorMatrixOptions. The fields kept outside it steer BuildPassage itself: with
// fitSeeds at 0, no evaluation patients are added.
struct BuildOptions {
  std::string mmh, output, questDirectory, fitCases, fitSymptoms;
  knowledge::FactorMatrixOptions matrix;
  bool oneShape = false;
  int fitSeeds = 0, fitFirstSeed = 1;
  void Declare(CommandLine& line) {
    knowledge::TrainingOptions& training = matrix.training;
    line.Option("--mmh", mmh, "FILE", "the materia medica file").Required();
    line.Option("-o,--output", output, "FILE", "the factor matrix to write").Required();
    line.Option("--axis-power", matrix.axisPower, "P", "0 gives standard coordinates").Check(FiniteProblem);
    line.Option("--mass-power", matrix.massPower, "P", "the power of the column masses weighting them")
        .Check(FiniteProblem);
    line.Option("--complement-weight", matrix.complementWeight, "W", "the weight of the complement columns")
        .Check(FiniteProblem);
    line.Option("--quest-dir", questDirectory, "DIR", "a data folder whose questionnaire the refinement walks");
    line.Option("--train-steps", training.steps, "N", "refinement steps (0: none)").Range(0, 1000000);
    line.Option("--train-patients", training.patientsPerRemedy, "N", "simulated patients per remedy and step")
        .Range(0, 1000000);
    line.Option("--temperature", training.temperature, "T", "the softmax sharpness").Check(FiniteProblem);
    line.Option("--proven-temperature", training.provenTemperature, "T",
                "the softmax sharpness for the well-proven remedies' patients (0: --temperature)")
        .Check(FiniteProblem);
    line.Option("--case-patients", training.caseLikePatients, "N",
                "patients per remedy shaped as literature cases without their keynotes")
        .Range(0, 1000000);
    line.Option("--proven-patients", training.provenPatients, "N",
                "more patients per well-proven remedy and model, for their prior alone")
        .Range(0, 1000000);
    line.Option("--trail-rate", training.trailRate, "R",
                "reweights each model and prior by the points it trails the best peer at each check (0: none)")
        .Check(FiniteProblem);
    line.Flag("--keep-least-trail", training.keepLeastTrail,
              "keeps the step that trails the best peers least on the held-out patients");
    line.Option("--learning-rate", training.learningRate, "R", "relative to the loadings' size").Check(FiniteProblem);
    line.Option("--proven-remedies", training.provenRemedies, "N", "the well-proven remedies: the N largest pictures")
        .Range(0, 1000000);
    line.Option("--proven-share", training.provenShare, "S", "their prior's share of the loss, 0 to 1").Check(FiniteProblem);
    line.Option("--monotone-weight", training.monotoneWeight, "W", "the weight of monotone answers in the loss")
        .Check(FiniteProblem);
    line.Option("--monotone-margin", training.monotoneMargin, "M", "the room wanted between two remedies' moves")
        .Check(FiniteProblem);
    line.Flag("--one-shape", oneShape, "trains on patients answering as the evaluation's only");
    line.Option("--validation-patients", training.validationPatients, "N",
                "held-out patients per remedy and model choosing the step kept (0: the last)")
        .Range(0, 1000000);
    // The range starts at 1 because this is a distance between checks, whereas the counts around
    // it accept 0.
    line.Option("--validation-every", training.validationEvery, "N", "steps between two checks").Range(1, 1000000);
    line.Option("--trail-bound", training.trailBound, "B", "the reweighting's bound on each weight (default 4)")
        .Check(FiniteProblem);
    // The upper bound: how far the refinement can go on the evaluation's very patients.
    line.Option("--fit-evaluation", fitSeeds, "N",
                "trains on the evaluation's own patients, seeds 1 to N, instead (an upper bound, not a recipe)")
        .Range(0, 1000);
    // Even the largest start with the largest N ends at 1000000999, which still fits an int.
    line.Option("--fit-first-seed", fitFirstSeed, "S", "with --fit-evaluation, seeds S to S + N - 1 instead")
        .Range(0, 1000000000);
    OptionRules cases = line.Option("--fit-cases", fitCases, "FILE", "with --fit-evaluation, the classical cases too");
    OptionRules symptoms = line.Option("--fit-symptoms", fitSymptoms, "FILE", "the symptom table the cases name");
    // Each file requires the other, so AddEvaluationPatients can test fitCases alone and rely on
    // fitSymptoms being given too.
    cases.Needs(symptoms);
    symptoms.Needs(cases);
    line.Option("--threads", training.threads, "N", "threads of the refinement (0: one per core; same result)")
        .Range(0, 4096);
  }
};

// The evaluation's patients (seeds 1 to N of every model), the remedies' own pictures and the
// classical cases in their six ways, as fixed training patients.
void AddEvaluationPatients(const BuildOptions& arguments, const std::vector<SymptomProfile>& profiles,
                           const std::vector<int>& pages, const knowledge::SymptomPopulation& population,
                           knowledge::TrainingOptions& training) {
  // The loop over the case variants turns its index into a training group through CaseWayGroup, so
  // there must be exactly one group per variant. Adding a variant without a group stops the build
  // here.
  static_assert(knowledge::kCaseVariants.size() == knowledge::kCaseWayGroups);
  knowledge::EvaluationPlan plan;
  plan.patientsPerRemedy = arguments.fitSeeds;
  // Every patient model starts from the same seed: with S = 5 and N = 3, each of them uses seeds
  // 5, 6 and 7.
  plan.firstSeed.fill(static_cast<std::uint32_t>(arguments.fitFirstSeed));
  // A draw numbers its remedy from 1 while a training patient holds an index from 0, hence the
  // minus 1. The model's index serves as the patient's group.
  for (const knowledge::SimulatedDraw& draw : knowledge::DrawEvaluationPatients(profiles, population, plan))
    training.fixedPatients.push_back({draw.patient, draw.remedy - 1, static_cast<int>(draw.model)});
  // Here r is already an index from 0, so nothing is subtracted. The own pictures are added
  // whether or not case files were given.
  for (std::size_t r = 0; r < profiles.size(); ++r)
    training.fixedPatients.push_back({profiles[r], static_cast<int>(r), knowledge::kOwnPictureGroup});
  // The knowledge base and the symptom table are needed for the classical cases alone, so they are
  // not loaded without them.
  if (arguments.fitCases.empty()) return;
  StderrMessageSink messages;
  knowledge::KnowledgeBase base;
  knowledge::LoadKnowledgeBase(arguments.questDirectory, messages, base);
  for (const knowledge::RemedySource& source :
       knowledge::LoadClassicalCases(arguments.fitCases, knowledge::LoadSymptomKeys(arguments.fitSymptoms))) {
    // The remedy is looked up in the materia medica of the questionnaire folder, while the
    // profiles come from the --mmh file. The number found is used as an index into those profiles,
    // so both must number their remedies alike.
    const int remedy = knowledge::CaseRemedy(source, base.materiaMedica, static_cast<int>(profiles.size()));
    for (std::size_t v = 0; v < knowledge::kCaseVariants.size(); ++v)
      training.fixedPatients.push_back({knowledge::CaseProfile(source, knowledge::kCaseVariants[v], pages), remedy - 1,
                                        knowledge::CaseWayGroup(static_cast<int>(v))});
  }
}

// Reads the profiles, optionally describes the symptoms through a questionnaire, builds the
// matrix, writes it and then prints the report. The Fail exits all come before WriteBinaryFile, so
// they leave an existing output file untouched.
int BuildPassage(const BuildOptions& arguments) {
  const std::string& mmh = arguments.mmh;
  const std::string& output = arguments.output;
  const std::string& questDirectory = arguments.questDirectory;
  // A working copy, because the arguments are const while the training settings still receive the
  // shape choice and possibly the fixed patients.
  knowledge::FactorMatrixOptions options = arguments.matrix;
  options.training.shapeMixture = !arguments.oneShape;
  std::vector<SymptomProfile> profiles;
  // A profile's position in this vector is its remedy's index from here on, in the training
  // patients as well as in the table's rows.
  for (const ProfileRecord& remedy : knowledge::StoredRemedies(knowledge::ReadMateriaMedicaImage(mmh)))
    profiles.push_back(remedy.profile);
  // A single remedy equals the average profile, so its residuals vanish: there would be no axis to
  // find, and the inertia percentage printed below would divide by zero.
  if (profiles.size() < 2) return Fail(mmh + ": a factor matrix needs at least two remedies");
  // Stays empty without a questionnaire folder. BuildFactorMatrix then gets a null pointer, and
  // the refinement lines of the report are skipped.
  std::optional<knowledge::SymptomPopulation> population;
  if (!questDirectory.empty()) {
    StderrMessageSink messages;
    std::string missing;
    // The callback keeps the first name reported and ignores later ones. Assigning the view to a
    // string copies its characters, so the name can still be used after the call.
    const auto pages = knowledge::PagesOfSymptoms(questDirectory, messages, [&](std::string_view name) {
      if (missing.empty()) missing = name;
    });
    // An empty result is the sign of failure; the missing name is added to the message when the
    // callback recorded one.
    if (pages.empty()) return Fail(questDirectory + ": the questionnaire cannot be read" + (missing.empty() ? "" : " (missing " + missing + ")"));
    population = knowledge::DescribeSymptoms(profiles, pages);
    // This needs both the pages and the population, and it must run before BuildFactorMatrix
    // because it appends to the options passed there.
    if (arguments.fitSeeds > 0) AddEvaluationPatients(arguments, profiles, pages, *population, options.training);
  } else if (arguments.fitSeeds > 0) {
    // Drawing evaluation patients takes a population, and that is described only when a
    // questionnaire folder is given.
    return Fail("--fit-evaluation needs --quest-dir");
  }
  knowledge::Progress progress;
  const knowledge::FactorMatrix matrix =
      knowledge::BuildFactorMatrix(profiles, options, population ? &*population : nullptr, &progress);
  progress.Finish();
  knowledge::WriteBinaryFile(output, knowledge::EncodePassageMatrix(matrix.rows));
  const double largest = *std::max_element(matrix.bounds.axisBound.begin(), matrix.bounds.axisBound.end());
  // The percentage sets the inertia of the kept axes against that of all axes: 0.6 kept of 0.8
  // prints as 75.0 %.
  std::printf("%s: %zu remedies, %d axes explain %.1f %% of the inertia (%.4f of %.4f)\n", output.c_str(),
              profiles.size(), kFactorAxes, 100.0 * matrix.axes.KeptInertia() / matrix.axes.totalInertia,
              matrix.axes.KeptInertia(), matrix.axes.totalInertia);
  std::printf("worst-case projection: axis sum %.0f, centred %.0f, sum of squares %.0f\n", largest,
              matrix.bounds.centredBound, matrix.bounds.squaresBound);
  const knowledge::TrainingReport& training = matrix.training;
  // The kept step and the held-out rate are reported only when there was a population to draw from
  // and held-out patients were asked for.
  if (population && options.training.validationPatients > 0)
  {
    std::printf("refinement: step %d of %d kept, held-out patients first %.1f %%", training.stepKept,
                options.training.steps, 100 * training.heldOutFirst);
    // The distance to the peers is added only when an option that works with it was chosen, either
    // reweighting or keeping the least trailing step.
    if (options.training.trailRate > 0 || options.training.keepLeastTrail)
      std::printf(", %.1f points behind the best peers", training.heldOutTrail);
    std::printf("\n");
  }
  // Gives a percentage, and 0 when no pair was counted, which avoids dividing by zero. Multiplying
  // by 100.0 first makes the division a floating-point one: 3 wrong of 200 pairs give 1.5.
  const auto share = [](const knowledge::MonotoneCount& count) {
    return count.pairs ? 100.0 * count.wrongWay / count.pairs : 0.0;
  };
  // The number of pairs printed is that of the first step, while each share is computed from its
  // own count.
  if (population && options.training.monotoneWeight > 0)
    std::printf("answers crossing two remedies the wrong way: %.2f %% of %d pairs at the first step, %.2f %% at the last\n",
                share(training.wrongWayBefore), training.wrongWayBefore.pairs, share(training.wrongWayAfter));
  return 0;
}

const CommandRegistration registration("passage build", "Computes the factor matrix of a materia medica file",
                                       BuildPassage);

}  // namespace

}  // namespace vermol::tool
