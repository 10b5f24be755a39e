/*
 * Builds patients, moments and visits from plain numbers, opens a store that is expected to be
 * ready, and compares two visits field by field. The same arguments give the same visit, so a test
 * can make one, record it, read it back and hand both to ExpectSameVisit. Recording and outcomes
 * are left to the tests.
 */
#pragma once
// Visits as the consultation records them, varied enough that a field written to the wrong
// column or read back wrongly shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "temp_directory.h"

#include "history/visit_store.h"

namespace vermol::test {

inline HistoryPatient Patient(std::string_view name, std::int32_t stamp) { return {MakeName(name), stamp, false}; }

// The second is even because packed DOS time counts in steps of two; an odd one would not survive
// packing.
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
  // Expects n of 0 or more. Days stop at 28, so the date exists in every month: n = 5 gives 6 June
  // 2026, 14:05.
  Visit visit;
  visit.patient = patient;
  visit.when = At(2026, 1 + n % 12, 1 + n % 28, 9 + n % 8, n % 60);
  // One symptom in five stays unset: for n = 0, symptom 1 gets 7, 2 gets 4 and 5 gets nothing.
  for (int symptom = 1; symptom <= kMaxSymptoms; ++symptom)
    if ((symptom + n) % 5 != 0) visit.profile[symptom] = static_cast<std::int8_t>((symptom * 7 + n) % 10);
  // The ten remedies differ, as 9 x 37 is below 398. For n = 1 they start 14, 51, with
  // uncertainties 3.251 and 4.751.
  for (int rank = 0; rank < 10; ++rank)
    visit.ranking.push_back({static_cast<std::int16_t>(1 + (n * 13 + rank * 37) % 398),
                             MakeName("Remedio " + std::to_string(rank)), 3.25 + rank * 1.5 + n / 1000.0});
  visit.prescription.remedy = static_cast<std::int16_t>(1 + n % 398);
  visit.prescription.remedyName = "Natrum muriaticum \xa4";  // an "ñ" in cp850
  visit.prescription.potency = n % 2 ? "200 K" : "LM 6";
  visit.prescription.posology = "una dosis en ayunas";
  // The literal is split after \xa1 because the "a" that follows would be read as another hex
  // digit.
  visit.prescription.note = "Mejor\xa1" "a del sue\xa4" "o\nvuelve en " + std::to_string(n) + " semanas";
  return visit;
}

inline std::unique_ptr<VisitStore> OpenReady(const TempDirectory& folder) {
  HistoryOpening opening;
  auto store = VisitStore::Open(folder.Path(), opening);
  // Not an ASSERT, which cannot be used in a function that returns a value.
  EXPECT_EQ(opening.state, HistoryState::kReady) << opening.detail;
  return store;
}

inline void ExpectSameVisit(const Visit& got, const Visit& want) {
  EXPECT_EQ(got.id, want.id);
  EXPECT_EQ(got.patient, want.patient);
  EXPECT_EQ(PackDosDateTime(got.when), PackDosDateTime(want.when));
  EXPECT_EQ(got.when.hundredths, want.when.hundredths);
  EXPECT_EQ(got.when.dayOfWeek, want.when.dayOfWeek);
  EXPECT_EQ(got.profile, want.profile);
  // Fatal, because the loop below indexes both rankings by the size of one.
  ASSERT_EQ(got.ranking.size(), want.ranking.size());
  for (std::size_t i = 0; i < got.ranking.size(); ++i) {
    EXPECT_EQ(got.ranking[i].remedy, want.ranking[i].remedy);
    EXPECT_EQ(got.ranking[i].name, want.ranking[i].name);
    // Compared exactly: the store must give back the same double, not a rounded one.
    EXPECT_EQ(got.ranking[i].uncertainty, want.ranking[i].uncertainty);
  }
  EXPECT_EQ(got.prescription.remedy, want.prescription.remedy);
  EXPECT_EQ(got.prescription.remedyName, want.prescription.remedyName);
  EXPECT_EQ(got.prescription.potency, want.prescription.potency);
  EXPECT_EQ(got.prescription.posology, want.prescription.posology);
  EXPECT_EQ(got.prescription.note, want.prescription.note);
  EXPECT_EQ(got.outcome, want.outcome);
  EXPECT_EQ(got.outcomeNote, want.outcomeNote);
  // Ends the comparison if only one side has a moment, before either is dereferenced.
  ASSERT_EQ(got.outcomeWhen.has_value(), want.outcomeWhen.has_value());
  if (got.outcomeWhen) {
    EXPECT_EQ(PackDosDateTime(*got.outcomeWhen), PackDosDateTime(*want.outcomeWhen));
  }
}

}  // namespace vermol::test
