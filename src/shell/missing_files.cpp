/*
 * Gathers the names of missing files twice over: as text for the message box, cut at a fixed
 * length, and as a list from which the note for standard error is built, so the note still names
 * files the box had no room for.
 */
#include "shell/missing_files.h"

#include <initializer_list>

#include "platform/system/message_sink.h"
#include "platform/terminal/cp850.h"
#include "platform/terminal/cp850_literal.h"

namespace vermol {

void MissingFiles::Report(std::string_view name) {
  const std::string_view shown = name.substr(0, kMissingFileNameLimit);
  names.emplace_back(shown);
  if (!filesMissing) {
    filesMissing = true;
    text = std::string(1, msg::kCentre) + "Falta en el repertorio corriente :" + msg::kLineBreak +
           msg::kCentre + "\"" + std::string(shown) + "\"";
  } else {
    text += ", \"" + std::string(shown) + "\"";
  }
  // Cut after each report, perhaps in the middle of a name; the text is cp850, one byte a
  // character, so no character is split.
  if (text.size() > kMissingFilesTextLimit) text.resize(kMissingFilesTextLimit);
}

namespace {
// The folder's name comes from outside: control characters would reach the terminal.
std::string Printable(std::string_view text) {
  std::string shown;
  // The cast matters where char is signed: bytes from 0x80 up, as in accented UTF-8 names, would
  // be negative and turn into '?'.
  for (const char c : text) shown += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? '?' : c;
  return shown;
}
}  // namespace

std::string MissingFilesNote(const MissingFiles& missing, std::string_view folder) {
  if (!missing.filesMissing) return {};
  std::string list;
  for (const std::string& name : missing.names) list += (list.empty() ? "" : ", ") + name;
  // cp850 inside; each line is converted alone, as the converter maps control characters to glyphs.
  std::string note = "vermol: en la carpeta " + Printable(folder) + " faltan " + list + ".\n";
  const std::initializer_list<std::string_view> lines = {
      "vermol trabaja en la carpeta desde la que se inicia. Para crear una carpeta de",
      "datos con los datos de demostración (no son conocimientos clínicos):"_cp850,
      "  vermol-tool init CARPETA && cd CARPETA && vermol"};
  for (const std::string_view line : lines) {
    note += Cp850ToUtf8(line) + "\n";
  }
  return note;
}

}  // namespace vermol
