#pragma once
// The words of the follow-up history: a visit's line in the history, a visit read back (its
// prescription, its profile under the questionnaire's parts and pages, its ranking as the listing
// words it), the comparison of two visits, and the history as printed. Every line fits 76
// columns, so that printed with its indent it fits 80.
#include <cstddef>
#include <string>
#include <vector>

#include "history/visit_comparison.h"
#include "history/visit_store.h"
#include "questionnaire/questionnaire_file.h"

namespace vermol {

inline constexpr std::size_t kHistoryLineWidth = 76;

// " 5/03/2004  9:07": 16 characters, whatever the fields hold.
std::string VisitDateText(const DateTime& when);
// A visit's line: date, remedy, potency, outcome; and the heading over its columns.
std::string VisitListHeading();
std::string VisitListLine(const Visit& visit);
// "Rey ...": the part's title (its sub-menu's heading) and a page's (its menu line's words).
std::string PartTitle(const Questionnaire& quest, int part);
std::string SectionTitle(const Questionnaire& quest, int item);

// The window's title over a visit, and its lines.
std::string VisitTitle(const Visit& visit);
std::vector<std::string> VisitLines(const Visit& visit, const Questionnaire& quest);
// The comparison of `then` with `now`.
std::string ComparisonTitle();
std::vector<std::string> ComparisonLines(const VisitComparison& comparison, const Visit& then, const Visit& now,
                                         const Questionnaire& quest);
// The whole history for the printer: each visit with its prescription, outcome and note.
std::vector<std::string> HistoryPrintLines(const std::vector<Visit>& visits);
// Lines cut into pages of `perPage` lines, a rule and a title line kept with what follows them.
std::vector<std::vector<std::string>> HistoryPages(const std::vector<std::string>& lines, std::size_t perPage);

// Lines on a printed page under the heading and the title (58 lines on a sheet).
inline constexpr std::size_t kHistoryPrintedLines = 52;

}  // namespace vermol
