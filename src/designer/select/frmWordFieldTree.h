// The Word field properties dialog, as far as the rest of the designer relies on it today: a
// stand-in that the dialog proper (the field's text, name and path) replaces. Its load gives it the
// dialog font and its captions (the dialog text 162, OK 104, Cancel 105); OK and Cancel unload it.
// It never ends the process.
#pragma once

#include "platform/forms/Forms.h"

namespace designer::select {

class frmWordFieldTree : public platform::forms::Form {
 public:
  explicit frmWordFieldTree(platform::system::Process& process);

  platform::forms::CommandButton& cmdOK = Add<platform::forms::CommandButton>("cmdOK");
  platform::forms::CommandButton& cmdCancel = Add<platform::forms::CommandButton>("cmdCancel");

 protected:
  void Form_Load() override;
};

}  // namespace designer::select
