// vermol-tool history list|show|export|import: the follow-up history of a data folder headless.
#include <iostream>
#include <string>

#include "exchange/record_exchange.h"
#include "exchange/shown_text.h"
#include "exchange/stamp_text.h"
#include "history/history_text.h"
#include "history/visit_store.h"
#include "platform/terminal/cp850.h"
#include "tool_command.h"

namespace vermol::tool {

namespace {

void DeclareFolder(CommandLine& line, std::string& dir) {
  line.Option("--dir", dir, "DIR", "the data folder").ExistingFolder();
}

// The store as it is, for reading: nothing (and the reason told) when it cannot be read.
std::unique_ptr<VisitStore> OpenForReading(const std::string& dir, int& failure) {
  HistoryOpening opening;
  auto store = VisitStore::Open(dir, opening, HistoryAccess::kRead);
  if (store == nullptr) failure = Fail(QuotedPath(dir) + ": " + opening.detail);
  return store;
}

struct ListOptions {
  std::string dir = ".";
  void Declare(CommandLine& line) { DeclareFolder(line, dir); }
};

int ListHistory(const ListOptions& options) {
  int failure = 0;
  auto store = OpenForReading(options.dir, failure);
  if (store == nullptr) return failure;
  for (const Visit& visit : store->AllVisits()) {
    std::cout << visit.id << "  " << DateTimeToFile(visit.when).substr(0, 16) << "  "
              << RecordNameText(visit.patient.name) << "  " << StampText(visit.patient.stamp) << "  "
              << Cp850ToUtf8(visit.prescription.remedyName) << "  " << Cp850ToUtf8(visit.prescription.potency) << "  "
              << OutcomeText(visit.outcome) << (visit.patient.archived ? "  (archived)" : "") << '\n';
  }
  return 0;
}

const CommandRegistration list("history list", "Lists the visits of the follow-up history", ListHistory);

}  // namespace

}  // namespace vermol::tool
