#pragma once
// Small helpers for the line-oriented UTF-8 sources of the knowledge base.
#include <string>
#include <string_view>
#include <vector>

namespace vermol::knowledge {

// The whole file; throws std::runtime_error naming the file when it cannot be read.
std::string ReadTextFile(const std::string& path);
// Lines without their end (LF or CR LF).
std::vector<std::string_view> SplitLines(std::string_view text);
// Whitespace-separated words.
std::vector<std::string_view> SplitWords(std::string_view text);
std::vector<std::string_view> SplitFields(std::string_view line, char separator);
// A decimal number made of digits only, or -1.
int ParseDecimal(std::string_view digits);

}  // namespace vermol::knowledge
