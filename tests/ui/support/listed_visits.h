#pragma once
// A follow-up history held in memory for the screen tests: the visits it was given, a patient's
// newest first; it records nothing.
#include <optional>
#include <string>
#include <vector>

#include "history/visit_store.h"

namespace vermol::testing {

class ListedVisits : public VisitStore {
 public:
  explicit ListedVisits(std::vector<Visit> visits) : visits_(std::move(visits)) {}
  bool ReadOnly() const override { return true; }
  bool Record(Visit&) override { return false; }
  bool RecordOutcome(std::int64_t, Outcome, std::string_view, const DateTime&) override { return false; }
  std::vector<Visit> VisitsOf(const HistoryPatient& patient) override {
    std::vector<Visit> found;
    for (auto v = visits_.rbegin(); v != visits_.rend(); ++v) {
      if (v->patient == patient) found.push_back(*v);
    }
    return found;
  }
  std::optional<Visit> Find(std::int64_t) override { return std::nullopt; }
  std::vector<HistoryPatient> Patients() override { return {}; }
  std::vector<Visit> AllVisits() override { return visits_; }
  bool Restore(const std::vector<Visit>&) override { return false; }
  bool Reassign(const HistoryPatient&, const HistoryPatient&, HistoryFate) override { return false; }
  bool Forget(const HistoryPatient&, HistoryFate) override { return false; }
  std::string LastError() const override { return {}; }

 private:
  std::vector<Visit> visits_;
};

}  // namespace vermol::testing
