// A font as an automation object (the StdFont of the forms package), so it can travel by reference
// through late binding: the user-interface-font class fills one, a hosted control's Font is one.
#pragma once

#include <string>

#include "platform/automation/Object.h"
#include "platform/forms/Font.h"

namespace platform::forms {

class StdFont : public automation::Object {
 public:
  StdFont() = default;
  explicit StdFont(Font value) : font(std::move(value)) {}
  std::string TypeName() const override { return "StdFont"; }
  Font font;
};

}  // namespace platform::forms
