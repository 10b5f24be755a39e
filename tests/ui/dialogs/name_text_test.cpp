// The name field's editing rules and the message box arithmetic, apart from any view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/message_box_layout.h"
#include "dialogs/name_text.h"
#include "platform/views/event.h"

namespace vermol {
namespace {

// Builds a name field from a short text: dots fill the places after it, and characters beyond the
// field's size are dropped.
NameText Text(std::string_view s) {
  NameText t;
  t.fill('.');
  for (std::size_t i = 0; i < s.size() && i < t.size(); ++i) t[i] = s[i];
  return t;
}

// A name as loaded, and what trimming must make of it: the typing position and the text with its
// tail turned into dots.
struct TrimCase {
  std::string loaded;  // padded with blanks to 20
  int position;
  std::string trimmed;
};

class TrimNameTest : public ::testing::TestWithParam<TrimCase> {};

TEST_P(TrimNameTest, PositionAfterLastRealCharacter) {
  std::string loaded = GetParam().loaded;
  loaded.resize(20, ' ');
  NameText text;
  std::copy(loaded.begin(), loaded.end(), text.begin());
  // TrimName changes the text in place as well as returning the position, so the text is compared
  // after the call.
  EXPECT_EQ(TrimName(text), GetParam().position);
  EXPECT_EQ(std::string(text.begin(), text.end()), GetParam().trimmed);
}

// Blanks and dots are stripped from the end only, in whatever mix: "X. . ." ends at position 1.
// Before the last real character they stay, so " .A" keeps its first two places and gives 3. A
// full name gives 20, one past the last place.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrimNameTest,
    ::testing::Values(TrimCase{"AB CD", 5, "AB CD..............."},
                      TrimCase{"....................", 0, "...................."},
                      TrimCase{"", 0, "...................."},
                      TrimCase{"X. . .", 1, "X..................."},
                      TrimCase{"ABCDEFGHIJKLMNOPQRST", 20, "ABCDEFGHIJKLMNOPQRST"},
                      TrimCase{" .A", 3, " .A................."}));

struct KeyCase {
  std::string before;  // the name; the position is its length
  std::uint16_t keyCode;
  NameKeyResult result;
  std::string after;
};

// GoogleTest finds this by argument lookup and prints a failing case with it, the key in
// hexadecimal. The stream is set back to decimal for what follows.
void PrintTo(const KeyCase& c, std::ostream* out) {
  *out << '"' << c.before << "\" then key 0x" << std::hex << std::uppercase << c.keyCode << std::dec << ": \""
       << c.after << '"';
}

class NameKeyTest : public ::testing::TestWithParam<KeyCase> {};

// ApplyNameKey changes both the text and the position, so the name is read back up to the new
// position.
TEST_P(NameKeyTest, AppendsErasesOrBeeps) {
  const KeyCase& c = GetParam();
  NameText text = Text(c.before);
  int position = static_cast<int>(c.before.size());
  EXPECT_EQ(ApplyNameKey(text, position, c.keyCode), c.result);
  EXPECT_EQ(std::string(text.begin(), text.begin() + position), c.after);
  // Every place from the position on must be a dot again, so erasing has to put the filler back
  // and not just step back.
  for (int i = position; i < 20; ++i) EXPECT_EQ(text[i], '.') << i;
}

// A key that cannot stand in a name beeps, while a usable one with nothing to do is ignored
// without a sound. In a full name 'a' is therefore ignored but e acute still beeps. Left erases
// just as Backspace does.
INSTANTIATE_TEST_SUITE_P(
    Cases, NameKeyTest,
    ::testing::Values(KeyCase{"", 0x1E61, NameKeyResult::kEdited, "A"},             // 'a' stored upper-cased
                      KeyCase{"", 0x3920, NameKeyResult::kBeep, ""},                // leading blank
                      KeyCase{"A", 0x3920, NameKeyResult::kEdited, "A "},           // inner blank kept
                      KeyCase{"AB", 0x0023, NameKeyResult::kEdited, "AB#"},
                      KeyCase{"AB", 0x0024, NameKeyResult::kEdited, "AB$"},
                      KeyCase{"AB", 0x0C2D, NameKeyResult::kEdited, "AB-"},
                      KeyCase{"AB", 0x0C5F, NameKeyResult::kEdited, "AB_"},
                      KeyCase{"AB", 0x0B30, NameKeyResult::kEdited, "AB0"},
                      KeyCase{"AB", 0x0082, NameKeyResult::kBeep, "AB"},            // e acute
                      KeyCase{"AB", 0x002E, NameKeyResult::kBeep, "AB"},            // '.' is the filler
                      KeyCase{"AB", key::kEnter, NameKeyResult::kBeep, "AB"},
                      KeyCase{"AB", key::kEsc, NameKeyResult::kBeep, "AB"},
                      KeyCase{"AB", key::kTab, NameKeyResult::kBeep, "AB"},
                      KeyCase{"AB", key::kF1, NameKeyResult::kBeep, "AB"},
                      KeyCase{"AB", key::kRight, NameKeyResult::kBeep, "AB"},
                      KeyCase{"AB", key::kBackspace, NameKeyResult::kEdited, "A"},
                      KeyCase{"AB", key::kLeft, NameKeyResult::kEdited, "A"},
                      KeyCase{"", key::kBackspace, NameKeyResult::kIgnored, ""},
                      KeyCase{"", key::kLeft, NameKeyResult::kIgnored, ""},
                      KeyCase{"ABCDEFGHIJKLMNOPQRST", 0x1E61, NameKeyResult::kIgnored, "ABCDEFGHIJKLMNOPQRST"},
                      KeyCase{"ABCDEFGHIJKLMNOPQRST", 0x0082, NameKeyResult::kBeep, "ABCDEFGHIJKLMNOPQRST"}));

// The position is brought into 0 to 20 before the key is applied. 99 becomes 20, a full field, so
// the letter is ignored; -4 becomes 0, where there is nothing to erase.
TEST(NameKey, OutOfRangePositionIsClampedNotOverrun) {
  NameText text = Text("ABC");
  int position = 99;
  EXPECT_EQ(ApplyNameKey(text, position, 0x1E61), NameKeyResult::kIgnored);
  EXPECT_EQ(position, 20);
  position = -4;
  EXPECT_EQ(ApplyNameKey(text, position, key::kBackspace), NameKeyResult::kIgnored);
  EXPECT_EQ(position, 0);
}

struct ButtonsCase {
  std::uint16_t options;
  std::string title;
  std::vector<std::string> texts;
  std::vector<int> columns;
};

class MessageButtonsTest : public ::testing::TestWithParam<ButtonsCase> {};

// The button texts are compared with their tildes, which mark the highlighted letter and take no
// room on the screen.
TEST_P(MessageButtonsTest, TitleAndCentredButtons) {
  const ButtonsCase& c = GetParam();
  EXPECT_EQ(MessageBoxTitle(c.options), c.title);
  std::vector<std::string> texts;
  for (const ButtonSpec& b : MessageButtons(c.options)) texts.emplace_back(b.text);
  EXPECT_EQ(texts, c.texts);
  // Buttons are 10 wide with 2 between them. Four take 4 * 10 + 3 * 2 = 46 of the 56 columns, so
  // the first starts at (56 - 46) / 2 = 5 and the next ones 12 further each.
  EXPECT_EQ(ButtonColumns(kMessageBoxWidth, static_cast<int>(texts.size())), c.columns);
}

INSTANTIATE_TEST_SUITE_P(
    Options, MessageButtonsTest,
    ::testing::Values(ButtonsCase{0x0801, "Erreur", {"ESC"}, {23}},
                      ButtonsCase{0x0800, "Attention", {"ESC"}, {23}},
                      ButtonsCase{0x0400, "Attention", {"O~K~"}, {23}},
                      ButtonsCase{0x0000, "Attention", {}, {}},
                      ButtonsCase{0x0302, "Information", {"~O~ui", "~N~on"}, {17, 29}},
                      ButtonsCase{0x0F03, "Confirmer", {"~O~ui", "~N~on", "O~K~", "ESC"}, {5, 17, 29, 41}}));

// Half of the free room goes before the box, rounded down: (80 - 56) / 2 = 12 across and (23 - 8)
// / 2 = 7 down.
TEST(BoxPlacement, CentredOnTheDesktop) {
  const BoxPlacement message = CentredBox(80, 23, kMessageBoxWidth, kMessageBoxHeight);
  EXPECT_EQ(message.x, 12);
  EXPECT_EQ(message.y, 7);
  const BoxPlacement input = CentredBox(80, 23, kInputBoxWidth, kInputBoxHeight);
  EXPECT_EQ(input.x, 19);
  EXPECT_EQ(input.y, 9);
  EXPECT_EQ(DisplayedLength("sous le nom :"), 13);
  // Five characters are stored, but the two tildes are not counted.
  EXPECT_EQ(DisplayedLength("~N~om"), 3);
}

}  // namespace
}  // namespace vermol
