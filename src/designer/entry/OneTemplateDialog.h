// One template dialog at a time. The field selection dialog, the insert wizard, the filter editor,
// the field properties dialogs opened for a field of the document and the publish dialog all load
// the template into the process's one model, which each of them empties first. A second of them
// opened while the first is loaded would empty the first one's model under it (its Insert would
// then make root groups again in the ERP), so a member that would show one while another is loaded
// stores nothing, says which dialog to finish first (text 1101, exclamation, title 135) and
// activates the open one. The same dialog asked for again is only activated. A field properties
// dialog opened from the field selection dialog's list (list mode) belongs to that dialog and is no
// other.
//
// The same holds for every member that sets the process's template name or host kind, or whose
// dialog can end the process (test, properties, new template, the template list, the opening of a
// template): under a loaded template dialog it would make that dialog save under another
// template's name, or drop its unsaved work, so it too only says which dialog to finish first.
#pragma once

#include <typeindex>

namespace platform::system {
class Process;
}

namespace designer::entry {

// True when the dialog of class `wanted` may be shown now; otherwise the open dialog has been
// activated (after the message, when it is another dialog) and the member stores nothing.
bool MayOpenTemplateDialog(platform::system::Process& process, std::type_index wanted);

template <class Dialog>
bool MayOpenTemplateDialog(platform::system::Process& process) {
  return MayOpenTemplateDialog(process, typeid(Dialog));
}

// True when no template dialog is loaded; otherwise the message has been shown, the open dialog
// activated, and the member changes nothing.
inline bool MayChangeTemplate(platform::system::Process& process) {
  return MayOpenTemplateDialog(process, typeid(void));
}

}  // namespace designer::entry
