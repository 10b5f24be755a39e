#pragma once
// The follow-up store in memory, for screen tests: what was recorded, moved or forgotten, and a
// switch that makes the next writes fail as a full disk would.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "history/visit_store.h"

namespace vermol::testing {

class FakeVisitStore : public VisitStore {
 public:
  std::vector<Visit> visits;  // oldest first
  bool readOnly = false;
  bool failing = false;  // every write fails while set
  struct Call {
    std::string what;
    HistoryPatient from, to;
    HistoryFate fate;
  };
  std::vector<Call> calls;  // Reassign and Forget, in order

  bool ReadOnly() const override { return readOnly; }
  bool Record(Visit& visit) override {
    if (failing || readOnly) return false;
    visit.id = ++lastId_;
    visits.push_back(visit);
    return true;
  }
  bool RecordOutcome(std::int64_t id, Outcome outcome, std::string_view note, const DateTime& when) override {
    if (failing || readOnly) return false;
    for (Visit& v : visits) {
      if (v.id != id) continue;
      v.outcome = outcome;
      v.outcomeNote = std::string(note);
      v.outcomeWhen = when;
      return true;
    }
    return false;
  }
  std::vector<Visit> VisitsOf(const HistoryPatient& patient) override {
    std::vector<Visit> found;
    for (auto v = visits.rbegin(); v != visits.rend(); ++v) {
      if (v->patient.name == patient.name && v->patient.stamp == patient.stamp) found.push_back(*v);
    }
    return found;
  }
  std::optional<Visit> Find(std::int64_t id) override {
    for (const Visit& v : visits) {
      if (v.id == id) return v;
    }
    return std::nullopt;
  }
  std::vector<HistoryPatient> Patients() override {
    std::vector<HistoryPatient> patients;
    for (const Visit& v : visits) {
      if (std::find(patients.begin(), patients.end(), v.patient) == patients.end()) patients.push_back(v.patient);
    }
    return patients;
  }
  std::vector<Visit> AllVisits() override { return visits; }
  bool Restore(const std::vector<Visit>& restored) override {
    visits.insert(visits.end(), restored.begin(), restored.end());
    return true;
  }
  bool Reassign(const HistoryPatient& from, const HistoryPatient& to, HistoryFate fate) override {
    if (failing || readOnly) return false;
    calls.push_back({"reassign", from, to, fate});
    Apply(from, fate, &to);
    return true;
  }
  bool Forget(const HistoryPatient& patient, HistoryFate fate) override {
    if (failing || readOnly) return false;
    calls.push_back({"forget", patient, {}, fate});
    Apply(patient, fate == HistoryFate::kGoes ? fate : HistoryFate::kArchived, nullptr);
    return true;
  }
  std::string LastError() const override { return failing ? "database or disk is full" : ""; }

  // A visit of `patient` already in the store, with a prescription.
  Visit& Add(const HistoryPatient& patient, const DateTime& when, std::string remedy, std::string potency) {
    Visit v;
    v.patient = patient;
    v.when = when;
    v.prescription.remedyName = std::move(remedy);
    v.prescription.potency = std::move(potency);
    Record(v);
    return visits.back();
  }

 private:
  void Apply(const HistoryPatient& from, HistoryFate fate, const HistoryPatient* to) {
    const auto of = [&](const Visit& v) { return v.patient.name == from.name && v.patient.stamp == from.stamp; };
    if (fate == HistoryFate::kGoes) {
      visits.erase(std::remove_if(visits.begin(), visits.end(), of), visits.end());
      return;
    }
    for (Visit& v : visits) {
      if (!of(v)) continue;
      if (fate == HistoryFate::kFollows && to != nullptr) {
        v.patient = *to;
      } else {
        v.patient.archived = true;
      }
    }
  }
  std::int64_t lastId_ = 0;
};

}  // namespace vermol::testing
