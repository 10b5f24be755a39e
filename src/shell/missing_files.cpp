#include "shell/missing_files.h"

#include "platform/message_sink.h"

namespace vermol {

void MissingFiles::Report(std::string_view name) {
  const std::string_view shown = name.substr(0, kMissingFileNameLimit);
  if (!filesMissing) {
    filesMissing = true;
    text = std::string(1, msg::kCentre) + "Falta en el repertorio corriente :" + msg::kLineBreak +
           msg::kCentre + "\"" + std::string(shown) + "\"";
  } else {
    text += ", \"" + std::string(shown) + "\"";
  }
  if (text.size() > kMissingFilesTextLimit) text.resize(kMissingFilesTextLimit);
}

}  // namespace vermol
