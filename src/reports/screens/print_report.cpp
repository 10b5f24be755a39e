#include "reports/screens/print_report.h"

#include <functional>

#include "dialogs/message_box.h"
#include "platform/terminal/cp850.h"
#include "reports/print_text.h"
#include "screen_kit/commands.h"
#include "screen_kit/help_context_scope.h"

namespace vermol {

namespace {

constexpr std::string_view kNotReached = "\x03La impresora no responde :\r\x03";
constexpr std::string_view kNotFinished = "\x03La impresion no ha podido terminarse :\r\x03";
constexpr std::string_view kIncomplete = "el informe impreso esta incompleto.\r\x03";
// Two rows of the message box: the words of a spooler rarely need more.
constexpr std::size_t kReasonLength = 100;
// What of a printer's path fits the status line after "Informe escrito en ".
constexpr std::size_t kShownPathLength = 60;

using Body = std::function<std::string(const std::string& heading)>;

// The job's title: the patient's name as typed, without the dots that fill it.
std::string JobTitle(const PatientName& name) {
  return Cp850ToUtf8(std::string_view(name.data(), static_cast<std::size_t>(EffectiveNameLength(name))));
}

struct Outcome {
  bool done;
  std::string message;  // where the report went, or why it did not
};

Outcome Send(const CaseResults& results, const Body& body) {
  ScreenHost& host = results.host;
  HelpContextScope restore(host);
  host.AnnounceHelpContext(hc::kWaitingForPrinter);
  const PrinterSettings settings = PrinterSettingsFromEnvironment();
  std::unique_ptr<PrinterPort> printer = OpenPrinter(settings, JobTitle(results.profile.name));
  if (!printer->Write(EmptyPrintLine())) return {false, PrinterFailureMessage(*printer->Close(), false)};

  host.AnnounceHelpContext(hc::kPrinting);
  const HeaderTexts header = host.HeaderLineTexts();
  printer->Write(body(ReportHeading(header.title, header.clock)));
  const std::optional<PrinterFailure> failure = printer->Close();
  if (failure) return {false, PrinterFailureMessage(*failure, true)};
  return {true, PrintedMessage(settings, printer->JobId())};
}

// The message comes after the help context is back, so the box gets the keys of the window; a
// report that went out is said on the status line, where nothing waits for a key.
void Print(const CaseResults& results, const Body& body) {
  const Outcome outcome = Send(results, body);
  if (outcome.done) {
    results.host.ShowStatusMessage(outcome.message);
  } else {
    MessageBox(results.host, outcome.message, {}, msg::kError | msg::kOkButton);
  }
}

}  // namespace

std::string PrinterFailureMessage(const PrinterFailure& failure, bool reached) {
  std::string reason = Utf8ToCp850Or(failure.reason, ' ');
  if (reason.size() > kReasonLength) reason = reason.substr(0, kReasonLength - 3) + "...";
  std::string text(reached ? kNotFinished : kNotReached);
  if (reached && failure.partial) text += kIncomplete;
  return text + EscapePercent(reason);
}

std::string PrintedMessage(const PrinterSettings& settings, std::string_view jobId) {
  if (!settings.destination.empty() && settings.destination != "lp") {
    std::string path = Utf8ToCp850Or(settings.destination, '?');
    if (path.size() > kShownPathLength) path = "..." + path.substr(path.size() - (kShownPathLength - 3));
    return "Informe escrito en " + path;
  }
  // Without -d the spooler chose its default queue: the job id names it.
  std::string queue = settings.queue;
  if (queue.empty() && !jobId.empty()) queue = std::string(jobId.substr(0, jobId.rfind('-')));
  std::string text = "Informe enviado a la impresora";
  if (!queue.empty()) text += " " + Utf8ToCp850Or(queue, '?');
  if (!jobId.empty()) text += " (trabajo " + Utf8ToCp850Or(jobId, '?') + ")";
  return text;
}

void PrintReport(const CaseResults& results, std::span<const std::string> notices, std::span<const std::string> grid) {
  Print(results, [&](const std::string& heading) { return ReportBody(heading, results.reports, notices, grid); });
}

void PrintText(const CaseResults& results, std::string_view title, std::span<const std::string> lines) {
  Print(results, [&](const std::string& heading) { return TextBody(heading, title, lines); });
}

void PrintPages(const CaseResults& results, std::string_view title, std::span<const std::vector<std::string>> pages) {
  Print(results, [&](const std::string& heading) { return TextPagesBody(heading, title, pages); });
}

}  // namespace vermol
