#pragma once
// Where printed reports go, chosen by the environment variable VERMOL_PRINTER: unset, empty or "lp"
// the system's print spooler (lp, the report on its standard input); anything else the path of a
// file or device, appended to (a file is created when absent).
#include <memory>
#include <string>
#include <string_view>

namespace vermol {

inline constexpr std::string_view kPrinterVariable = "VERMOL_PRINTER";

class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  // Sends all the bytes; false when the destination refused them.
  virtual bool Write(std::string_view bytes) = 0;
  // Ends the job; false when it failed (the spooler ended with an error). Called at most once.
  virtual bool Close() = 0;
};

// The value of VERMOL_PRINTER, empty when unset.
std::string PrinterSetting();
// Opens the destination of the setting; nullptr when it cannot be reached (no spooler on this
// system, a path that cannot be opened for writing).
std::unique_ptr<PrinterPort> OpenPrinter(std::string_view setting);

}  // namespace vermol
