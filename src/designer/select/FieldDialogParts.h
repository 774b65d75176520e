// What the Word and Excel field properties dialogs share: the images of their path trees, the
// read-only name box of document mode, the end of a failed start-up, and the check of a chosen
// field's new name in list mode.
#pragma once

#include "platform/automation/AutomationError.h"
#include "platform/forms/Forms.h"

namespace designer::select {

// The path tree's images: table kinds 1 to 6, then the field icons 7 to 10.
void AddPathImages(platform::forms::ImageList& images);

// Document mode: the name is shown, not edited.
void LockNameBox(platform::forms::TextBox& name);

// A start-up that failed: the window leaves the topmost order, the error is shown under text 162
// with the critical icon, the normal pointer comes back and the dialog unloads.
void EndFailedStartUp(platform::forms::Form& dialog,
                      const platform::automation::AutomationError& error);

// List mode: the name typed in `name` for the chosen field. An unchanged name stands; a new one is
// taken as the field's tag only when MakeUniqueFieldName gives it back as typed (ASCII letters and
// digits, at least four, not taken). Otherwise text 146 is shown under text 162, the name is
// selected in its box, and false comes back.
bool TakeChosenFieldName(platform::system::Process& process,
                         const platform::forms::ListItemsCollection& chosenFields,
                         platform::forms::ListItem& chosen, platform::forms::TextBox& name);

}  // namespace designer::select
