#pragma once
// Where printed reports go. VERMOL_PRINTER unset, empty or "lp": the system's print spooler, lp,
// started without a shell with the report on its standard input; its queue is LPDEST, else
// PRINTER (else the spooler's default), and VERMOL_PRINTER_OPTIONS adds lp arguments of its own,
// separated by blanks. Anything else in VERMOL_PRINTER is the path of a file or device, appended
// to (a file is created private to its owner: the report is patient data).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vermol {

inline constexpr std::string_view kPrinterVariable = "VERMOL_PRINTER";
inline constexpr std::string_view kPrinterOptionsVariable = "VERMOL_PRINTER_OPTIONS";

struct PrinterSettings {
  std::string destination;  // VERMOL_PRINTER
  std::string queue;        // LPDEST, else PRINTER
  std::string options;      // VERMOL_PRINTER_OPTIONS
};

PrinterSettings PrinterSettingsFromEnvironment();

// lp's arguments after its name: the job titled, the queue, text options under which the report's lines (83 columns, 58 of them) fit A4 and Letter at the
// spooler's margins, then the user's own options, which win over ours.
std::vector<std::string> SpoolerArguments(const PrinterSettings& settings, std::string_view title);

struct PrinterFailure {
  std::string reason;    // UTF-8, one line: the spooler's own words, or the system's
  bool partial = false;  // part of the report may have reached the paper
};

class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  // Sends all the bytes; false once the destination refused some.
  virtual bool Write(std::string_view bytes) = 0;
  // Ends the job: nothing when the whole report was taken. Called at most once.
  virtual std::optional<PrinterFailure> Close() = 0;
  // After Close: what the destination called the job it took ("PDF-12"); empty when it named none.
  virtual std::string JobId() const { return {}; }
};

// The job id in what lp says on its standard output ("request id is PDF-12 (1 file(s))", in any
// language): the first word made of a queue name, '-' and digits; empty when there is none.
std::string JobIdInSpoolerOutput(std::string_view output);

// How long a destination may take no byte, and the spooler may go on once the report is all
// written, before it is given up (the spooler is then ended).
inline constexpr int kPrinterPatienceMs = 5000;

// Opens the destination; one that cannot be reached (no spooler on this system, a path that cannot
// be opened for writing, a pipe nobody reads) gives a port that refuses every write and tells why.
// title (UTF-8) names the spooler's job. No wait lasts longer than patienceMs, and none goes on
// once a termination signal came (TerminationSignalled): the job then fails, the spooler ended.
std::unique_ptr<PrinterPort> OpenPrinter(const PrinterSettings& settings, std::string_view title,
                                         int patienceMs = kPrinterPatienceMs);

}  // namespace vermol
