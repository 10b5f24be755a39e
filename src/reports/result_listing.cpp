/*
 * Turns ranked remedies into fixed-column lines between a header and the reading notes.
 * AnalyseProfile looks for an obstacle first; without one it ranks the profile and hands the
 * filled part of the ranking to WriteResultListing. One grade table decides both the likeness
 * words and the form of the uncertainty, so the two columns agree. The Put helpers write at a
 * pointer and return the new end, which the next helper continues from.
 */
#include "reports/result_listing.h"

#include <array>
#include <algorithm>
#include <limits>

#include "analysis/rounding.h"
#include "platform/terminal/cp850_literal.h"
#include "records/materia_medica_file.h"

namespace vermol {

namespace {

constexpr int kPage = 2;
constexpr int kRuleLine = 14;
constexpr int kNotesLine = 15;

struct Grade {
  double below;  // the grade holds uncertainties under this bound
  std::string_view text;
  std::string_view bound;  // the uncertainty text; empty: the rounded percentage
};

constexpr std::array<Grade, 7> kGrades = {{
    {0.001, "Notable       ", "(< 0.001 %)"},
    {0.01, "Muy fuerte    ", " (< 0.01 %)"},
    {0.1, "Fuerte        ", "  (< 0.1 %)"},
    {1, "Muy posible   ", "    (< 1 %)"},
    {10, "Posible       ", ""},
    {20, "Débil         "_cp850, ""},
    {std::numeric_limits<double>::infinity(), "Muy débil     "_cp850, ""},
}};

const Grade& GradeOf(double uncertainty) {
  for (const Grade& grade : kGrades) {
    if (uncertainty < grade.below) return grade;
  }
  // Reached when no comparison holds, as for infinity or NaN.
  return kGrades.back();
}

// The headings stand at offsets 4, 25 and 39, where the name, grade and uncertainty of a remedy
// line begin; a change of width there must be made here too.
constexpr std::string_view kHeader = "    Remedio              Parecido      Incertidumbre";
constexpr std::string_view kSeparator = "---";
constexpr std::string_view kRule = "----------------------------";
constexpr std::array<std::string_view, 7> kNotes = {{
    "Lectura de los resultados :",
    "  El perfil del paciente ha sido comparado con cerca de 400 remedios.",
    "  Una incertidumbre del 1 % es una probabilidad que significa :",
    "    \"Si las descripciones son fieles, hay 1 posibilidad sobre 100 para",
    "    que el parecido paciente/remedio sea hecho del azar (casualidad)\".",
    "Obras para profundizar :",
    "  Una bibliografia detallada està disponible en la resena del programa."_cp850,
}};

// Writes `value` (0 to 999) right-aligned in at least two columns, as "%2d" does; gives the end.
char* PutNumber(char* out, int value) {
  if (value >= 100) *out++ = static_cast<char>('0' + value / 100);
  *out++ = value >= 10 ? static_cast<char>('0' + value / 10 % 10) : ' ';
  *out++ = static_cast<char>('0' + value % 10);
  return out;
}

// Adds no terminator and checks no room: the caller's buffer must hold the text.
char* PutText(char* out, std::string_view text) {
  text.copy(out, text.size());
  return out + text.size();
}

// The uncertainty column ("    ( 12 %)" or the grade's bound); gives the end.
char* PutUncertainty(char* out, double uncertainty, const Grade& grade) {
  if (!grade.bound.empty()) return PutText(out, grade.bound);
  out = PutText(out, "    ( ");
  // The grade comes from the unrounded value, so 9.7 is still "Posible" although it prints as 10.
  out = PutNumber(out, RoundToInt(uncertainty, 0, 999));
  return PutText(out, " %)");
}

}  // namespace

std::string_view LikenessGradeText(double uncertainty) { return GradeOf(uncertainty).text; }

std::string UncertaintyText(double uncertainty) {
  char text[16];
  return std::string(text, PutUncertainty(text, uncertainty, GradeOf(uncertainty)));
}

void WriteResultListing(std::span<const RankedRemedy> entries, const RemedyNameOf& nameOf,
                        ReportPages& pages) {
  pages.SetLine(kPage, 1, kHeader);
  int line = 2;
  bool separatorPending = true;
  double previous = -1;
  for (std::size_t e = 0; e < entries.size() && e < kRankedRemedies; ++e) {
    const double uncertainty = entries[e].uncertainty;
    if (separatorPending && uncertainty >= 1) {
      pages.SetLine(kPage, ++line, kSeparator);
      separatorPending = false;
    }
    // Tied remedies (same score bin, same uncertainty) show their position only on the first line.
    // Built in place: label 4, name 20, a blank, grade 14, uncertainty at most 12 characters.
    char text[64];
    char* end = text;
    // The label is the position, not a count of distinct values: after a tie of 1 and 2 the next
    // line says 3. The starting -1 equals no percentage, so the first line gets its label.
    if (uncertainty != previous) {
      end = PutText(PutNumber(end, static_cast<int>(e) + 1), "/ ");
    } else {
      end = PutText(end, "    ");
    }
    previous = uncertainty;
    const PatientName name = nameOf(entries[e].remedy);
    end = std::copy(name.begin(), name.end(), end);
    *end++ = ' ';
    const Grade& grade = GradeOf(uncertainty);
    end = PutUncertainty(PutText(end, grade.text), uncertainty, grade);
    pages.SetLine(kPage, ++line, std::string_view(text, static_cast<std::size_t>(end - text)));
  }
  pages.SetLine(kPage, kRuleLine, kRule);
  for (std::size_t i = 0; i < kNotes.size(); ++i) {
    pages.SetLine(kPage, kNotesLine + static_cast<int>(i), kNotes[i]);
  }
}

std::string AnalysisObstacleText(const AnalysisObstacle& obstacle) {
  switch (obstacle.kind) {
    case AnalysisObstacle::Kind::kNoFactorData:
      return std::string("Análisis imposible: los datos factoriales (Passage7.Dta) no están cargados."_cp850);
    case AnalysisObstacle::Kind::kNoMateriaMedica:
      return std::string("Análisis imposible: la materia médica (MMH.Vrm) no está disponible."_cp850);
    case AnalysisObstacle::Kind::kFewerRemedies:
      break;
  }
  return std::string("Análisis imposible: la materia médica (MMH.Vrm) tiene "_cp850) + std::to_string(obstacle.remedies) +
         " remedios de " + std::to_string(obstacle.compared) + ".";
}

std::optional<Analysis> AnalyseProfile(const SymptomProfile& profile, const FactorData& data,
                                       const MateriaMedicaFile& materiaMedica, ReportPages& pages) {
  if (const auto obstacle = FindAnalysisObstacle(data, materiaMedica)) {
    pages.SetLine(kPage, 1, AnalysisObstacleText(*obstacle));
    return std::nullopt;
  }
  const Analysis analysis = RankProfile(profile, data);
  const Ranking& ranking = analysis.ranking;
  WriteResultListing(std::span(ranking.ranked.data(), static_cast<std::size_t>(ranking.rankedCount)),
                     [&](int remedy) { return materiaMedica.image.Name(remedy); },
                     pages);
  return analysis;
}

}  // namespace vermol
