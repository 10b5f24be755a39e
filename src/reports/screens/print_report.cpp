#include "reports/screens/print_report.h"

#include "dialogs/message_box.h"
#include "reports/print_text.h"
#include "reports/printer_port.h"
#include "shell/application_frame.h"
#include "shell/commands.h"
#include "shell/help_context_scope.h"
#include "shell/session.h"

namespace vermol {

namespace {

constexpr std::string_view kPrintFailed =
    "\x03La impresion no ha podido terminarse :\r\x03el informe impreso esta incompleto.";

}  // namespace

namespace {

// True when the printing failed after the printer had accepted its first line.
bool SendReport() {
  HelpContextScope restore;
  AnnounceHelpContext(hc::kWaitingForPrinter);
  std::unique_ptr<PrinterPort> printer = OpenPrinter(PrinterSetting());
  if (!printer || !printer->Write(EmptyPrintLine())) return false;

  AnnounceHelpContext(hc::kPrinting);
  const HeaderLine& header = *TheApplication->Header();
  const std::string heading = ReportHeading(header.Text(), header.Clock()->Text());
  const bool written = printer->Write(ReportBody(heading, CurrentSession().reports));
  const bool closed = printer->Close();
  return !written || !closed;
}

}  // namespace

void PrintReport() {
  // The message comes after the help context is back, so the box gets the keys of the window.
  if (SendReport()) MessageBox(kPrintFailed, {}, msg::kError | msg::kOkButton);
}

}  // namespace vermol
