// Storing the pending patient under a name: the sorted place, the replace questions, the full file
// and the cancelled name, through the name box and the question on the headless screen.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "screen_kit/commands.h"
#include "dialogs/message_box.h"
#include "lists_fixture.h"
#include "message_sink_doubles.h"
#include "records/screens/dossier_naming.h"
#include "records/screens/record_lists.h"

namespace vermol {
namespace {

using testing::At;
using testing::ListsHarness;
using testing::NameText;
using testing::NumberedNames;
using testing::Records;

const SymptomProfile kPendingProfile = testing::ProfileOf(7);
constexpr int kPendingPosition = kMaxSymptoms;  // its last answered symptom

// The current patient as the editor leaves it: a profile changed, the name box then asked.
void MakePending(ListsHarness& h) {
  ProfileState& state = h.GetSession().profile;
  state.symptomCount = kMaxSymptoms;
  state.current = kPendingProfile;
  ProfileToText(state);
  state.changed = true;
}

// Stores the pending patient the way the profile editor does, so the file is saved afterwards.
void Store(ListsHarness& h) {
  Session& s = h.GetSession();
  test::RecordingSink messages(MessageAnswer::kOk);
  StoreCurrentPatient(s.dossiers, PatientSourceOf(s.profile), s.files, [&h] { return StoreUnderName(h.RecordScreens()); }, messages);
  EXPECT_TRUE(messages.shown.empty());
}

std::vector<std::string> NamesOnDisk(const ListsHarness& h) {
  const RecordFileImage image = h.directory.Image(kDossierFileName);
  std::vector<std::string> names;
  for (int i = 1; i <= image.Count(); ++i) {
    std::string n = NameText(image.Name(i));
    names.push_back(n.substr(0, n.find('.')));
  }
  return names;
}

struct PlaceCase {
  std::vector<std::string> stored;
  std::string typed;
  std::vector<std::string> after;
  int place;
};

class StoreInSortedPlace : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(StoreInSortedPlace, KeepsTheDossiersSortedByName) {
  const PlaceCase& c = GetParam();
  ListsHarness h;
  h.PutDossiers(Records(c.stored));
  h.terminal.Keys(c.typed).Key(key::kEnter);
  h.Start();
  MakePending(h);
  Store(h);
  EXPECT_EQ(NamesOnDisk(h), c.after);
  const RecordFileImage image = h.directory.Image(kDossierFileName);
  EXPECT_EQ(image.Profile(c.place), kPendingProfile);
  EXPECT_EQ(image.Stamp(c.place), PackDosDateTime(At(2004, 3, 5, 9, 7)));
  EXPECT_EQ(image.FirstNameByte(0), kNoPendingMark);
  EXPECT_EQ(h.terminal.StepsLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreInSortedPlace,
    ::testing::Values(PlaceCase{{"ANA", "PEDRO"}, "MARIA", {"ANA", "MARIA", "PEDRO"}, 2},
                      PlaceCase{{"ANA", "PEDRO"}, "ZOE", {"ANA", "PEDRO", "ZOE"}, 3},
                      PlaceCase{{"ANA", "PEDRO"}, "007", {"007", "ANA", "PEDRO"}, 1},
                      // Stored upper-cased; a blank sorts below the dots that fill "ANA".
                      PlaceCase{{"ANA", "PEDRO"}, "ana b", {"ANA B", "ANA", "PEDRO"}, 1},
                      PlaceCase{{}, "UNO", {"UNO"}, 1}));

struct ReplaceCase {
  std::uint16_t answer;
  bool replaced;
};

class SameName : public ::testing::TestWithParam<ReplaceCase> {};

// The question shows the stored dossier's date and the new one; no brings the box back with the
// name typed, and Esc there drops the patient.
TEST_P(SameName, AsksBeforeReplacingInPlace) {
  ListsHarness h;
  const std::vector<ProfileRecord> stored = Records({"ANA", "MARIA", "PEDRO"});
  h.PutDossiers(stored);
  h.terminal.Keys("maria").Key(key::kEnter);
  h.Then([&] {
    EXPECT_TRUE(h.Shows(kSameNameTitle));
    EXPECT_TRUE(h.Shows("Remplacer: MARIA............... du " + FormatStamp(stored[1].stamp)));
    EXPECT_TRUE(h.Shows("par      : MARIA............... du " + FormatStamp(PackDosDateTime(At(2004, 3, 5, 9, 7)))));
    EXPECT_EQ(h.app->HelpContext(), hc::kReplaceQuestion);
    EXPECT_NE(h.Row(24).find("Esc NO"), std::string::npos);
    EXPECT_NE(h.Row(0).find("Perfil de : MARIA"), std::string::npos);
  });
  h.terminal.Key(GetParam().answer);
  if (!GetParam().replaced) {
    h.Then([&] {
      EXPECT_TRUE(h.Shows("Ranger ce dossier"));
      EXPECT_TRUE(h.Shows("MARIA..............."));
      EXPECT_EQ(h.app->HelpContext(), hc::kNameBoxTyped);
    });
    h.terminal.Key(key::kEsc).Key(key::kEnter);  // the graded case is abandoned
  }
  h.Start();
  MakePending(h);
  Store(h);
  EXPECT_EQ(NamesOnDisk(h), (std::vector<std::string>{"ANA", "MARIA", "PEDRO"}));
  const RecordFileImage image = h.directory.Image(kDossierFileName);
  EXPECT_EQ(image.Profile(2) == kPendingProfile, GetParam().replaced);
  EXPECT_EQ(image.Profile(2) == stored[1].profile, !GetParam().replaced);
  EXPECT_EQ(image.FirstNameByte(0), kNoPendingMark);
  EXPECT_EQ(h.terminal.StepsLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Answers, SameName,
                         ::testing::Values(ReplaceCase{key::kEnter, true}, ReplaceCase{key::kEsc, false}));

struct FullFileCase {
  const char* label;
  std::vector<int> oldest;  // records given the smallest stamp
  std::int32_t otherStamp;  // the stamp of every other record
  std::string typed;
  int offered;              // the record the question names
  int newPlace;             // where the new dossier lands
};

class FullFile : public ::testing::TestWithParam<FullFileCase> {};

TEST_P(FullFile, OffersTheOldestAndInsertsInOrder) {
  const FullFileCase& c = GetParam();
  ListsHarness h;
  std::vector<ProfileRecord> stored = Records(NumberedNames(kMaxRecords));
  for (ProfileRecord& r : stored) r.stamp = c.otherStamp;
  for (int i : c.oldest) stored[static_cast<std::size_t>(i - 1)].stamp = PackDosDateTime(At(1999, 1, 1, 0, 0));
  h.PutDossiers(stored);
  const std::string offeredName = NameText(stored[static_cast<std::size_t>(c.offered - 1)].name);
  h.terminal.Keys(c.typed).Key(key::kEnter);
  h.Then([&] {
    EXPECT_TRUE(h.Shows(kFullFileTitle));
    EXPECT_TRUE(h.Shows("Remplacer: " + offeredName + " du ")) << offeredName;
  });
  h.terminal.Key(key::kEnter);
  h.Start();
  MakePending(h);
  Store(h);
  const RecordFileImage image = h.directory.Image(kDossierFileName);
  ASSERT_EQ(image.Count(), kMaxRecords);
  EXPECT_EQ(NameText(image.Name(c.newPlace)), NameText(MakeName(c.typed)));
  EXPECT_EQ(image.Profile(c.newPlace), kPendingProfile);
  std::vector<std::string> expected;
  for (const ProfileRecord& r : stored) {
    if (NameText(r.name) != offeredName) expected.push_back(NameText(r.name));
  }
  expected.insert(expected.begin() + (c.newPlace - 1), NameText(MakeName(c.typed)));
  for (int i = 1; i <= kMaxRecords; ++i) EXPECT_EQ(NameText(image.Name(i)), expected[static_cast<std::size_t>(i - 1)]);
}

// "N050A" sorts between N050 and N051: place 51, or 50 once an earlier record has left.
INSTANTIATE_TEST_SUITE_P(
    Cases, FullFile,
    ::testing::Values(FullFileCase{"OldestBefore", {10}, 0x30000000, "N050A", 10, 50},
                      FullFileCase{"OldestAfter", {300}, 0x30000000, "N050A", 300, 51},
                      FullFileCase{"EqualOldestLowerWins", {7, 5, 320}, 0x30000000, "N050A", 5, 50},
                      FullFileCase{"OldestLast", {400}, 0x30000000, "ZZ", 400, 400},
                      FullFileCase{"OldestFirstNewFirst", {1}, 0x30000000, "A", 1, 1},
                      // Every stamp at the largest value: still a real dossier is offered.
                      FullFileCase{"AllStampsAtTheLimit", {}, INT32_MAX, "N050A", 1, 50}),
    [](const ::testing::TestParamInfo<FullFileCase>& info) { return std::string(info.param.label); });

TEST(SameName, DecliningThenTypingAnotherNameStoresUnderIt) {
  ListsHarness h;
  const std::vector<ProfileRecord> stored = Records({"ANA", "MARIA", "PEDRO"});
  h.PutDossiers(stored);
  h.terminal.Keys("MARIA").Key(key::kEnter).Key(key::kEsc);
  for (int i = 0; i < 5; ++i) h.terminal.Key(key::kBackspace);
  h.terminal.Keys("LUIS").Key(key::kEnter);
  h.Start();
  MakePending(h);
  Store(h);
  EXPECT_EQ(NamesOnDisk(h), (std::vector<std::string>{"ANA", "LUIS", "MARIA", "PEDRO"}));
  const RecordFileImage image = h.directory.Image(kDossierFileName);
  EXPECT_EQ(image.Profile(2), kPendingProfile);
  EXPECT_EQ(image.Profile(3), stored[1].profile);
  EXPECT_EQ(NameText(h.GetSession().profile.name), NameText(MakeName("LUIS")));
  EXPECT_EQ(h.terminal.StepsLeft(), 0u);
}

TEST(FullFile, DecliningThenCancellingKeepsEveryDossier) {
  ListsHarness h;
  h.PutDossiers(Records(NumberedNames(kMaxRecords)));
  const std::vector<std::uint8_t> before = h.directory.Image(kDossierFileName).Bytes();
  h.terminal.Keys("NEW").Key(key::kEnter).Key(key::kEsc);
  h.Then([&] { EXPECT_TRUE(h.Shows("NEW.................")); });
  h.terminal.Key(key::kEsc).Key(key::kEnter);
  h.Start();
  MakePending(h);
  Store(h);
  const RecordFileImage after = h.directory.Image(kDossierFileName);
  for (int i = 1; i <= kMaxRecords; ++i) {
    ASSERT_TRUE(std::equal(after.Record(i).begin(), after.Record(i).end(),
                           before.begin() + static_cast<long>(kHeaderSize + static_cast<std::size_t>(i) * kRecordSize)));
  }
  EXPECT_EQ(after.Count(), kMaxRecords);
}

TEST(CancelledName, DropsThePendingPatientAndMarksTheFileChanged) {
  ListsHarness h;
  h.PutDossiers(Records({"ANA", "PEDRO"}));
  h.terminal.Keys("LUIS");
  h.Then([&] {
    EXPECT_TRUE(h.Shows("Ranger ce dossier"));
    EXPECT_TRUE(h.Shows("sous le nom :"));
    // The backdrop hides whatever screen asked.
    EXPECT_EQ(h.Row(4).substr(1, 78), std::string(78, ' '));
    EXPECT_EQ(h.app->HelpContext(), hc::kNameBoxTyped);
  });
  h.terminal.Key(key::kEsc).Key(key::kEnter);
  MainApplication& app = h.Start();
  app.SetHelpContext(hc::kMainMenu);
  MakePending(h);
  DossierFile& file = h.Dossiers();
  PackCurrentPatient(file, PatientSourceOf(h.GetSession().profile));
  file.changed = false;
  StoreUnderName(h.RecordScreens());
  EXPECT_EQ(file.image.Count(), 2);
  EXPECT_EQ(file.image.FirstNameByte(0), kNoPendingMark);
  EXPECT_TRUE(file.changed);
  EXPECT_EQ(NameText(h.GetSession().profile.name), NameText(EmptyName()));
  EXPECT_EQ(app.HelpContext(), hc::kMainMenu);
  EXPECT_EQ(h.terminal.StepsLeft(), 0u);
}

// The case as it is on disk now: pending at its resume position, with its grades.
void ExpectPendingOnDisk(const ListsHarness& h) {
  const RecordFileImage image = h.directory.Image(kDossierFileName);
  EXPECT_NE(image.FirstNameByte(0), kNoPendingMark);
  EXPECT_EQ(image.Stamp(0), kPendingPosition);
  EXPECT_EQ(image.Profile(0), kPendingProfile);
}

void SaveLikeTheApplication(ListsHarness& h) {
  Session& s = h.GetSession();
  s.saveCurrentPatient = [&s] { SaveCurrentPatient(s.dossiers, PatientSourceOf(s.profile), s.files); };
}

// Two idle minutes in the replace question save the file: the case must still be pending in it.
TEST(SameName, AnIdleSaveDuringTheQuestionKeepsTheCasePending) {
  ListsHarness h;
  h.PutDossiers(Records({"ANA", "MARIA"}));
  h.terminal.Keys("MARIA").Key(key::kEnter);
  h.terminal.Add({ScriptStep::Timeout(150), ScriptStep::Timeout(1)});
  h.Then([&] {
    EXPECT_TRUE(h.Shows(kSameNameTitle));
    ExpectPendingOnDisk(h);
  });
  h.terminal.Key(key::kEnter);
  h.Start();
  SaveLikeTheApplication(h);
  MakePending(h);
  Store(h);
  const RecordFileImage image = h.directory.Image(kDossierFileName);
  EXPECT_EQ(image.Profile(2), kPendingProfile);
  EXPECT_EQ(image.Stamp(2), PackDosDateTime(At(2004, 3, 5, 9, 7)));  // the date the question showed
  EXPECT_EQ(image.FirstNameByte(0), kNoPendingMark);
  EXPECT_EQ(h.terminal.StepsLeft(), 0u);
}

// The terminal closes while the question is open: the last save keeps the case for the next start.
TEST(SameName, ClosingTheTerminalDuringTheQuestionKeepsTheCasePending) {
  ListsHarness h;
  h.PutDossiers(Records({"ANA", "MARIA"}));
  h.terminal.Keys("MARIA").Key(key::kEnter);
  h.terminal.Add(ScriptStep::Terminate());
  h.Start();
  SaveLikeTheApplication(h);
  MakePending(h);
  EXPECT_THROW(Store(h), TerminationRequested);
  ExpectPendingOnDisk(h);
}

struct EscCase {
  const char* label;
  bool graded;            // the case has grades
  bool storedAlready;     // a dossier of its name holds the same grades
  std::vector<std::uint16_t> keys;  // after the Esc in the name box
  bool asked;
  std::vector<std::string> after;   // the dossiers on disk afterwards
};

class EscInTheNameBox : public ::testing::TestWithParam<EscCase> {};

TEST_P(EscInTheNameBox, AsksOnceMoreBeforeGradesAreLost) {
  const EscCase& c = GetParam();
  ListsHarness h;
  std::vector<ProfileRecord> stored = Records({"ANA", "PEDRO"});
  if (c.storedAlready) stored[1].profile = kPendingProfile;
  h.PutDossiers(stored);
  h.terminal.Keys("PEDRO").Key(key::kEsc);
  if (c.asked) {
    h.Then([&] {
      EXPECT_TRUE(h.Shows(kAbandonQuestion));
      EXPECT_TRUE(h.Shows(kAbandonQuestionLast));
      EXPECT_EQ(h.app->HelpContext(), hc::kReplaceQuestion);
      EXPECT_NE(h.Row(24).find("Esc NO"), std::string::npos);
    });
  }
  for (const std::uint16_t k : c.keys) h.terminal.Key(k);
  h.Start();
  ProfileState& state = h.GetSession().profile;
  state.current = c.graded ? kPendingProfile : SymptomProfile{};
  state.name = MakeName("PEDRO");
  ProfileToText(state);
  state.changed = true;
  Store(h);
  EXPECT_EQ(NamesOnDisk(h), c.after);
  EXPECT_EQ(h.directory.Image(kDossierFileName).FirstNameByte(0), kNoPendingMark);
  EXPECT_EQ(h.terminal.StepsLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EscInTheNameBox,
    ::testing::Values(
        EscCase{"GradedAbandoned", true, false, {key::kEnter}, true, {"ANA", "PEDRO"}},
        // Esc in the question brings the name box back, and the case is stored after all.
        EscCase{"GradedKept", true, false,
                {key::kEsc, key::kBackspace, key::kBackspace, key::kBackspace, key::kBackspace, key::kBackspace,
                 'L', 'U', 'I', 'S', key::kEnter},
                true, {"ANA", "LUIS", "PEDRO"}},
        EscCase{"NoGrades", false, false, {}, false, {"ANA", "PEDRO"}},
        EscCase{"SameAsItsStoredDossier", true, true, {}, false, {"ANA", "PEDRO"}}),
    [](const ::testing::TestParamInfo<EscCase>& info) { return std::string(info.param.label); });

// All 20 characters stay in view, as in the name page's field: no arrow hides the first one.
TEST(NameBox, ShowsAFullNameWhole) {
  ListsHarness h;
  h.PutDossiers(Records({"ANA"}));
  const std::string full = "ABCDEFGHIJKLMNOPQRST";
  h.terminal.Keys(full);
  h.Then([&] {
    const std::string row = h.Row(h.terminal.Caret().y);
    EXPECT_NE(row.find(full), std::string::npos) << row;
    EXPECT_EQ(row.find('\x11'), std::string::npos) << row;
    EXPECT_EQ(h.terminal.Caret().x, static_cast<int>(row.find(full) + full.size()) - 1);
  });
  h.terminal.Key(key::kEnter);
  h.Start();
  MakePending(h);
  Store(h);
  EXPECT_EQ(NamesOnDisk(h), (std::vector<std::string>{full, "ANA"}));
}

// A store the disk does not take: the one message shows all its lines above its button, and the
// case stays pending.
TEST(StoreFailure, SaysTheCaseWasNotStoredAndKeepsItPending) {
  ListsHarness h;
  h.PutDossiers(Records({"ANA"}));
  h.terminal.Keys("LUIS").Key(key::kEnter);
  h.Then([&] {
    for (const char* line : {"Le dossier n'a pas ete range.", "Le fichier Dossiers.New est protege en ecriture.",
                             "Le cas reste en attente."})
      EXPECT_TRUE(h.Shows(line)) << line;
  });
  h.terminal.Key(key::kEnter);
  h.Start();
  std::filesystem::create_directories(h.directory / "Dossiers.New/inside");
  MakePending(h);
  Session& s = h.GetSession();
  MessageBoxSink messages(*h.app);
  StoreCurrentPatient(s.dossiers, PatientSourceOf(s.profile), s.files, [&h] { return StoreUnderName(h.RecordScreens()); }, messages);
  EXPECT_EQ(NamesOnDisk(h), (std::vector<std::string>{"ANA"}));
  EXPECT_EQ(s.dossiers.image.Count(), 1);
  EXPECT_EQ(NameText(s.dossiers.image.Name(0)), NameText(MakeName("LUIS")));
  EXPECT_EQ(s.dossiers.image.Stamp(0), kPendingPosition);
  EXPECT_EQ(h.terminal.StepsLeft(), 0u);
}

// Alt-X while the last save fails (the disk takes no new file): the program says so and stays,
// unless the user chooses to leave; the end then names what was lost.
TEST(StoreFailure, LeavingWhileTheLastSaveFailsAsksAndTellsWhy) {
  ListsHarness h;
  h.PutDossiers(Records({"ANA"}));
  const auto asked = [&] {
    for (const char* line : {"Les derniers changements n'ont pas ete enregistres.",
                             "Le fichier Dossiers.New est protege en ecriture.", "Rester ? (Non : quitter et les perdre)"})
      EXPECT_TRUE(h.Shows(line)) << line;
  };
  h.terminal.Key(key::kAltX);
  h.Then(asked);
  h.terminal.Key(key::kEnter);  // Oui: stay
  h.Then([&] { EXPECT_FALSE(h.Shows("Rester ?")); });
  h.terminal.Key(key::kAltX);
  h.Then(asked);
  h.terminal.Key(key::kTab).Key(key::kEnter);  // Non: leave
  h.Start();
  SaveLikeTheApplication(h);
  std::filesystem::create_directories(h.directory / "Dossiers.New/inside");
  MakePending(h);
  EXPECT_EQ(h.app->Run(), cmd::kQuit);
  EXPECT_EQ(h.terminal.StepsLeft(), 0u);
  EXPECT_EQ(UnsavedChangesNote(h.Dossiers()),
            "vermol: Dossiers.Vrm: Les derniers changements n'ont pas ete enregistres. "
            "(Le fichier Dossiers.New est protege en ecriture.)\n");
  std::filesystem::remove_all(h.directory / "Dossiers.New");
  h.GetSession().saveCurrentPatient();  // room again: nothing is left unsaved
  EXPECT_EQ(UnsavedChangesNote(h.Dossiers()), "");
}

TEST(NothingPending, StoreUnderNameAsksNothing) {
  ListsHarness h;
  h.PutDossiers(Records({"ANA"}));
  h.Start();
  DossierFile& file = h.Dossiers();
  const std::vector<std::uint8_t> before = file.image.Bytes();
  StoreUnderName(h.RecordScreens());  // an empty script: any question would throw
  EXPECT_EQ(file.image.Bytes(), before);
  EXPECT_FALSE(file.changed);
}

struct StampCase {
  DateTime time;
  std::string text;
};

class StampText : public ::testing::TestWithParam<StampCase> {};

TEST_P(StampText, DayMonthYearHourMinute) {
  EXPECT_EQ(FormatStamp(PackDosDateTime(GetParam().time)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, StampText,
                         ::testing::Values(StampCase{At(2004, 3, 5, 9, 7), " 5/03/04  9:07"},
                                           StampCase{At(1999, 12, 31, 23, 59), "31/12/99 23:59"},
                                           StampCase{At(2000, 1, 10, 0, 0), "10/01/00  0:00"},
                                           StampCase{At(1980, 1, 1, 12, 30), " 1/01/80 12:30"}));

TEST(StampText, DamagedStampsStillGiveFourteenCharacters) {
  for (std::int32_t stamp : {-1, 0, INT32_MIN, INT32_MAX}) EXPECT_EQ(FormatStamp(stamp).size(), 14u) << stamp;
}

}  // namespace
}  // namespace vermol
