#include "reports/screens/print_report.h"

#include <functional>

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

// True when the printing failed after the printer had accepted its first line.
bool Send(const std::function<std::string(const std::string& heading)>& body) {
  HelpContextScope restore;
  AnnounceHelpContext(hc::kWaitingForPrinter);
  std::unique_ptr<PrinterPort> printer = OpenPrinter(PrinterSetting());
  if (!printer || !printer->Write(EmptyPrintLine())) return false;

  AnnounceHelpContext(hc::kPrinting);
  const HeaderLine& header = *TheApplication->Header();
  const std::string heading = ReportHeading(header.Text(), header.Clock()->Text());
  const bool written = printer->Write(body(heading));
  const bool closed = printer->Close();
  return !written || !closed;
}

// The message comes after the help context is back, so the box gets the keys of the window.
void Print(const std::function<std::string(const std::string& heading)>& body) {
  if (Send(body)) MessageBox(kPrintFailed, {}, msg::kError | msg::kOkButton);
}

}  // namespace

void PrintReport() {
  Print([](const std::string& heading) { return ReportBody(heading, CurrentSession().reports); });
}

void PrintText(std::string_view title, std::span<const std::string> lines) {
  Print([&](const std::string& heading) { return TextBody(heading, title, lines); });
}

}  // namespace vermol
