// The floor a whole `vermol-tool analyse` run is measured against: a C++ program that only reads
// the three files the analysis needs, each in one block, and does nothing with them.
//   read_files_floor DIR
// Built with VERMOL_FLOOR_MATH it takes one logarithm too, and so loads the math library.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::size_t total = 0;
  for (const char* name : {"Passage7.Dta", "MMH.Vrm", "RemedVp7.Dta"}) {
    // Sized first, then one read (a stream iterator would copy the bytes one at a time).
    std::ifstream file(std::string(argv[1]) + "/" + name, std::ios::binary | std::ios::ate);
    std::vector<char> bytes(static_cast<std::size_t>(std::max<std::streamoff>(0, file.tellg())));
    file.seekg(0);
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    total += static_cast<std::size_t>(file.gcount());
  }
#ifdef VERMOL_FLOOR_MATH
  // One logarithm, so that the floor loads the math library as any analysis must.
  volatile double size = static_cast<double>(total);
  if (std::log(size) < 0) return 1;
#endif
  return total > 0 ? 0 : 1;
}
