/*
 * Asks about and records patient visits, and settles what becomes of a dossier's history when the
 * dossier is replaced, renamed or deleted. Storing takes two steps: DecideStoringFates puts the
 * answers in the shared VisitHistory while the old record can still be read, then
 * RecordStoredVisit applies them and records the visit, unless DropStoringFates has discarded
 * them. RecordVisitNow records without storing, and DecideDeletionFate handles a deletion. Both
 * recording paths end in RecordVisitFor, which runs the outcome and prescription dialogs. The
 * history may be null, and the public functions that use it test for that first.
 */
#include "records/screens/visit_recording.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "dialogs/message_box.h"
#include "dialogs/message_box_layout.h"
#include "platform/terminal/cp850_literal.h"
#include "platform/views/application_palette.h"
#include "platform/views/button.h"
#include "platform/views/dialog.h"
#include "platform/views/input_line.h"
#include "platform/views/static_text.h"
#include "records/dossier_placement.h"
#include "records/screens/record_lists.h"
#include "screen_kit/commands.h"
#include "screen_kit/help_context_scope.h"

namespace vermol {

namespace {

constexpr char kLineEnd = '\r';
constexpr char kCentred = '\x03';
constexpr std::uint16_t kWarningOptions = msg::kCancelButton | msg::kError;

// Drops the filling at the end of a fixed-length name; a negative length is taken as 0, which
// gives an empty string.
std::string Trimmed(const PatientName& name) {
  return std::string(name.data(), static_cast<std::size_t>(std::max(EffectiveNameLength(name), 0)));
}

// Removes blanks at both ends: "  200 K " becomes "200 K". Text of blanks alone returns early, so
// the last search below is sure to find a character.
std::string Stripped(std::string text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  text.erase(0, first);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// "GARCIA del 5/03/04  9:07": the dossier as the lists show it.
std::string DossierText(const HistoryPatient& patient) {
  std::string date = FormatStamp(patient.stamp);
  date.erase(0, date.find_first_not_of(' '));
  return Trimmed(patient.name) + " del " + date;
}

// Name and stamp must both agree: a dossier of the same name with another stamp counts as a
// different one. The third member takes no part.
bool SameDossier(const HistoryPatient& a, const HistoryPatient& b) { return a.name == b.name && a.stamp == b.stamp; }

// CentredBox works from the desktop's size, so its result is relative to the desktop. A box run
// over the whole screen needs screen coordinates, hence the shift by the desktop's origin.
Rect Centred(ScreenHost& host, int width, int height, bool overAll) {
  const Point size = host.DesktopGroup().Size();
  const BoxPlacement box = CentredBox(size.x, size.y, width, height);
  Rect bounds(box.x, box.y, box.x + box.width, box.y + box.height);
  if (overAll) {
    const Point origin = host.DesktopGroup().Origin();
    bounds.Move(origin.x, origin.y);
  }
  return bounds;
}

// Over the record list (run over the whole screen) a box must be run the same way to show above it.
CommandId RunBox(ScreenHost& host, View& box, bool overAll) {
  return overAll ? host.RunModal(box) : ExecuteModal(box, host.DesktopGroup());
}

// Builds two or three centred lines, the last left out when empty. Only the reason is escaped, as
// it comes from outside; first and last go into the text as given, so callers must pass wording
// fit for a message box.
void ShowProblem(ScreenHost& host, std::string_view first, const std::string& reason, std::string_view last,
                 bool overAll) {
  std::string text(1, kCentred);
  text += first;
  text += kLineEnd;
  text += kCentred;
  text += EscapePercent(reason);
  if (!last.empty()) {
    text += kLineEnd;
    text += kCentred;
    text += last;
  }
  if (overAll) {
    MessageBoxOverAll(host, text, {}, kWarningOptions);
  } else {
    MessageBox(host, text, {}, kWarningOptions);
  }
}

// The remedy of the materia medica whose name is `typed` (capitals and blanks aside), 0 for none.
std::int16_t KnownRemedy(const MateriaMedicaFile& file, const std::string& typed) {
  // Returning early for an empty name keeps a blank remedy field from matching anything.
  if (!file.managed || typed.empty()) return 0;
  std::string wanted = typed;
  // Only a to z are raised; accented letters stay as typed. The typed text must then equal the
  // whole name, not just its beginning, and the first match wins.
  std::transform(wanted.begin(), wanted.end(), wanted.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
  for (int i = 1; i <= file.image.Count(); ++i) {
    if (Trimmed(file.image.Name(i)) == wanted) return static_cast<std::int16_t>(i);
  }
  return 0;
}

// A dialog whose Up and Down move among its fields, as Tab and Shift-Tab do.
class FormDialog : public Dialog {
 public:
  using Dialog::Dialog;

  // Both commands are consumed here, so Dialog does not see them; kPrevLine passes true to go
  // backwards.
  void HandleEvent(Event& event) override {
    if (event.kind == kEvCommand && (event.command == cmd::kNextLine || event.command == cmd::kPrevLine)) {
      FocusNext(event.command == cmd::kPrevLine);
      event.Clear();
      return;
    }
    Dialog::HandleEvent(event);
  }
};

class PrescriptionDialog : public FormDialog {
 public:
  // The labels are one text starting on row 4, so its line breaks must match the rows of the
  // fields: remedy 4, potency 5, posology 6, an empty row, then the note from row 8. The fields
  // are inserted from top to bottom, and the remedy gets the focus.
  PrescriptionDialog(const Rect& bounds, const std::string& patientLine, std::function<void()> chooseRemedy)
      : FormDialog(bounds, std::string(kPrescriptionTitle)),
        chooseRemedy_(std::move(chooseRemedy)),
        patient_(Rect(2, 2, bounds.Width() - 2, 3), patientLine),
        labels_(Rect(2, 4, 14, 12), std::string("Remedio   :\rPotencia  :\rPosología :\r\rNota      :"_cp850)),
        remedy_(Rect(14, 4, 14 + kRemedyNameLimit + 2, 5), kRemedyNameLimit),
        potency_(Rect(14, 5, 14 + kPotencyLimit + 2, 6), kPotencyLimit),
        posology_(Rect(14, 6, 14 + kPosologyLimit + 2, 7), kPosologyLimit),
        remedyHint_(Rect(16 + kRemedyNameLimit + 1, 4, bounds.Width() - 2, 5), "F2 MMH") {
    Insert(&patient_);
    Insert(&labels_);
    Insert(&remedyHint_);
    Insert(&remedy_);
    Insert(&potency_);
    Insert(&posology_);
    for (std::size_t i = 0; i < kNoteLines; ++i) {
      const int y = 8 + static_cast<int>(i);
      note_[i] = std::make_unique<InputLine>(Rect(14, y, 14 + kNoteLineLimit + 2, y + 1), kNoteLineLimit);
      Insert(note_[i].get());
    }
    SetCurrent(&remedy_);
  }

  void HandleEvent(Event& event) override {
    if (event.kind == kEvCommand && event.command == cmd::kRemedyList) {
      // Cleared before the callback, which runs a whole modal list of its own before it returns.
      event.Clear();
      chooseRemedy_();
      return;
    }
    FormDialog::HandleEvent(event);
  }

  // Takes a name chosen from the list and moves on to the potency, the next thing to fill in.
  void SetRemedy(const std::string& name) {
    remedy_.SetData(name);
    remedy_.curPos = static_cast<int>(remedy_.data.size());
    remedy_.SelectAll(false);
    // Set again after SelectAll, so that the cursor ends behind the name wherever that call leaves
    // it.
    remedy_.curPos = static_cast<int>(remedy_.data.size());
    SetCurrent(&potency_);
    DrawView();
  }

  // Reads the fields without their outer blanks. Empty note lines at the end are dropped but those
  // in between are kept: "a", "", "b", "" gives "a\n\nb". The remedy's number is not set here;
  // AskPrescription looks it up.
  Prescription Result() const {
    Prescription p;
    p.remedyName = Stripped(remedy_.data);
    p.potency = Stripped(potency_.data);
    p.posology = Stripped(posology_.data);
    std::vector<std::string> lines;
    for (const auto& line : note_) lines.push_back(Stripped(line->data));
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    for (std::size_t i = 0; i < lines.size(); ++i) p.note += (i > 0 ? "\n" : "") + lines[i];
    return p;
  }

 private:
  std::function<void()> chooseRemedy_;
  StaticText patient_;
  StaticText labels_;
  InputLine remedy_;
  InputLine potency_;
  InputLine posology_;
  StaticText remedyHint_;
  std::array<std::unique_ptr<InputLine>, kNoteLines> note_;
};

// The order is that of the rows on screen, and ScaleView::chosen is an index into it. Anyone who
// reorders it must keep the starting index 2 on kSame.
constexpr std::array<Outcome, 6> kScale{Outcome::kMuchBetter, Outcome::kBetter,    Outcome::kSame,
                                        Outcome::kWorse,      Outcome::kMuchWorse, Outcome::kNotAssessable};

// The six words of the scale, the chosen one highlighted.
class ScaleView : public View {
 public:
  explicit ScaleView(const Rect& bounds) : View(bounds) {}
  int chosen = 2;  // "igual": Enter at once judges nothing better or worse than it was
  void Draw() override {
    for (int i = 0; i < static_cast<int>(kScale.size()); ++i) {
      const bool on = i == chosen;
      // In code page 850 the arrow is a single byte, so both prefixes are three columns wide and
      // the words stay aligned.
      std::string line =
          std::string(on ? " ► "_cp850 : "   ") + std::string(OutcomeText(kScale[static_cast<std::size_t>(i)]));
      // Filled to the full width so that the highlight covers the whole row.
      line.resize(static_cast<std::size_t>(Size().x), ' ');
      WriteText(0, i, line, GetColor(on ? dialog_color::kInputNormal : dialog_color::kStaticText));
    }
  }
};

class OutcomeDialog : public Dialog {
 public:
  OutcomeDialog(const Rect& bounds, const std::string& previousLines)
      : Dialog(bounds, std::string(kOutcomeTitle)),
        previous_(Rect(2, 2, bounds.Width() - 2, 4), previousLines),
        question_(Rect(2, 4, bounds.Width() - 2, 5), std::string("¿Cómo está el paciente desde entonces?"_cp850)),
        scale_(Rect(4, 5, 24, 5 + static_cast<int>(kScale.size()))),
        noteLabel_(Rect(2, 12, 10, 13), "Nota :"),
        note_(Rect(10, 12, 10 + kOutcomeNoteLength + 2, 13), kOutcomeNoteLength) {
    Insert(&previous_);
    Insert(&question_);
    Insert(&scale_);
    Insert(&noteLabel_);
    Insert(&note_);
    // The note keeps the focus throughout: Up and Down go to the scale, so the user can type and
    // choose without changing fields.
    SetCurrent(&note_);
  }

  void HandleEvent(Event& event) override {
    if (event.kind == kEvCommand && (event.command == cmd::kNextLine || event.command == cmd::kPrevLine)) {
      const int n = static_cast<int>(kScale.size());
      // Wraps round at both ends. With six rows, Up from 0 gives (0 + 5) % 6 = 5, and Down from 5
      // gives 6 % 6 = 0. Adding n - 1 avoids the negative remainder that subtracting 1 would give.
      scale_.chosen = (scale_.chosen + (event.command == cmd::kNextLine ? 1 : n - 1)) % n;
      scale_.DrawView();
      event.Clear();
      return;
    }
    Dialog::HandleEvent(event);
  }

  Outcome Chosen() const { return kScale[static_cast<std::size_t>(scale_.chosen)]; }
  std::string Note() const { return Stripped(note_.data); }

 private:
  StaticText previous_;
  StaticText question_;
  ScaleView scale_;
  StaticText noteLabel_;
  InputLine note_;
};

// The fate question: a message box with a button per answer.
struct FateButton {
  std::string_view text;
  CommandId command;
  FateChoice choice;
};

// Runs a box with a button per answer and turns the command that closed it back into a choice. A
// command that belongs to no button, as when the box is cancelled, gives onEscape. There must be
// at least one answer, since the first button receives the focus.
FateChoice AskFateOver(ScreenHost& host, const std::string& text, const std::vector<FateButton>& answers,
                       FateChoice onEscape, bool overAll) {
  HelpContextScope context(host, hc::kHistoryFate);
  // One row higher than an ordinary message box, to make room for the third line of text.
  constexpr int kWidth = kMessageBoxWidth, kHeight = kMessageBoxHeight + 1;
  Dialog dialog(Centred(host, kWidth, kHeight, overAll), std::string(MessageBoxTitle(msg::kConfirm)));
  dialog.SetShadow(false);
  dialog.frameFlags = 0;
  StaticText staticText(Rect(3, 2, kWidth - 2, kHeight - 3), text);
  dialog.Insert(&staticText);
  const std::vector<int> columns = ButtonColumns(kWidth, static_cast<int>(answers.size()));
  std::vector<std::unique_ptr<Button>> buttons;
  for (std::size_t i = 0; i < answers.size(); ++i) {
    const int x = columns[i];
    buttons.push_back(std::make_unique<Button>(Rect(x, kHeight - 3, x + kButtonWidth, kHeight - 3 + kButtonHeight),
                                               std::string(answers[i].text), answers[i].command));
    dialog.Insert(buttons.back().get());
  }
  dialog.SetCurrent(buttons.front().get());
  const CommandId answer = RunBox(host, dialog, overAll);
  buttons.clear();
  for (const FateButton& b : answers) {
    if (b.command == answer) return b.choice;
  }
  return onEscape;
}

// kStays has no counterpart in the history: the empty result tells the caller to note no fate,
// which leaves the visits where they are.
std::optional<HistoryFate> FateOf(FateChoice choice) {
  switch (choice) {
    case FateChoice::kFollows: return HistoryFate::kFollows;
    case FateChoice::kArchived: return HistoryFate::kArchived;
    case FateChoice::kGoes: return HistoryFate::kGoes;
    case FateChoice::kStays: return std::nullopt;
  }
  return std::nullopt;
}

// The dossier of the file that the history knows as `patient`, if it is still there.
bool DossierExists(const RecordFileImage& image, const HistoryPatient& patient) {
  const std::optional<HistoryPatient> found = DossierNamed(image, patient.name);
  // The stamp is compared too, because a newer dossier may have taken over the same name.
  return found && found->stamp == patient.stamp;
}

// "Visita del 5/03/04  9:07 : IGNATIA AMARA 200 K" and the posology, or "sin prescripción".
std::string PreviousVisitText(const Visit& previous) {
  char date[24];
  std::snprintf(date, sizeof date, "%d/%02d/%02d %2d:%02d", previous.when.day, previous.when.month,
                previous.when.year % 100, previous.when.hour, previous.when.minute);
  const Prescription& p = previous.prescription;
  std::string text = "Visita del " + std::string(date) + " : ";
  // Without a remedy the potency and posology are left out, even if they were filled in.
  if (p.remedyName.empty()) return text + std::string("sin prescripción"_cp850);
  text += p.remedyName;
  if (!p.potency.empty()) text += " " + p.potency;
  if (!p.posology.empty()) text += "\r" + p.posology;
  return text;
}

// The flag lives in the history, so the different callers share one warning. The history must not
// be null here.
void TellReadOnlyOnce(PatientRecords& records) {
  VisitHistory& history = *records.history;
  if (history.store == nullptr || history.readOnlyTold) return;  // a store that could not open was said at start
  history.readOnlyTold = true;
  MessageBox(records.host, std::string(1, kCentred) + std::string(history_text::kReadOnly), {}, kWarningOptions);
}

// The outcome of the previous visit, then the prescription form, then the visit itself.
void RecordVisitFor(PatientRecords& records, const HistoryPatient& patient, const std::vector<VisitRemedy>& ranking) {
  VisitHistory& history = *records.history;
  if (!history.Writable()) {
    TellReadOnlyOnce(records);
    return;
  }
  // Taken once, before the dialogs, so that the outcome and the new visit carry the same time
  // however long the user takes.
  const DateTime now = records.clock.Now();
  bool failed = false;
  const std::vector<Visit> visits = history.VisitsOf(patient);
  // Only the first visit of the list is asked about, and only while unjudged. Cancelling records
  // nothing, so the question returns next time.
  if (!visits.empty() && visits.front().outcome == Outcome::kNotJudged) {
    Outcome outcome = Outcome::kNotJudged;
    std::string note;
    if (AskOutcome(records, visits.front(), outcome, note)) {
      failed = !history.RecordOutcome(visits.front(), outcome, note, now);
    }
  }
  Visit visit;
  visit.patient = patient;
  visit.when = now;
  visit.profile = records.profile.current;
  visit.ranking = ranking;
  // The result is ignored on purpose: a cancelled form leaves an empty prescription, and the visit
  // is still recorded.
  AskPrescription(records, patient, visit.prescription);
  // Record stands before the || so that it runs even when the outcome failed; the other way round,
  // an earlier failure would skip the visit.
  failed = !history.Record(std::move(visit)) || failed;
  // Noted even after a failure, so that storing the same case again with this profile does not
  // record a second visit.
  history.recordedProfile = records.profile.current;
  if (failed) {
    ShowProblem(records.host, history_text::kNotRecorded, history.LastError(), history_text::kStaysPending, false);
  }
}

}  // namespace

HistoryPatient DossierPatient(const RecordFileImage& image, int record) {
  return HistoryPatient{image.Name(record), image.Stamp(record), false};
}

// InsertionPlace gives the position where the name would go, so an existing dossier of that name
// is looked for just there. The position may lie outside 1..Count, and the range is tested before
// Name reads it.
std::optional<HistoryPatient> DossierNamed(const RecordFileImage& image, const PatientName& name) {
  if (!image.Allocated()) return std::nullopt;
  const int p = InsertionPlace(image, name);
  if (p < 1 || p > image.Count() || CompareNames(image.Name(p), name) != 0) return std::nullopt;
  return DossierPatient(image, p);
}

// Returns true with the form's contents after Enter. Any other ending empties the prescription,
// whatever it held before, and returns false.
bool AskPrescription(PatientRecords& records, const HistoryPatient& patient, Prescription& prescription) {
  ScreenHost& host = records.host;
  HelpContextScope context(host, hc::kPrescriptionForm);
  // The dialog needs the callback in its constructor, before its own address can be used, so the
  // callback reaches it through this pointer, set just afterwards. Both live in this call, which
  // outlasts the modal run.
  PrescriptionDialog* form = nullptr;
  const auto chooseRemedy = [&records, &form] {
    PatientName name = EmptyName();
    SymptomProfile profile;
    if (ChooseRemedy(records, name, profile) == cmd::kOk && form != nullptr) form->SetRemedy(Trimmed(name));
  };
  std::string date = FormatStamp(PackDosDateTime(records.clock.Now()));
  date.erase(0, date.find_first_not_of(' '));
  std::string patientLine = "Paciente  : " + Trimmed(patient.name);
  // Padded to a fixed width, 12 columns for the label and then the name, so the visit's date
  // starts in the same column for every patient.
  patientLine.resize(12 + kNameLength + 4, ' ');
  PrescriptionDialog dialog(Centred(host, 78, 14, false), patientLine + "Visita del " + date, chooseRemedy);
  form = &dialog;
  dialog.SetShadow(false);
  const CommandId answer = ExecuteModal(dialog, host.DesktopGroup());
  if (answer != cmd::kOk) {
    prescription = Prescription{};
    return false;
  }
  prescription = dialog.Result();
  // A remedy not in the materia medica gets 0 and keeps the name as typed.
  prescription.remedy = KnownRemedy(records.materiaMedica, prescription.remedyName);
  // A remedy of the materia medica is kept under its own name there.
  if (prescription.remedy != 0) prescription.remedyName = Trimmed(records.materiaMedica.image.Name(prescription.remedy));
  return true;
}

// Outcome and note are written only on Enter; otherwise the caller's values stay as they were.
bool AskOutcome(PatientRecords& records, const Visit& previous, Outcome& outcome, std::string& note) {
  ScreenHost& host = records.host;
  HelpContextScope context(host, hc::kOutcomeQuestion);
  OutcomeDialog dialog(Centred(host, 76, 15, false), PreviousVisitText(previous));
  dialog.SetShadow(false);
  if (ExecuteModal(dialog, host.DesktopGroup()) != cmd::kOk) return false;
  outcome = dialog.Chosen();
  note = dialog.Note();
  return true;
}

// Puts the question that fits the event. The commands serve only to tell the buttons apart, so kOk
// means archiving in two cases and staying in the other. Cancelling never deletes: it archives, or
// leaves the history in place for a renaming.
FateChoice AskFate(PatientRecords& records, const HistoryPatient& patient, int visits, FateEvent event) {
  const std::string count = std::to_string(visits) + (visits == 1 ? " visita" : " visitas");
  std::string text = std::string(1, kCentred) + "Historia de " + EscapePercent(DossierText(patient)) + kLineEnd +
                     kCentred + "(" + count + ")" + kLineEnd + kCentred;
  switch (event) {
    case FateEvent::kReplaced:
      text += "¿Sigue al nuevo expediente, se archiva o se borra?"_cp850;
      return AskFateOver(records.host, text,
                         {{"~S~igue", cmd::kYes, FateChoice::kFollows},
                          {"~A~rchivar", cmd::kOk, FateChoice::kArchived},
                          {"~B~orrar", cmd::kNo, FateChoice::kGoes}},
                         FateChoice::kArchived, false);
    case FateEvent::kRenamed:
      text += "¿Sigue al nuevo nombre, queda o se borra?"_cp850;
      return AskFateOver(records.host, text,
                         {{"~S~igue", cmd::kYes, FateChoice::kFollows},
                          {"~Q~ueda", cmd::kOk, FateChoice::kStays},
                          {"~B~orrar", cmd::kNo, FateChoice::kGoes}},
                         FateChoice::kStays, false);
    case FateEvent::kDeleted:
      text += "¿Se archiva o se borra?"_cp850;
      return AskFateOver(records.host, text,
                         {{"~A~rchivar", cmd::kOk, FateChoice::kArchived}, {"~B~orrar", cmd::kNo, FateChoice::kGoes}},
                         FateChoice::kArchived, true);
  }
  return FateChoice::kArchived;
}

// Works out, before the case is stored, what happens to the histories involved. `replaced` is the
// number of the record about to be overwritten, 0 for none, and must still hold the old dossier.
// Up to two questions can follow: one for the replaced dossier, one for the dossier the case came
// from. Histories without visits are passed over.
void DecideStoringFates(PatientRecords& records, const HistoryPatient& storedAs, int replaced) {
  if (records.history == nullptr) return;
  VisitHistory& history = *records.history;
  // Set even when the history cannot be written: RecordStoredVisit needs it to link the case to
  // its dossier and to give the read-only message.
  history.storedAs = storedAs;
  history.decidedFates.clear();
  if (!history.Writable()) return;
  const RecordFileImage& image = records.dossiers.image;
  std::optional<HistoryPatient> origin = history.casePatient;
  // A case whose dossier has left the file is treated as one without a dossier.
  if (origin && !DossierExists(image, *origin)) origin.reset();
  if (replaced > 0) {
    const HistoryPatient gone = DossierPatient(image, replaced);
    if (origin && SameDossier(*origin, gone)) {
      // The case's own dossier, brought up to date: its history goes with it.
      history.decidedFates.push_back(DecidedFate{gone, HistoryFate::kFollows});
      return;
    }
    const int visits = static_cast<int>(history.VisitCount(gone));
    if (visits > 0) {
      if (auto fate = FateOf(AskFate(records, gone, visits, FateEvent::kReplaced))) {
        history.decidedFates.push_back(DecidedFate{gone, *fate});
      }
    }
  }
  // The case came from another dossier, which stays in the file.
  if (origin) {
    const int visits = static_cast<int>(history.VisitCount(*origin));
    if (visits > 0) {
      if (auto fate = FateOf(AskFate(records, *origin, visits, FateEvent::kRenamed))) {
        history.decidedFates.push_back(DecidedFate{*origin, *fate});
      }
    }
  }
}

// Discards a pending storing; RecordStoredVisit then finds no storedAs and does nothing.
void DropStoringFates(PatientRecords& records) {
  if (records.history == nullptr) return;
  records.history->storedAs.reset();
  records.history->decidedFates.clear();
}

// Finishes what DecideStoringFates prepared, once the case is in its dossier. The ranking comes as
// a function so that it is worked out only if a visit is really to be recorded.
void RecordStoredVisit(PatientRecords& records, const std::function<std::vector<VisitRemedy>()>& ranking) {
  if (records.history == nullptr || !records.history->storedAs) return;
  VisitHistory& history = *records.history;
  // Both values are taken out before DropStoringFates empties them. Clearing them ahead of the
  // dialogs means that the same storing cannot be handled twice.
  const HistoryPatient storedAs = *history.storedAs;
  const std::vector<DecidedFate> fates = std::move(history.decidedFates);
  DropStoringFates(records);
  bool sameCase = false;
  for (const DecidedFate& f : fates) {
    // A fate that fails is reported, but the remaining ones and the visit still go ahead.
    if (!history.Reassign(f.from, storedAs, f.fate)) {
      ShowProblem(records.host, history_text::kFateNotApplied, history.LastError(), {}, false);
    }
    // Compared while casePatient still names the old dossier; it is overwritten further down. The
    // case counts as the same only if its history follows it.
    if (history.casePatient && SameDossier(*history.casePatient, f.from) && f.fate == HistoryFate::kFollows) {
      sameCase = true;
    }
  }
  // The same case, already recorded from the probable remedies with these grades: once is enough.
  const bool recorded = sameCase && history.recordedProfile == records.profile.current;
  // The profile noted belonged to another case, so it must not suppress this one's first visit.
  if (!sameCase) history.recordedProfile.reset();
  history.casePatient = storedAs;
  if (recorded) return;
  if (!history.Writable()) {
    TellReadOnlyOnce(records);
    return;
  }
  RecordVisitFor(records, storedAs, ranking());
}

void RecordVisitNow(PatientRecords& records, const std::vector<VisitRemedy>& ranking) {
  // No history this run (its reason was said at the start): the key is one the window does not take.
  if (records.history == nullptr || records.history->store == nullptr) {
    records.host.Beep();
    return;
  }
  VisitHistory& history = *records.history;
  const std::optional<HistoryPatient>& patient = history.casePatient;
  // The case needs a dossier still in the file and must still bear its name: after a change of
  // name the visit would go to the wrong patient.
  if (!patient || patient->name != records.profile.name || !DossierExists(records.dossiers.image, *patient)) {
    if (history.Writable()) {
      MessageBox(records.host,
                 "\x03" "El caso no tiene expediente todavía :\r\x03su visita se registra cuando se guarde."_cp850, {},
                 msg::kInformation | msg::kCancelButton);
    } else {
      TellReadOnlyOnce(records);
    }
    return;
  }
  RecordVisitFor(records, *patient, ranking);
}

// Settles the history of a dossier being deleted; the deletion itself is not done here and does
// not depend on the answer.
void DecideDeletionFate(PatientRecords& records, const HistoryPatient& deleted) {
  if (records.history == nullptr) return;
  VisitHistory& history = *records.history;
  // The link goes first, even if the history cannot be written, so that the open case no longer
  // points to a deleted dossier.
  if (history.casePatient && SameDossier(*history.casePatient, deleted)) {
    history.casePatient.reset();
    history.recordedProfile.reset();
  }
  if (!history.Writable()) return;
  const int visits = static_cast<int>(history.VisitCount(deleted));
  if (visits == 0) return;
  const FateChoice choice = AskFate(records, deleted, visits, FateEvent::kDeleted);
  // Only an explicit kGoes erases; every other choice archives.
  const HistoryFate fate = choice == FateChoice::kGoes ? HistoryFate::kGoes : HistoryFate::kArchived;
  if (!history.Forget(deleted, fate)) {
    ShowProblem(records.host, history_text::kFateNotApplied, history.LastError(), {}, true);
  }
}

}  // namespace vermol
