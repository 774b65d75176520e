// The list of the ERP's templates of the calling Office application, from which one is copied,
// deleted or unpublished.
//
// typeOfAction ("Copy", "Delete" or "Unpublish", compared exactly) is set by the opening member
// before anything else touches the form; the load (at the first touch of the form itself) applies
// the dialog font, sets the texts and fills the list, so the first fill sees the action and the
// design caption "Select Template".
//
// LoadTemplateList asks the ERP (MappingManager.ReadPublishedTemplates, 146) for "Word" or "Excel"
// (Copy, Unpublish: the host's published templates) or "WoAll" or "ExAll" (Delete: all of them),
// four texts a template: description, name, folder, and "1" when published. An empty answer shows
// text 491 (Copy, Unpublish) or 492 (Delete) under the current caption and ends the process. A
// first row without a name disables cmdOK for good and leaves the list as it was; otherwise the
// list is filled in the ERP's order, keyed by the name (text 493 or 494 in the last column; whether
// the row is published is kept with the row itself, not read back from that text), sorted by the
// current sort column and order with "Ascending" on the first header, and the first row
// selected. An error shows its description (501 for the bridge's, else the caption) and leaves
// the rows added so far.
//
// A header click flips the one sort order of the list and sorts by that column, its header showing
// "Descending" or "Ascending". Double-click or cmdOK (with a row selected) runs the action:
// Copy and Unpublish open frmCopy or frmUnpublish modal on the row's name, then fill the list
// again; under installation value "2" a template that writes back to the ERP gets text 607
// (title 460 or 424) and the process ends, while one that does not opens its dialog as under any
// other value. Delete asks (text 475 with the name), deletes on Yes (TemplateDeletion.h) and fills
// the list again either way. An error of an action is shown under the caption and the list is not
// filled again.
#pragma once

#include <string>

#include "platform/forms/Forms.h"

namespace designer::admin {

class frmPublishedTemplates : public platform::forms::Form {
 public:
  explicit frmPublishedTemplates(platform::system::Process& process);

  platform::forms::Label& Label1 = Add<platform::forms::Label>("Label1");
  platform::forms::ListView& lvwPublTempl = Add<platform::forms::ListView>("lvwPublTempl");
  platform::forms::CommandButton& cmdOK = Add<platform::forms::CommandButton>("cmdOK");
  platform::forms::CommandButton& cmdCancel = Add<platform::forms::CommandButton>("cmdCancel");
  platform::forms::ImageList& ImageList1 = Add<platform::forms::ImageList>("ImageList1");

  // "Copy", "Delete" or "Unpublish" (compared exactly).
  std::string typeOfAction;

  // Deletes the template of the selected row (raises 91 without one).
  void deleteTemplate();

 protected:
  void Form_Load() override;

 private:
  void LoadTemplateList();
  // Reads the ERP's list and fills the rows; raises what the reading raises.
  void FillFromErp();
  void RunAction();
  void lvwPublTempl_ColumnClick(platform::forms::ColumnHeader& header);
  template <class Dialog>
  void OpenActionDialog(const std::string& name, long refusalTitle);
  void ShowError(const platform::automation::AutomationError& error);
};

}  // namespace designer::admin
