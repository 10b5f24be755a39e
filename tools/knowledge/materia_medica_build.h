#pragma once
// Turns the parsed remedy pictures into the materia medica record-file image.
#include <cstdint>
#include <vector>

#include "knowledge/materia_medica_source.h"
#include "records/record_file_image.h"

namespace vermol::knowledge {

// Every remedy carries the same stamp, so that a rebuild from the same sources gives the same bytes:
// 1 October 2004, 12:00:00, as a DOS packed date-time.
inline constexpr std::int32_t kBuildStamp = ((2004 - 1980) << 25) | (10 << 21) | (1 << 16) | (12 << 11);

// Applies the analysis' consistency rules to every picture, as the analysis applies them to every
// patient: the stored remedy then already says what the rules would infer from it, and a patient
// who shows part of it is compared with it on the same footing.
void CompletePictures(std::vector<RemedySource>& remedies);

// A picture lists what the remedy has (and a few exclusions); every other symptom is absent from
// it. Storing those as 0 rather than unanswered lets a patient's explicit 0 meet the remedy on the
// same footing. Symptom 14 stays unanswered: no analysis reads it.
void MarkUnlistedAbsent(std::vector<RemedySource>& remedies);

// Records sorted by name byte order; throws std::length_error for more than 400 remedies.
RecordFileImage BuildMateriaMedicaImage(const std::vector<RemedySource>& remedies);

}  // namespace vermol::knowledge
