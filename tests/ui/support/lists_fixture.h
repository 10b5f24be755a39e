#pragma once
// The application on a headless terminal over a real temporary data directory holding the two
// record files a test lays out, loaded by the program's own loaders.
#include <algorithm>
#include <string>
#include <vector>

#include "app_harness.h"
#include "records/dossier_file.h"
#include "records/materia_medica_file.h"
#include "shell/main_application.h"
#include "shell_harness.h"
#include "temp_directory.h"

namespace vermol::testing {

// A profile that differs from record to record: grade (i * seed) % 11 - 1 at symptom i.
inline SymptomProfile ProfileOf(int seed) {
  SymptomProfile profile;
  for (int i = 1; i <= kMaxSymptoms; ++i) profile[i] = static_cast<std::int8_t>((i * seed) % 11 - 1);
  return profile;
}

// Records named as given, each with its own profile and a stamp that grows with its position.
inline std::vector<ProfileRecord> Records(const std::vector<std::string>& names) {
  std::vector<ProfileRecord> records;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    records.push_back({MakeName(names[i]), PackDosDateTime(At(2003, 1 + n % 12, 1 + n % 28, n % 24, n % 60)),
                       ProfileOf(n + 1)});
  }
  return records;
}

// "N001" .. in sorted order.
inline std::vector<std::string> NumberedNames(int count) {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) {
    std::string n = std::to_string(i);
    names.push_back("N" + std::string(3 - n.size(), '0') + n);
  }
  return names;
}

class DataDirectory : public test::TempDirectory {
 public:
  // The file's bytes, none when it does not exist.
  std::vector<std::uint8_t> Bytes(std::string_view name) const { return Get(name).value_or(std::vector<std::uint8_t>{}); }
  // The record file as it is on disk now.
  RecordFileImage Image(std::string_view name) const {
    RecordFileImage image;
    const std::vector<std::uint8_t> bytes = Bytes(name);
    std::copy_n(bytes.begin(), std::min(bytes.size(), image.Data().size()), image.Data().begin());
    return image;
  }
};

// The quiet loaders but for the two record files.
struct ListsHarness : AppHarness<DataDirectory> {
  ListsHarness() : AppHarness(At(2004, 3, 5, 9, 7), QuietLoaders()) {
    loaders.dossierFile = [](Session& s, MessageSink& messages) { LoadDossierFile(s.dossiers, s.files, messages); };
    loaders.materiaMedicaFile = [](Session& s, MessageSink& messages) {
      LoadMateriaMedicaFile(s.materiaMedica, s.files, messages);
    };
    loaders.release = [](Session& s) {
      ReleaseDossierFile(s.dossiers, s.files);
      ReleaseMateriaMedicaFile(s.materiaMedica);
    };
  }

  void PutDossiers(const std::vector<ProfileRecord>& records) {
    directory.Put(kDossierFileName, BuildRecordFileImage(records).Bytes());
  }
  void PutRemedies(const std::vector<ProfileRecord>& records) {
    directory.Put(kMateriaMedicaFileName, BuildRecordFileImage(records).Bytes());
  }
  PatientRecords& RecordScreens() { return app->Screens().records; }
  DossierFile& Dossiers() { return app->GetSession().dossiers; }
};

inline std::string NameText(const PatientName& name) { return std::string(name.data(), name.size()); }

}  // namespace vermol::testing
