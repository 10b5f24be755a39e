#pragma once
// The follow-up history as text for other programs and for backups: JSON (an array of visits, one
// a line) and CSV (a header, then one line a visit: its fields, the ten of its ranking, its 278
// grades). Everything a visit holds is written, so that importing an export gives the same visits
// back, byte for byte. Text is UTF-8 outside, cp850 inside.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/record_exchange.h"
#include "history/visit_store.h"

namespace vermol::tool {

std::string HistoryExport(const std::vector<Visit>& visits, ExchangeFormat format);
// One visit's JSON object, on one line.
std::string VisitJson(const Visit& visit);
// The list for people: one line a visit (id, date, patient, remedy, potency, outcome); as JSON
// and CSV the same columns.
std::string HistoryList(const std::vector<Visit>& visits, std::optional<ExchangeFormat> format);
// A visit for people: its fields, note, outcome, ranking and the grades answered.
std::string VisitText(const Visit& visit);

// The visits of an exported text; on a fault, nothing, and `error` says which visit and why.
std::optional<std::vector<Visit>> ParseHistory(std::string_view text, ExchangeFormat format, std::string& error);

}  // namespace vermol::tool
