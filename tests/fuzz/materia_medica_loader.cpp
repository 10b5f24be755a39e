// A materia medica file as arbitrary bytes, loaded the way the program loads it: no crash, the
// file left exactly as it was, and the remedies the analysis reads within the grade range.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <cstring>
#include <string>
#include <vector>

#include "loader_fuzzing.h"
#include "message_sink_doubles.h"
#include "platform/system/posix_file_system.h"
#include "records/materia_medica_file.h"

namespace {

using namespace vermol;

using fuzz::Check;
using test::RecordingSink;

const std::string& Directory() { return fuzz::Directory("vermol-fuzz-mmh"); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = Directory() + "/MMH.Vrm";
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  PosixFileSystem files(Directory());
  RecordingSink sink;
  MateriaMedicaFile file;
  LoadMateriaMedicaFile(file, files, sink);
  MateriaMedicaFileTime(files);
  // The first, the last stored and the last analysed remedy: unpacking is the same for all.
  const int count = file.image.Count();
  for (const int remedy : {1, count >= 1 && count <= kMaxRecords ? count : 1, int{RemedyCount()}}) {
    PatientName name;
    SymptomProfile profile;
    GetRemedy(file, remedy, name, profile);
    for (const std::int8_t grade : profile.grades) Check(grade >= -1 && grade <= 14);
  }
  if (file.managed) Check(count >= 0 && count <= kMaxRecords);
  Check(std::filesystem::file_size(path) == size);
  std::vector<char> after(size);
  std::ifstream(path, std::ios::binary).read(after.data(), static_cast<std::streamsize>(size));
  Check(size == 0 || std::memcmp(after.data(), data, size) == 0);
  ReleaseMateriaMedicaFile(file);
  return 0;
}
