// The template tables chooser: the ERP tables of one template (its main table and its groups'
// tables, as the ERP names them), from which the template test dialog takes the table of a test
// run. The opener names the template and presets the choice in TableChoice
// (designer/wizard/SelectedTable.h) with its current table, or "":
//
//   auto& choice = process.State<wizard::TableChoice>();
//   choice.SelectedTable = ...;  choice.SelectedTableDescription = ...;
//   forms::DefaultInstance<frmTablesQarnTemplate>(process)->ShowFor(templateName);
//   if (!choice.SelectedTable.empty()) ...
//
// Load lists the tables (TemplateManager.ReadTemplateTables, code and description pairs, rows in
// the ERP's order) and selects the first row whose code equals the preset SelectedTable exactly
// (letter case and blanks count); none otherwise. An error of the read is shown (under 501 for the
// bridge's errors, else under the caption 450); the rows read before it stay and none is selected.
//
// Select (Enter) or a double-click hands back the selected row's code and description and closes
// the chooser; with no row selected they do nothing. Cancel (Esc), or the window closed, empties
// both and closes. A click on a column header turns the sort order round (the clicked header shows
// it); the column sorted on never changes.
#pragma once

#include <string>

#include "platform/forms/Forms.h"

namespace designer::admin {

class frmTablesQarnTemplate : public platform::forms::Form {
 public:
  explicit frmTablesQarnTemplate(platform::system::Process& process);

  // Shows the chooser modal for the tables of `templateName`.
  void ShowFor(const std::string& templateName);

  platform::forms::ListView& lvTables = Add<platform::forms::ListView>("lvTables");
  // The header icons, keyed "Ascending" and "Descending".
  platform::forms::ImageList& ImageList2 = Add<platform::forms::ImageList>("ImageList2");
  platform::forms::CommandButton& cmdSelect = Add<platform::forms::CommandButton>("cmdSelect");
  platform::forms::CommandButton& cmdCancel = Add<platform::forms::CommandButton>("cmdCancel");

 protected:
  void Form_Load() override;
  void Form_QueryUnload(bool& cancel, int unloadMode) override;

 private:
  // False when the read failed (the error shown).
  bool ReadTemplateTables();
  void Preselect();
  void cmdSelect_Click();
  void cmdCancel_Click();
  void ForgetChoice();

  // The template whose tables are listed, named by the opener.
  std::string templateName_;
};

}  // namespace designer::admin
