// What the Word and Excel field properties dialogs share: the images of their path trees, the
// read-only name box of document mode, the loading of the field's group at start-up, the end of a
// failed start-up, the field chosen in the main form's list, and the check of a chosen field's
// new name in list mode.
#pragma once

#include <string>

#include "designer/writer/OfficeFieldNames.h"
#include "platform/automation/AutomationError.h"
#include "platform/forms/Forms.h"

namespace designer::select {

class frmMain;

// The path tree's images: table kinds 1 to 6, then the field icons 7 to 10.
void AddPathImages(platform::forms::ImageList& images);

// Document mode: the name is shown, not edited.
void LockNameBox(platform::forms::TextBox& name);

// Document mode, first step of the start-up: the model is emptied (each showing loads the field's
// group afresh: the same field may be asked for again) and the template's header is read. Where
// the header cannot be read the normal pointer comes back, the dialog unloads and false comes back.
bool ReadFieldTemplate(platform::forms::Form& dialog);

// Document mode, second step: the group of the field `reference` is loaded under the hourglass
// and the dialog filled with the field and its path (ShowFieldPath).
void ShowFieldGroup(platform::system::Process& process, const std::string& reference);

// A start-up that failed: the window leaves the topmost order, the error is shown under text 162
// with the critical icon, the normal pointer comes back and the dialog unloads.
void EndFailedStartUp(platform::forms::Form& dialog,
                      const platform::automation::AutomationError& error);

// List mode: the field chosen in the main form's list; none chosen raises "object variable not
// set".
platform::forms::ListItem& ChosenField(const frmMain& main);

// List mode: the name typed in `name` for the chosen field. An unchanged name stands; a new one is
// taken as the field's tag only when MakeUniqueFieldName gives it back as typed under `rule`
// (ASCII letters and digits, at least four, not taken, and one the application takes). Otherwise
// text 146 is shown under text 162, the name is selected in its box, and false comes back.
bool TakeChosenFieldName(platform::system::Process& process,
                         const platform::forms::ListItemsCollection& chosenFields,
                         platform::forms::ListItem& chosen, platform::forms::TextBox& name,
                         writer::NameRule rule);

}  // namespace designer::select
