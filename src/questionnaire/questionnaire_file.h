#pragma once
// The questionnaire "QUEST-es.Txt" and its alphabetical index "INDEX-es.Txt", read once at start-up
// into tables that the questionnaire views and the case summary read. All numbers are 1-based, as
// they are counted in the files; an accessor given a number outside its table answers with an empty
// record rather than reading past it.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/file_system.h"
#include "platform/system/message_sink.h"
#include "questionnaire/profile.h"

namespace vermol {

inline constexpr std::string_view kQuestFileName = "QUEST-es.Txt";
inline constexpr std::string_view kIndexFileName = "INDEX-es.Txt";
inline constexpr int kMaxQuestLines = 630;
inline constexpr int kQuestLineWidth = 76;
inline constexpr int kMaxQuestPages = 30;
inline constexpr int kMaxQuestItems = 28;
inline constexpr int kTopLevelItems = 4;
inline constexpr int kMaxIndexLines = 1300;
inline constexpr int kIndexLineWidth = 30;
inline constexpr int kSymptomEqualsColumn = 72;  // '=' of a symptom line
inline constexpr int kGradeColumn = 74;          // where the editor shows the grade

enum class PageKind : std::uint8_t { kOpening = 0, kMenu = 1, kSymptoms = 2 };

struct QuestLine {
  std::string text;           // 1 to 76 cp850 characters; an empty line of the file is "   "
  std::uint16_t symptom = 0;  // 0 when the line is not a symptom
};

struct QuestPage {
  std::uint16_t headerLine = 0;
  std::uint16_t secondLine = 0;
  std::uint16_t lastLine = 0;
  PageKind kind = PageKind::kOpening;
  std::uint8_t firstItem = 0, lastItem = 0;        // menu pages
  std::uint16_t firstSymptom = 0, lastSymptom = 0;  // symptom pages
};

struct QuestItem {
  std::uint8_t parent = 0;  // 0 for items 1 to 4; for a sub-item the top-level item naming its page
  std::uint8_t page = 0;
  std::uint8_t lineInPage = 0;  // the page's second line is line 1
  std::uint8_t targetPage = 0;
};

struct SymptomPlace {
  std::uint8_t item = 0;  // the sub-item naming the symptom's page, 0 when none does
  std::uint8_t page = 0;
  std::uint8_t lineInPage = 0;
};

struct IndexEntry {
  std::string text;           // up to 30 cp850 characters
  std::uint16_t symptom = 0;  // 0 for a sub-heading or a rejected line
};

// Why loading stopped; the message has been shown and the program is to end.
struct QuestAnomaly {
  int number = 0;  // 0: none
  int line = 0;    // the line of the file shown in the message
  int page = 0;
  int lineOfPage = 0;  // counting the header as line 1
};

enum class LoadResult { kLoaded, kAnomaly };

struct Questionnaire {
  std::vector<QuestLine> lines;
  std::vector<QuestPage> pages;
  std::vector<QuestItem> items;
  std::vector<SymptomPlace> places;
  std::vector<IndexEntry> index;  // the whole block of 1300 entries while allocated
  int indexCount = 0;             // after trailing lines starting with a space are dropped
  std::array<std::uint16_t, 26> letterStart{};
  QuestAnomaly anomaly;

  int LineCount() const { return static_cast<int>(lines.size()); }
  int PageCount() const { return static_cast<int>(pages.size()); }
  int ItemCount() const { return static_cast<int>(items.size()); }
  int SymptomCount() const { return static_cast<int>(places.size()); }
  int IndexLineCount() const { return indexCount; }

  const QuestLine& Line(int n) const;
  const QuestPage& Page(int p) const;
  const QuestItem& Item(int i) const;
  const SymptomPlace& Place(int s) const;
  const IndexEntry& IndexLine(int n) const;  // 1 to 1300 while the block is allocated
  // The first index line whose first character is the letter or later; 'a' counts as 'A'.
  std::uint16_t IndexLetterStart(char letter) const;
  // The questionnaire line of symptom s: its page's second line + its line in page - 1; 0 when none.
  int SymptomLine(int s) const;
  // A symptom the walk can reach: one of the questionnaire's, on a page a sub-item opens.
  bool Reachable(int s) const { return s >= 1 && s <= SymptomCount() && Place(s).item != 0; }
};

using ReportMissingFile = std::function<void(std::string_view)>;

// Reads the questionnaire, then the index, and sets profile.symptomCount. A file that cannot be
// opened goes to reportMissingFile by its name. A malformed questionnaire is shown through the sink
// (anomalies 1 to 8, and 9 to 13 for a file the tables cannot hold or whose menus lead nowhere) and
// gives kAnomaly: the caller ends the program. A read error throws FatalIoError.
LoadResult LoadQuestionnaire(Questionnaire& quest, ProfileState& profile, FileSystem& files,
                             MessageSink& messages, const ReportMissingFile& reportMissingFile);

void ReleaseQuestionnaire(Questionnaire& quest);

}  // namespace vermol
