// An empty form the program holds but never shows: no controls and no code.
#pragma once

#include "platform/forms/Forms.h"

namespace validator {

class frmMain : public platform::forms::Form {
 public:
  explicit frmMain(platform::system::Process& process) : Form(process, "frmMain") {
    SetCaption("Main");
  }
};

}  // namespace validator
