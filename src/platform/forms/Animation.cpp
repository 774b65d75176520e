/*
 * Implements an animation control whose state lives in the struct from W(); changes are reported
 * by property name through NotifyChanged or Update.
 */
#include "platform/forms/Animation.h"

#include "platform/automation/AutomationError.h"
#include "platform/forms/Form.h"
#include "platform/system/Machine.h"

namespace platform::forms {

void Animation::Open(const std::string& file) {
  Touch();
  bool exists = false;
  // A check that raises is treated the same as a missing file.
  try {
    exists = Parent().machine().files().FileExists(file);
  } catch (const automation::AutomationError&) {
  }
  if (!exists) {
    // A failed Open closes the previous file first, so no file stays loaded.
    Close();
    automation::Raise(err::kCannotOpenAnimation, {}, "Unable to open AVI file");
  }
  auto& s = W();
  s.file = file;
  // Playback starts on Open only when autoPlay is set.
  s.playing = s.autoPlay;
  NotifyChanged("File");
}

void Animation::Play(int repeat, int start, int end) {
  auto& s = W();
  // Play needs a file opened first.
  if (s.file.empty()) automation::Raise(err::kCannotOpenAnimation, {}, "Unable to open AVI file");
  s.repeat = repeat;
  Update(s.playing, true, "Playing");
}

void Animation::Stop() {
  Update(W().playing, false, "Playing");
}

void Animation::Close() {
  auto& s = W();
  s.playing = false;
  Update(s.file, std::string(), "File");
}

}  // namespace platform::forms
