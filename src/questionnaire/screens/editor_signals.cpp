#include "questionnaire/screens/editor_signals.h"

#include "platform/pc_keyboard.h"
#include "shell/application_frame.h"
#include "shell/commands.h"

namespace vermol {

namespace {
constexpr int kBeepHz = 880;
constexpr int kBeepMs = 300;
}  // namespace

void PostCommand() { TheApplication->PutEvent(Event::Command(cmd::kOk)); }

void PostKey() { TheApplication->PutEvent(Event::Key(KeyCodeOfChar('?'))); }

void Beep() { TheApplication->Tone(kBeepHz, kBeepMs); }

}  // namespace vermol
