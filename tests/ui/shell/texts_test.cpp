// The frame's texts as pure functions: clock, header, missing files, memory message, about text.
#include <gtest/gtest.h>

#include <string>

#include "platform/system/clock.h"
#include "reports/clock_text.h"
#include "reports/header_text.h"
#include "shell/about_text.h"
#include "shell/memory_check.h"
#include "shell/missing_files.h"
#include "shell_harness.h"

namespace vermol {
namespace {

using testing::At;

struct ClockCase {
  DateTime time;
  std::string expected;  // 36 characters
};

class ClockTextTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockTextTest, DateRightAlignedThenHourAndMinute) {
  ClockText clock;
  UpdateClockText(clock, GetParam().time);
  EXPECT_EQ(clock.text, GetParam().expected);
  EXPECT_EQ(clock.text.size(), 36u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClockTextTest,
    ::testing::Values(
        ClockCase{At(2004, 1, 5, 9, 7, 1), std::string(11, ' ') + "Lunes  5 Enero 2004  9:07"},
        ClockCase{At(2004, 1, 5, 9, 7, 2), std::string(11, ' ') + "Lunes  5 Enero 2004  9 07"},
        ClockCase{At(2004, 9, 29, 23, 59, 59), "   Mi\x8Arcole 29 Septiembre 2004 23:59"},
        ClockCase{At(2026, 5, 3, 0, 0, 0), std::string(10, ' ') + "Domingo  3 Mayo 2026  0 00"},
        ClockCase{At(2004, 12, 18, 12, 30, 11), std::string(6, ' ') + "Sabado 18 Diciembre 2004 12:30"}));

TEST(ClockText, ColonBlinksWhileMinuteStays) {
  ClockText clock;
  DateTime t = At(2004, 1, 5, 10, 15, 0);
  std::string previous;
  for (int second = 0; second < 4; ++second) {
    t.second = second;
    UpdateClockText(clock, t);
    EXPECT_EQ(clock.text[33], second % 2 ? ':' : ' ') << second;
    EXPECT_EQ(clock.text.substr(34), "15");
  }
  t.minute = 16;
  t.second = 1;
  UpdateClockText(clock, t);
  EXPECT_EQ(clock.text.substr(30), " 10:16");
}

TEST(ClockText, NewDayRebuildsTheDate) {
  ClockText clock;
  UpdateClockText(clock, At(2004, 1, 5, 23, 59, 1));
  UpdateClockText(clock, At(2004, 1, 6, 0, 0, 1));
  EXPECT_EQ(clock.text, std::string(10, ' ') + "Martes  6 Enero 2004  0:00");
}

TEST(ClockText, OutOfRangeDateFieldsStillGiveThirtySixCharacters) {
  DateTime t = At(2004, 1, 5, 9, 7, 1);
  t.month = 13;
  t.dayOfWeek = 9;
  t.year = 123456;
  ClockText clock;
  UpdateClockText(clock, t);
  EXPECT_EQ(clock.text.size(), 36u);
}

struct HeaderCase {
  std::uint16_t context;
  const char* name;
  std::string expected;
};

class HeaderTextTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderTextTest, TitleUpTo2000ThenPatientName) {
  EXPECT_EQ(HeaderText(GetParam().context, MakeName(GetParam().name)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeaderTextTest,
    ::testing::Values(HeaderCase{0, "X", "Systema experto \"Vermol\" 2.7 (10.2004)"},
                      HeaderCase{1003, "X", "Systema experto \"Vermol\" 2.7 (10.2004)"},
                      HeaderCase{2000, "X", "Systema experto \"Vermol\" 2.7 (10.2004)"},
                      HeaderCase{2001, "", "S.E.Vermol.   Perfil de : .................."},
                      HeaderCase{4101, "PEREZ", "S.E.Vermol.   Perfil de : PEREZ............."},
                      HeaderCase{2203, "ABCDEFGHIJKLMNOPQRST", "S.E.Vermol.   Perfil de : ABCDEFGHIJKLMNOPQR"},
                      HeaderCase{65535, "Z", "S.E.Vermol.   Perfil de : Z................."}));

TEST(MissingFiles, ListsEveryNameInReportOrder) {
  MissingFiles missing;
  EXPECT_FALSE(missing.filesMissing);
  missing.Report("QUEST-es.Txt");
  missing.Report("INDEX-es.Txt");
  missing.Report("Passage7.Dta");
  EXPECT_TRUE(missing.filesMissing);
  EXPECT_EQ(missing.text,
            "\x03" "Falta en el repertorio corriente :\r\x03\"QUEST-es.Txt\", \"INDEX-es.Txt\", \"Passage7.Dta\"");
}

TEST(MissingFiles, NamesCutTo15AndTextTo255) {
  MissingFiles missing;
  missing.Report("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  EXPECT_EQ(missing.text.substr(missing.text.size() - 17), "\"ABCDEFGHIJKLMNO\"");
  for (int i = 0; i < 30; ++i) missing.Report("Passage7.Dta");
  EXPECT_EQ(missing.text.size(), 255u);
}

struct MemoryCase {
  std::int32_t kilobytes;
  const char* secondLine;
};

class MemoryMessageTest : public ::testing::TestWithParam<MemoryCase> {};

TEST_P(MemoryMessageTest, ShortfallRightAlignedInThree) {
  EXPECT_EQ(MemoryMessage(GetParam().kilobytes),
            std::string("\x03La memoria disponible es insuficiente.\r\x03") + GetParam().secondLine);
}

INSTANTIATE_TEST_SUITE_P(Cases, MemoryMessageTest,
                         ::testing::Values(MemoryCase{256, "Falta aproximadamente   1 Ko."},
                                           MemoryCase{200, "Falta aproximadamente  57 Ko."},
                                           MemoryCase{0, "Falta aproximadamente 257 Ko."},
                                           MemoryCase{-1000, "Falta aproximadamente 1257 Ko."}));

TEST(AboutText, SectionsAtTheirLinesAndEveryLineFits) {
  EXPECT_EQ(kAboutText[0], "EL NOMBRE DEL PROGRAMA.");
  EXPECT_EQ(kAboutText[9], "EL OBJETIVO Y UTILIDAD DE LA HERRAMIENTA.");
  EXPECT_EQ(kAboutText[17], "ESTATUTO DEL PRODUCTO.");
  EXPECT_EQ(kAboutText[8], " ");
  EXPECT_EQ(kAboutText[16], " ");
  for (int i = 0; i < kAboutLines; ++i) {
    const std::string_view line = kAboutText[i];
    EXPECT_LE(line.size(), 80u) << i;
    const bool heading = i == 0 || i == 9 || i == 17 || i == 8 || i == 16;
    if (!heading) {
      EXPECT_TRUE(line.starts_with("   - ") || line.starts_with("     ")) << i;
    }
  }
}

TEST(AboutText, StatusSaysTheDataAreForDemonstrationOnly) {
  std::string status;
  for (int i = 18; i < kAboutLines; ++i) status += std::string(kAboutText[i]) + " ";
  EXPECT_NE(status.find("demostraci\xA2n"), std::string::npos);
  EXPECT_NE(status.find("no son conocimiento cl\xA1nico"), std::string::npos);
  EXPECT_NE(status.find("gratuita"), std::string::npos);
  EXPECT_NE(status.find("colegas y amigos"), std::string::npos);
}

}  // namespace
}  // namespace vermol
