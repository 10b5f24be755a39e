// vermol-tool init DIR [--from DIR]: a practitioner's own data folder, made from the sample data
// that come with the program. Only the four data files are written, never over an existing file,
// and the dossiers of the folder are not touched.
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "exchange/input_file.h"
#include "exchange/shown_text.h"
#include "tool_command.h"

namespace vermol::tool {

namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 4> kSampleFiles = {"QUEST-es.Txt", "INDEX-es.Txt", "Passage7.Dta", "MMH.Vrm"};
constexpr std::size_t kSampleFileLimit = 1u << 20;  // the largest is 65383 bytes

bool HasSampleData(const fs::path& folder) {
  std::error_code error;
  for (const char* name : kSampleFiles)
    if (!fs::is_regular_file(folder / name, error)) return false;
  return true;
}

// Where the sample data lie: given, installed beside the program (bin/../share/vermol, wherever the
// installation was moved), or built beside it (build/data).
std::optional<fs::path> SampleFolder(const std::string& from, std::string& error) {
  if (!from.empty()) {
    if (HasSampleData(from)) return fs::path(from);
    return error = "--from " + QuotedPath(from) + " does not hold the four sample files", std::nullopt;
  }
  std::error_code ignored;
  const fs::path program = fs::canonical("/proc/self/exe", ignored).parent_path();
  const std::vector<fs::path> places = {program.parent_path() / "share" / "vermol", program / "data"};
  for (const fs::path& place : places)
    if (HasSampleData(place)) return place.lexically_normal();
  error = "the sample data are neither in " + QuotedPath(places[0].lexically_normal().string()) + " nor in " +
          QuotedPath(places[1].string()) + "; --from DIR names their folder";
  return std::nullopt;
}

// Writes a new file, never through a link or over an existing file; the reason, or an empty text.
std::string WriteNewFile(const fs::path& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return QuotedPath(path.string()) + " cannot be created: " + std::strerror(errno);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) break;
    done += static_cast<std::size_t>(wrote);
  }
  const int code = done < bytes.size() ? errno : 0;
  if (::close(fd) != 0 || done < bytes.size())
    return QuotedPath(path.string()) + " cannot be written: " + std::strerror(code ? code : EIO);
  return {};
}

struct InitOptions {
  std::string dir, from;
  void Declare(CommandLine& line) {
    line.Argument("DIR", dir, "the folder to make (missing parents too) or to complete");
    line.Option("--from", from, "DIR", "the folder of the sample data (default: those installed with the program)");
  }
};

int Init(const InitOptions& options) {
  std::string error;
  const auto source = SampleFolder(options.from, error);
  if (!source) return Fail(error);
  const fs::path target(options.dir);
  const std::string shown = QuotedPath(options.dir);
  std::error_code code, made;
  fs::create_directories(target, made);
  // The reason is the making's: asking afterwards whether the folder exists says only "not found".
  if (!fs::is_directory(target, code))
    return Fail(shown + " cannot be made a folder" +
                (made ? ": " + made.message() : code ? ": " + code.message() : std::string()));

  std::string present;
  for (const char* name : kSampleFiles)
    if (fs::symlink_status(target / name, code).type() != fs::file_type::not_found)
      present += (present.empty() ? "" : ", ") + std::string(name);
  if (!present.empty()) return Fail(shown + " already has " + present + "; nothing was written");

  std::vector<std::string> contents;
  for (const char* name : kSampleFiles) {
    const auto bytes = ReadInputFile((*source / name).string(), kSampleFileLimit, error);
    if (!bytes) return Fail(error);
    contents.push_back(*bytes);
  }
  std::vector<fs::path> written;
  for (std::size_t i = 0; i < kSampleFiles.size(); ++i) {
    const fs::path path = target / kSampleFiles[i];
    if (const std::string problem = WriteNewFile(path, contents[i]); !problem.empty()) {
      // All four or none: a folder with part of the data would not start.
      for (const fs::path& made : written) fs::remove(made, code);
      if (problem.find("cannot be written") != std::string::npos) fs::remove(path, code);
      return Fail(problem + "; nothing was left in " + shown);
    }
    written.push_back(path);
  }
  std::cout << "Made " << shown << " with QUEST-es.Txt, INDEX-es.Txt, Passage7.Dta and MMH.Vrm from "
            << QuotedPath(source->string()) << ".\n"
            << "These are the sample data: they demonstrate the program and are not clinical knowledge; never use\n"
            << "them to treat a patient. Start the program there with: cd " << shown << " && vermol\n";
  return 0;
}

const CommandRegistration registration("init", "Makes a data folder with the sample data (not clinical knowledge)",
                                       Init);

}  // namespace

}  // namespace vermol::tool
