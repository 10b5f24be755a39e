// The printer destinations: a file appended to or created private, the spooler as a child process
// with its arguments and its reasons, and the destinations that cannot be reached or fail later.
#include "reports/printer_port.h"

#include "platform/system/termination_signal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vermol {
namespace {

namespace fs = std::filesystem;

// Reads in binary so that CR LF and form feeds compare byte for byte. A file that does not exist
// gives an empty string, which the waits for the pid file rely on.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

PrinterSettings To(const std::string& destination) { return PrinterSettings{destination, {}, {}}; }

// Each test gets its own directory, named by process and test, so that parallel runs do not meet.
// The PATH and the SIGPIPE disposition belong to the whole process, so TearDown puts them back for
// the tests that follow.
class PrinterPortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vermol-printer-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    const char* path = std::getenv("PATH");
    savedPath_ = path ? path : "";
    // As the program does: a reader that went away is a failing printer, not the end.
    ::signal(SIGPIPE, SIG_IGN);
  }
  void TearDown() override {
    ::signal(SIGPIPE, SIG_DFL);
    ::setenv("PATH", savedPath_.c_str(), 1);
    fs::remove_all(dir_);
  }
  // A stand-in spooler: a script named lp in its own directory, which comes first on the PATH.
  void FakeSpooler(const std::string& body) {
    const fs::path bin = dir_ / "bin";
    fs::create_directories(bin);
    // The temporary stream closes at the end of the statement, so the script is complete before it
    // can be run. The system directories stay on the PATH below because the bodies use cat and
    // sleep.
    std::ofstream(bin / "lp") << "#!/bin/sh\n" << body << "\n";
    fs::permissions(bin / "lp", fs::perms::owner_all);
    ::setenv("PATH", (bin.string() + ":/usr/bin:/bin").c_str(), 1);
  }
  fs::path dir_;
  std::string savedPath_;
};

TEST_F(PrinterPortTest, FileIsCreatedPrivateThenAppendedTo) {
  const fs::path path = dir_ / "report.txt";
  const mode_t saved = ::umask(0);  // whatever the umask lets through, a report stays private
  // The first round creates the file and the second must append to it, each through a port of its
  // own.
  for (const char* text : {"first\r\n\f", "second\f"}) {
    auto port = OpenPrinter(To(path.string()), "ANA");
    EXPECT_TRUE(port->Write(text));
    EXPECT_EQ(port->Close(), std::nullopt);
  }
  ::umask(saved);
  EXPECT_EQ(ReadFile(path), "first\r\n\fsecond\f");
  EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// An unreachable destination is already known at the first Write, and Close tells the reason as
// the path and the system's error text. Nothing was delivered, so the failure is not partial.
TEST_F(PrinterPortTest, UnreachableDestinationsSayWhy) {
  // Opening a fifo for writing without blocking fails with ENXIO when nobody reads it, which is
  // the last reason in the table; a blocking open would wait for a reader instead.
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  const struct {
    fs::path path;
    const char* reason;
  } cases[] = {
      {dir_ / "missing" / "report.txt", "No such file or directory"},
      {dir_, "Is a directory"},
      {dir_ / "fifo", "No such device or address"},  // nobody reads it
  };
  for (const auto& c : cases) {
    auto port = OpenPrinter(To(c.path.string()), "ANA");
    EXPECT_FALSE(port->Write("\r\n")) << c.path;
    const std::optional<PrinterFailure> failure = port->Close();
    ASSERT_TRUE(failure) << c.path;
    EXPECT_EQ(failure->reason, c.path.string() + ": " + c.reason);
    EXPECT_FALSE(failure->partial) << c.path;
  }
}

TEST_F(PrinterPortTest, AFifoWhoseReaderWentAwayFailsWithoutEndingTheProgram) {
  const fs::path fifo = dir_ / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // O_NONBLOCK lets the read end open before there is a writer. It must be open before the port,
  // which would otherwise find no reader.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  auto port = OpenPrinter(To(fifo.string()), "ANA");
  // These two bytes fit in the pipe, so the write succeeds though nobody has read them. Once the
  // reader closes, the next write meets a broken pipe.
  EXPECT_TRUE(port->Write("\r\n"));
  ::close(reader);
  EXPECT_FALSE(port->Write("the report"));
  const std::optional<PrinterFailure> failure = port->Close();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->reason, fifo.string() + ": Broken pipe");
  // Partial, since the first write had been accepted before the failure.
  EXPECT_TRUE(failure->partial);
}

TEST(SpoolerArguments, TitleQueueOptionsAndTheTextLayout) {
  const std::vector<std::string> layout = {"-o", "cpi=12", "-o", "lpi=6"};
  // Puts the layout between the title and queue and the user's own options. The order is part of
  // the test: a user's "cpi=10" comes after the "cpi=12" of the layout.
  const auto with = [&](std::vector<std::string> head, std::vector<std::string> tail) {
    head.insert(head.end(), layout.begin(), layout.end());
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  // An empty title becomes "Vermol". Options split at spaces and tabs, so " -o media=A4\t -n 2 "
  // gives four arguments, while a title with spaces, quotes or shell signs stays one argument.
  const struct {
    PrinterSettings settings;
    const char* title;
    std::vector<std::string> arguments;
  } cases[] = {
      {{}, "GARCIA", with({"-t", "GARCIA"}, {})},
      {{}, "", with({"-t", "Vermol"}, {})},
      {{"lp", "PDF", ""}, "ANA MARIA", with({"-t", "ANA MARIA", "-d", "PDF"}, {})},
      {{"", "", " -o media=A4\t -n 2 "}, "O'NEIL;$(x)", with({"-t", "O'NEIL;$(x)"}, {"-o", "media=A4", "-n", "2"})},
      {{"", "", "-o cpi=10"}, "ANA", with({"-t", "ANA"}, {"-o", "cpi=10"})},
  };
  for (const auto& c : cases) EXPECT_EQ(SpoolerArguments(c.settings, c.title), c.arguments) << c.title;
}

// LPDEST wins over PRINTER, and an empty LPDEST counts as not set: "" with "office" gives
// "office".
TEST(PrinterSettings, TheQueueIsLpdestElsePrinter) {
  const struct {
    const char* lpdest;
    const char* printer;
    const char* queue;
  } cases[] = {
      {nullptr, nullptr, ""}, {nullptr, "office", "office"}, {"pdf", "office", "pdf"}, {"", "office", "office"},
  };
  for (const auto& c : cases) {
    c.lpdest ? ::setenv("LPDEST", c.lpdest, 1) : ::unsetenv("LPDEST");
    c.printer ? ::setenv("PRINTER", c.printer, 1) : ::unsetenv("PRINTER");
    ::setenv("VERMOL_PRINTER", "lp", 1);
    ::setenv("VERMOL_PRINTER_OPTIONS", "-n 2", 1);
    const PrinterSettings settings = PrinterSettingsFromEnvironment();
    EXPECT_EQ(settings.queue, c.queue);
    EXPECT_EQ(settings.destination, "lp");
    EXPECT_EQ(settings.options, "-n 2");
  }
  // The environment belongs to the process, so the variables are removed lest a later test see
  // them.
  for (const char* name : {"LPDEST", "PRINTER", "VERMOL_PRINTER", "VERMOL_PRINTER_OPTIONS"}) ::unsetenv(name);
}

TEST_F(PrinterPortTest, SpoolerGetsTheReportAndEachArgumentAsItIs) {
  const fs::path out = dir_ / "spooled";
  const fs::path args = dir_ / "arguments";
  // The script writes each argument in brackets on a line of its own, so an argument split or
  // joined on the way would show, and then copies its input to a file.
  FakeSpooler("for a in \"$@\"; do echo \"[$a]\"; done > '" + args.string() + "'; cat > '" + out.string() + "'");
  // An empty destination and "lp" must both reach the spooler.
  for (const char* destination : {"", "lp"}) {
    auto port = OpenPrinter({destination, "PDF", "-o media=A4"}, "O'NEIL; rm x");
    EXPECT_TRUE(port->Write("\r\nline\r\n\f"));
    EXPECT_EQ(port->Close(), std::nullopt);
    // The files can be read at this point because Close returns only after the spooler has ended.
    EXPECT_EQ(ReadFile(out), "\r\nline\r\n\f");
    EXPECT_EQ(ReadFile(args), "[-t]\n[O'NEIL; rm x]\n[-d]\n[PDF]\n[-o]\n[cpi=12]\n[-o]\n[lpi=6]\n[-o]\n[media=A4]\n");
  }
}

// The id is a whole word made of a queue, a dash and digits up to the end. The queue may hold
// dashes itself, so in "Oficina-2-B-307" only the last part is the number, and "PDF-12a" is no id.
TEST(JobIdInSpoolerOutput, TakesTheQueueDashNumberWordInAnyLanguage) {
  const struct {
    const char* output;
    const char* id;
  } cases[] = {
      {"request id is PDF-12 (1 file(s))\n", "PDF-12"},
      {"la id solicitada es Oficina-2-B-307 (1 archivo(s))\n", "Oficina-2-B-307"},
      {"  request id is\tlaser-1\n", "laser-1"},
      {"", ""},
      {"request id is -12 (1 file(s))", ""},   // no queue before the dash
      {"request id is PDF- (1 file(s))", ""},  // no number after it
      {"request id is PDF-12a", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(JobIdInSpoolerOutput(c.output), c.id) << c.output;
}

// The job id comes from the spooler's standard output, never from a file.
TEST_F(PrinterPortTest, ATakenJobIsNamedAsTheSpoolerSaid) {
  // A spooler that says nothing has still taken the job: Close reports no failure and the id is
  // empty. Both bodies read all their input first, so that the write does not meet a closed pipe.
  const struct {
    const char* body;
    const char* id;
  } cases[] = {
      {"cat > /dev/null; echo 'request id is PDF-12 (1 file(s))'", "PDF-12"},
      {"cat > /dev/null", ""},
  };
  for (const auto& c : cases) {
    FakeSpooler(c.body);
    auto port = OpenPrinter(To("lp"), "ANA");
    EXPECT_TRUE(port->Write("text"));
    EXPECT_EQ(port->Close(), std::nullopt) << c.body;
    EXPECT_EQ(port->JobId(), c.id) << c.body;
  }
  auto file = OpenPrinter(To((dir_ / "report.txt").string()), "ANA");
  EXPECT_TRUE(file->Write("text"));
  EXPECT_EQ(file->Close(), std::nullopt);
  EXPECT_EQ(file->JobId(), "");
}

TEST_F(PrinterPortTest, NoSpoolerOnThisSystemIsUnreachable) {
  ::setenv("PATH", (dir_ / "empty").c_str(), 1);
  auto port = OpenPrinter(To(""), "ANA");
  // The directory put on the PATH was never created, so no lp is found; the failed start already
  // shows in this write and not only at Close.
  EXPECT_FALSE(port->Write("\r\n"));
  const std::optional<PrinterFailure> failure = port->Close();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->reason, "lp: No such file or directory");
}

TEST_F(PrinterPortTest, ASpoolerThatRefusesTheJobGivesItsOwnWords) {
  // What the spooler wrote on standard error is the reason, its lines trimmed, the empty ones
  // dropped and the rest joined by a space. If it wrote nothing, the exit status or the signal's
  // name takes its place.
  const struct {
    const char* body;
    const char* reason;
  } cases[] = {
      {"cat > /dev/null; echo 'lp: Error - The printer or class does not exist.' >&2; exit 1",
       "lp: Error - The printer or class does not exist."},
      {"printf 'lp: first\\n\\n  second\\r\\n' >&2; exit 1", "lp: first second"},
      {"cat > /dev/null; exit 3", "lp: exit status 3"},
      {"kill -9 $$", "lp: Killed"},
  };
  for (const auto& c : cases) {
    FakeSpooler(c.body);
    auto port = OpenPrinter(To("lp"), "ANA");
    // The result is not checked: some of these scripts end without reading, so the write may
    // succeed or fail depending on timing. The reason from Close must be the same either way.
    port->Write("text");
    const std::optional<PrinterFailure> failure = port->Close();
    ASSERT_TRUE(failure) << c.body;
    EXPECT_EQ(failure->reason, c.reason);
    EXPECT_FALSE(failure->partial) << c.body;
  }
}

TEST_F(PrinterPortTest, SpoolerThatStopsReadingFails) {
  // Status 0 is no success here: the report was not taken whole, so the broken pipe is the reason
  // given.
  FakeSpooler("exit 0");
  auto port = OpenPrinter(To("lp"), "ANA");
  // More than a pipe holds, so a write meets the closed pipe.
  const std::string big(1 << 20, 'x');
  EXPECT_FALSE(port->Write(big));
  const std::optional<PrinterFailure> failure = port->Close();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->reason, "lp: Broken pipe");
}

// Whether the process of the pid written in the file is gone (reaped or never a child of ours).
bool Gone(const fs::path& pidFile) {
  const std::string text = ReadFile(pidFile);
  // No pid yet means the spooler is not known to have run, which must not pass for gone.
  if (text.empty()) return false;
  // Signal 0 sends nothing and only asks whether the process exists. A child that ended but was
  // not waited for still exists, so true also means it was reaped.
  return ::kill(static_cast<pid_t>(std::stol(text)), 0) != 0;
}

// A spooler or a pipe that never ends is given up after the patience, ended, and said so; a
// termination signal ends the wait at once. Nothing here waits for good.
TEST_F(PrinterPortTest, ADestinationThatNeverEndsIsGivenUpAndTheSpoolerEnded) {
  constexpr int kPatience = 200;
  const std::string big(1 << 20, 'x');  // more than a pipe holds
  const fs::path pid = dir_ / "pid";
  // Each body writes its pid before anything else, so the test can find the process later. The
  // long sleep far outlasts the patience, so only the port can end the wait.
  const struct {
    const char* what;
    std::string spooler;  // the fake lp's body
    bool signalled;       // a termination signal came before the wait
    bool writeFails;
    std::string reason;
  } cases[] = {
      {"reads the report, never exits", "echo $$ >" + pid.string() + "; cat >/dev/null; sleep 1000", false, false,
       "lp: no ha terminado en 1 s; detenido"},
      {"reads nothing, never exits", "echo $$ >" + pid.string() + "; sleep 1000", false, true,
       "lp: no ha aceptado nada en 1 s"},
      {"never exits, the program is asked to end", "echo $$ >" + pid.string() + "; cat >/dev/null; sleep 1000", true,
       false, "lp: interrumpido, el programa termina"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A pid left from the case before would end the wait below at once and make Gone look at the
    // wrong process.
    fs::remove(pid);
    FakeSpooler(c.spooler);
    auto port = OpenPrinter(To("lp"), "ANA", kPatience);
    // The short report fits in the pipe even if nobody reads it; the big one does not, so Write
    // itself gives up when the spooler reads nothing.
    EXPECT_EQ(port->Write(c.writeFails ? big : std::string("the report")), !c.writeFails);
    // The spooler has started once it wrote its pid (a bounded wait: the test ends either way).
    for (int i = 0; i < 1000 && ReadFile(pid).find('\n') == std::string::npos; ++i) ::usleep(10000);
    // Noted after the write has succeeded and before Close, so it is the wait for the spooler's
    // end that is cut short.
    if (c.signalled) NoteTerminationSignal();
    const std::optional<PrinterFailure> failure = port->Close();
    // Cleared before the assertions: a failed ASSERT leaves the test at once, and the noted signal
    // would then reach the tests that follow.
    ForgetTerminationSignal();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->reason, c.reason);
    EXPECT_TRUE(Gone(pid)) << "the spooler was left running";
  }
}

TEST_F(PrinterPortTest, AFifoNobodyReadsIsGivenUp) {
  const fs::path fifo = dir_ / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);  // open, and never read
  ASSERT_GE(reader, 0);
  auto port = OpenPrinter(To(fifo.string()), "ANA", 200);
  // The pipe takes the first part of the megabyte and then is full. Since the reader stays open
  // there is no broken pipe, and only the patience ends the write.
  EXPECT_FALSE(port->Write(std::string(1 << 20, 'x')));
  const std::optional<PrinterFailure> failure = port->Close();
  ::close(reader);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->reason, fifo.string() + ": no ha aceptado nada en 1 s");
  // What the pipe had taken before it filled makes the failure partial.
  EXPECT_TRUE(failure->partial);
}

}  // namespace
}  // namespace vermol
