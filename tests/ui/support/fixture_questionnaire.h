#pragma once
// A small questionnaire and index whose shape is easy to follow, as texts a test writes into a
// data directory or an in-memory file system:
//   page 2: top-level items 1-4, opening pages 3-6;
//   pages 3-6: six sub-items each (5-10, 11-16, 17-22, 23-28); sub-item k opens page k + 2;
//   page 7 (sub-item 5): a text line and symptoms 1-21, more than its 20 rows show;
//   pages 8-30: a text line and two symptoms each, page p holding 2p + 6 and 2p + 7 (symptom 37
//   is the second of page 15, sub-item 13, top-level item 2).
// Its index has, for each letter A to T, an entry "<L>a", a line starting with a blank, "<L>b" and
// "<L>c" (4 lines a letter); A names symptoms 1, 15, 2; B 22; C 37.
#include <map>
#include <string>
#include <vector>

namespace vermol::testing {

inline constexpr int kFixtureSymptoms = 67;
inline constexpr int kFixtureIndexLines = 80;

inline std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

inline std::string MenuItemLine(const std::string& label, int target) {
  return Padded("  C  " + label, 60) + "> " + std::to_string(target);
}

inline std::string SymptomLine(int s) { return Padded("S  Sintoma " + std::to_string(s), 71) + "="; }

inline std::string FixtureQuestionnaire() {
  std::vector<std::string> lines{"P Apertura del cuestionario", "  Texto de la apertura, linea 1",
                                 "  Texto de la apertura, linea 2", "P Plan", "  Elija una parte"};
  for (int top = 1; top <= 4; ++top) lines.push_back(MenuItemLine("Parte " + std::to_string(top), top + 2));
  for (int top = 1; top <= 4; ++top) {
    lines.push_back("P Parte " + std::to_string(top));
    lines.push_back("  Elija un apartado");
    for (int k = 0; k < 6; ++k) {
      const int item = 5 + (top - 1) * 6 + k;
      lines.push_back(MenuItemLine("Apartado " + std::to_string(item), item + 2));
    }
  }
  int s = 0;
  for (int page = 7; page <= 30; ++page) {
    lines.push_back("P Pagina " + std::to_string(page));
    lines.push_back("  Grados de 0 a 9");
    for (int k = 0; k < (page == 7 ? 21 : 2); ++k) lines.push_back(SymptomLine(++s));
  }
  lines.push_back("Fin");  // the last line belongs to no page
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

inline std::string IndexEntry(const std::string& text, int symptom) {
  std::string number = std::to_string(symptom);
  return Padded(text, 26) + "S" + std::string(3 - number.size(), ' ') + number;
}

// letters: how many letter groups, from A on.
inline std::string FixtureIndex(int letters = 20) {
  const std::map<std::string, int> named{{"Aa", 1}, {"Ab", 15}, {"Ac", 2}, {"Ba", 22}, {"Ca", 37}};
  std::string text;
  for (int g = 0; g < letters; ++g) {
    const std::string letter(1, static_cast<char>('A' + g));
    for (const char* suffix : {"a", "", "b", "c"}) {
      if (*suffix == '\0') {
        text += " continuacion\r\n";
        continue;
      }
      const std::string entry = letter + suffix;
      const auto found = named.find(entry);
      const int symptom = found != named.end() ? found->second : (g * 3 + suffix[0] - 'a') % kFixtureSymptoms + 1;
      text += IndexEntry(entry + " entrada", symptom) + "\r\n";
    }
  }
  return text;
}

}  // namespace vermol::testing
