#pragma once
// Where a dossier goes in the sorted records of the dossier file, and the moves that put it there
// or take one out. Records 1 to Count stay sorted by name after each of them.
#include "records/dossier_file.h"

namespace vermol {

// The first record from 1 to Count whose name is not below name; Count + 1 when there is none.
int InsertionPlace(const RecordFileImage& image, const PatientName& name);
// The record with the smallest stamp (signed), the lowest number among equals; 1 for a full file
// whatever its stamps hold, so a replacement always takes out a real dossier.
int OldestRecord(const RecordFileImage& image);
// Copies record 0 to place p, dated `stamp`, the record at slot s leaving: s = Count + 1 adds a
// dossier, s = p replaces one in place, any other s closes its gap first. Then the letter index
// is rebuilt. Record 0 keeps its resume position, so the case stays pending until it is dropped.
void PlaceDossier(DossierFile& file, int p, int s, std::int32_t stamp);
// Takes record i (1 to Count) out, the following ones moving down; marks the file changed and
// rebuilds the letter index.
void DeleteDossier(DossierFile& file, int i);

}  // namespace vermol
