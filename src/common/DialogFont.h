// The dialog font: at the start of every dialog's load, the process's UiFont becomes a new font
// object, a new UiFontProvider fills it, and each control of the form that has a font gets it.
// Every failure is passed over: a dialog without the provider keeps its design fonts.
#pragma once

namespace platform::forms {
class Form;
struct Font;
}  // namespace platform::forms

namespace common {

void ApplyDialogFont(platform::forms::Form& form);
// UiFont as the last dialog load left it (the default font before any).
const platform::forms::Font& UiFont(platform::forms::Form& form);

}  // namespace common
