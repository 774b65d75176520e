// The Word field properties dialog: one field's text, its bookmark name (its Office field name,
// the name of its text form field) and its path through the ERP table tree. It never ends the
// process.
//
// Two modes, by whether the field selection dialog is loaded in the process:
//  - List mode (shown modal from the chosen-field list): edits the selected chosen field's text
//    and tag; a new name is checked (MakeUniqueFieldName under Word's rule: a name that reads as a
//    cell reference is a bookmark like any other) and refused with text 146 when it is not
//    usable as it stands. Nothing reaches the document, the model or the ERP.
//  - Document mode (shown modeless by the Word ShowBookmarkTree for OfficeReference): the start-up
//    reads the template header, loads the field's group from the ERP and shows its path; the name
//    is read-only, and applying sets the result text of the form field in Word's selection.
//
// Life: Load sets the font and captions and starts Timer1; 100 ms later the start-up runs once.
// A start-up failure is shown under text 162 and unloads the dialog; a header the ERP refuses
// unloads it after the ERP's own message.
#pragma once

#include "platform/forms/Forms.h"

namespace designer::select {

class frmWordFieldTree : public platform::forms::Form {
 public:
  explicit frmWordFieldTree(platform::system::Process& process);

  platform::forms::Label& Label1 = Add<platform::forms::Label>("Label1");
  platform::forms::TextBox& txtText = Add<platform::forms::TextBox>("txtText");
  platform::forms::Label& Label2 = Add<platform::forms::Label>("Label2");
  platform::forms::TextBox& txtBookmark = Add<platform::forms::TextBox>("txtBookmark");
  platform::forms::Label& Label3 = Add<platform::forms::Label>("Label3");
  platform::forms::TreeView& TreeView1 = Add<platform::forms::TreeView>("TreeView1");
  platform::forms::ImageList& ImageList1 = Add<platform::forms::ImageList>("ImageList1");
  platform::forms::CommandButton& cmdOK = Add<platform::forms::CommandButton>("cmdOK");
  platform::forms::CommandButton& cmdApply = Add<platform::forms::CommandButton>("cmdApply");
  platform::forms::CommandButton& cmdCancel = Add<platform::forms::CommandButton>("cmdCancel");
  platform::forms::Timer& Timer1 = Add<platform::forms::Timer>("Timer1");

  // List mode: fills the dialog from the field selection dialog's selected chosen field.
  void SetPathFromMainform();

 protected:
  void Form_Load() override;

 private:
  void Timer1_Timer();
  bool ApplyFieldProperties();
  bool ApplyToChosenField();
  void ApplyToDocument();
  void cmdOK_Click();
  void cmdApply_Click();
};

}  // namespace designer::select
