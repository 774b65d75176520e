#include "designer/wizard/frmTableSelect.h"

#include "common/DialogFont.h"
#include "common/TextLoader.h"
#include "designer/wizard/SelectedTable.h"
#include "platform/system/Process.h"

namespace designer::wizard {

namespace forms = platform::forms;

frmTableSelect::frmTableSelect(platform::system::Process& process)
    : Form(process, "frmTableSelect") {
  SetCaption("Qarn Tables");
  SetClientSize(10965, 4935);
  for (forms::ListView* list : {&lvPackages, &lvModules, &lvTables}) {
    list->SetView(forms::lvwReport);
    list->ColumnHeaders().Add();
    list->ColumnHeaders().Add();
  }
  cmdSelect.SetCaption("Select");
  cmdSelect.SetDefault(true);
  cmdCancel.SetCaption("Cancel");
  cmdCancel.SetCancel(true);
  On(lvTables.ItemClick, &frmTableSelect::lvTables_ItemClick);
  On(lvTables.DblClick, &frmTableSelect::lvTables_DblClick);
  On(cmdSelect.Click, &frmTableSelect::cmdSelect_Click);
  cmdCancel.Click = [this] { Unload(); };
}

void frmTableSelect::Form_Load() {
  common::ApplyDialogFont(*this);
  strQarnPackage.clear();
  strQarnModule.clear();
  strQarnTable.clear();
  auto& choice = process().State<TableChoice>();
  choice.SelectedTable.clear();
  choice.SelectedTableDescription.clear();
  cmdSelect.SetEnabled(false);
  const auto text = [this](long number) { return common::GetResourceString(process(), number); };
  cmdSelect.SetCaption(text(183));
  cmdCancel.SetCaption(text(105));
  SetCaption(text(411));
  const long codeHeaders[] = {412, 413, 414};
  int column = 0;
  for (forms::ListView* list : {&lvPackages, &lvModules, &lvTables}) {
    list->ColumnHeaders().Item(1).SetText(text(codeHeaders[column++]));
    list->ColumnHeaders().Item(2).SetText(text(427));
  }
}

void frmTableSelect::lvTables_ItemClick(forms::ListItem& item) {
  strQarnTable = item.Text();
  strQarnTableDescription = item.SubItems(1);
  cmdSelect.SetEnabled(true);
}

void frmTableSelect::lvTables_DblClick() {
  if (!strQarnTable.empty()) cmdSelect_Click();
}

void frmTableSelect::cmdSelect_Click() {
  auto& choice = process().State<TableChoice>();
  choice.SelectedTable = strQarnPackage + strQarnModule + strQarnTable;
  choice.SelectedTableDescription = strQarnTableDescription;
  Unload();
}

}  // namespace designer::wizard
