// Papermint's progress window: the template being used, a bar and Cancel. Start-up gives it its
// captions and the animation and keeps it above all other windows; it is shown only while Word
// documents are made (an Excel run leaves it hidden, the workbook server shows its own).
//
// Cancel stops the run where it is: the document being filled is closed unsaved, Word is quit
// when it holds no other document, and the program ends at once. The window keeps no cancel flag:
// its Click runs nested in the fill, whenever the fill lets window events through.
#pragma once

#include <cstdint>

#include "platform/forms/Forms.h"

namespace generator {

class DocumentCreationPi : public platform::forms::Form {
 public:
  explicit DocumentCreationPi(platform::system::Process& process);

  platform::forms::Animation& Animation1 = Add<platform::forms::Animation>("Animation1");
  platform::forms::Label& Label1 = Add<platform::forms::Label>("Label1");
  platform::forms::ProgressBar& ProgressBar1 = Add<platform::forms::ProgressBar>("ProgressBar1");
  platform::forms::CommandButton& cmdCancel = Add<platform::forms::CommandButton>("cmdCancel");

  // Lets pending window events run (Cancel among them), then shows the run's progress: the bar
  // keeps the range 0 to the number of documents that start-up gave it, and the part
  // FieldCounter / Total of the current document is added to the documents finished before it
  // (documents begun - 1), kept within the range. Total 0 raises 11 to the caller.
  void UpdateProgressIndicator(std::int32_t& Total, std::int32_t& FieldCounter);

 protected:
  // Applies the dialog font, nothing else.
  void Form_Load() override;

 private:
  void cmdCancel_Click();
};

}  // namespace generator
