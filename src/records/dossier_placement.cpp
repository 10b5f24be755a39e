/*
 * Finds places by linear scan and shifts whole records inside the image, without touching the
 * disk; the letter index is rebuilt last, once records and count are settled.
 */
#include "records/dossier_placement.h"

namespace vermol {

int InsertionPlace(const RecordFileImage& image, const PatientName& name) {
  const int count = image.Count();
  for (int i = 1; i <= count; ++i) {
    // Equality stops the scan too, so a dossier of the same name is found at its own place.
    if (CompareNames(image.Name(i), name) >= 0) return i;
  }
  return count + 1;
}

int OldestRecord(const RecordFileImage& image) {
  int oldest = 1;
  for (int i = 2; i <= image.Count(); ++i) {
    if (image.Stamp(i) < image.Stamp(oldest)) oldest = i;
  }
  return oldest;
}

void PlaceDossier(DossierFile& file, int p, int s, std::int32_t stamp) {
  RecordFileImage& image = file.image;
  if (image.Count() < s) image.SetCount(static_cast<std::int16_t>(image.Count() + 1));
  // The direction keeps unread records from being overwritten: s = 2, p = 4 copies 3 to 2, then 4
  // to 3; s = 4, p = 2 copies 3 to 4, then 2 to 3.
  if (s < p) {
    for (int i = s; i < p; ++i) image.CopyRecord(i + 1, i);
  } else {
    for (int i = s; i > p; --i) image.CopyRecord(i - 1, i);
  }
  image.CopyRecord(0, p);
  image.SetStamp(p, stamp);
  BuildLetterIndex(file);
}

void DeleteDossier(DossierFile& file, int i) {
  RecordFileImage& image = file.image;
  const int count = image.Count();
  if (i < 1 || i > count) return;
  for (int r = i; r < count; ++r) image.CopyRecord(r + 1, r);
  image.SetCount(static_cast<std::int16_t>(count - 1));
  file.changed = true;
  BuildLetterIndex(file);
}

}  // namespace vermol
