/*
 * Shows a file's records as a scrolling list and lets the user move, choose or delete by commands,
 * letters and mouse. RecordListWindow looks at the host's help context to decide how an event is
 * taken, changes cursor and top, then has the view redraw from the same RecordList, which it holds
 * by reference. Cursor and top are themselves references to variables outside the window, so each
 * move is seen there at once. A handler must leave the cursor between top and top + 21 before it
 * redraws. The two derived windows supply the file, the listing context and, for dossiers, the way
 * to delete.
 */
#include "records/screens/record_list_window.h"

#include <algorithm>

#include "dialogs/message_box.h"
#include "platform/terminal/cp850_literal.h"
#include "platform/views/application_palette.h"
#include "platform/views/program.h"
#include "records/dossier_placement.h"
#include "records/screens/record_lists.h"
#include "screen_kit/commands.h"
#include "screen_kit/help_context_scope.h"

namespace vermol {

namespace {

constexpr int kPageMiddle = 10;
constexpr std::size_t kLineWidth = 36;

const Rect kWindowBounds(21, 0, 59, 24);
// 23 rows of 36 columns: one row more than the 22 the selection may use.
const Rect kViewBounds(1, 1, 37, 24);

constexpr std::uint16_t kAttentionNoButton = 0;

// "¿Suprimir el expediente NAME del DATE?": the name without the dots that fill it, the date as
// the list shows it.
std::string DeletionQuestion(const RecordFileImage& image, int record) {
  const PatientName name = image.Name(record);
  const std::string shown(name.data(), static_cast<std::size_t>(std::max(EffectiveNameLength(name), 0)));
  std::string date = FormatStamp(image.Stamp(record));
  date.erase(0, date.find_first_not_of(' '));
  // The second literal is split after \x03 because d and e are hexadecimal digits: joined, \x03de
  // would be read as one escape.
  return std::string("\x03¿Suprimir el expediente "_cp850) + EscapePercent(shown) + "\r\x03" "del " + date + "?";
}

// Enter ends the window only while records are listed; an empty list has nothing to choose.
bool IsEndCommand(CommandId command, bool listing) {
  return command == cmd::kCancel || command == cmd::kStart || command == cmd::kQuit ||
         (listing && command == cmd::kOk);
}

}  // namespace

// An unmanaged file counts 0 records and so gets the empty context too; Draw tells it apart by
// testing managed first.
HelpContextId RecordList::Context() const { return Count() > 0 ? listingContext : hc::kEmptyList; }

RecordListView::RecordListView(const Rect& bounds, const RecordList& list, const ScreenHost& host)
    : View(bounds), list_(list), host_(host) {}

void RecordListView::Draw() {
  const std::uint8_t normal = GetColor(window_color::kText);
  const std::uint8_t selected = GetColor(window_color::kHighlight);
  for (int y = 0; y < Size().y; ++y) FillRow(y, ' ', normal);
  if (!list_.managed) {
    WriteText(4, 1, "-- Function non disponible. --", normal);
    WriteText(0, 2, "Pour l'activer, consulter la notice.", normal);
    return;
  }
  const HelpContextId context = host_.HelpContext();
  if (context == hc::kEmptyList) {
    WriteText(7, 1, "--- Aucun dossier. ---", normal);
    return;
  }
  // The deletion question keeps the records in view behind it.
  if (context != list_.listingContext && context != hc::kReplaceQuestion) return;
  const int count = list_.Count();
  for (int y = 0; y < Size().y; ++y) {
    const int i = list_.top + y;
    // Rows outside 1..count keep the blanks filled in above; top can be 0 once the only record has
    // been deleted.
    if (i < 1 || i > count) continue;
    const PatientName name = list_.image.Name(i);
    std::string line(name.data(), name.size());
    line += ' ';
    line += FormatStamp(list_.image.Stamp(i));
    line += " .";
    line.resize(kLineWidth);
    WriteText(0, y, line, i == list_.cursor ? selected : normal);
  }
}

RecordListWindow::RecordListWindow(ScreenHost& host, std::string title, RecordList list)
    : StandardWindow(kWindowBounds, std::move(title)), host_(host), list_(std::move(list)) {
  // The view must refer to the member list_, since the parameter has already been moved from.
  view_ = std::make_unique<RecordListView>(kViewBounds, list_, host_);
  Insert(view_.get());
}

RecordListWindow::~RecordListWindow() { view_.reset(); }

void RecordListWindow::HandleEvent(Event& event) {
  const HelpContextId context = host_.HelpContext();
  if (context == hc::kEmptyList) {
    if (event.kind == kEvCommand && IsEndCommand(event.command, false)) {
      EndModal(event.command);
      event.Clear();
    }
  } else if (context == list_.listingContext) {
    HandleListing(event);
  }
}

void RecordListWindow::HandleListing(Event& event) {
  if (event.kind == kEvMouseDown) {
    ClickLine(event);
    event.Clear();
    return;
  }
  // Every key is consumed here, letter or not, so none goes on to another handler from this
  // window.
  if (event.kind == kEvKeyDown) {
    const std::uint8_t c = event.CharCode();
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
      JumpToLetter(c);
    } else if (Program* program = TopProgram()) {
      program->Bell();
    }
    event.Clear();
    return;
  }
  if (event.kind != kEvCommand) return;
  switch (event.command) {
    case cmd::kNextLine: MoveDown(); break;
    case cmd::kPrevLine: MoveUp(); break;
    case cmd::kNextPage: PageDown(); break;
    case cmd::kPrevPage: PageUp(); break;
    case cmd::kFirstLine: MoveToFirst(); break;
    case cmd::kLastLine: MoveToLast(); break;
    case cmd::kDelete:
      // Returning skips the Clear below: a list without a deletion function leaves the command as
      // it came.
      if (!list_.deleteRecord) return;
      DeleteSelected();
      break;
    default:
      if (!IsEndCommand(event.command, true)) return;
      EndModal(event.command);
      break;
  }
  event.Clear();
}

void RecordListWindow::ClickLine(const Event& event) {
  const int row = view_->ClickedRow(event);
  // With top 5, a click on row 3 means record 8.
  const int record = list_.top + row;
  // The last row shows a record the selection never reaches (it keeps within 22 rows).
  if (row < 0 || row > kListLastLineOffset || record < 1 || record > list_.Count()) return;
  list_.cursor = static_cast<std::int16_t>(record);
  view_->DrawView();
  EnterOnDoubleClick(event);
}

// Scrolls by one line only when the selection leaves the 22 rows: with top 1, going from 22 to 23
// makes top 2.
void RecordListWindow::MoveDown() {
  if (list_.cursor < list_.Count()) ++list_.cursor;
  if (list_.cursor > list_.top + kListLastLineOffset) list_.top = static_cast<std::int16_t>(list_.cursor - kListLastLineOffset);
  view_->DrawView();
}

void RecordListWindow::MoveUp() {
  if (list_.cursor > 1) --list_.cursor;
  if (list_.cursor < list_.top) list_.top = list_.cursor;
  view_->DrawView();
}

// Moves on by 21 lines, so the old bottom line becomes the new top one, and puts the cursor in the
// middle. With 50 records, top 1 gives top 22 and cursor 32; the next page would pass the end, so
// top becomes 29 and cursor 39. With 15 records top would be -6, and both go to 1.
void RecordListWindow::PageDown() {
  int top = list_.top + kListLastLineOffset;
  if (top + kListLastLineOffset > list_.Count()) top = list_.Count() - kListLastLineOffset;
  int cursor = top + kPageMiddle;
  if (top < 1) top = cursor = 1;
  list_.top = static_cast<std::int16_t>(top);
  list_.cursor = static_cast<std::int16_t>(cursor);
  view_->DrawView();
}

void RecordListWindow::PageUp() {
  list_.top = static_cast<std::int16_t>(std::max(1, list_.top - kListLastLineOffset));
  list_.cursor = list_.top;
  view_->DrawView();
}

void RecordListWindow::MoveToFirst() {
  list_.cursor = list_.top = 1;
  view_->DrawView();
}

// The last record on the list's last line, as Down would leave it.
void RecordListWindow::MoveToLast() {
  list_.cursor = static_cast<std::int16_t>(list_.Count());
  list_.top = static_cast<std::int16_t>(std::max(1, list_.Count() - kListLastLineOffset));
  view_->DrawView();
}

// The letter must be A-Z or a-z, as HandleListing checks, because it becomes an index: 'C' and 'c'
// both give 2. The record found there becomes the top line as well as the selection.
void RecordListWindow::JumpToLetter(std::uint8_t letter) {
  const int index = (letter >= 'a' ? letter - 'a' : letter - 'A');
  list_.cursor = list_.top = list_.letterIndex[static_cast<std::size_t>(index)];
  view_->DrawView();
}

// A deletion cannot be taken back: Enter deletes, Esc keeps the dossier.
bool RecordListWindow::ConfirmDeletion() {
  HelpContextScope context(host_, hc::kReplaceQuestion);
  const CommandId answer =
      MessageBoxOverAll(host_, DeletionQuestion(list_.image, list_.cursor), {}, kAttentionNoButton);
  return answer == cmd::kOk || answer == cmd::kYes;
}

void RecordListWindow::DeleteSelected() {
  if (!ConfirmDeletion()) {
    view_->DrawView();
    return;
  }
  list_.deleteRecord(list_.cursor);
  const int count = list_.Count();
  // The context has to change before the redraw, because Draw picks its text by it.
  if (count == 0) host_.ShowHelpContext(hc::kEmptyList);
  // The cursor number now stands for the record that followed the deleted one; if the last was
  // deleted it steps back, to 0 in an emptied list, and top follows if it would lie below.
  if (list_.cursor > count) list_.cursor = static_cast<std::int16_t>(count);
  if (list_.cursor < list_.top) list_.top = list_.cursor;
  view_->DrawView();
}

DossierListWindow::DossierListWindow(ScreenHost& host, DossierFile& file, std::int16_t& cursor, std::int16_t& top,
                                     std::function<void(int record)> beforeDeletion)
    : RecordListWindow(host, "-=- Dossiers memorises -=-",
                       RecordList{file.image, file.letterIndex, file.managed, cursor, top, hc::kDossierList,
                                  [&file, beforeDeletion](int record) {
                                    // The hook runs first, while the number still means the record
                                    // about to go. The file is captured by reference and must
                                    // outlive the window.
                                    if (beforeDeletion) beforeDeletion(record);
                                    DeleteDossier(file, record);
                                  }}) {}

// The empty last member is what makes this list read-only; its cursor and top live in the file
// object.
RemedyListWindow::RemedyListWindow(ScreenHost& host, MateriaMedicaFile& file)
    : RecordListWindow(host, "-=- Los remedios conocidos -=-",
                       RecordList{file.image, file.letterIndex, file.managed, file.cursor, file.top,
                                  hc::kRemedyList, {}}) {}

}  // namespace vermol
