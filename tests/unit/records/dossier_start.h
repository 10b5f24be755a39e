#pragma once
// One start of the program on the dossiers of a directory, as the dossier tests make it: a file
// system that fails or crashes on request and otherwise passes every call on, the messages the
// start shows, and the dossier file, released (and its directory lock with it) at the end.
#include <string>

#include "platform/system/fault_file_system.h"
#include "platform/system/posix_file_system.h"
#include "record_file_fixtures.h"
#include "records/dossier_file.h"
#include "temp_directory.h"

namespace vermol::test {

struct DossierStart {
  explicit DossierStart(const TempDirectory& dir) : posix(dir.Path()), files(posix) {}
  ~DossierStart() { ReleaseDossierFile(file, files); }
  DossierStart(const DossierStart&) = delete;
  DossierStart& operator=(const DossierStart&) = delete;

  void Load() { LoadDossierFile(file, files, sink); }
  // The first message shown, "" when none was: what a failed load says about itself.
  std::string FirstMessage() const { return sink.shown.empty() ? "" : sink.shown[0].formatted; }

  PosixFileSystem posix;
  FaultFileSystem files;
  RecordingSink sink;
  DossierFile file;
};

}  // namespace vermol::test
