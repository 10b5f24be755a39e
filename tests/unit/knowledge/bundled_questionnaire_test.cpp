// The questionnaire and index the build bundles: they load without a message, fit their windows,
// agree with the symptom table, and give the consistency rules and the index entries their sense.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "analysis/consistency_rules.h"
#include "message_sink_doubles.h"
#include "platform/system/posix_file_system.h"
#include "platform/terminal/cp850.h"
#include "questionnaire/questionnaire_file.h"

namespace vermol {
namespace {

class BundledQuestionnaire : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    PosixFileSystem files(VERMOL_DATA_DIR);
    result_ = LoadQuestionnaire(quest_, profile_, files, sink_,
                                [](std::string_view name) { missing_.emplace_back(name); });
  }
  // The cp850 text of symptom s without its 'S', blanks and '='.
  static std::string SymptomText(int s) {
    std::string text = quest_.Line(quest_.SymptomLine(s)).text.substr(3, 68);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  static bool Contains(int s, const std::string& utf8Fragment) {
    return SymptomText(s).find(Utf8ToCp850(utf8Fragment).value()) != std::string::npos;
  }

  static inline Questionnaire quest_;
  static inline ProfileState profile_;
  static inline test::RecordingSink sink_;
  static inline std::vector<std::string> missing_;
  static inline LoadResult result_ = LoadResult::kAnomaly;
};

TEST_F(BundledQuestionnaire, LoadsWithoutAnyMessage) {
  EXPECT_EQ(result_, LoadResult::kLoaded);
  EXPECT_TRUE(missing_.empty());
  for (const auto& shown : sink_.shown) ADD_FAILURE() << Cp850ToUtf8(shown.formatted);
  EXPECT_EQ(quest_.PageCount(), 30);
  EXPECT_EQ(quest_.ItemCount(), 28);
  EXPECT_EQ(quest_.SymptomCount(), 278);
  EXPECT_EQ(profile_.symptomCount, 278);
  EXPECT_LE(quest_.LineCount(), 630);
  EXPECT_LE(quest_.IndexLineCount(), 1300);
}

TEST_F(BundledQuestionnaire, EveryPageFitsItsWindowAndIsReachable) {
  for (int p = 1; p <= quest_.PageCount(); ++p) {
    const QuestPage& page = quest_.Page(p);
    const int rows = page.lastLine - page.secondLine + 1;
    const int visible = p == 1 ? 18 : p <= 6 ? 21 : 20;
    EXPECT_LE(rows, visible) << "page " << p;
    EXPECT_EQ(quest_.Line(page.headerLine).text[0], 'P');
  }
  for (int i = 5; i <= 28; ++i) EXPECT_NE(quest_.Item(i).parent, 0) << "sub-item " << i;
  for (int s = 1; s <= 278; ++s) EXPECT_NE(quest_.Place(s).item, 0) << "symptom " << s;
}

TEST_F(BundledQuestionnaire, SymptomLinesAreTheSymptomTable) {
  std::ifstream table(std::string(VERMOL_FIXTURES_DIR) + "/../../data/symptoms.tsv");
  std::string row;
  int s = 0;
  while (std::getline(table, row)) {
    ++s;
    std::stringstream fields(row);
    std::string number, key, text;
    std::getline(fields, number, '\t');
    std::getline(fields, key, '\t');
    std::getline(fields, text, '\t');
    EXPECT_EQ(std::stoi(number), s);
    EXPECT_EQ(SymptomText(s), Utf8ToCp850(text).value()) << key;
    const std::string& line = quest_.Line(quest_.SymptomLine(s)).text;
    EXPECT_EQ(line.size(), 72u);
    EXPECT_EQ(line[71], '=');
  }
  EXPECT_EQ(s, 278);
}

TEST_F(BundledQuestionnaire, OpeningPageTellsGradesKeysAndThatTheDataAreADemonstration) {
  std::string page;
  for (int n = quest_.Page(1).secondLine; n <= quest_.Page(1).lastLine; ++n) page += quest_.Line(n).text + "\n";
  for (const char* words : {"0 = ausente", "1 a 9 = presente", "- = sin respuesta", "Intro", "AvPág/RePág",
                            "índice alfabético", "?", "Esc", "F2", "F3", "demostración",
                            "no un conocimiento clínico"}) {
    EXPECT_NE(page.find(Utf8ToCp850(words).value()), std::string::npos) << words;
  }
}

// Each rule's two symptoms, with a fragment of each text that shows why the rule holds: two
// opposites for an exclusive pair, a general form and its stronger or particular form for an
// implication.
struct RuleSense {
  int a, b;
  const char* textA;
  const char* textB;
};

const RuleSense kRuleSenses[] = {
    {1, 2, "Friolento", "Caluroso"},
    {3, 4, "Agravado por el frío", "Mejorado por el frío"},
    {5, 6, "Agravado por el calor", "Mejorado por el calor"},
    {10, 11, "obesidad", "Delgadez"},
    {15, 16, "rápido y precoz", "lento y tardío"},
    {40, 41, "Agravado por el movimiento", "Mejorado por el movimiento"},
    {47, 49, "Agravado por la mañana", "Mejorado por la mañana"},
    {48, 50, "Agravado por la noche", "Mejorado por la noche"},
    {53, 66, "Gran apetito", "Falta de apetito"},
    {54, 55, "Agravado después de comer", "Mejorado comiendo"},
    {56, 57, "pocos bocados", "nunca se sacia"},
    {62, 64, "comidas calientes", "comidas frías"},
    {63, 65, "Agravado por el ayuno", "Mejorado en ayunas"},
    {68, 67, "Desea dulces", "Deseos alimentarios marcados"},
    {69, 67, "Desea sal", "Deseos alimentarios marcados"},
    {70, 67, "Desea cosas ácidas", "Deseos alimentarios marcados"},
    {71, 67, "Desea grasas", "Deseos alimentarios marcados"},
    {72, 67, "Desea comidas picantes", "Deseos alimentarios marcados"},
    {73, 67, "Desea huevos", "Deseos alimentarios marcados"},
    {74, 67, "Desea alcohol", "Deseos alimentarios marcados"},
    {98, 99, "Desea carne", "Aversión a la carne"},
    {142, 143, "bebidas frías", "bebidas calientes"},
    {144, 145, "Boca seca", "Salivación abundante"},
    {141, 140, "Sed insaciable", "Sed intensa"},
    {140, 139, "Sed intensa", "Sed"},
    {150, 149, "nocturnos que empapan", "Sudores nocturnos"},
    {153, 152, "olor ácido", "olor desagradable"},
    {154, 152, "Sudor fétido de los pies", "olor desagradable"},
    {155, 152, "abundante y fétido", "olor desagradable"},
    {155, 148, "Sudor abundante", "Transpiración abundante"},
    {158, 159, "Sudor frío", "Sudor caliente"},
    {167, 168, "Llora fácilmente", "No puede llorar"},
    {170, 171, "Desea compañía", "Desea estar solo"},
    {172, 173, "consuelo le alivia", "consuelo le agrava"},
    {180, 266, "Ansiedad con agitación", "Inquietud física"},
    {183, 184, "Seguro de sí mismo", "Falta de confianza en sí mismo"},
    {192, 193, "Actividad mental intensa", "Torpeza mental"},
    {188, 187, "enfermedad incurable", "Miedo a las enfermedades"},
    {208, 209, "aplicaciones frías", "aplicaciones calientes"},
    {230, 233, "Diarrea matinal", "Estreñimiento sin ganas"},
    {231, 233, "Diarrea por emociones", "Estreñimiento sin ganas"},
    {232, 233, "Diarrea después de comer", "Estreñimiento sin ganas"},
    {221, 86, "Intolerancia a la leche", "Agravado por la leche"},
    {221, 93, "Intolerancia a la leche: la rechaza", "Aversión a la leche"},
    {222, 88, "por alimentos grasos", "Agravado por las grasas"},
    {242, 243, "Reglas adelantadas", "Reglas retrasadas"},
    {234, 240, "Hemorroides que sangran", "Hemorroides"},
    {246, 247, "lado derecho", "lado izquierdo"},
    {246, 248, "lado derecho", "alternan de lado"},
    {247, 248, "lado izquierdo", "alternan de lado"},
    {249, 251, "de derecha a izquierda", "de izquierda a derecha"},
    {250, 252, "de abajo arriba", "de arriba abajo"},
    {253, 254, "Agravado acostado sobre el lado dolorido", "Mejorado acostado sobre el lado dolorido"},
    {255, 256, "espalda agravado al moverse", "espalda mejorado al moverse"},
    {262, 263, "Pies ardientes", "Pies helados"},
    {264, 265, "mejorados por el calor", "mejorados por el frío"},
};

TEST_F(BundledQuestionnaire, ConsistencyRulesJoinOppositesAndImplications) {
  for (const ConsistencyRule& rule : kConsistencyRules) {
    const auto sense = std::find_if(std::begin(kRuleSenses), std::end(kRuleSenses),
                                    [&](const RuleSense& r) { return r.a == rule.a && r.b == rule.b; });
    ASSERT_NE(sense, std::end(kRuleSenses)) << "no sense given for rule " << rule.a << "/" << rule.b;
    EXPECT_TRUE(Contains(rule.a, sense->textA)) << rule.a << ": " << Cp850ToUtf8(SymptomText(rule.a));
    EXPECT_TRUE(Contains(rule.b, sense->textB)) << rule.b << ": " << Cp850ToUtf8(SymptomText(rule.b));
  }
}

TEST_F(BundledQuestionnaire, SymptomFourteenIsAPatientDatum) {
  EXPECT_TRUE(Contains(14, "sexo femenino"));
  EXPECT_TRUE(Contains(14, "no cuenta en el análisis"));
}

// Index entries and a word of the symptom they lead to.
struct EntrySense {
  const char* entry;
  const char* symptomWord;
};

const EntrySense kEntrySenses[] = {
    {"Friolento", "Friolento"},
    {"Sed insaciable", "Sed insaciable"},
    {"Bebe mucho", "bebe mucho"},
    {"Lado derecho", "lado derecho"},
    {"Leche: aversión", "Aversión a la leche"},
    {"Almorranas que sangran", "Hemorroides que sangran"},
    {"Consuelo: agrava", "consuelo le agrava"},
    {"Muerte: miedo", "Miedo a la muerte"},
    {"Pies fríos", "Pies helados"},
    {"Cefalea: frío local mejora", "aplicaciones frías"},
    {"Noche: sudores", "Sudores nocturnos"},
    {"Tormenta: agrava antes", "tormenta"},
    {"Hipocondría", "enfermedad incurable"},
    {"Prurito", "Picor de la piel"},
};

TEST_F(BundledQuestionnaire, IndexEntriesLeadToTheirIdea) {
  for (const EntrySense& sense : kEntrySenses) {
    const std::string entry = Utf8ToCp850(sense.entry).value();
    int found = 0;
    for (int n = 1; n <= quest_.IndexLineCount(); ++n) {
      const IndexEntry& line = quest_.IndexLine(n);
      std::string text = line.text.substr(0, 26);
      text.erase(text.find_last_not_of(' ') + 1);
      if (text == entry) found = line.symptom;
    }
    ASSERT_NE(found, 0) << sense.entry;
    EXPECT_TRUE(Contains(found, sense.symptomWord)) << sense.entry << " -> " << Cp850ToUtf8(SymptomText(found));
  }
}

TEST_F(BundledQuestionnaire, IndexIsInLetterOrderWithEveryLetterStart) {
  char previous = 'A';
  for (int n = 1; n <= quest_.IndexLineCount(); ++n) {
    const IndexEntry& line = quest_.IndexLine(n);
    if (line.text[0] == ' ') {
      EXPECT_EQ(line.symptom, 0);
      continue;
    }
    EXPECT_GT(line.symptom, 0) << Cp850ToUtf8(line.text);
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(line.text[0])));
    EXPECT_GE(letter, previous) << Cp850ToUtf8(line.text);
    previous = letter;
  }
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const IndexEntry& start = quest_.IndexLine(quest_.IndexLetterStart(letter));
    const char first = static_cast<char>(std::toupper(static_cast<unsigned char>(start.text[0])));
    if (first == letter) {
      EXPECT_NE(start.symptom, 0) << letter;
    }
  }
  EXPECT_EQ(quest_.IndexLine(quest_.IndexLetterStart('S')).text.substr(0, 3), "Sab");
}

}  // namespace
}  // namespace vermol
