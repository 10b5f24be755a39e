/*
 * Turns visits and their comparison into cp850 lines for reading and printing. VisitLines and
 * HistoryPrintLines share the prescription block of AddPrescription; VisitLines adds the profile
 * and the ranking, which AddRanking copies back from a result listing written to scratch pages.
 * ComparisonLines only words a comparison already worked out. HistoryPages cuts finished lines
 * into pages and tells headings by their indentation, so the leading blanks set elsewhere decide
 * where a page may break. No state is kept between calls.
 */
#include "reports/visit_history_text.h"

#include <cstdio>
#include <string_view>

#include "analysis/ranking.h"
#include "platform/terminal/cp850_literal.h"
#include "reports/report_pages.h"
#include "reports/result_listing.h"
#include "reports/symptom_text.h"

namespace vermol {

namespace {

constexpr std::size_t kRemedyWidth = 26;
constexpr std::size_t kPotencyWidth = 15;
// A symptom row in VisitLines takes 4 blanks, these 52 characters, 2 blanks and the grade: 59
// columns, inside the 76 of a history line.
constexpr std::size_t kSymptomWidth = 52;
constexpr std::string_view kNoPrescription = "(sin prescripción)"_cp850;

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

std::string NameText(const PatientName& name) {
  return Trimmed(std::string_view(name.data(), static_cast<std::size_t>(EffectiveNameLength(name))));
}

// A negative grade means no answer. Others become one digit, which holds for 0 to 9 only; the rows
// count on a single character here.
std::string GradeText(std::int8_t grade) { return grade < 0 ? "-" : std::string(1, static_cast<char>('0' + grade)); }

std::string RemedyText(const Prescription& prescription) {
  return prescription.remedyName.empty() ? std::string(kNoPrescription) : prescription.remedyName;
}

// The outcome and its date, when it was judged.
std::string OutcomeLine(const Visit& visit) {
  if (visit.outcome == Outcome::kNotJudged) return "Resultado : sin valorar";
  std::string text = "Resultado : " + std::string(OutcomeText(visit.outcome));
  if (visit.outcomeWhen) text += " (" + Trimmed(VisitDateText(*visit.outcomeWhen)) + ")";
  return text;
}

// A free text of a few lines, each after the label (or as far in), cut to the line's width.
void AddLabelled(std::vector<std::string>& lines, std::string_view label, std::string_view text) {
  // The body runs before the test, so an empty text still gives one line with the label. After the
  // last part, start is set to one past the size to end the loop. A final newline leaves start
  // equal to the size, which adds one more line with only the indent: "a\n" gives two lines.
  std::size_t start = 0;
  bool first = true;
  do {
    const std::size_t end = text.find('\n', start);
    const std::string_view part = text.substr(start, end == std::string_view::npos ? text.size() - start : end - start);
    std::string line = (first ? std::string(label) : std::string(label.size(), ' ')) + std::string(part);
    lines.push_back(line.substr(0, kHistoryLineWidth));
    first = false;
    start = end == std::string_view::npos ? text.size() + 1 : end + 1;
  } while (start <= text.size());
}

void AddPrescription(std::vector<std::string>& lines, const Visit& visit) {
  const Prescription& p = visit.prescription;
  lines.push_back(("Remedio prescrito : " + RemedyText(p)).substr(0, kHistoryLineWidth));
  if (!p.potency.empty()) lines.push_back(("Potencia : " + p.potency).substr(0, kHistoryLineWidth));
  if (!p.posology.empty()) {
    lines.push_back((std::string("Posología : "_cp850) + p.posology).substr(0, kHistoryLineWidth));
  }
  if (!p.note.empty()) AddLabelled(lines, "Nota : ", p.note);
  lines.push_back(OutcomeLine(visit));
  // The label is 12 blanks, the length of "Resultado : ", so the note stands under the outcome's
  // text.
  if (!visit.outcomeNote.empty()) AddLabelled(lines, "            ", visit.outcomeNote);
}

// The ranking as the probable remedies word it: place, name, likeness, uncertainty, and the
// "---" before the first one chance may explain.
void AddRanking(std::vector<std::string>& lines, const std::vector<VisitRemedy>& ranking) {
  std::vector<RankedRemedy> entries;
  for (const VisitRemedy& r : ranking) entries.push_back(RankedRemedy{r.remedy, r.uncertainty});
  // The listing asks for names by remedy number, so they are looked up in the visit's own ranking.
  // The stored name is shown, and a number not in the ranking gets the empty name.
  const RemedyNameOf nameOf = [&](int remedy) {
    for (const VisitRemedy& r : ranking) {
      if (r.remedy == remedy) return r.name;
    }
    return EmptyName();
  };
  ReportPages pages;
  WriteResultListing(entries, nameOf, pages);
  // Line 1 the heading, 2 blank, then the remedies (and the separator) up to the rule on 14.
  for (int n = 1; n < 14; ++n) {
    const std::string& line = pages.line(2, n);
    if (n > 2 && Trimmed(line).empty()) break;
    lines.push_back(line.substr(0, kHistoryLineWidth));
  }
}

}  // namespace

std::string VisitDateText(const DateTime& when) {
  // The remainders keep a large field from widening the column: a year of 12004 prints as 2004.
  // The 16 characters and the closing null fit in the 24.
  char text[24];
  std::snprintf(text, sizeof text, "%2d/%02d/%04d %2d:%02d", when.day % 100, when.month % 100, when.year % 10000,
                when.hour % 100, when.minute % 100);
  return text;
}

std::string VisitListHeading() {
  return Fitted(" Fecha", 18) + Fitted("Remedio", kRemedyWidth + 1) + Fitted("Potencia", kPotencyWidth + 1) +
         "Resultado";
}

std::string VisitListLine(const Visit& visit) {
  const std::string outcome =
      visit.outcome == Outcome::kNotJudged ? std::string("-") : std::string(OutcomeText(visit.outcome));
  // The columns before the outcome take 16 + 2 + 26 + 1 + 15 + 1 = 61 characters, the same sum as
  // the heading's 18 + 27 + 16. The cut at 74 therefore leaves 13 for the outcome, and a change to
  // one width must be made in both functions.
  return (VisitDateText(visit.when) + "  " + Fitted(RemedyText(visit.prescription), kRemedyWidth) + " " +
          Fitted(visit.prescription.potency, kPotencyWidth) + " " + outcome)
      .substr(0, kHistoryLineWidth - 2);
}

std::string PartTitle(const Questionnaire& quest, int part) {
  // Part 0 is how VisitLines asks for the heading over symptoms outside the menus, so the range
  // check is part of normal use and also guards Item.
  if (part < 1 || part > quest.ItemCount()) return std::string("Otros síntomas"_cp850);
  const int page = quest.Item(part).targetPage;
  return Trimmed(quest.Line(quest.Page(page).headerLine).text);
}

std::string SectionTitle(const Questionnaire& quest, int item) {
  if (item < 1 || item > quest.ItemCount()) return {};
  const QuestItem& entry = quest.Item(item);
  std::string text = Trimmed(quest.Line(quest.Page(entry.page).secondLine + entry.lineInPage - 1).text);
  // "M  Sueño ....... > 14": the marker before, the dotted leader and the target after.
  if (text.size() > 2 && text[1] == ' ') text = Trimmed(std::string_view(text).substr(1));
  // With the example above, the marker is gone by now and the cut at " .." leaves "Sueño", taking
  // the target along with the dots. The search for " >" matters for a menu line without a leader.
  const std::size_t leader = text.find(" ..");
  if (leader != std::string::npos) text.resize(leader);
  const std::size_t target = text.find(" >");
  if (target != std::string::npos) text.resize(target);
  return Trimmed(text);
}

std::string VisitTitle(const Visit& visit) {
  return "-=- Visita del " + Trimmed(VisitDateText(visit.when)) + " -=-";
}

std::vector<std::string> VisitLines(const Visit& visit, const Questionnaire& quest) {
  std::vector<std::string> lines;
  lines.push_back("Paciente : " + NameText(visit.patient.name) + (visit.patient.archived ? "  (archivado)" : ""));
  AddPrescription(lines, visit);
  lines.push_back("");
  lines.push_back("-=- Perfil -=-");
  // The graded symptoms (0 included: a denial is an answer) under their part and their page, in
  // the order of the reading of the comparison, and within a part as the questionnaire lists them.
  int graded = 0;
  for (int part : kDirectionOfCureParts) {
    bool partShown = false;
    // No item has been shown yet in this part. A section title is written whenever the item
    // differs from the symptom before it, so a page is headed once as long as its symptoms follow
    // one another in the questionnaire.
    int lastItem = -1;
    for (int line = 1; line <= quest.LineCount(); ++line) {
      const int s = quest.Line(line).symptom;
      if (s == 0 || visit.profile[s] < 0 || PartOfSymptom(quest, s) != part) continue;
      if (!partShown) {
        lines.push_back(PartTitle(quest, part));
        partShown = true;
      }
      const int item = quest.Place(s).item;
      if (item != lastItem) {
        lines.push_back("  " + SectionTitle(quest, item));
        lastItem = item;
      }
      lines.push_back("    " + Fitted(SymptomText(quest, s, kSymptomWidth), kSymptomWidth) + "  " +
                      GradeText(visit.profile[s]));
      ++graded;
    }
  }
  // What no menu of this questionnaire reaches (a visit made with another one) is still shown.
  bool othersShown = false;
  for (int s = 1; s <= kMaxSymptoms; ++s) {
    // The two loops share the symptoms out by part, so one with a part isn't repeated here. The
    // number is compared with SymptomCount first, so PartOfSymptom isn't asked about symptoms
    // beyond this questionnaire.
    if (visit.profile[s] < 0 || (s <= quest.SymptomCount() && PartOfSymptom(quest, s) != 0)) continue;
    if (!othersShown) {
      lines.push_back(PartTitle(quest, 0));
      othersShown = true;
    }
    lines.push_back("    " + Fitted(SymptomText(quest, s, kSymptomWidth), kSymptomWidth) + "  " +
                    GradeText(visit.profile[s]));
    ++graded;
  }
  // The count covers both loops, so this line appears only when neither has written a symptom.
  if (graded == 0) lines.emplace_back("  Ningún síntoma contestado."_cp850);
  lines.push_back("");
  lines.push_back("-=- Remedios probables -=-");
  if (visit.ranking.empty()) {
    lines.emplace_back("  Sin análisis."_cp850);
  } else {
    AddRanking(lines, visit.ranking);
  }
  return lines;
}

std::string ComparisonTitle() { return std::string("-=- Comparación de dos visitas -=-"_cp850); }

namespace {

std::string_view ChangeWord(SymptomChange change) {
  switch (change) {
    case SymptomChange::kAppeared: return "Aparece";
    case SymptomChange::kDisappeared: return "Desaparece";
    case SymptomChange::kRose: return "Sube";
    case SymptomChange::kFell: return "Baja";
    case SymptomChange::kNotAsked: return "Sin respuesta";
  }
  return "";
}

std::string PlaceText(int place) {
  // Both forms take 4 characters for places up to 99 ("  - ", " 3/ ", "10/ "), which keeps the
  // comparison's columns aligned.
  if (place == 0) return "  - ";
  char text[8];
  std::snprintf(text, sizeof text, "%2d/ ", place);
  return text;
}

std::string MoveWord(const RankingMove& move) {
  // Entering and leaving are settled before the numbers are compared. A missing place is 0, so a
  // remedy going from 0 to 3 would otherwise read as "baja", and one going from 3 to 0 as "sube".
  // Between real places, the smaller number is the better one.
  if (move.Entered()) return "entra";
  if (move.Left()) return "sale";
  if (move.after < move.before) return "sube";
  if (move.after > move.before) return "baja";
  return "igual";
}

}  // namespace

std::vector<std::string> ComparisonLines(const VisitComparison& comparison, const Visit& then, const Visit& now,
                                         const Questionnaire& quest) {
  std::vector<std::string> lines;
  lines.push_back("Entonces : " + Trimmed(VisitDateText(then.when)) + "  " + RemedyText(then.prescription) + " " +
                  then.prescription.potency);
  // Remedy name and potency have no fixed length, so the cut comes after the whole line is joined.
  lines.back() = lines.back().substr(0, kHistoryLineWidth);
  lines.push_back("           " + OutcomeLine(then));
  lines.push_back("Ahora    : " + Trimmed(VisitDateText(now.when)) + "  " + RemedyText(now.prescription) + " " +
                  now.prescription.potency);
  lines.back() = lines.back().substr(0, kHistoryLineWidth);
  lines.push_back("");
  lines.emplace_back("-=- Síntomas -=-                                        entonces > ahora"_cp850);
  if (comparison.parts.empty()) lines.emplace_back("  Ningún síntoma ha cambiado."_cp850);
  for (const PartChanges& part : comparison.parts) {
    lines.push_back(PartTitle(quest, part.part));
    for (const SymptomDelta& delta : part.changes) {
      // The row adds up to 2 + 14 + 46 + 3 + 5 = 70 columns, with both grades at a fixed place
      // whatever the words before them.
      lines.push_back("  " + Fitted(std::string(ChangeWord(delta.change)), 14) +
                      Fitted(SymptomText(quest, delta.symptom, 46), 46) + "   " + GradeText(delta.before) + " > " +
                      GradeText(delta.after));
    }
  }
  if (comparison.unchanged > 0) {
    lines.push_back("Sin cambio : " + std::to_string(comparison.unchanged) +
                    std::string(comparison.unchanged == 1 ? " síntoma con el mismo grado."_cp850
                                                : " síntomas con el mismo grado."_cp850));
  }
  lines.push_back("");
  lines.push_back("-=- Remedios probables -=-");
  if (comparison.ranking.empty()) {
    lines.emplace_back("  Sin análisis."_cp850);
    return lines;
  }
  lines.push_back("  Entonces   Ahora  Remedio");
  for (const RankingMove& move : comparison.ranking) {
    // A remedy that left the ranking is worded by its earlier uncertainty; the others use the
    // present one.
    const double uncertainty = move.Left() ? move.uncertaintyBefore : move.uncertaintyAfter;
    std::string name(move.name.begin(), move.name.end());
    lines.push_back("    " + PlaceText(move.before) + " >  " + PlaceText(move.after) + " " + name + " " +
                    Fitted(MoveWord(move), 6) + " " + std::string(LikenessGradeText(uncertainty)));
  }
  return lines;
}

std::vector<std::string> HistoryPrintLines(const std::vector<Visit>& visits) {
  std::vector<std::string> lines;
  if (visits.empty()) {
    lines.push_back("Ninguna visita.");
    return lines;
  }
  // The heading takes the name from the first visit, so the visits passed in should all belong to
  // one patient.
  lines.push_back("Paciente : " + NameText(visits.front().patient.name) + "   " + std::to_string(visits.size()) +
                  (visits.size() == 1 ? " visita" : " visitas"));
  for (const Visit& visit : visits) {
    lines.push_back("");
    lines.push_back("Visita del " + Trimmed(VisitDateText(visit.when)));
    std::vector<std::string> details;
    AddPrescription(details, visit);
    // The indent marks these lines as belonging to the unindented "Visita del" line, which
    // HistoryPages relies on. A detail already 76 wide loses its last two characters to it.
    for (const std::string& line : details) lines.push_back(("  " + line).substr(0, kHistoryLineWidth));
    if (!visit.ranking.empty()) {
      const VisitRemedy& first = visit.ranking.front();
      lines.push_back(std::string("  Primer remedio del análisis : "_cp850) + NameText(first.name) + "  " +
                      Trimmed(LikenessGradeText(first.uncertainty)) + " " + Trimmed(UncertaintyText(first.uncertainty)));
    }
  }
  return lines;
}

std::vector<std::vector<std::string>> HistoryPages(const std::vector<std::string>& lines, std::size_t perPage) {
  std::vector<std::vector<std::string>> pages;
  // With 0 lines a page, end would equal start and the loop would never finish. Two is also the
  // least at which a heading can be held back and the page still keep a line.
  if (perPage < 2) perPage = 2;
  std::size_t start = 0;
  while (start < lines.size()) {
    std::size_t end = std::min(lines.size(), start + perPage);
    // A heading (a line that is not indented, with an indented one after it) goes with what it heads.
    if (end < lines.size() && end - start > 1) {
      const std::string& last = lines[end - 1];
      const std::string& next = lines[end];
      // With 3 lines a page and "Paciente", "", "Visita del", "  Remedio", the first page ends
      // after the blank line and "Visita del" opens the second.
      if (!last.empty() && last[0] != ' ' && !next.empty() && next[0] == ' ') --end;
    }
    pages.emplace_back(lines.begin() + static_cast<std::ptrdiff_t>(start), lines.begin() + static_cast<std::ptrdiff_t>(end));
    start = end;
  }
  // No lines still give one page, an empty one, so a caller can count on a first page.
  if (pages.empty()) pages.emplace_back();
  return pages;
}

}  // namespace vermol
