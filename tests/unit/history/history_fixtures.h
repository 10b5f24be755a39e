#pragma once
// Visits as the consultation records them, varied enough that a field written to the wrong
// column or read back wrongly shows.
#include <string>

#include "history/visit_store.h"

namespace vermol::test {

inline HistoryPatient Patient(std::string_view name, std::int32_t stamp) { return {MakeName(name), stamp, false}; }

inline DateTime At(int year, int month, int day, int hour = 10, int minute = 0) {
  DateTime t;
  t.year = year;
  t.month = month;
  t.day = day;
  t.hour = hour;
  t.minute = minute;
  t.second = 30;
  t.hundredths = 25;
  t.dayOfWeek = DayOfWeek(year, month, day);
  return t;
}

// The n-th visit of a patient: grades, ranking and texts all depend on n, with cp850 letters.
inline Visit SampleVisit(const HistoryPatient& patient, int n) {
  Visit visit;
  visit.patient = patient;
  visit.when = At(2026, 1 + n % 12, 1 + n % 28, 9 + n % 8, n % 60);
  for (int symptom = 1; symptom <= kMaxSymptoms; ++symptom)
    if ((symptom + n) % 5 != 0) visit.profile[symptom] = static_cast<std::int8_t>((symptom * 7 + n) % 10);
  for (int rank = 0; rank < 10; ++rank)
    visit.ranking.push_back({static_cast<std::int16_t>(1 + (n * 13 + rank * 37) % 398),
                             MakeName("Remedio " + std::to_string(rank)), 3.25 + rank * 1.5 + n / 1000.0});
  visit.prescription.remedy = static_cast<std::int16_t>(1 + n % 398);
  visit.prescription.remedyName = "Natrum muriaticum \xa4";  // an "ñ" in cp850
  visit.prescription.potency = n % 2 ? "200 K" : "LM 6";
  visit.prescription.posology = "una dosis en ayunas";
  visit.prescription.note = "Mejor\xa1" "a del sue\xa4" "o\nvuelve en " + std::to_string(n) + " semanas";
  return visit;
}

}  // namespace vermol::test
