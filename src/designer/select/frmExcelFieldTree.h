// The Excel field properties dialog: one field's cell label text, its Office field name (the
// workbook Name of its data cell) and its attributes Write and Group by on the first tab, its path
// through the ERP table tree on the second. It never ends the process.
//
// Two modes, by whether the field selection dialog is loaded in the process:
//  - List mode (shown modal from the chosen-field list): edits the selected chosen field's tag,
//    text and attribute markers and that dialog's Write and Group-by boxes. A new name is checked
//    (MakeUniqueFieldName) and refused with text 146 when it is not usable as it stands.
//  - Document mode (shown modeless by the Excel ShowBookmarkTree for OfficeReference, the field's
//    data cell active and selected): the start-up reads the template header, keeps the dialog
//    above all windows, loads the field's group from the ERP and shows it. A change of Write or
//    Group by is applied at once: the model, the label cell's note, the data cell's format, the
//    workbook's "WriteToQarn" property and that one field's row in the ERP.
//
// Write cannot be changed when the installation value says nothing is written back ("2"). Every
// way of closing a document-mode dialog runs the add-in macro ResetMWBStartedProperties (OK and
// Cancel, then the unload, and once more when the form object goes).
#pragma once

#include <memory>

#include "model/Nodes.h"
#include "platform/forms/Forms.h"

namespace designer::select {

class frmExcelFieldTree : public platform::forms::Form {
 public:
  explicit frmExcelFieldTree(platform::system::Process& process);

  platform::forms::TabStrip& TabStrip1 = Add<platform::forms::TabStrip>("TabStrip1");
  platform::forms::Frame& frmProperties = Add<platform::forms::Frame>("frmProperties");
  platform::forms::Label& Label1 = Add<platform::forms::Label>("Label1");
  platform::forms::TextBox& txtText = Add<platform::forms::TextBox>("txtText");
  platform::forms::Label& Label2 = Add<platform::forms::Label>("Label2");
  platform::forms::TextBox& txtBookmark = Add<platform::forms::TextBox>("txtBookmark");
  platform::forms::Label& Label3 = Add<platform::forms::Label>("Label3");
  platform::forms::CheckBox& optWrite = Add<platform::forms::CheckBox>("optWrite");
  platform::forms::CheckBox& optGroup = Add<platform::forms::CheckBox>("optGroup");
  platform::forms::TreeView& TreeView1 = Add<platform::forms::TreeView>("TreeView1");
  platform::forms::ImageList& ImageList1 = Add<platform::forms::ImageList>("ImageList1");
  // One filter condition's controls; no tab leads to them.
  platform::forms::Frame& frmFilter = Add<platform::forms::Frame>("frmFilter");
  platform::forms::CommandButton& cmdOK = Add<platform::forms::CommandButton>("cmdOK");
  platform::forms::CommandButton& cmdApply = Add<platform::forms::CommandButton>("cmdApply");
  platform::forms::CommandButton& cmdCancel = Add<platform::forms::CommandButton>("cmdCancel");
  platform::forms::Timer& Timer1 = Add<platform::forms::Timer>("Timer1");

  // The field shown in document mode and the table occurrence that holds it; empty in list mode.
  const std::shared_ptr<model::PropertyNode>& BookmarkPropertyNode() const { return field_; }
  void SetBookmarkPropertyNode(std::shared_ptr<model::PropertyNode> vNewNode) {
    field_ = std::move(vNewNode);
  }
  const std::shared_ptr<model::TableNode>& BookmarkTableNode() const { return table_; }
  void SetBookmarkTableNode(std::shared_ptr<model::TableNode> vNewNode) {
    table_ = std::move(vNewNode);
  }

  // List mode: fills the dialog from the field selection dialog's selected chosen field.
  void SetExcelItemProps();

 protected:
  void Form_Load() override;
  void Form_Unload(bool& cancel) override;
  void Form_Terminate() override;

 private:
  void Timer1_Timer();
  void TabStrip1_Click();
  bool ApplyFieldProperties();
  bool ApplyToChosenField();
  void ApplyToDocument();
  void WriteToWorkbook(const model::PropertyNode& field);
  void cmdOK_Click();
  void cmdApply_Click();
  void cmdCancel_Click();
  // In document mode: the add-in macro.
  void ResetAddIn();

  std::shared_ptr<model::PropertyNode> field_;
  std::shared_ptr<model::TableNode> table_;
};

}  // namespace designer::select
