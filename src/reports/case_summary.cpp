#include "reports/case_summary.h"

#include "platform/terminal/cp850_literal.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace vermol {

namespace {

constexpr int kPage = 1;
constexpr int kFirstListedLine = 5;
constexpr int kMaxGrade = 9;

std::string RightAligned3(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%3d", n);
  return text;
}

// Singular and plural forms by count: 15 still takes "los", 16 drops it, and IntroLine changes its
// wording at the same limit.
std::string CountLine(int n) {
  std::string line = "El paciente (donde el remedio) ha sido descrito como ";
  if (n == 0) return line + "no teniendo sintoma.";
  if (n == 1) return line + "no teniendo mas que uno solo";
  if (n <= kListedSymptoms) return line + "teniendo los " + RightAligned3(n) + " sintomas,";
  return line + "teniendo " + RightAligned3(n) + " sintomas,";
}

std::string IntroLine(int n) {
  if (n == 0) return "";
  if (n == 1) return "   sintoma :";
  if (n <= kListedSymptoms) return "   siguientes :";
  return "   en los que " + RightAligned3(kListedSymptoms) + " principales son los siguientes :";
}

void WriteRemark(int n, ReportPages& pages) {
  if (n == 0) {
    pages.SetLine(kPage, 11, "  (Si el paciente no tiene sintomas, ...");
    pages.SetLine(kPage, 12, "       ... no tiene necesidad de remedio !)");
  } else if (n <= 2) {
    pages.SetLine(kPage, 10, "ATENCION :");
    pages.SetLine(kPage, 12, "   Su descripcion es incompleta !");
    pages.SetLine(kPage, 13, "   Este programa le ayuda a tomar en cuenta el TADO ENTERO del");
    pages.SetLine(kPage, 14, "   paciente; no conviene para cuidar los sintomas aislados.");
    pages.SetLine(kPage, 16, "   Para obtener el mejor resultado, déle la descripcion"_cp850);
    pages.SetLine(kPage, 17, "   mas completa posible.");
  }
}

}  // namespace

int BuildCaseSummary(const ProfileState& profile, const Questionnaire& quest, ReportPages& pages) {
  pages.Clear();
  const int symptomCount = std::min<int>(profile.symptomCount, kMaxSymptoms);

  int answered = 0;
  for (int s = 1; s <= symptomCount; ++s) {
    if (profile.current[s] > 0) ++answered;
  }
  pages.SetLine(kPage, 2, CountLine(answered));
  pages.SetLine(kPage, 3, IntroLine(answered));

  int listed = 0;
  // Grades 3, 9, 3 for symptoms 1, 2, 3 are listed as 2, 1, 3: equal grades keep the order of
  // their numbers. Both loops stop once the list is full.
  for (int grade = kMaxGrade; grade >= 1 && listed < kListedSymptoms; --grade) {
    for (int s = 1; s <= symptomCount && listed < kListedSymptoms; ++s) {
      if (profile.current[s] != grade) continue;
      const std::string& text = quest.Line(quest.SymptomLine(s)).text;
      pages.SetLine(kPage, kFirstListedLine + listed, text + profile.TextAt(s));
      ++listed;
    }
  }
  pages.SetLine(kPage, listed + 6, "   -=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-");
  WriteRemark(answered, pages);
  return answered;
}

}  // namespace vermol
