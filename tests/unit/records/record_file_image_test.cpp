#include "records/record_file_image.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "record_file_fixtures.h"
#include "records/version.h"

namespace vermol {
namespace {

TEST(RecordFileImage, IsZeroFilledAndHasTheFileLayout) {
  RecordFileImage image;
  ASSERT_EQ(image.Data().size(), 65383u);
  EXPECT_EQ(kOldRecordFileSize, 65220u);
  for (std::uint8_t b : image.Data()) ASSERT_EQ(b, 0);
  image.SetVersion("2.7 (10.2004)");
  image.SetCount(-2);
  image.SetStamp(400, 0x12345678);
  image.Record(0)[0] = 64;
  const auto bytes = image.Bytes();
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 13), "2.7 (10.2004)");
  EXPECT_EQ(bytes[18], 0xFE);
  EXPECT_EQ(bytes[19], 0xFF);
  EXPECT_EQ(image.Count(), -2);
  EXPECT_EQ(bytes[20], 64);
  const std::size_t stamp400 = 20 + 163 * 400 + 20;
  EXPECT_EQ((std::vector<std::uint8_t>(bytes.begin() + stamp400, bytes.begin() + stamp400 + 4)),
            (std::vector<std::uint8_t>{0x78, 0x56, 0x34, 0x12}));
  EXPECT_THROW(image.Record(401), std::out_of_range);
  EXPECT_THROW(image.Record(-1), std::out_of_range);
  image.Release();
  EXPECT_FALSE(image.Allocated());
  EXPECT_THROW(image.Count(), std::logic_error);
}

// Allocate skips the clearing only while nothing was written: each way of writing counts.
TEST(RecordFileImage, AllocateClearsWhateverWasWritten) {
  const struct {
    const char* what;
    void (*write)(RecordFileImage&);
  } cases[] = {
      {"data", [](RecordFileImage& image) { image.Data()[65382] = 1; }},
      {"version", [](RecordFileImage& image) { image.SetVersion("2.7"); }},
      {"count", [](RecordFileImage& image) { image.SetCount(3); }},
      {"record", [](RecordFileImage& image) { image.Record(400)[162] = 1; }},
      {"name", [](RecordFileImage& image) { image.SetName(5, MakeName("ACONITUM")); }},
      {"stamp", [](RecordFileImage& image) { image.SetStamp(7, 9); }},
      {"released, allocated, written", [](RecordFileImage& image) {
         image.Release();
         image.Allocate();
         image.Data()[0] = 1;
       }},
  };
  for (const auto& c : cases) {
    RecordFileImage image;
    image.Allocate();
    c.write(image);
    image.Allocate();
    const auto bytes = image.Bytes();
    ASSERT_EQ(bytes.size(), kRecordFileSize) << c.what;
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 0), static_cast<std::ptrdiff_t>(kRecordFileSize)) << c.what;
  }
}

TEST(RecordFileImage, TheVersionWrittenIsTheProgramsVersionText) {
  EXPECT_EQ(BuildRecordFileImage({}).Version(), kVersionText);
}

TEST(PackedProfile, KeepsTwoGradesPerByteWithFifteenForUnanswered) {
  SymptomProfile profile;
  profile[1] = 3;
  profile[2] = -1;
  profile[3] = 0;
  profile[4] = 9;
  std::array<std::uint8_t, kPackedProfileSize> packed{};
  PackProfile(profile, packed);
  EXPECT_EQ(packed[0], 0x3F);
  EXPECT_EQ(packed[1], 0x09);
  EXPECT_EQ(packed[2], 0xFF);
  EXPECT_EQ(packed[138], 0xFF);
  EXPECT_EQ(UnpackProfile(packed), profile);
  const SymptomProfile every = test::SampleProfile(7);
  PackProfile(every, packed);
  EXPECT_EQ(UnpackProfile(packed), every);
}

TEST(NameCharacter, AcceptsWhatTheNameFieldAccepts) {
  std::string accepted;
  for (int c = 0; c < 256; ++c)
    if (IsRecordNameCharacter(static_cast<std::uint8_t>(c))) accepted += static_cast<char>(c);
  EXPECT_EQ(accepted, " #$-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz");
}

TEST(LetterIndex, PointsEachLetterAtTheFirstNameNotBelowIt) {
  const struct {
    std::vector<std::string> names;
    std::string expected;  // the entries of A..Z as digits
  } cases[] = {
      {{"Alba", "Bruno", "Diaz"}, "12333333333333333333333333"},
      {{}, "11111111111111111111111111"},
      {{"1st", "Alba", "mora", "zeta"}, "23333333333334444444444444"},
  };
  for (const auto& c : cases) {
    RecordFileImage image;
    const auto bytes = test::MakeRecordFile("2.7", c.names);
    std::copy(bytes.begin(), bytes.end(), image.Data().begin());
    std::string got;
    for (std::int16_t r : BuildLetterIndex(image)) got += static_cast<char>('0' + r);
    EXPECT_EQ(got, c.expected) << testing::PrintToString(c.names);
  }
}

TEST(BuildRecordFileImage, SortsByNameBytesAndMarksRecordZeroEmpty) {
  std::vector<ProfileRecord> records = {{MakeName("mora"), 5, test::SampleProfile(2)},
                                        {MakeName("Mora"), 6, test::SampleProfile(3)},
                                        {MakeName("Alba"), 7, test::SampleProfile(4)}};
  const RecordFileImage image = BuildRecordFileImage(records);
  EXPECT_EQ(image.Count(), 3);
  EXPECT_EQ(image.FirstNameByte(0), 64);
  EXPECT_EQ(image.Name(1), MakeName("Alba"));
  EXPECT_EQ(image.Name(2), MakeName("Mora"));
  EXPECT_EQ(image.Name(3), MakeName("mora"));
  EXPECT_EQ(image.Stamp(3), 5);
  EXPECT_EQ(image.Profile(2), test::SampleProfile(3));
  EXPECT_THROW(BuildRecordFileImage(std::vector<ProfileRecord>(401)), std::length_error);
}

}  // namespace
}  // namespace vermol
