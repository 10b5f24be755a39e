/*
 * Writes the probability ranking as text and sets it against the factor listing. Both
 * PosteriorLines and PosteriorNotice work from remedy numbers, which the caller's nameOf turns
 * into names. The probabilities must arrive largest first, because a remedy's position in the span
 * is taken as its place and nothing is sorted here.
 */
#include "reports/posterior_text.h"

#include <cmath>
#include <cstdio>

#include "platform/terminal/cp850_literal.h"
#include "reports/explanation_text.h"

namespace vermol {

namespace {

constexpr std::string_view kHeader = "    Remedio              Probabilidad   Lugar en el análisis"_cp850;
constexpr std::array<std::string_view, 8> kNotes = {{
    "Lectura de las probabilidades :",
    "  La de cada remedio dadas las respuestas, con un modelo sencillo: un",
    "  síntoma del cuadro está presente más a menudo cuanto más alto es su"_cp850,
    "  grado; un síntoma ajeno, cuanto más común es entre los remedios."_cp850,
    "  Calibrada en casos simulados y clásicos: de los casos cuyo primero"_cp850,
    "  tiene 70 %, unos 70 de cada 100 aciertan. Es una segunda opinión; la"_cp850,
    "  incertidumbre del análisis no es una probabilidad de error."_cp850,
    "  \"=\" : el mismo lugar en ambas clasificaciones.",
}};

// Four characters either way, " 1/ " or "10/ ", so the names start in the same column.
std::string Label(int place) {
  std::string label = std::to_string(place) + "/ ";
  return place < 10 ? " " + label : label;
}

}  // namespace

// The limits are tested before rounding: 0.996 would otherwise read 100 % and 0.004 would read 0
// %. Exactly 0.01 and 0.99 still show as 1 % and 99 %.
std::string ProbabilityText(double probability) {
  if (probability < 0.01) return "< 1 %";
  if (probability > 0.99) return "> 99 %";
  char text[16];
  std::snprintf(text, sizeof text, "%d %%", static_cast<int>(std::lround(100 * probability)));
  return text;
}

int ListedPlace(const Ranking& ranking, int remedy) {
  for (int e = 0; e < ranking.rankedCount; ++e)
    if (ranking.ranked[static_cast<std::size_t>(e)].remedy == remedy) return e + 1;
  return 0;
}

std::vector<std::string> PosteriorLines(std::span<const RemedyProbability> most, const Ranking& ranking,
                                        const RemedyNameOf& nameOf) {
  std::vector<std::string> lines{std::string(kHeader), ""};
  for (std::size_t i = 0; i < most.size(); ++i) {
    const PatientName name = nameOf(most[i].remedy);
    std::string line = Label(static_cast<int>(i) + 1) + std::string(name.begin(), name.end());
    char columns[48];
    // The remedy in row 3 shows " 3/=" if the listing also has it third, " 5/" if it is fifth
    // there. One outside the listing gets a dash, placed under the slashes.
    const int place = ListedPlace(ranking, most[i].remedy);
    char listed[16];
    if (place == 0) {
      std::snprintf(listed, sizeof listed, "  -");
    } else {
      std::snprintf(listed, sizeof listed, "%2d/%s", place, place == static_cast<int>(i) + 1 ? "=" : "");
    }
    // Right-aligning in 11 characters puts the percent signs under each other, whether the text is
    // "< 1 %" or "62 %".
    std::snprintf(columns, sizeof columns, "  %11s     %s", ProbabilityText(most[i].probability).c_str(),
                  listed);
    lines.push_back(line + columns);
  }
  lines.emplace_back("----------------------------");
  for (std::string_view note : kNotes) lines.emplace_back(note);
  return lines;
}

std::optional<std::string> PosteriorNotice(std::span<const RemedyProbability> most, const Ranking& ranking,
                                           const RemedyNameOf& nameOf) {
  // The order of the tests matters: front() on an empty span is undefined, so emptiness is checked
  // first. Only the two leaders are compared; differences further down give no notice.
  if (most.empty() || ranking.rankedCount == 0 || ranking.ranked[0].remedy == most.front().remedy) return std::nullopt;
  return std::string("Más probable : "_cp850) + TrimmedName(nameOf(most.front().remedy)) + " (" +
         ProbabilityText(most.front().probability) + ")";
}

}  // namespace vermol
