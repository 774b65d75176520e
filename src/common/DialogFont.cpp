/*
 * Keeps one font object per process in UiFontState. ApplyDialogFont replaces that object, asks a
 * newly created UiFontProvider to fill it, then gives its font to each control that has one, and
 * UiFont reads whatever object the last call left behind.
 */
#include "common/DialogFont.h"

#include <memory>

#include "platform/automation/AutomationError.h"
#include "platform/forms/Form.h"
#include "platform/resources/UiFontProvider.h"
#include "platform/system/Machine.h"

namespace common {
namespace {

using platform::automation::Variant;
using platform::resources::FontObject;

struct UiFontState {
  explicit UiFontState(platform::system::Process&) {}
  // A default font object, which is what UiFont returns until ApplyDialogFont first runs.
  std::shared_ptr<FontObject> uiFont = std::make_shared<FontObject>();
};

}  // namespace

void ApplyDialogFont(platform::forms::Form& form) {
  auto& process = form.process();
  auto& state = process.State<UiFontState>();
  // The object is replaced before the provider is tried, so if creating or invoking the provider
  // fails, UiFont holds a default font rather than the previous dialog's.
  state.uiFont = std::make_shared<FontObject>();
  try {
    auto provider =
        process.machine().classes().CreateObject(platform::resources::kUiFontProviderClsid);
    std::vector<Variant> args{Variant(state.uiFont)};
    provider->InvokeId(1, args);
    // The provider may hand back a different object in the argument; it is taken only when it is a
    // FontObject, and otherwise the object that was passed in stays.
    if (auto replaced = std::dynamic_pointer_cast<FontObject>(args[0].AsObject()))
      state.uiFont = replaced;
  } catch (const platform::automation::AutomationError&) {
    // Returning here skips the control loop, so every control keeps its design font.
    return;
  }
  for (platform::forms::Control* control : form.Controls()) {
    if (!control->HasFont()) continue;
    try {
      control->SetFont(state.uiFont->font);
    } catch (const platform::automation::AutomationError&) {
      // A control that refuses the font keeps its own.
    }
  }
}

const platform::forms::Font& UiFont(platform::forms::Form& form) {
  return form.process().State<UiFontState>().uiFont->font;
}

}  // namespace common
