// Form1: Knobwork's hidden form, never shown, loaded on first use. Its invisible Image1 keeps the
// clipboard's picture between SaveClipboard and RestoreClipboard (General.h).
#pragma once

#include "platform/forms/Forms.h"

namespace addin {

class Form1 : public platform::forms::Form {
 public:
  explicit Form1(platform::system::Process& process);

  platform::forms::Image& Image1 = Add<platform::forms::Image>("Image1");
};

}  // namespace addin
