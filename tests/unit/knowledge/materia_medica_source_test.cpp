#include "knowledge/materia_medica_source.h"

#include <gtest/gtest.h>

#include "knowledge/source_error.h"
#include "knowledge_test_files.h"

namespace vermol::knowledge {
namespace {

const SymptomKeys& Keys() {
  static const SymptomKeys keys = ParseSymptomKeys(testing::SymptomTable(), "symptoms.tsv");
  return keys;
}

std::vector<RemedySource> Parse(std::string_view text) {
  std::vector<RemedySource> remedies;
  ParseMateriaMedicaSource(text, "r.txt", Keys(), remedies);
  return remedies;
}

TEST(MateriaMedicaSource, ReadsKeysNumbersCommentsAndBlankLines) {
  const auto remedies = Parse(
      "# sample\r\n"
      "\n"
      "= ARSENICUM ALBUM   # the first\r\n"
      "  fiebre:3 sed:0\t20:9\n"
      "s21:1\n"
      "= NUX-V\n"
      "278:5\n");
  ASSERT_EQ(remedies.size(), 2u);
  EXPECT_EQ(remedies[0].name, "ARSENICUM ALBUM");
  EXPECT_EQ(remedies[0].line, 3);
  EXPECT_EQ(remedies[0].profile[3], 3);
  EXPECT_EQ(remedies[0].profile[7], 0);
  EXPECT_EQ(remedies[0].profile[20], 9);
  EXPECT_EQ(remedies[0].profile[21], 1);
  EXPECT_EQ(remedies[0].profile[1], kUnanswered);
  EXPECT_EQ(remedies[1].name, "NUX-V");
  EXPECT_EQ(remedies[1].profile[278], 5);
}

TEST(MateriaMedicaSource, NamesAreConvertedToCodePage850) {
  const auto remedies = Parse("= CAÑA\ns1:1\n");
  ASSERT_EQ(remedies.size(), 1u);
  EXPECT_EQ(remedies[0].name,
            "CA\xA5"
            "A");
}

struct ErrorCase {
  const char* what;
  const char* source;
  const char* message;  // the whole "file:line: message"
};

void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.message; }

class MateriaMedicaSourceError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(MateriaMedicaSourceError, NamesFileLineAndFault) {
  try {
    Parse(GetParam().source);
    FAIL() << "accepted";
  } catch (const SourceError& e) {
    EXPECT_STREQ(e.what(), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MateriaMedicaSourceError,
    ::testing::Values(
        ErrorCase{"UnknownKey", "= A\ns1:1\n\nfrio:2\n", "r.txt:4: unknown symptom 'frio'"},
        ErrorCase{"NumberAboveRange", "= A\n279:1\n", "r.txt:2: unknown symptom '279'"},
        ErrorCase{"NumberZero", "= A\n0:1\n", "r.txt:2: unknown symptom '0'"},
        ErrorCase{"GradeTen", "= A\ns1:10\n", "r.txt:2: grade of s1 must be 0 to 9, found '10'"},
        ErrorCase{"GradeNegative", "= A\ns1:-1\n", "r.txt:2: grade of s1 must be 0 to 9, found '-1'"},
        ErrorCase{"GradeMissing", "= A\ns1:\n", "r.txt:2: grade of s1 must be 0 to 9, found ''"},
        ErrorCase{"NoColon", "= A\ns1 2\n", "r.txt:2: expected SYMPTOM:GRADE, found 's1'"},
        ErrorCase{"GradedTwice", "= A\nsed:1 7:2\n", "r.txt:2: symptom '7' graded twice"},
        ErrorCase{"GradesBeforeName", "s1:1\n= A\n",
                  "r.txt:1: symptom grades before the first '= NAME' line"},
        ErrorCase{"NameTooLong", "= ABCDEFGHIJKLMNOPQRSTU\ns1:1\n",
                  "r.txt:1: remedy name longer than 20 characters"},
        ErrorCase{"NameLowerCase", "= Arnica\ns1:1\n",
                  "r.txt:1: remedy name must be in upper case, without control characters"},
        ErrorCase{"NameStartsWithDigit", "= 1ARNICA\ns1:1\n",
                  "r.txt:1: remedy name must start with a capital letter A-Z"},
        ErrorCase{"NameEndsWithFill", "= ARN.\ns1:1\n",
                  "r.txt:1: remedy name must not end with '.' (the name fill character)"},
        ErrorCase{"NameMissing", "=\ns1:1\n", "r.txt:1: remedy name missing after '='"},
        ErrorCase{"NameOutsideCodePage", "= ARNICA \xE2\x82\xAC\ns1:1\n",
                  "r.txt:1: remedy name has a character outside code page 850"},
        ErrorCase{"NoSymptomsBeforeNext", "= A\n# nothing\n= B\ns1:1\n", "r.txt:1: remedy A has no symptoms"},
        ErrorCase{"NoSymptomsAtEnd", "= A\ns1:1\n= B\n\n", "r.txt:3: remedy B has no symptoms"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(MateriaMedicaSources, DuplicateNameAcrossFilesNamesBothPlaces) {
  testing::ScratchDirectory dir;
  const std::string first = dir.Write("a.txt", "= ARNICA\ns1:1\n");
  const std::string second = dir.Write("b.txt", "= BRYONIA\ns2:1\n= ARNICA\ns4:1\n");
  try {
    LoadMateriaMedicaSources({first, second}, Keys());
    FAIL() << "accepted";
  } catch (const SourceError& e) {
    EXPECT_EQ(std::string(e.what()), second + ":3: remedy ARNICA already defined at " + first + ":1");
  }
}

TEST(MateriaMedicaSources, MoreThan400RemediesNamesTheFirstExtra) {
  testing::ScratchDirectory dir;
  std::string text;
  for (int i = 0; i < 401; ++i) text += "= R" + std::to_string(1000 + i) + "\ns1:1\n";
  const std::string path = dir.Write("many.txt", text);
  try {
    LoadMateriaMedicaSources({path}, Keys());
    FAIL() << "accepted";
  } catch (const SourceError& e) {
    EXPECT_EQ(std::string(e.what()), path + ":801: more than 400 remedies (401); the file holds 400");
  }
  text.resize(text.size() - std::string("= R1400\ns1:1\n").size());
  EXPECT_EQ(LoadMateriaMedicaSources({dir.Write("many.txt", text)}, Keys()).size(), 400u);
}

struct KeyTableCase {
  const char* what;
  const char* table;
  const char* message;
};

class SymptomTableError : public ::testing::TestWithParam<KeyTableCase> {};

TEST_P(SymptomTableError, IsRefused) {
  try {
    ParseSymptomKeys(GetParam().table, "symptoms.tsv");
    FAIL() << "accepted";
  } catch (const SourceError& e) {
    EXPECT_STREQ(e.what(), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SymptomTableError,
                         ::testing::Values(KeyTableCase{"DuplicateKey", "1\tsed\ta\tb\n2\tsed\tc\td\n",
                                                        "symptoms.tsv:2: symptom key 'sed' given twice"},
                                           KeyTableCase{"NumberOutOfRange", "279\tx\ta\tb\n",
                                                        "symptoms.tsv:1: symptom number must be 1 to 278"},
                                           KeyTableCase{
                                               "NoKey", "1\n",
                                               "symptoms.tsv:1: expected NUMBER<tab>KEY<tab>TEXT<tab>GLOSS"},
                                           KeyTableCase{"SecondHeader", "n\tk\n1\ta\tb\tc\nx\ty\n",
                                                        "symptoms.tsv:3: symptom number must be 1 to 278"}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(SymptomKeys, FindsKeysAndNumbersOnly) {
  EXPECT_EQ(Keys().Find("sed"), 7);
  EXPECT_EQ(Keys().Find("s278"), 278);
  EXPECT_EQ(Keys().Find("278"), 278);
  EXPECT_EQ(Keys().Find("007"), 7);
  EXPECT_EQ(Keys().Find("SED"), std::nullopt);
  EXPECT_EQ(Keys().Find("279"), std::nullopt);
}

}  // namespace
}  // namespace vermol::knowledge
