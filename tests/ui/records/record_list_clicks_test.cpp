// The mouse in the dossier list: a click chooses the dossier on its line, a double click takes it
// as Enter does; a click below the last dossier changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen_kit/commands.h"
#include "lists_fixture.h"
#include "records/screens/record_lists.h"

namespace vermol {
namespace {

using testing::ListsHarness;
using testing::NameText;
using testing::Records;

constexpr int kListColumn = 22;  // list line y is on screen row y + 1 from this column
constexpr std::uint8_t kSelectedAttribute = 0x20;

TEST(DossierListMouse, AClickChoosesADoubleClickTakes) {
  ListsHarness h;
  const std::vector<ProfileRecord> stored = Records({"ANA", "BETO", "LUIS"});
  h.PutDossiers(stored);
  h.terminal.Add({ScriptStep::Mouse(MouseAction::kClick, {kListColumn + 3, 3}),
                  ScriptStep::Mouse(MouseAction::kClick, {kListColumn + 3, 9})});
  h.Then([&] { EXPECT_EQ(h.terminal.Attribute(kListColumn, 3), kSelectedAttribute) << "LUIS, line 2"; });
  h.terminal.Add({ScriptStep::Mouse(MouseAction::kClick, {kListColumn + 5, 2}),
                  ScriptStep::Mouse(MouseAction::kDoubleClick, {kListColumn + 5, 2})});
  h.Start();
  PatientName name = MakeName("SIN CAMBIO");
  SymptomProfile profile;
  EXPECT_EQ(ChooseDossier(h.RecordScreens(), name, profile), cmd::kOk);
  EXPECT_EQ(NameText(name), NameText(stored[1].name));
  EXPECT_EQ(profile, stored[1].profile);
  EXPECT_EQ(h.terminal.StepsLeft(), 0u);
}

}  // namespace
}  // namespace vermol
