// The ERP table browser: an ERP table found by drilling down from package to module to table. The
// ERP names a table by its package code (2 characters), its module code (3) and its table code
// within the module (3); run together they are the table code the rest of the designer uses.
//
// Shown modal through its default instance, with no arguments; the caller reads TableChoice
// afterwards. Loading empties SelectedTable and SelectedTableDescription, so "" after the dialog
// closes means that nothing was chosen (Cancel, Esc, the close box):
//
//   forms::DefaultInstance<wizard::frmTableSelect>(process)->Show(forms::vbModal);
//   const auto& choice = process.State<wizard::TableChoice>();
//   if (!choice.SelectedTable.empty()) ...
//
// Load lists the packages (TemplateManager.ReadPackages); a click on a package lists its modules
// (ReadModules) and empties the tables; a click on a module lists its tables (ReadTables, the
// package by reference). Every click on a package or module forgets the table clicked before and
// disables Select; a click on a table enables it. Select (Enter) or a double-click on a table once
// one was clicked hands the table back and closes the dialog.
//
// Each list read is one ERP call on an object of its own. When it fails, the entries read before
// the failure stay and the dialog stays open: the reads of Load and of a module click show the
// error (under text 501 for the bridge's errors, else under the dialog's caption), the read of a
// package click shows nothing.
//
// The window's placement comes from the settings store (application "ZezedIvuvadedirEdizoz",
// section "frmTableSelect", keys Top, Left, Height, Width in twips; a value that is no number
// leaves the design value); nothing writes it. Resizing keeps three equal lists with four equal
// gaps in the frame and the buttons at the bottom right. A click on a column header flips the
// list's sort order, shows it on that header and sorts by the code.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/automation/AutomationError.h"
#include "platform/forms/Forms.h"

namespace designer::wizard {

class frmTableSelect : public platform::forms::Form {
 public:
  explicit frmTableSelect(platform::system::Process& process);

  // Report-style lists of two columns: the code (item text, no key) and the description
  // (SubItems(1)).
  platform::forms::Frame& fraTables = Add<platform::forms::Frame>("fraTables");
  platform::forms::ListView& lvPackages = Add<platform::forms::ListView>("lvPackages");
  platform::forms::ListView& lvModules = Add<platform::forms::ListView>("lvModules");
  platform::forms::ListView& lvTables = Add<platform::forms::ListView>("lvTables");
  platform::forms::CommandButton& cmdSelect = Add<platform::forms::CommandButton>("cmdSelect");
  platform::forms::CommandButton& cmdCancel = Add<platform::forms::CommandButton>("cmdCancel");
  // The header icons, keyed "Ascending" and "Descending".
  platform::forms::ImageList& ImageList1 = Add<platform::forms::ImageList>("ImageList1");

  // The codes and the description clicked last.
  std::string strQarnModule;
  std::string strQarnPackage;
  std::string strQarnTable;
  std::string strQarnTableDescription;

  // Each list's two columns at 30 and 70 per cent of its width.
  void SizeListColumns();

 protected:
  void Form_Load() override;
  void Form_Resize() override;

 private:
  void ApplyPlacement();
  void Layout();
  // Adds the code and description pairs that a TemplateManager procedure answers in `output` to
  // `list`; args are passed by reference. A failure is shown when `showErrors` says so.
  void FillList(platform::forms::ListView& list, long dispatchId,
                std::span<platform::automation::Variant> args, std::string_view output,
                bool showErrors);
  void lvPackages_ItemClick(platform::forms::ListItem& item);
  void lvModules_ItemClick(platform::forms::ListItem& item);
  void lvTables_ItemClick(platform::forms::ListItem& item);
  void lvTables_DblClick();
  void cmdSelect_Click();
};

}  // namespace designer::wizard
