#pragma once
// The alphabetical index from a list of terms that name symptoms by key ("entry text<TAB>key"), so
// that an entry can never point at the wrong number.
#include <string>
#include <vector>

#include "questionnaire/quest_source.h"

namespace vermol::quest {

struct IndexTerm {
  std::string text;  // cp850, 1 to 26 characters, starting with a letter A to Z
  int symptom = 0;
};

// Reads the terms ('#' lines are comments, blank lines are skipped) and sorts them as a reader
// looks them up: upper case, accents folded, 'ñ' after 'n'. Two texts that sort alike are refused,
// whatever symptoms they name.
std::vector<IndexTerm> LoadIndexTerms(const std::string& path, const std::vector<SymptomEntry>& symptoms);

// The index lines: a blank-led heading before each letter's entries, then the entries, text in
// columns 1 to 26, 'S' in 27, the number right-aligned in 28 to 30.
std::vector<std::string> BuildIndexLines(const std::vector<IndexTerm>& terms);

}  // namespace vermol::quest
