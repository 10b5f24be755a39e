#pragma once
// The materia medica file "MMH.Vrm": the remedies' profiles in the record-file layout, only ever
// read. The analysis takes remedies by number; the known-remedies list keeps its selection here.
#include <cstdint>
#include <optional>

#include "platform/system/file_system.h"
#include "platform/system/message_sink.h"
#include "records/record_file_image.h"

namespace vermol {

inline constexpr std::string_view kMateriaMedicaFileName = "MMH.Vrm";

struct MateriaMedicaFile {
  RecordFileImage image;
  bool managed = false;
  LetterIndex letterIndex{};
  std::int16_t cursor = 1, top = 1;  // the known-remedies list's selection, kept for the run
  // The file's packed DOS date-time as LoadMateriaMedicaFile found it (0 when it could not be
  // opened for reading and writing); nothing before a load.
  std::optional<std::int32_t> fileTime;
};

// Reads and checks the file, leaving it exactly as it is on disk. A missing or shorter than
// 20-byte file gives an empty, managed materia medica (no file is created). The file is opened
// once, for the header, the rest and its time.
void LoadMateriaMedicaFile(MateriaMedicaFile& file, FileSystem& files, MessageSink& messages);
void ReleaseMateriaMedicaFile(MateriaMedicaFile& file);
// The file's packed DOS date-time; 0 when it cannot be opened for reading and writing.
std::int32_t MateriaMedicaFileTime(FileSystem& files);
// Record `remedy` (0 to 400, whatever Count says): its name and its unpacked profile.
void GetRemedy(const MateriaMedicaFile& file, int remedy, PatientName& name, SymptomProfile& profile);
// The number of remedies the analysis uses, whatever the file holds.
inline constexpr std::int16_t RemedyCount() { return 398; }

}  // namespace vermol
