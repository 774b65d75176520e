// The workbook server's progress window: a caption, a line of text, an animation, a bar and
// Cancel, shown while the server creates documents, retrieves ERP data into a workbook or saves
// one. Cancel sets the process's CancelRequested, which the long steps poll between their units of
// work; the window then says that the server is cleaning up and Cancel stays disabled until the
// window is unloaded. The hidden report list lvwDummy stays as the window has it; the repeating-
// group fill sorts its records in the order such a list gives, without filling it.
//
// The process has one window (its default instance); unloading it and using it again loads a
// fresh one. Loading it (also by reading its caption, which leaves it hidden):
//  1. the dialog font on every control that has a font;
//  2. CancelRequested = False;
//  3. the window above all others, moved to the top left corner of the screen, size kept;
//  4. the program folder's "\Filecopy.avi" opened in the animation;
//  5. Cancel's caption text 102.
// A failure of steps 1, 3, 4 or 5 is passed over on its own.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/forms/Forms.h"

namespace exchange {

class DocumentCreationPi : public platform::forms::Form {
 public:
  explicit DocumentCreationPi(platform::system::Process& process);

  platform::forms::Animation& Animation1 = Add<platform::forms::Animation>("Animation1");
  platform::forms::Label& Label1 = Add<platform::forms::Label>("Label1");
  platform::forms::CommandButton& cmdCancel = Add<platform::forms::CommandButton>("cmdCancel");
  platform::forms::ProgressBar& ProgressBar1 = Add<platform::forms::ProgressBar>("ProgressBar1");
  platform::forms::ListView& lvwDummy = Add<platform::forms::ListView>("lvwDummy");

  // Lets pending window events run, then shows CompletedPart / Total on the bar, kept within its
  // range; Total 0 raises 11 to the caller. During document creation the bar runs from 0 to the
  // number of documents: the part of the current document is added to the documents finished
  // before it (documents begun - 1).
  void UpdateProgressIndicator(std::int32_t& Total, std::int32_t& CompletedPart);

  // The workbooks document creation has begun since the window loaded.
  std::int32_t DocumentsBegun = 0;
  // Label1 says the server is cleaning up (text 111) and Cancel is disabled.
  void SetCleaningUpLabel();

 protected:
  void Form_Load() override;

 private:
  void cmdCancel_Click();
};

// The server's own message boxes (not the ERP's messages): the progress window is taken out of
// the topmost band first, and the box is titled with the window's current caption, which loads
// the window hidden when it is not loaded. Returns the button chosen.
long ServerMsgBox(platform::system::Process& process, std::string_view prompt, long buttons);

}  // namespace exchange
