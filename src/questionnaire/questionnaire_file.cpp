/*
 * Reads the questionnaire text into lines, pages, menu items and symptom places, numbered from 1,
 * and then has the index read. Loading empties the tables, stores the lines while counting the
 * headers, and lets PageBuilder walk them once from top to bottom; the first fault stops it and is
 * shown. The items are known before the first symptom page is built, which lets a symptom be tied
 * to the item that opens its page. The accessors look up the finished tables by number.
 */
#include "questionnaire/questionnaire_file.h"

#include <algorithm>
#include <optional>

#include "questionnaire/index_file.h"
#include "questionnaire/text_file_lines.h"

namespace vermol {

namespace {

constexpr std::uint16_t kAnomalyOptions = msg::kError | msg::kCancelButton;       // 0801h
constexpr char kAnomalyText[] =
    "\x03" "Anomalie %d dans QUEST-es.Txt\r"
    "\x03" "vers la %d ieme ligne du questionnaire\r"
    "\x03" "ou page %d, ligne %d\r";
constexpr int kFirstSubMenuPage = 3;
constexpr int kLastMenuPage = 6;
constexpr int kFirstSymptomPage = 7;

namespace anomaly {
constexpr int kNoHeader = 1;
constexpr int kHeaderAtEnd = 2;
constexpr int kHeaderThirdLast = 3;
constexpr int kTooManyItems = 4;
constexpr int kBadTarget = 5;
constexpr int kMenuWithoutItem = 6;
constexpr int kNoEqualsSign = 7;
constexpr int kPageWithoutSymptom = 8;
constexpr int kTooManyPages = 9;
constexpr int kTooManySymptoms = 10;
constexpr int kTopLevelTarget = 11;
constexpr int kSubItemTarget = 12;
constexpr int kMainMenuItems = 13;
}  // namespace anomaly

// The page an item line opens: behind the first '>' of columns 2 to 67 (without one, from column
// 68), the first digit 1 to 9 up to column 73, with the character after it when there is one.
std::optional<int> ItemTarget(std::string_view line) {
  int arrow = 67;
  for (int c = 2; c <= 67; ++c) {
    if (ColumnChar(line, c) == '>') {
      arrow = c;
      break;
    }
  }
  for (int c = arrow + 1; c <= 73; ++c) {
    const char first = ColumnChar(line, c);
    if (first < '1' || first > '9') continue;
    // A digit that ends the line stands alone; otherwise a second digit is required, so ">12"
    // gives 12, ">7" at the end of the line gives 7, and ">7 " gives none.
    if (c == static_cast<int>(line.size())) return first - '0';
    const char second = ColumnChar(line, c + 1);
    if (!IsDigit(second)) return std::nullopt;
    return (first - '0') * 10 + (second - '0');
  }
  return std::nullopt;
}

PageKind KindOfPage(int page) {
  if (page == 1) return PageKind::kOpening;
  return page <= kLastMenuPage ? PageKind::kMenu : PageKind::kSymptoms;
}

// Builds the pages, items and symptom places from the lines; fills quest.anomaly on a fault.
class PageBuilder {
 public:
  PageBuilder(Questionnaire& quest, int pageCount) : quest_(quest), pageCount_(pageCount) {}

  bool Build() {
    for (int p = 1; p <= pageCount_; ++p) {
      if (!BuildPage(p)) return false;
    }
    // An opening page alone leaves the walk no main menu to open.
    if (pageCount_ == 1) return Fail(anomaly::kMainMenuItems, 2, 0);
    return true;
  }

 private:
  bool Fail(int number, int page, int counter) {
    // For a fault inside a menu or symptom page, n_ has already moved past that page, so the line
    // shown is approximate, while page and counter point at the place. The counter is 1 on the
    // page's second line, hence the + 1 to count the header.
    quest_.anomaly = QuestAnomaly{number, n_, page, counter + 1};
    return false;
  }
  std::string_view Text(int line) const { return quest_.Line(line).text; }
  bool IsHeader(int line) const { return ColumnChar(Text(line), 1) == 'P'; }

  bool BuildPage(int p) {
    const int lineCount = quest_.LineCount();
    if (p > kMaxQuestPages) return Fail(anomaly::kTooManyPages, p, 0);
    if (!IsHeader(n_)) return Fail(anomaly::kNoHeader, p, 0);
    QuestPage page;
    page.headerLine = static_cast<std::uint16_t>(n_);
    ++n_;
    if (n_ >= lineCount) return Fail(anomaly::kHeaderAtEnd, p, 0);
    page.secondLine = static_cast<std::uint16_t>(n_);
    ++n_;
    if (n_ >= lineCount) return Fail(anomaly::kHeaderThirdLast, p, 0);
    do {
      page.lastLine = static_cast<std::uint16_t>(n_);
      ++n_;
    } while (!IsHeader(n_) && n_ < lineCount);
    page.kind = KindOfPage(p);
    // Stored before it is complete, since the two builders below fill in pages.back().
    quest_.pages.push_back(page);
    if (page.kind == PageKind::kMenu) return BuildMenuPage(p);
    if (page.kind == PageKind::kSymptoms) return BuildSymptomPage(p);
    return true;
  }

  // A line is an item when column 3 holds C or M, and the numbering runs on through the menu
  // pages. Page 2 must hold exactly items 1 to 4, so comparing i with kTopLevelItems is enough to
  // tell main menu items from sub-items.
  bool BuildMenuPage(int p) {
    QuestPage& page = quest_.pages.back();
    int counter = 0;
    for (int j = page.secondLine; j <= page.lastLine; ++j) {
      ++counter;
      const char third = ColumnChar(Text(j), 3);
      if (third != 'C' && third != 'M') continue;
      const int i = quest_.ItemCount() + 1;
      if (i > kMaxQuestItems) return Fail(anomaly::kTooManyItems, p, counter);
      if (p == 2 && i > kTopLevelItems) return Fail(anomaly::kMainMenuItems, p, counter);
      if (page.firstItem == 0) page.firstItem = static_cast<std::uint8_t>(i);
      page.lastItem = static_cast<std::uint8_t>(i);
      const std::optional<int> target = ItemTarget(Text(j));
      if (!target) return Fail(anomaly::kBadTarget, p, counter);
      // Main menu items may open pages 3 to 6 and sub-items page 7 onwards, within the pages the
      // file has, so menus nest two deep at most.
      if (i <= kTopLevelItems &&
          (*target < kFirstSubMenuPage || *target > std::min(kLastMenuPage, pageCount_))) {
        return Fail(anomaly::kTopLevelTarget, p, counter);
      }
      if (i > kTopLevelItems && (*target < kFirstSymptomPage || *target > pageCount_)) {
        return Fail(anomaly::kSubItemTarget, p, counter);
      }
      QuestItem item;
      // If main menu items 1 and 2 both open page 3, the sub-items there get parent 2; if none
      // opens it, they get 0.
      item.parent = i <= kTopLevelItems ? 0 : HighestItemNaming(p, 1, kTopLevelItems);
      item.page = static_cast<std::uint8_t>(p);
      item.lineInPage = static_cast<std::uint8_t>(counter);
      item.targetPage = static_cast<std::uint8_t>(*target);
      quest_.items.push_back(item);
    }
    if (page.firstItem == 0) return Fail(anomaly::kMenuWithoutItem, p, counter);
    // With fewer than four items here, the first ones of page 3 would take the free numbers and
    // count as main menu items.
    if (p == 2 && page.lastItem != kTopLevelItems) return Fail(anomaly::kMainMenuItems, p, counter);
    return true;
  }

  bool BuildSymptomPage(int p) {
    QuestPage& page = quest_.pages.back();
    // The menu pages come before page 7, so the item table is complete here. A 0 means that no
    // sub-item opens the page, and Reachable then answers false for its symptoms.
    const std::uint8_t item = HighestItemNaming(p, kTopLevelItems + 1, kMaxQuestItems);
    int counter = 0;
    for (int j = page.secondLine; j <= page.lastLine; ++j) {
      ++counter;
      if (ColumnChar(Text(j), 1) != 'S') continue;
      if (ColumnChar(Text(j), kSymptomEqualsColumn) != '=') return Fail(anomaly::kNoEqualsSign, p, counter);
      const int s = quest_.SymptomCount() + 1;
      if (s > kMaxSymptoms) return Fail(anomaly::kTooManySymptoms, p, counter);
      // The number goes into the line as well, so a line leads to its symptom just as a place
      // leads from the symptom to its line.
      quest_.lines[static_cast<std::size_t>(j - 1)].symptom = static_cast<std::uint16_t>(s);
      if (page.firstSymptom == 0) page.firstSymptom = static_cast<std::uint16_t>(s);
      page.lastSymptom = static_cast<std::uint16_t>(s);
      quest_.places.push_back(SymptomPlace{item, static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(counter)});
    }
    if (page.firstSymptom == 0) return Fail(anomaly::kPageWithoutSymptom, p, counter);
    return true;
  }

  // The highest-numbered item among first..last (those read so far) whose target is page p.
  std::uint8_t HighestItemNaming(int p, int first, int last) const {
    std::uint8_t found = 0;
    for (int k = first; k <= last && k <= quest_.ItemCount(); ++k) {
      if (quest_.Item(k).targetPage == p) found = static_cast<std::uint8_t>(k);
    }
    return found;
  }

  Questionnaire& quest_;
  int pageCount_;
  int n_ = 1;
};

// Returns false after showing an anomaly.
bool ReadQuestionnaireFile(Questionnaire& quest, FileSystem& files, MessageSink& messages,
                           const ReportMissingFile& reportMissingFile) {
  std::vector<std::string> lines;
  if (!ReadTextLines(files, kQuestFileName, kMaxQuestLines, kQuestLineWidth, lines)) {
    reportMissingFile(kQuestFileName);
    // A missing file counts as well formed with no symptoms, so loading still goes on to the
    // index.
    return true;
  }
  int pageCount = 0;
  for (std::string& text : lines) {
    if (text.empty()) text = "   ";
    if (text[0] == 'P') ++pageCount;
    quest.lines.push_back(QuestLine{std::move(text), 0});
  }
  if (pageCount == 0) return true;
  if (PageBuilder(quest, pageCount).Build()) return true;
  const QuestAnomaly& a = quest.anomaly;
  // The order must match the four %d of kAnomalyText.
  const std::int32_t params[] = {a.number, a.line, a.page, a.lineOfPage};
  messages.Show(kAnomalyText, params, kAnomalyOptions);
  return false;
}

template <typename T>
const T& Entry(const std::vector<T>& table, int number) {
  // One empty record per type outlives the call, so a reference to it can be returned; callers
  // such as SymptomLine read its zero fields as "none".
  static const T kNone{};
  return number >= 1 && number <= static_cast<int>(table.size()) ? table[static_cast<std::size_t>(number - 1)]
                                                                  : kNone;
}

}  // namespace

const QuestLine& Questionnaire::Line(int n) const { return Entry(lines, n); }
const QuestPage& Questionnaire::Page(int p) const { return Entry(pages, p); }
const QuestItem& Questionnaire::Item(int i) const { return Entry(items, i); }
const SymptomPlace& Questionnaire::Place(int s) const { return Entry(places, s); }
const IndexEntry& Questionnaire::IndexLine(int n) const { return Entry(index, n); }

std::uint16_t Questionnaire::IndexLetterStart(char letter) const {
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'Z') return 0;
  return letterStart[static_cast<std::size_t>(letter - 'A')];
}

int Questionnaire::SymptomLine(int s) const {
  const SymptomPlace& place = Place(s);
  if (place.page == 0) return 0;
  return Page(place.page).secondLine + place.lineInPage - 1;
}

LoadResult LoadQuestionnaire(Questionnaire& quest, ProfileState& profile, FileSystem& files,
                             MessageSink& messages, const ReportMissingFile& reportMissingFile) {
  // The tables are filled by push_back, so without this a second load would append to the first.
  ReleaseQuestionnaire(quest);
  quest.anomaly = QuestAnomaly{};
  const bool wellFormed = ReadQuestionnaireFile(quest, files, messages, reportMissingFile);
  profile.symptomCount = static_cast<std::uint16_t>(quest.SymptomCount());
  // After an anomaly the program ends: the index would only add warnings on the way out.
  if (!wellFormed) return LoadResult::kAnomaly;
  ReadIndexFile(quest, files, messages, reportMissingFile);
  return LoadResult::kLoaded;
}

void ReleaseQuestionnaire(Questionnaire& quest) {
  quest.lines.clear();
  quest.pages.clear();
  quest.items.clear();
  quest.places.clear();
  quest.index.clear();
  // clear() keeps the memory; this asks for the block of 1300 entries to be given back.
  quest.index.shrink_to_fit();
  quest.indexCount = 0;
  quest.letterStart.fill(0);
}

}  // namespace vermol
