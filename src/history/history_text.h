#pragma once
// How a visit's fields are written in Historia.db and in its exports: texts UTF-8 (cp850 inside),
// a note's lines kept apart by '\n'; dates "YYYY-MM-DD HH:MM:SS.CC", which sort as they read; the
// profile as 278 characters, '-' unanswered or the grade's digit.
#include <optional>
#include <string>
#include <string_view>

#include "history/visit_store.h"

namespace vermol {

// The limits of a visit's free texts, in characters.
inline constexpr std::size_t kRemedyNameLimit = 30;
inline constexpr std::size_t kPotencyLimit = 15;
inline constexpr std::size_t kPosologyLimit = 40;
inline constexpr std::size_t kNoteLines = 4;
inline constexpr std::size_t kNoteLineLimit = 60;
inline constexpr std::size_t kRankingLimit = 10;

std::string TextToFile(std::string_view cp850);
// Text from the file or an export; a character without a cp850 form becomes '?'.
std::string TextFromFile(std::string_view utf8);
// 20 characters, cut or dot-filled as the dossiers' names are.
PatientName NameFromFile(std::string_view utf8);
std::string NameToFile(const PatientName& name);

std::string DateTimeToFile(const DateTime& when);
// nullopt unless the text is a date and time of that form; the day of the week is computed.
std::optional<DateTime> DateTimeFromFile(std::string_view text);

std::string ProfileToFile(const SymptomProfile& profile);
// nullopt unless 278 characters of '-' and digits.
std::optional<SymptomProfile> ProfileFromFile(std::string_view text);

// Why the visit cannot be kept as it is (a text over its limit, a grade out of range, a date that
// is none), or an empty text.
std::string VisitProblem(const Visit& visit);
std::string OutcomeNoteProblem(std::string_view note);

}  // namespace vermol
