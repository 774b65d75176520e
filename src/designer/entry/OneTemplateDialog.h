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
// The same holds both ways round for the dialogs that can end the process: the test run, the
// properties, the new template dialog, the template list with the copy and unpublish dialogs it
// opens, and the delete dialog. Their end would drop a template dialog's unsaved work without a
// word, and their members would make it save under another template's name. So under a loaded
// template dialog their members only say which dialog to finish first, and while one of them is
// open a member that would show a template dialog, or open a template for design, says the same of
// it. Among themselves they follow their own rules.
#pragma once

#include <typeindex>

namespace platform::system {
class Process;
}

namespace designer::entry {

// True when the template dialog of class `wanted` may be shown now; otherwise the open dialog has
// been activated (after the message, when it is another dialog) and the member stores nothing.
bool MayOpenTemplateDialog(platform::system::Process& process, std::type_index wanted);

template <class Dialog>
bool MayOpenTemplateDialog(platform::system::Process& process) {
  return MayOpenTemplateDialog(process, typeid(Dialog));
}

// A template opened for design without a dialog: true when no dialog of either kind is loaded;
// otherwise the message has been shown, the open dialog activated, and the member changes nothing.
inline bool MayOpenTemplate(platform::system::Process& process) {
  return MayOpenTemplateDialog(process, typeid(void));
}

// A member that sets the template name or host kind, or whose dialog can end the process: true
// when no template dialog is loaded; otherwise the message has been shown, the open dialog
// activated, and the member changes nothing.
bool MayChangeTemplate(platform::system::Process& process);

}  // namespace designer::entry
