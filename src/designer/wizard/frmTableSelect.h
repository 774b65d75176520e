// The ERP table browser (packages, modules, tables), as far as the rest of the designer relies on
// it today: a stand-in that the browser proper (its ERP reads, layout and sorting) replaces. Its
// lists are filled by nobody yet.
//
// Shown modal, loaded for each showing. Its load empties SelectedTable and
// SelectedTableDescription (TableChoice) and disables Select. A click on a table of lvTables
// (text: the table's code, SubItems(1): its description) enables Select; Select, or a double-click
// on a table once one was clicked, sets SelectedTable to package, module and table code run
// together and SelectedTableDescription to the description, then unloads. Cancel unloads and leaves
// both empty.
#pragma once

#include <string>

#include "platform/forms/Forms.h"

namespace designer::wizard {

class frmTableSelect : public platform::forms::Form {
 public:
  explicit frmTableSelect(platform::system::Process& process);

  platform::forms::ListView& lvPackages = Add<platform::forms::ListView>("lvPackages");
  platform::forms::ListView& lvModules = Add<platform::forms::ListView>("lvModules");
  platform::forms::ListView& lvTables = Add<platform::forms::ListView>("lvTables");
  platform::forms::CommandButton& cmdSelect = Add<platform::forms::CommandButton>("cmdSelect");
  platform::forms::CommandButton& cmdCancel = Add<platform::forms::CommandButton>("cmdCancel");

  // The codes and the description clicked last.
  std::string strQarnModule;
  std::string strQarnPackage;
  std::string strQarnTable;
  std::string strQarnTableDescription;

 protected:
  void Form_Load() override;

 private:
  void lvTables_ItemClick(platform::forms::ListItem& item);
  void lvTables_DblClick();
  void cmdSelect_Click();
};

}  // namespace designer::wizard
