#pragma once
// A run-time I/O failure on a data file that nothing handles ends the program with its status
// (100 read past the end, 101 disk full, or the system's code). The main sequence catches it,
// restores the terminal and tells the user.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace vermol {

class FatalIoError : public std::runtime_error {
 public:
  FatalIoError(std::uint16_t status, const std::string& fileName)
      : std::runtime_error("I/O error " + std::to_string(status) + " on " + fileName),
        status_(status), fileName_(fileName) {}
  std::uint16_t Status() const { return status_; }
  const std::string& FileName() const { return fileName_; }

 private:
  std::uint16_t status_;
  std::string fileName_;
};

}  // namespace vermol
