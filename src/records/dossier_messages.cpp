#include "records/dossier_messages.h"

#include "records/dossier_file.h"

namespace vermol {

namespace dossier_text {

std::string Warning(std::string_view firstLine) {
  return "\x03" + std::string(firstLine) +
         "\r\x03Il sera impossible de gerer le fichier\r\x03" "des dossiers (Dossiers.Vrm) ";
}

std::string Recovered(bool wasMissing, std::string_view source) {
  return std::string(wasMissing ? "\x03Le fichier Dossiers.Vrm manquait."
                                : "\x03Le fichier Dossiers.Vrm etait incomplet.") +
         "\r\x03Les dossiers ont ete repris de " + std::string(source) + ".";
}

}  // namespace dossier_text

void ShowFileError(MessageSink& messages, DosError code, std::string_view fileName) {
  std::string number = std::to_string(code);
  if (number.size() < 3) number.insert(0, 3 - number.size(), ' ');
  messages.Show("\x03" "Erreur No" + number + "\r\x03sur le fichier \"" + std::string(fileName) + "\"",
                dossier_text::kErrorOptions);
}

}  // namespace vermol
