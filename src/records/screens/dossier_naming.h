#pragma once
// The steps of storing the pending patient under a name (StoreUnderName drives them): the name
// box, the search for the dossier's place and the question before a dossier is replaced.
#include <cstdint>
#include <string_view>

namespace vermol {

inline constexpr std::string_view kSameNameTitle = "Un dossier existe ya con ese nombre.";
inline constexpr std::string_view kFullFileTitle = "Il y a deja 400 dossiers dans \"Dossiers.VRM\"";

// Asks for the name in the name box; true when one was confirmed (it is then record 0's name).
bool AskDossierName();
// Stamps record 0 with the current time and finds its place p and the slot s it takes; false when
// the user declined replacing the dossier at s.
bool FindDossierSlot(std::int16_t& p, std::int16_t& s);
// Asks whether record 0 replaces record s; true for yes.
bool ConfirmReplace(std::string_view title, std::int16_t s);

}  // namespace vermol
