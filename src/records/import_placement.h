#pragma once
// Many records put into the sorted records of an image at once, each where placing it alone, one
// after the other in the order given, would put it: before the first record whose name is not
// below its own, or over a record of the same name when replacing is allowed. n stored and m new
// records cost O((n + m) log(n + m)), not the O(n m) of moving the records after each insertion.
#include <cstddef>
#include <span>

#include "records/record_file_image.h"

namespace vermol {

struct ImportPlacement {
  enum Kind {
    kPlaced,    // the image holds every record
    kSameName,  // records[refused] has the name of a record met first, and replacing is not allowed
    kFull,      // records[refused] would be a 401st record
  } kind = kPlaced;
  std::size_t refused = 0;
  int replaced = 0;  // records that took the place of one of the same name
};

// On a refusal the image is left as it was.
ImportPlacement PlaceRecordsSorted(RecordFileImage& image, std::span<const ProfileRecord> records, bool replace);

}  // namespace vermol
