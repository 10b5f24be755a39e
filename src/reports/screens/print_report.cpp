#include "reports/screens/print_report.h"

#include <functional>

#include "dialogs/commands.h"
#include "dialogs/help_context_scope.h"
#include "dialogs/message_box.h"
#include "platform/terminal/cp850.h"
#include "reports/print_text.h"

namespace vermol {

namespace {

constexpr std::string_view kNotReached = "\x03La impresora no responde :\r\x03";
constexpr std::string_view kNotFinished = "\x03La impresion no ha podido terminarse :\r\x03";
constexpr std::string_view kIncomplete = "el informe impreso esta incompleto.\r\x03";
// Two rows of the message box: the words of a spooler rarely need more.
constexpr std::size_t kReasonLength = 100;

using Body = std::function<std::string(const std::string& heading)>;

// The job's title: the patient's name as typed, without the dots that fill it.
std::string JobTitle(const PatientName& name) {
  return Cp850ToUtf8(std::string_view(name.data(), static_cast<std::size_t>(EffectiveNameLength(name))));
}

// Nothing when the whole text was taken, else the message that says why not.
std::optional<std::string> Send(const CaseResults& results, const Body& body) {
  ScreenHost& host = results.host;
  HelpContextScope restore(host);
  host.AnnounceHelpContext(hc::kWaitingForPrinter);
  std::unique_ptr<PrinterPort> printer =
      OpenPrinter(PrinterSettingsFromEnvironment(), JobTitle(results.profile.name));
  if (!printer->Write(EmptyPrintLine())) return PrinterFailureMessage(*printer->Close(), false);

  host.AnnounceHelpContext(hc::kPrinting);
  const HeaderTexts header = host.HeaderLineTexts();
  printer->Write(body(ReportHeading(header.title, header.clock)));
  const std::optional<PrinterFailure> failure = printer->Close();
  if (!failure) return std::nullopt;
  return PrinterFailureMessage(*failure, true);
}

// The message comes after the help context is back, so the box gets the keys of the window.
void Print(const CaseResults& results, const Body& body) {
  const std::optional<std::string> message = Send(results, body);
  if (message) MessageBox(results.host, *message, {}, msg::kError | msg::kOkButton);
}

}  // namespace

std::string PrinterFailureMessage(const PrinterFailure& failure, bool reached) {
  std::string reason = Utf8ToCp850Or(failure.reason, ' ');
  if (reason.size() > kReasonLength) reason = reason.substr(0, kReasonLength - 3) + "...";
  std::string text(reached ? kNotFinished : kNotReached);
  if (reached && failure.partial) text += kIncomplete;
  return text + EscapePercent(reason);
}

void PrintReport(const CaseResults& results, std::span<const std::string> notices) {
  Print(results, [&](const std::string& heading) { return ReportBody(heading, results.reports, notices); });
}

void PrintText(const CaseResults& results, std::string_view title, std::span<const std::string> lines) {
  Print(results, [&](const std::string& heading) { return TextBody(heading, title, lines); });
}

}  // namespace vermol
