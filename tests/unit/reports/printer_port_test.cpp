// The printer destinations: a file appended to or created, the spooler as a child process, and the
// destinations that cannot be reached or fail later.
#include "reports/printer_port.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vermol {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class PrinterPortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vermol-printer-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    const char* path = std::getenv("PATH");
    savedPath_ = path ? path : "";
  }
  void TearDown() override {
    ::setenv("PATH", savedPath_.c_str(), 1);
    fs::remove_all(dir_);
  }
  // A stand-in spooler: a script named lp in its own directory, which becomes the whole PATH.
  void FakeSpooler(const std::string& body) {
    const fs::path bin = dir_ / "bin";
    fs::create_directories(bin);
    std::ofstream(bin / "lp") << "#!/bin/sh\n" << body << "\n";
    fs::permissions(bin / "lp", fs::perms::owner_all);
    ::setenv("PATH", (bin.string() + ":/usr/bin:/bin").c_str(), 1);
  }
  fs::path dir_;
  std::string savedPath_;
};

TEST_F(PrinterPortTest, FileIsCreatedThenAppendedTo) {
  const fs::path path = dir_ / "report.txt";
  for (const char* text : {"first\r\n\f", "second\f"}) {
    auto port = OpenPrinter(path.string());
    ASSERT_NE(port, nullptr);
    EXPECT_TRUE(port->Write(text));
    EXPECT_TRUE(port->Close());
  }
  EXPECT_EQ(ReadFile(path), "first\r\n\fsecond\f");
}

TEST_F(PrinterPortTest, UnreachableDestinationsGiveNoPort) {
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  const fs::path readOnly = dir_ / "read-only";
  std::ofstream(readOnly) << "kept";
  fs::permissions(readOnly, fs::perms::owner_read);
  for (const fs::path& path : {dir_ / "missing" / "report.txt", dir_, dir_ / "fifo"}) {
    EXPECT_EQ(OpenPrinter(path.string()), nullptr) << path;
  }
  if (::geteuid() != 0) {
    EXPECT_EQ(OpenPrinter(readOnly.string()), nullptr);
  }
  EXPECT_EQ(ReadFile(readOnly), "kept");
}

TEST_F(PrinterPortTest, SpoolerReceivesTheReportOnItsInput) {
  const fs::path out = dir_ / "spooled";
  FakeSpooler("[ \"$1\" = -s ] && [ $# -eq 1 ] && cat > '" + out.string() + "'");
  for (const char* setting : {"", "lp"}) {
    auto port = OpenPrinter(setting);
    ASSERT_NE(port, nullptr) << "setting '" << setting << "'";
    EXPECT_TRUE(port->Write("\r\nline\r\n\f"));
    EXPECT_TRUE(port->Close());
    EXPECT_EQ(ReadFile(out), "\r\nline\r\n\f");
  }
}

TEST_F(PrinterPortTest, NoSpoolerOnThisSystemIsUnreachable) {
  ::setenv("PATH", (dir_ / "empty").c_str(), 1);
  EXPECT_EQ(OpenPrinter(""), nullptr);
}

TEST_F(PrinterPortTest, SpoolerThatFailsIsReportedAtTheEnd) {
  FakeSpooler("cat > /dev/null; exit 1");
  auto port = OpenPrinter("lp");
  ASSERT_NE(port, nullptr);
  EXPECT_TRUE(port->Write("text"));
  EXPECT_FALSE(port->Close());
}

TEST_F(PrinterPortTest, SpoolerThatStopsReadingFailsWithoutEndingTheProgram) {
  FakeSpooler("exit 0");
  auto port = OpenPrinter("lp");
  ASSERT_NE(port, nullptr);
  // More than a pipe holds, so a write meets the closed pipe (SIGPIPE would end the test program).
  const std::string big(1 << 20, 'x');
  const bool written = port->Write(big);
  const bool closed = port->Close();
  EXPECT_FALSE(written && closed);
  EXPECT_FALSE(written);
}

}  // namespace
}  // namespace vermol
