#pragma once
// The list of a record file's records (name and date), one line each, with a selection moved by
// lines, pages and initial letters. The dossier list can delete the selected dossier, once asked; the
// known-remedies list only reads its file.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/views/commands.h"
#include "records/dossier_file.h"
#include "records/materia_medica_file.h"
#include "screen_kit/screen_host.h"
#include "screen_kit/standard_window.h"

namespace vermol {

// The selection stays within Top .. Top + 21.
inline constexpr int kListLastLineOffset = 21;

// What a list shows and moves over. Cursor and Top are record numbers held by the caller, so
// that a list can keep its selection from one opening to the next.
struct RecordList {
  const RecordFileImage& image;
  const LetterIndex& letterIndex;
  bool managed;
  std::int16_t& cursor;
  std::int16_t& top;
  HelpContextId listingContext;             // the help context while records are listed
  std::function<void(int record)> deleteRecord;  // empty: nothing can be deleted

  int Count() const { return managed ? image.Count() : 0; }
  // The help context of the list as it is now: listingContext, or the empty list's.
  HelpContextId Context() const;
};

class RecordListView : public View {
 public:
  // The host's help context tells which of the list's texts to show.
  RecordListView(const Rect& bounds, const RecordList& list, const ScreenHost& host);
  // The unavailable texts for an unmanaged file, the empty text, or a line per record from Top.
  void Draw() override;

 private:
  const RecordList& list_;
  const ScreenHost& host_;
};

class RecordListWindow : public StandardWindow {
 public:
  RecordListWindow(ScreenHost& host, std::string title, RecordList list);
  ~RecordListWindow() override;
  // Reacts by the host's help context; handled events are cleared, others left as they
  // came (the window hands nothing on).
  void HandleEvent(Event& event) override;
  const RecordList& List() const { return list_; }

 private:
  void HandleListing(Event& event);
  // A click chooses the record on its line; a double click then does what Enter does.
  void ClickLine(const Event& event);
  void MoveDown();
  void MoveUp();
  void PageDown();
  void PageUp();
  void MoveToFirst();
  void MoveToLast();
  void JumpToLetter(std::uint8_t letter);
  bool ConfirmDeletion();
  void DeleteSelected();

  ScreenHost& host_;
  RecordList list_;
  std::unique_ptr<RecordListView> view_;
};

class DossierListWindow : public RecordListWindow {
 public:
  // `beforeDeletion` (when given) is called with the record once its deletion is confirmed.
  DossierListWindow(ScreenHost& host, DossierFile& file, std::int16_t& cursor, std::int16_t& top,
                    std::function<void(int record)> beforeDeletion = {});
};

class RemedyListWindow : public RecordListWindow {
 public:
  RemedyListWindow(ScreenHost& host, MateriaMedicaFile& file);
};

}  // namespace vermol
