/*
 * Creates a directory with a unique name on construction and deletes it, with all it holds, on
 * destruction. The helpers take names relative to it and join them to the stored path through
 * operator/. Copying is off because two objects with one path would each delete it, the first
 * while the other was still in use.
 */
#pragma once
// A fresh directory per test, removed afterwards, with helpers to lay files in it and read them
// back.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <stdlib.h>

namespace vermol::test {

class TempDirectory {
 public:
  TempDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vermol-test-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempDirectory() {
    // The overload with an error code does not throw, and an exception leaving a destructor would
    // end the test program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::string& Path() const { return path_; }
  std::string operator/(std::string_view name) const { return path_ + "/" + std::string(name); }

  void Put(std::string_view name, const std::vector<std::uint8_t>& bytes) const {
    std::ofstream out(*this / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // The file's bytes, or nothing when it does not exist.
  std::optional<std::vector<std::uint8_t>> Get(std::string_view name) const {
    std::ifstream in(*this / name, std::ios::binary);
    if (!in) return std::nullopt;
    // An empty file gives an empty vector, which callers can tell from the nullopt of a missing
    // one.
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
  }
  bool Has(std::string_view name) const { return std::filesystem::exists(*this / name); }
  std::filesystem::perms Permissions(std::string_view name) const {
    return std::filesystem::status(*this / name).permissions();
  }

 private:
  std::string path_;
};

}  // namespace vermol::test
