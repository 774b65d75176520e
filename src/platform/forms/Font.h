// The font a form or control shows its text in. Every dialog fills one user-interface font and
// sets it on each of its controls that has a font (Control::HasFont).
#pragma once

#include <string>

namespace platform::forms {

struct Font {
  std::string Name = "MS Sans Serif";
  float Size = 8.25f;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool Strikethrough = false;
  short Weight = 400;
  short Charset = 0;

  bool operator==(const Font&) const = default;
};

}  // namespace platform::forms
