#pragma once
// Records of a record file as text for other programs: a list for people, JSON and CSV with the
// name, the date and the 278 grades (-1 unanswered) for import and export. Text is UTF-8 outside,
// cp850 inside.
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "records/record_file_image.h"

namespace vermol::tool {

enum class ExchangeFormat { kJson, kCsv };
std::optional<ExchangeFormat> ParseExchangeFormat(std::string_view name);

// The name up to its effective length, in UTF-8.
std::string RecordNameText(const PatientName& name);

// "  1  NAME                  2004-03-05 09:07:30" for records 1 to Count.
void WriteRecordList(std::ostream& out, const RecordFileImage& image);
void ExportRecords(std::ostream& out, const RecordFileImage& image, ExchangeFormat format);
// Writes what import can take back, for a backup of the dossiers: from a damaged file, a grade
// outside -1..9 is written -1, a date that is no real date is left empty (import dates it), and a
// record whose name import would refuse, or that comes a second time, is left out. One line per
// such repair, for standard error.
std::vector<std::string> ExportRestorableRecords(std::ostream& out, const RecordFileImage& image, ExchangeFormat format);
// The records of an exported text; on a fault, nothing and `error` says where and why (values
// from the text shown as Quoted gives them). A missing date takes `defaultStamp`.
std::optional<std::vector<ProfileRecord>> ParseRecords(std::string_view text, ExchangeFormat format,
                                                       std::int32_t defaultStamp, std::string& error);

}  // namespace vermol::tool
