// Add Table: one more ERP table as a root of the field selection dialog's table tree. The dialog
// lists the recently used tables (settings store, application "Marrowby", section "frmAdd": one key
// per table code, the table's description as the value; the keys "Column1Width", "Column2Width"
// and "Column3Width" are column widths, not tables) with their descriptions as the ERP gives them
// now, and opens the ERP table browser (More Tables) for any other table.
//
// OK (or a double-click on a row) asks the ERP for the user's permission on the selected table,
// afresh each time: a refused table (1) is not added and the dialog stays open; a table with a
// warning (2) is added after the warning; any other answer adds it. When the permission cannot be
// read, or no row is selected, nothing is added and the dialog stays open. Adding registers a
// RootNode for the table (unless RootNodes holds one already) with a tree root and its placeholder,
// then selects the table's root in the tree and saves the column widths; the dialog then closes.
// Whoever opened it lists the fields of the tree's selected node.
//
// Shown modal, through its default instance, by the field selection dialog; loaded and unloaded
// each time.
//
//   forms::DefaultInstance<frmAdd>(process)->Show(forms::vbModal);
#pragma once

#include <memory>
#include <string>

#include "platform/forms/Forms.h"

namespace designer::select {

class frmAdd : public platform::forms::Form {
 public:
  explicit frmAdd(platform::system::Process& process);

  // Rows: key and SubItems(1) the table code, text the description ("" when the ERP has none).
  platform::forms::ListView& lvwTables = Add<platform::forms::ListView>("lvwTables");
  platform::forms::CommandButton& cmdMoreTables =
      Add<platform::forms::CommandButton>("cmdMoreTables");
  platform::forms::CommandButton& cmdOK = Add<platform::forms::CommandButton>("cmdOK");
  platform::forms::CommandButton& cmdCancel = Add<platform::forms::CommandButton>("cmdCancel");

  // The form whose tree view "TreeView1" gets the table and whose image list "ImageList2" gives
  // the column header icons, both reached by name: the field selection dialog's default instance
  // unless set.
  std::weak_ptr<platform::forms::Form> MainForm;

 protected:
  void Form_Load() override;

 private:
  platform::forms::Form& Main();
  void ListRecentTables();
  void CheckAndAddSelectedTable();
  void AddRootTable(const platform::forms::ListItem& row);
  void ChooseInBrowser();
  void SaveColumnWidths();
  void lvwTables_KeyUp(int& keyCode, int shift);
  void lvwTables_ColumnClick(platform::forms::ColumnHeader& header);
  void cmdCancel_Click();
};

}  // namespace designer::select
