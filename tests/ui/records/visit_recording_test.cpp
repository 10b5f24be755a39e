// Recording a visit as a case is stored: the prescription form, the outcome question at the next
// visit, the questions on a dossier's history when it is replaced, renamed or deleted, and a store
// that is read-only or refuses a write, on the headless screen over a store in memory.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "fake_visit_store.h"
#include "lists_fixture.h"
#include "message_sink_doubles.h"
#include "records/screens/dossier_naming.h"
#include "records/screens/record_lists.h"
#include "records/screens/visit_recording.h"
#include "screen_kit/commands.h"
#include "screen_picture.h"

namespace vermol {
namespace {

using testing::At;
using testing::FakeVisitStore;
using testing::ListsHarness;
using testing::Records;

const SymptomProfile kPendingProfile = testing::ProfileOf(7);
const DateTime kNow = At(2004, 3, 5, 9, 7);  // the harness's clock
const std::vector<VisitRemedy> kRanking{{2, MakeName("IGNATIA AMARA"), 0.001}, {1, MakeName("ARNICA"), 2.5}};

HistoryPatient Patient(const std::string& name, const DateTime& when) {
  return HistoryPatient{MakeName(name), PackDosDateTime(when), false};
}

// The application over dossiers and remedies of a test's own, a store in memory put in its place.
struct VisitHarness : ListsHarness {
  FakeVisitStore* store = nullptr;

  VisitHarness() {
    PutRemedies(Records({"ARNICA", "IGNATIA AMARA", "SEPIA"}));
  }
  void StartWithStore() {
    Start();
    auto fake = std::make_unique<FakeVisitStore>();
    store = fake.get();
    GetSession().history.store = std::move(fake);
    GetSession().history.opening.state = HistoryState::kReady;
  }
  VisitHistory& History() { return GetSession().history; }
  // The current patient as the editor leaves it, graded.
  void MakePending() {
    ProfileState& state = GetSession().profile;
    state.symptomCount = kMaxSymptoms;
    state.current = kPendingProfile;
    ProfileToText(state);
    state.changed = true;
  }
  // What the walk does when the questionnaire closes: store the case, then record its visit.
  bool StoreCase() {
    Session& s = GetSession();
    test::RecordingSink messages(MessageAnswer::kOk);
    const bool stored = StoreCurrentPatient(s.dossiers, PatientSourceOf(s.profile), s.files,
                                            [this] { return StoreUnderName(RecordScreens()); }, messages);
    if (stored) {
      RecordStoredVisit(RecordScreens(), [] { return kRanking; });
    } else {
      DropStoringFates(RecordScreens());
    }
    return stored;
  }
};

struct FormCase {
  const char* label;
  std::vector<std::uint16_t> keys;  // after the name box's Enter
  std::int16_t remedy;
  std::string remedyName, potency, posology, note;
};

std::vector<std::uint16_t> Typed(std::initializer_list<std::string> parts) {
  std::vector<std::uint16_t> keys;
  for (const std::string& part : parts) {
    if (part == "<Tab>") keys.push_back(key::kTab);
    else if (part == "<Down>") keys.push_back(key::kDown);
    else if (part == "<Up>") keys.push_back(key::kUp);
    else if (part == "<F2>") keys.push_back(key::kF2);
    else if (part == "<Enter>") keys.push_back(key::kEnter);
    else if (part == "<Esc>") keys.push_back(key::kEsc);
    else for (char c : part) keys.push_back(static_cast<std::uint8_t>(c));
  }
  return keys;
}

class PrescriptionForm : public ::testing::TestWithParam<FormCase> {};

// Whatever the form gets, the visit is recorded with the case's profile and ranking, under the
// dossier it went into.
TEST_P(PrescriptionForm, RecordsTheVisitWithWhatWasPrescribed) {
  const FormCase& c = GetParam();
  VisitHarness h;
  h.PutDossiers(Records({"PEDRO"}));
  h.terminal.Keys("ana").Key(key::kEnter);
  for (std::uint16_t k : c.keys) {
    if (k < 0x100 && k >= 0x20) h.terminal.Keys(std::string(1, static_cast<char>(k)));
    else h.terminal.Key(k);
  }
  h.StartWithStore();
  h.MakePending();
  ASSERT_TRUE(h.StoreCase());
  ASSERT_EQ(h.store->visits.size(), 1u);
  const Visit& v = h.store->visits[0];
  EXPECT_EQ(v.patient, Patient("ANA", kNow));
  EXPECT_EQ(v.profile, kPendingProfile);
  ASSERT_EQ(v.ranking.size(), kRanking.size());
  EXPECT_EQ(v.ranking[0].remedy, 2);
  EXPECT_EQ(v.prescription.remedy, c.remedy);
  EXPECT_EQ(v.prescription.remedyName, c.remedyName);
  EXPECT_EQ(v.prescription.potency, c.potency);
  EXPECT_EQ(v.prescription.posology, c.posology);
  EXPECT_EQ(v.prescription.note, c.note);
  EXPECT_EQ(h.terminal.StepsLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrescriptionForm,
    ::testing::Values(
        // A typed name the materia medica knows takes its number and its own spelling.
        FormCase{"TypedKnown", Typed({"ignatia amara", "<Tab>", "200 K", "<Tab>", "3 gl. una vez", "<Down>", "primera",
                                      "<Down>", "segunda", "<Enter>"}),
                 2, "IGNATIA AMARA", "200 K", "3 gl. una vez", "primera\nsegunda"},
        FormCase{"FromTheList", Typed({"<F2>", "s", "<Enter>", "LM 6", "<Enter>"}), 3, "SEPIA", "LM 6", "", ""},
        FormCase{"TypedUnknown", Typed({"Sulphur iod", "<Enter>"}), 0, "Sulphur iod", "", "", ""},
        // Up from the remedy goes round to the last note line; blank lines before it are kept.
        FormCase{"LastNoteLineOnly", Typed({"<Up>", "al final", "<Enter>"}), 0, "", "", "", "\n\n\nal final"},
        // Esc leaves without a prescription; the visit is recorded all the same.
        FormCase{"Escape", Typed({"arnica", "<Esc>"}), 0, "", "", "", ""}),
    [](const ::testing::TestParamInfo<FormCase>& info) { return std::string(info.param.label); });

TEST(PrescriptionForm, ShowsThePatientTheFieldsAndItsKeys) {
  VisitHarness h;
  h.terminal.Keys("ana").Key(key::kEnter);
  h.Then([&] {
    EXPECT_EQ(h.app->HelpContext(), hc::kPrescriptionForm);
    EXPECT_TRUE(testing::ShowsPicture(h.terminal, 5, R"(
 ╔═══════════════════════════ -=- Prescripción -=- ═══════════════════════════╗
 ║                                                                            ║a
 ║ Paciente  : ANA                     Visita del 5/03/04  9:07               ║
 ║                                                                            ║
 ║ Remedio   :                                  F2 MMH                        ║
E║ Potencia  :                                                                ║
 ║ Posología :                                                                ║
 ║                                                                            ║O
 ║ Nota      :                                                                ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
 ║                                                                            ║
E╚════════════════════════════════════════════════════════════════════════════╝
)"));
    EXPECT_NE(h.Row(24).find("Esc Sin prescripci\xA2n"), std::string::npos);
    EXPECT_NE(h.Row(24).find("F2 MMH"), std::string::npos);
  });
  h.terminal.Key(key::kEsc);
  h.StartWithStore();
  h.MakePending();
  ASSERT_TRUE(h.StoreCase());
  EXPECT_EQ(h.terminal.StepsLeft(), 0u);
}


// The dossier ANA of an earlier consultation, with one visit in the store.
const DateTime kEarlier = At(2003, 2, 2, 1, 1);  // the stamp Records gives the first dossier

void Script(VisitHarness& h, const std::vector<std::uint16_t>& keys) {
  for (std::uint16_t k : keys) {
    if (k < 0x100 && k >= 0x20) h.terminal.Keys(std::string(1, static_cast<char>(k)));
    else h.terminal.Key(k);
  }
}

struct OutcomeCase {
  const char* label;
  std::vector<std::uint16_t> keys;
  Outcome outcome;
  std::string note;
};

class OutcomeQuestion : public ::testing::TestWithParam<OutcomeCase> {};

// The same patient's next consultation: its dossier is brought up to date (no question about its
// history, which follows), the previous prescription is judged, and the judgement goes on the
// earlier visit.
TEST_P(OutcomeQuestion, JudgesThePreviousVisitOfTheSamePatient) {
  const OutcomeCase& c = GetParam();
  VisitHarness h;
  h.PutDossiers(Records({"ANA"}));
  h.terminal.Keys("ana").Key(key::kEnter).Key(key::kEnter);  // the name, then Enter replaces
  h.Then([&] {
    EXPECT_EQ(h.app->HelpContext(), hc::kOutcomeQuestion);
    EXPECT_TRUE(h.Shows(std::string(kOutcomeTitle)));
    EXPECT_TRUE(h.Shows("Visita del 2/02/03  1:01 : IGNATIA AMARA 200 K"));
  });
  Script(h, c.keys);
  h.terminal.Key(key::kEsc);  // the form: no prescription this time
  h.StartWithStore();
  const HistoryPatient earlier = DossierPatient(h.Dossiers().image, 1);
  ASSERT_EQ(earlier, Patient("ANA", kEarlier));
  h.store->Add(earlier, kEarlier, "IGNATIA AMARA", "200 K").prescription.posology = "una dosis";
  h.History().casePatient = earlier;
  h.MakePending();
  ASSERT_TRUE(h.StoreCase());
  ASSERT_EQ(h.store->visits.size(), 2u);
  const Visit& first = h.store->visits[0];
  EXPECT_EQ(first.patient, Patient("ANA", kNow));
  EXPECT_EQ(first.outcome, c.outcome);
  EXPECT_EQ(first.outcomeNote, c.note);
  EXPECT_EQ(first.outcomeWhen.has_value(), c.outcome != Outcome::kNotJudged);
  EXPECT_EQ(h.store->visits[1].patient, Patient("ANA", kNow));
  EXPECT_EQ(h.store->visits[1].outcome, Outcome::kNotJudged);
  ASSERT_EQ(h.store->calls.size(), 1u);
  EXPECT_EQ(h.store->calls[0].fate, HistoryFate::kFollows);
  EXPECT_EQ(h.History().casePatient, Patient("ANA", kNow));
  EXPECT_EQ(h.terminal.StepsLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OutcomeQuestion,
    ::testing::Values(OutcomeCase{"EnterAtOnce", Typed({"<Enter>"}), Outcome::kSame, ""},
                      OutcomeCase{"Top", Typed({"<Up>", "<Up>", "<Enter>"}), Outcome::kMuchBetter, ""},
                      OutcomeCase{"Bottom", Typed({"<Down>", "<Down>", "<Down>", "<Enter>"}), Outcome::kNotAssessable, ""},
                      OutcomeCase{"DownWrapsRound", Typed({"<Down>", "<Down>", "<Down>", "<Down>", "<Enter>"}),
                                  Outcome::kMuchBetter, ""},
                      OutcomeCase{"WithANote", Typed({"duerme mejor", "<Up>", "<Enter>"}), Outcome::kBetter,
                                  "duerme mejor"},
                      OutcomeCase{"WorseByOne", Typed({"<Down>", "<Enter>"}), Outcome::kWorse, ""},
                      OutcomeCase{"EscLeavesItUnjudged", Typed({"<Esc>"}), Outcome::kNotJudged, ""}),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.label); });

TEST(OutcomeQuestion, ShowsThePreviousPrescriptionAndTheScale) {
  VisitHarness h;
  h.PutDossiers(Records({"ANA"}));
  h.terminal.Keys("ana").Key(key::kEnter).Key(key::kEnter);
  h.Then([&] {
    EXPECT_TRUE(testing::ShowsPicture(h.terminal, 5, R"(
  ╔═════════════ -=- Resultado de la prescripción anterior -=- ══════════════╗
  ║                                                                          ║da
  ║ Visita del 2/02/03  1:01 : IGNATIA AMARA 200 K                           ║
  ║ una dosis                                                                ║
  ║ ¿Cómo está el paciente desde entonces?                                   ║
EL║      mucho mejor                                                         ║
  ║      mejor                                                               ║r
  ║    ► igual                                                               ║DO
  ║      peor                                                                ║
  ║      mucho peor                                                          ║
  ║      no valorable                                                        ║
  ║                                                                          ║
  ║ Nota :                                                                   ║
ES║                                                                          ║
  ╚══════════════════════════════════════════════════════════════════════════╝.
)"));
  });
  h.terminal.Key(key::kEsc).Key(key::kEsc);
  h.StartWithStore();
  h.store->Add(DossierPatient(h.Dossiers().image, 1), kEarlier, "IGNATIA AMARA", "200 K").prescription.posology =
      "una dosis";
  h.History().casePatient = DossierPatient(h.Dossiers().image, 1);
  h.MakePending();
  ASSERT_TRUE(h.StoreCase());
}

struct FateCase {
  const char* label;
  bool renamed;            // stored under a new name (else it replaces a dossier of another patient)
  std::uint16_t answer;    // the key given to the question
  bool moved;              // the visits follow, so the next question is the outcome's
  std::vector<HistoryFate> fates;  // what reached the store
};

class StoringFate : public ::testing::TestWithParam<FateCase> {};

// Storing a case asks what becomes of the history of the dossier it replaces or was taken from;
// nothing reaches the store before the case is on the disk, and "stays" changes nothing.
TEST_P(StoringFate, AsksWhatBecomesOfTheHistory) {
  const FateCase& c = GetParam();
  VisitHarness h;
  h.PutDossiers(Records({"ANA"}));
  h.terminal.Keys(c.renamed ? "luis" : "ana").Key(key::kEnter);
  if (!c.renamed) h.terminal.Key(key::kEnter);  // replace ANA
  h.Then([&] {
    EXPECT_EQ(h.app->HelpContext(), hc::kHistoryFate);
    EXPECT_TRUE(h.Shows("Historia de ANA del 2/02/03  1:01"));
    EXPECT_TRUE(h.Shows("(1 visita)"));
    EXPECT_TRUE(h.Shows(c.renamed ? "\xA8Sigue al nuevo nombre, queda o se borra?"
                                  : "\xA8Sigue al nuevo expediente, se archiva o se borra?"));
    EXPECT_TRUE(h.store->calls.empty());
  });
  if (c.answer < 0x100 && c.answer >= 0x20) h.terminal.Keys(std::string(1, static_cast<char>(c.answer)));
  else h.terminal.Key(c.answer);
  if (c.moved) h.terminal.Key(key::kEsc);  // the outcome of the visit that followed
  h.terminal.Key(key::kEsc);               // the form
  h.StartWithStore();
  const HistoryPatient ana = DossierPatient(h.Dossiers().image, 1);
  h.store->Add(ana, kEarlier, "SEPIA", "30 CH");
  // Renamed: the case was taken from ANA's dossier; replaced: a new patient of the same name.
  if (c.renamed) h.History().casePatient = ana;
  h.MakePending();
  ASSERT_TRUE(h.StoreCase());
  const HistoryPatient stored = Patient(c.renamed ? "LUIS" : "ANA", kNow);
  std::vector<HistoryFate> fates;
  for (const auto& call : h.store->calls) {
    EXPECT_EQ(call.from, ana);
    EXPECT_EQ(call.to, stored);
    fates.push_back(call.fate);
  }
  EXPECT_EQ(fates, c.fates);
  // The new visit is always recorded, under the dossier the case went into.
  EXPECT_EQ(h.store->VisitsOf(stored).size(), c.moved ? 2u : 1u);
  EXPECT_EQ(h.terminal.StepsLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoringFate,
    ::testing::Values(FateCase{"ReplacedFollows", false, 's', true, {HistoryFate::kFollows}},
                      FateCase{"ReplacedArchived", false, 'a', false, {HistoryFate::kArchived}},
                      FateCase{"ReplacedGoes", false, 'b', false, {HistoryFate::kGoes}},
                      FateCase{"ReplacedEnterOnTheFirst", false, key::kEnter, true, {HistoryFate::kFollows}},
                      FateCase{"ReplacedEscArchives", false, key::kEsc, false, {HistoryFate::kArchived}},
                      FateCase{"RenamedFollows", true, 's', true, {HistoryFate::kFollows}},
                      FateCase{"RenamedStays", true, 'q', false, {}},
                      FateCase{"RenamedGoes", true, 'b', false, {HistoryFate::kGoes}},
                      FateCase{"RenamedEscStays", true, key::kEsc, false, {}}),
    [](const ::testing::TestParamInfo<FateCase>& info) { return std::string(info.param.label); });

// A dossier without visits is replaced without a question about its history.
TEST(StoringFate, NoQuestionWithoutVisits) {
  VisitHarness h;
  h.PutDossiers(Records({"ANA"}));
  h.terminal.Keys("ana").Key(key::kEnter).Key(key::kEnter);
  h.Then([&] { EXPECT_EQ(h.app->HelpContext(), hc::kPrescriptionForm); });
  h.terminal.Key(key::kEsc);
  h.StartWithStore();
  h.MakePending();
  ASSERT_TRUE(h.StoreCase());
  EXPECT_TRUE(h.store->calls.empty());
  EXPECT_EQ(h.store->visits.size(), 1u);
}

struct DeletionCase {
  const char* label;
  std::uint16_t answer;
  HistoryFate fate;
};

class DeletionFate : public ::testing::TestWithParam<DeletionCase> {};

// Shift-Del, once the deletion is confirmed, asks whether the history is archived or deleted.
TEST_P(DeletionFate, ArchivesOrDeletesTheHistory) {
  VisitHarness h;
  h.PutDossiers(Records({"ANA", "PEDRO"}));
  h.terminal.Key(key::kShiftDel).Key(key::kEnter);
  h.Then([&] {
    EXPECT_EQ(h.app->HelpContext(), hc::kHistoryFate);
    EXPECT_TRUE(h.Shows("\xA8Se archiva o se borra?"));
    EXPECT_TRUE(h.Shows("(2 visitas)"));
  });
  if (GetParam().answer < 0x100) h.terminal.Keys(std::string(1, static_cast<char>(GetParam().answer)));
  else h.terminal.Key(GetParam().answer);
  h.terminal.Key(key::kEsc);  // leaves the list
  h.StartWithStore();
  const HistoryPatient ana = DossierPatient(h.Dossiers().image, 1);
  h.store->Add(ana, kEarlier, "SEPIA", "30 CH");
  h.store->Add(ana, At(2004, 2, 20, 10, 0), "SEPIA", "200 CH");
  h.store->Add(DossierPatient(h.Dossiers().image, 2), kEarlier, "ARNICA", "6 CH");
  h.History().casePatient = ana;
  PatientName name;
  SymptomProfile profile;
  ChooseDossier(h.RecordScreens(), name, profile);
  ASSERT_EQ(h.store->calls.size(), 1u);
  EXPECT_EQ(h.store->calls[0].what, "forget");
  EXPECT_EQ(h.store->calls[0].from, ana);
  EXPECT_EQ(h.store->calls[0].fate, GetParam().fate);
  EXPECT_EQ(h.store->visits.size(), GetParam().fate == HistoryFate::kGoes ? 1u : 3u);
  EXPECT_EQ(h.directory.Image(kDossierFileName).Count(), 1);
  // The deleted dossier is no longer the case's.
  EXPECT_FALSE(h.History().casePatient.has_value());
  EXPECT_EQ(h.terminal.StepsLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, DeletionFate,
                         ::testing::Values(DeletionCase{"Archive", 'a', HistoryFate::kArchived},
                                           DeletionCase{"EnterArchives", key::kEnter, HistoryFate::kArchived},
                                           DeletionCase{"Delete", 'b', HistoryFate::kGoes},
                                           DeletionCase{"EscArchives", key::kEsc, HistoryFate::kArchived}),
                         [](const ::testing::TestParamInfo<DeletionCase>& info) { return std::string(info.param.label); });

// A read-only store: no form, and the reason said once in the run.
TEST(ReadOnlyHistory, SaysSoOnceAndOffersNoForm) {
  VisitHarness h;
  h.terminal.Keys("ana").Key(key::kEnter);
  h.Then([&] {
    EXPECT_TRUE(h.Shows("Historia.db es de s\xA2lo lectura"));
    EXPECT_NE(h.app->HelpContext(), hc::kPrescriptionForm);
  });
  h.terminal.Key(key::kEsc);
  h.terminal.Keys("luis").Key(key::kEnter);  // a second message would find no key to close it
  h.StartWithStore();
  h.store->readOnly = true;
  h.MakePending();
  ASSERT_TRUE(h.StoreCase());
  h.MakePending();
  ASSERT_TRUE(h.StoreCase());
  EXPECT_TRUE(h.store->visits.empty());
  EXPECT_EQ(h.terminal.StepsLeft(), 0u);
}

// A visit the disk refuses stays pending, is said once with the store's words, goes in at the next
// try, and an end of the run with it still pending asks first.
TEST(RefusedVisit, StaysPendingUntilTheStoreTakesIt) {
  VisitHarness h;
  h.terminal.Keys("ana").Key(key::kEnter).Keys("sepia").Key(key::kEnter);
  h.Then([&] {
    EXPECT_TRUE(h.Shows("La visita no ha podido registrarse en Historia.db :"));
    EXPECT_TRUE(h.Shows("database or disk is full"));
    EXPECT_TRUE(h.Shows("Queda pendiente y se intentar\xA0 de nuevo."));
  });
  h.terminal.Key(key::kEsc);
  h.Then([&] { EXPECT_TRUE(h.Shows(std::string(history_text::kVisitsNotRecorded))); });
  h.terminal.Keys("o");  // Oui: stays
  h.StartWithStore();
  h.GetSession().saveCurrentPatient = [] {};
  h.store->failing = true;
  h.MakePending();
  ASSERT_TRUE(h.StoreCase());
  EXPECT_TRUE(h.store->visits.empty());
  ASSERT_EQ(h.History().pendingVisits.size(), 1u);
  EXPECT_NE(UnrecordedVisitsNote(h.History()).find("database or disk is full"), std::string::npos);
  Event quit = Event::Command(cmd::kQuit);
  h.app->HandleEvent(quit);
  EXPECT_EQ(quit.kind, kEvNothing);  // the run goes on
  h.store->failing = false;
  EXPECT_TRUE(h.History().RetryPending());
  ASSERT_EQ(h.store->visits.size(), 1u);
  EXPECT_EQ(h.store->visits[0].prescription.remedyName, "SEPIA");
  EXPECT_EQ(UnrecordedVisitsNote(h.History()), "");
  EXPECT_EQ(h.terminal.StepsLeft(), 0u);
}

}  // namespace
}  // namespace vermol
