#pragma once
// The alphabetical index "INDEX-es.Txt": entry lines naming a symptom in columns 27 to 30, and
// sub-headings that start with a blank.
#include "platform/system/file_system.h"
#include "platform/system/message_sink.h"
#include "questionnaire/questionnaire_file.h"

namespace vermol {

// Fills the questionnaire's index block of 1300 entries and its letter starts. An entry whose
// symptom the questionnaire lacks is kept as text and shown as a warning; trailing sub-headings
// are dropped. A file that cannot be opened goes to reportMissingFile by its name.
void ReadIndexFile(Questionnaire& quest, FileSystem& files, MessageSink& messages,
                   const ReportMissingFile& reportMissingFile);

}  // namespace vermol
