/*
 * Reads an array of records from the JSON parser's events and writes single records back.
 * EntryReader follows the nesting with a level and the member whose value is due: values arrive in
 * Scalar, objects and arrays in Open and Close. Each handler returns false to stop the parser,
 * with the reason kept in the reader's error, and ReadJsonEntries then drops what was gathered.
 */
#include "exchange/json_records.h"

#include <nlohmann/json.hpp>

#include "exchange/shown_text.h"

namespace vermol::tool {

namespace {

using Json = nlohmann::json;

// Takes the entries straight from the parser's events, so that nothing but the records is kept
// however large or deep the text: members of other names are passed over.
class EntryReader : public nlohmann::json_sax<Json> {
 public:
  std::vector<ExchangeEntry> entries;
  std::string error;

  bool null() override { return Scalar(nullptr, false, {}, "null"); }
  bool boolean(bool value) override { return Scalar(nullptr, false, {}, value ? "true" : "false"); }
  bool number_integer(number_integer_t value) override { return Scalar(nullptr, true, value, std::to_string(value)); }
  // The parser sends numbers without a minus sign here and negative ones to number_integer. A
  // value above 9 is marked unfit before the cast, so a huge one cannot wrap into the range of
  // grades; the message still shows it as it was.
  bool number_unsigned(number_unsigned_t value) override {
    return Scalar(nullptr, value <= 9, static_cast<std::int64_t>(value <= 9 ? value : 0), std::to_string(value));
  }
  bool number_float(number_float_t, const string_t& text) override { return Scalar(nullptr, false, {}, text); }
  bool string(string_t& value) override { return Scalar(&value, false, {}, Quoted(value)); }
  bool binary(binary_t&) override { return Scalar(nullptr, false, {}, "binary"); }

  bool start_object(std::size_t) override { return Open(true); }
  bool start_array(std::size_t) override { return Open(false); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }

  bool key(string_t& name) override {
    if (skipping_ > 0) return true;
    // Keeps the member for the value event that follows. Other names return before seen_ is
    // touched, as it has room for the three known ones only.
    member_ = name == "name" ? kName : name == "date" ? kDate : name == "grades" ? kGrades : kOther;
    if (member_ == kOther) return true;
    if (seen_[member_]) return Refuse(Where() + " gives " + Quoted(name) + " twice");
    seen_[member_] = true;
    return true;
  }

  bool parse_error(std::size_t, const std::string& lastToken, const nlohmann::detail::exception& fault) override {
    // "[json.exception.parse_error.101] parse error at line 1, column 6: ...; last read: '...'"
    std::string what = fault.what();
    if (const std::size_t bracket = what.find("] "); what.rfind("[json.", 0) == 0 && bracket != std::string::npos)
      what.erase(0, bracket + 2);
    if (const std::size_t last = what.find("; last read:"); last != std::string::npos) what.erase(last);
    if (what.rfind("parse error ", 0) == 0) what.erase(0, 12);
    if (const std::size_t syntax = what.find("syntax error while parsing "); syntax != std::string::npos)
      if (const std::size_t dash = what.find(" - ", syntax); dash != std::string::npos) what.erase(syntax, dash + 3 - syntax);
    if (!lastToken.empty()) what += " (after " + Quoted(lastToken) + ")";
    return Refuse("JSON " + what);
  }

 private:
  enum Member { kName, kDate, kGrades, kOther, kNone };
  // Levels: 0 outside, 1 in the array of records, 2 in a record, 3 in its grades.
  enum Level { kOutside, kInArray, kInRecord, kInGrades };

  std::string Where() const { return "record " + std::to_string(entries.size()); }
  bool Refuse(std::string message) {
    // The first message stays, and false makes the parser stop.
    if (error.empty()) error = std::move(message);
    return false;
  }
  // A member of another name is passed over whole.
  bool PassingOver() {
    if (skipping_ > 0) return true;
    if (level_ != kInRecord || member_ != kOther) return false;
    // Uses up the member's name: a scalar is done with this, while for an object or array Open
    // starts counting the depth.
    member_ = kNone;
    return true;
  }
  std::string Unexpected(bool object) const {
    if (level_ == kOutside) return "the JSON text is not an array of records";
    // The record at fault has not been added yet, hence the + 1, which Where does not need.
    if (level_ == kInArray) return "record " + std::to_string(entries.size() + 1) + " is not an object";
    if (level_ == kInGrades) return Where() + ": grade " + std::to_string(entries.back().grades.size() + 1) + " is a " + (object ? "object" : "list");
    return Where() + ": the " + MemberText() + " is not " + Expected();
  }
  std::string MemberText() const { return member_ == kName ? "name" : member_ == kDate ? "date" : "grades"; }
  std::string Expected() const {
    return member_ == kName ? "a text" : member_ == kDate ? "a text or null" : "a list of whole numbers";
  }

  // `text` is set for strings only, and `value` counts only if `whole` is true. `shown` is the
  // value as messages quote it.
  bool Scalar(const std::string* text, bool whole, std::int64_t value, const std::string& shown) {
    if (skipping_ > 0) return true;
    if (PassingOver()) return true;
    if (level_ == kOutside || level_ == kInArray) return Refuse(Unexpected(false));
    ExchangeEntry& entry = entries.back();
    if (level_ == kInGrades) {
      if (!whole || value < kLowestGrade || value > kHighestGrade)
        return Refuse(Where() + ": grade " + shown + " of symptom " + std::to_string(entry.grades.size() + 1) +
                      " is not -1 or 0 to 9");
      entry.grades.push_back(static_cast<std::int8_t>(value));
      return true;
    }
    // A null date leaves the entry's date empty, the same as none given. The string "null" has its
    // text set and is taken as a text.
    const bool fits = (member_ == kName && text) || (member_ == kDate && (text || shown == "null"));
    if (!fits) return Refuse(Where() + ": the " + MemberText() + " " + shown + " is not " + Expected());
    if (text) (member_ == kName ? entry.name : entry.date) = *text;
    member_ = kNone;
    return true;
  }

  bool Open(bool object) {
    // For a member "x" with the value [1, {"a": 2}] the depth goes 1, 2, 1, 0, and reading resumes
    // after the last bracket.
    if (skipping_ > 0 || PassingOver()) return ++skipping_, true;
    const bool expected = (level_ == kOutside && !object) || (level_ == kInArray && object) ||
                          (level_ == kInRecord && member_ == kGrades && !object);
    if (!expected) return Refuse(Unexpected(object));
    if (level_ == kInArray) {
      entries.emplace_back();
      entries.back().where = Where();
      seen_[kName] = seen_[kDate] = seen_[kGrades] = false;
      member_ = kNone;
    }
    // Works because the levels are numbered in the order of nesting, and Close steps back the same
    // way.
    level_ = static_cast<Level>(level_ + 1);
    return true;
  }

  bool Close() {
    if (skipping_ > 0) return --skipping_, true;
    level_ = static_cast<Level>(level_ - 1);
    if (level_ == kInRecord) member_ = kNone;
    if (level_ == kInArray) {
      // Checked as the record closes, since its members may come in any order. A missing date is
      // allowed.
      if (!seen_[kName]) return Refuse(Where() + " has no name");
      if (!seen_[kGrades]) return Refuse(Where() + " has no grades");
    }
    return true;
  }

  Level level_ = kOutside;
  Member member_ = kNone;
  bool seen_[3] = {};
  std::size_t skipping_ = 0;  // depth inside a member that is passed over
};

}  // namespace

std::optional<std::vector<ExchangeEntry>> ReadJsonEntries(std::string_view text, std::string& error) {
  EntryReader reader;
  if (!Json::sax_parse(text, &reader)) return error = reader.error, std::nullopt;
  return std::move(reader.entries);
}

// Put together by hand because the library's plain object sorts its members, which would place the
// date before the name. dump escapes the texts.
std::string JsonRecordText(std::string_view nameUtf8, std::string_view date, std::span<const std::int8_t> grades) {
  const Json numbers = std::vector<int>(grades.begin(), grades.end());
  return "{\"name\": " + Json(nameUtf8).dump() + ", \"date\": " + Json(date).dump() + ", \"grades\": " +
         numbers.dump() + "}";
}

}  // namespace vermol::tool
