// What import accepts and refuses of the JSON and CSV exchange texts.
#include <gtest/gtest.h>

#include <string>

#include "exchange/record_exchange.h"
#include "exchange/stamp_text.h"

namespace vermol::tool {
namespace {

constexpr std::int32_t kNow = 0x5A210000;  // the stamp a record without a date takes

// Gives 278 grades separated by commas, a form that fits both a JSON list and the fields of a CSV
// line. The first is inserted as it stands, so a case can put a malformed value at symptom 1; the
// others are -1.
std::string Grades(const std::string& first = "3") {
  std::string text = first;
  for (int i = 2; i <= 278; ++i) text += ",-1";
  return text;
}

// The record already has the name ALBA, so a case that passes another "name" member produces a
// duplicate.
std::string Json(const std::string& members) { return "[{\"name\": \"ALBA\", " + members + "}]"; }
// The date is inserted as raw JSON, so a text must bring its own quotes while null and a number go
// in bare.
std::string JsonDated(const std::string& date) { return Json("\"date\": " + date + ", \"grades\": [" + Grades() + "]"); }
std::string Csv(const std::string& name, const std::string& date, const std::string& grades = Grades()) {
  return "name,date\n" + name + "," + date + "," + grades + "\n";
}

// The accepted flag decides how dateOrMessage is read: as the exact date of the record, or as a
// fragment to be found in the error.
struct TextCase {
  const char* what;
  ExchangeFormat format;
  std::string text;
  // Accepted: the first record's date as the list shows it (empty: the current time) and first
  // grade. Refused: part of the message.
  bool accepted;
  std::string dateOrMessage;
  // Matches the default first grade of Grades(), so only cases that pass another one need to set
  // it.
  int firstGrade = 3;
};

// GoogleTest finds this overload through the type's namespace and prints the case's short name
// instead of its text, which may be a megabyte long.
void PrintTo(const TextCase& c, std::ostream* out) { *out << c.what; }

class ExchangeText : public ::testing::TestWithParam<TextCase> {};

// Runs once for each case of the four tables below. A refusal must return no records and explain
// itself in the error; an acceptance must return exactly one record, whose name, date, first grade
// and last grade are compared.
TEST_P(ExchangeText, IsReadOrRefusedWithItsReason) {
  const TextCase& c = GetParam();
  std::string error;
  const auto records = ParseRecords(c.text, c.format, kNow, error);
  if (!c.accepted) {
    ASSERT_FALSE(records) << "accepted";
    EXPECT_NE(error.find(c.dateOrMessage), std::string::npos) << error;
    // The message must be the program's own wording, without the JSON library's exception prefix.
    EXPECT_EQ(error.find("json.exception"), std::string::npos) << error;
    // Holds even when the offending token is a megabyte long, so a message may quote only part of
    // the input.
    EXPECT_LT(error.size(), 300u) << error.substr(0, 300);
    return;
  }
  ASSERT_TRUE(records) << error;
  ASSERT_EQ(records->size(), 1u);
  const ProfileRecord& record = records->front();
  EXPECT_EQ(RecordNameText(record.name), "ALBA");
  // An empty expectation stands for kNow, which the parser puts in when the record has no date.
  EXPECT_EQ(StampText(record.stamp), c.dateOrMessage.empty() ? StampText(kNow) : c.dateOrMessage);
  EXPECT_EQ(record.profile.grades[0], c.firstGrade);
  // Index 277 is symptom 278, so this shows that the list was read to its end.
  EXPECT_EQ(record.profile.grades[277], -1);
}

const auto kJson = ExchangeFormat::kJson;
const auto kCsv = ExchangeFormat::kCsv;

// A date can fail in three ways, each with its own message: the wrong form, a day or time that
// does not exist, or a year outside 1980 to 2107. Seconds are kept in steps of two, so 59 comes
// back as 58. The year 2000 has a 29 February because it is divisible by 400; 2100 is divisible by
// 100 only and has none. JSON refusals name the record by number, CSV refusals by line.
INSTANTIATE_TEST_SUITE_P(
    Dates, ExchangeText,
    ::testing::Values(
        TextCase{"a leap day", kJson, JsonDated("\"2024-02-29 13:45:30\""), true, "2024-02-29 13:45:30"},
        TextCase{"2000 is a leap year", kJson, JsonDated("\"2000-02-29 00:00:00\""), true, "2000-02-29 00:00:00"},
        TextCase{"odd seconds kept in steps of two", kCsv, Csv("ALBA", "2010-12-31 23:59:59"), true, "2010-12-31 23:59:58"},
        TextCase{"the last day the file holds", kJson, JsonDated("\"2107-12-31 23:59:58\""), true, "2107-12-31 23:59:58"},
        TextCase{"null is no date", kJson, JsonDated("null"), true, ""},
        TextCase{"no date member", kJson, Json("\"grades\": [" + Grades() + "]"), true, ""},
        TextCase{"an empty CSV date", kCsv, Csv("ALBA", ""), true, ""},
        TextCase{"29 February of a common year", kJson, JsonDated("\"2023-02-29 10:00:00\""), false, "\"2023-02-29 10:00:00\" is not a real date"},
        TextCase{"2100 is no leap year", kJson, JsonDated("\"2100-02-29 10:00:00\""), false, "is not a real date"},
        TextCase{"31 April", kCsv, Csv("ALBA", "2024-04-31 10:00:00"), false, "line 2: the date \"2024-04-31 10:00:00\""},
        TextCase{"month 13", kJson, JsonDated("\"2004-13-01 00:00:00\""), false, "is not a real date"},
        TextCase{"hour 24", kJson, JsonDated("\"2004-01-01 24:00:00\""), false, "is not a real date"},
        TextCase{"before 1980", kJson, JsonDated("\"1979-12-31 23:59:58\""), false, "1980 to 2107"},
        TextCase{"after 2107", kJson, JsonDated("\"2108-01-01 00:00:00\""), false, "1980 to 2107"},
        TextCase{"digits left out", kJson, JsonDated("\"2024-1-1 1:0:0\""), false, "YYYY-MM-DD HH:MM:SS"},
        TextCase{"a leading blank", kCsv, Csv("ALBA", " 2024-01-01 00:00:00"), false, "YYYY-MM-DD HH:MM:SS"},
        TextCase{"a trailing blank", kJson, JsonDated("\"2024-01-01 00:00:00 \""), false, "YYYY-MM-DD HH:MM:SS"},
        TextCase{"a T between date and time", kJson, JsonDated("\"2024-01-01T00:00:00\""), false, "YYYY-MM-DD HH:MM:SS"},
        TextCase{"a sign in the year", kJson, JsonDated("\"+024-01-01 00:00:00\""), false, "YYYY-MM-DD HH:MM:SS"},
        TextCase{"a date that is a number", kJson, JsonDated("20240101"), false, "record 1: the date 20240101 is not a text or null"}));

// Byte positions count from 1 over the whole text: after the 10 header bytes and "AL", the NUL is
// byte 13; after "ALBA,," and the grade 3 it is byte 18. Strings holding a NUL are built with an
// explicit length, since conversion from a plain literal would stop at it. The UTF-8 byte-order
// mark is passed over, the UTF-16 one is refused. In the CR LF case substr(1) drops the opening
// bracket because the prefix supplies its own.
INSTANTIATE_TEST_SUITE_P(
    Bytes, ExchangeText,
    ::testing::Values(
        TextCase{"JSON after a byte-order mark", kJson, "\xEF\xBB\xBF" + JsonDated("null"), true, ""},
        TextCase{"CSV after a byte-order mark", kCsv, "\xEF\xBB\xBF" + Csv("ALBA", ""), true, ""},
        TextCase{"JSON with CR LF line ends", kJson, "[\r\n" + JsonDated("null").substr(1) + "\r\n", true, ""},
        TextCase{"text after a NUL byte", kJson, JsonDated("null") + std::string("\0[", 2), false, "a NUL byte"},
        TextCase{"a NUL byte in a CSV name", kCsv, Csv(std::string("AL\0BA", 5), ""), false, "a NUL byte at byte 13"},
        TextCase{"a NUL byte after a CSV grade", kCsv, Csv("ALBA", "", Grades(std::string("3\0" "9", 3))), false,
                 "a NUL byte at byte 18"},
        TextCase{"a NUL byte in the CSV header", kCsv, std::string("name,\0\n", 8) + "ALBA,," + Grades() + "\n", false,
                 "a NUL byte at byte 6"},
        TextCase{"a byte that is not UTF-8", kJson, "[{\"name\": \"AL\xFF" "BA\"}]", false, "UTF-8"},
        TextCase{"a control character in a string", kJson, "[{\"name\": \"AL\x1B" "BA\"}]", false, "control character"},
        TextCase{"a UTF-16 byte-order mark", kJson, "\xFF\xFE[]", false, "at line 1, column 1: invalid literal"}));

// A grade must be written as a plain whole number, so 5.0, "5", true, 05 and a blank before the
// digit are refused even though each could be converted. 18446744073709551615 is the largest
// unsigned 64-bit value; narrowed to a signed integer it would become -1, a valid grade, so the
// range has to be checked before narrowing. Cutting the first two characters, "3,", from Grades()
// leaves 277 grades. A CSV line needs 280 fields: name, date and 278 grades.
INSTANTIATE_TEST_SUITE_P(
    Grades, ExchangeText,
    ::testing::Values(
        TextCase{"grade 9", kJson, Json("\"grades\": [" + Grades("9") + "]"), true, "", 9},
        TextCase{"grade -1 first", kCsv, Csv("ALBA", "", Grades("-1")), true, "", -1},
        TextCase{"grade 10", kJson, Json("\"grades\": [" + Grades("10") + "]"), false, "record 1: grade 10 of symptom 1 is not -1 or 0 to 9"},
        TextCase{"grade -2", kCsv, Csv("ALBA", "", Grades("-2")), false, "grade \"-2\" of symptom 1"},
        TextCase{"a fraction", kJson, Json("\"grades\": [" + Grades("5.0") + "]"), false, "grade 5.0 of symptom 1"},
        TextCase{"a huge number", kJson, Json("\"grades\": [" + Grades("18446744073709551615") + "]"), false, "grade 18446744073709551615"},
        TextCase{"a grade in quotes", kJson, Json("\"grades\": [" + Grades("\"5\"") + "]"), false, "grade \"5\" of symptom 1"},
        TextCase{"true", kJson, Json("\"grades\": [" + Grades("true") + "]"), false, "grade true"},
        TextCase{"a list in the grades", kJson, Json("\"grades\": [" + Grades("[5]") + "]"), false, "grade 1 is a list"},
        TextCase{"a blank before a CSV grade", kCsv, Csv("ALBA", "", Grades(" 5")), false, "grade \" 5\""},
        TextCase{"a leading zero", kCsv, Csv("ALBA", "", Grades("05")), false, "grade \"05\""},
        TextCase{"277 grades", kJson, Json("\"grades\": [" + Grades().substr(2) + "]"), false, "277 grades instead of 278"},
        TextCase{"CSV fields missing", kCsv, "ALBA,,1,2\n", false, "line 1: 4 fields instead of 280"}));

// The 5000 nested lists sit in a member that import ignores, so skipping it must cope with depth
// and still read the grades behind it. The unclosed string is reported by its size: 1048576
// letters and the opening quote make 1048577 bytes. The name of 21 characters comes with an empty
// grade list, yet the refusal must be about the name.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ExchangeText,
    ::testing::Values(
        TextCase{"other members passed over, however deep", kJson,
                 Json("\"notes\": {\"a\": [" + std::string(5000, '[') + std::string(5000, ']') + "]}, \"grades\": [" + Grades() + "]"),
                 true, ""},
        TextCase{"not an array", kJson, "{}", false, "the JSON text is not an array of records"},
        TextCase{"a record that is a list", kJson, "[[1]]", false, "record 1 is not an object"},
        TextCase{"no name", kJson, "[{\"grades\": [" + Grades() + "]}]", false, "record 1 has no name"},
        TextCase{"no grades", kJson, "[{\"name\": \"ALBA\"}]", false, "record 1 has no grades"},
        TextCase{"a name given twice", kJson, Json("\"name\": \"BRUNO\", \"grades\": []"), false, "record 1 gives \"name\" twice"},
        TextCase{"a name that is a number", kJson, "[{\"name\": 7}]", false, "record 1: the name 7 is not a text"},
        TextCase{"grades that are a text", kJson, Json("\"grades\": \"3\""), false, "the grades \"3\" is not a list"},
        TextCase{"an unclosed string", kJson, "[{\"name\": \"ALBA", false, "missing closing quote"},
        TextCase{"an unclosed string of 1 MB", kJson, "[{\"name\": \"" + std::string(1 << 20, 'A'), false, "(1048577 bytes)"},
        TextCase{"text after the array", kJson, JsonDated("null") + " []", false, "expected end of input"},
        TextCase{"an empty text", kJson, "", false, "unexpected end of input"},
        TextCase{"an unclosed CSV quote", kCsv, "\"ALBA,,1\n", false, "line 1: an unclosed quote"},
        TextCase{"a name of 21 characters", kJson, "[{\"name\": \"ABCDEFGHIJKLMNOPQRSTU\", \"grades\": []}]", false,
                 "is not 1 to 20 characters long"}));

// Having no records is a success: the result is present and empty, unlike a refusal, which returns
// no result at all. The CSV header here names a single grade column and is still accepted.
TEST(ExchangeText, AnEmptyArrayAndAHeaderAloneHoldNoRecord) {
  std::string error;
  EXPECT_EQ(ParseRecords("[]", ExchangeFormat::kJson, kNow, error)->size(), 0u) << error;
  EXPECT_EQ(ParseRecords("name,date,s1\n", ExchangeFormat::kCsv, kNow, error)->size(), 0u) << error;
}

}  // namespace
}  // namespace vermol::tool
