/*
 * Implements the template list. Form_Load sets the texts and calls LoadTemplateList, which runs
 * FillFromErp between an hourglass and the normal pointer and sends any AutomationError to
 * ShowError. FillFromErp reads the ERP's flat text array into Row records first and moves them
 * into the list only afterwards, with sorting switched off while it does. RunAction dispatches on
 * typeOfAction: Copy and Unpublish go through OpenActionDialog, and Delete goes through
 * deleteTemplate. When an action returns without an error, it refills the list through
 * LoadTemplateList, so the list matches the ERP again.
 */
#include "designer/admin/frmPublishedTemplates.h"

#include <array>
#include <cstdint>
#include <vector>

#include "common/DialogFont.h"
#include "common/RegistryValues.h"
#include "common/TextLoader.h"
#include "designer/admin/TemplateDeletion.h"
#include "designer/admin/frmCopy.h"
#include "designer/admin/frmUnpublish.h"
#include "erp/BridgeErrors.h"
#include "erp/QarnProtocol.h"
#include "erp/QarnTemplate.h"
#include "model/DesignerContext.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/Text.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/FormsHost.h"
#include "platform/forms/Screen.h"
#include "platform/system/Process.h"

namespace designer::admin {

namespace forms = platform::forms;
using platform::automation::AutomationError;
using platform::automation::CStr;
using platform::automation::Variant;

namespace {

// Routine number passed to call.Call; the kText constants below are text numbers for
// GetResourceString.
constexpr long kReadPublishedTemplates = 146;
constexpr long kTextNothingToCopy = 491;
constexpr long kTextNothingToDelete = 492;
constexpr long kTextPublished = 493;
constexpr long kTextNotPublished = 494;
constexpr long kTextConfirmDelete = 475;
constexpr long kTextCopyCaption = 460;
constexpr long kTextUnpublishTitle = 424;
constexpr long kTextWritesBack = 607;
constexpr long kTextBridgeErrorTitle = 501;

// Texts per template in the ERP's flat array, and columns in the list. Row i, column c sits at
// array index kColumns*i+c, so row 2's folder is at 4*2+2 = 10.
constexpr int kColumns = 4;

// One template as read, in array order; name() is index 1, which becomes the item key and
// SubItems(1).
struct Row {
  std::array<std::string, kColumns> texts;  // description, name, folder, published
  const std::string& name() const { return texts[1]; }
};

// Builds the filter sent to routine 146. Delete widens it to all templates, and any other action
// keeps the host's published ones. Any host kind other than model::kExcel counts as Word; for
// example, Excel with "Copy" gives "Excel" and Word with "Delete" gives "WoAll".
std::string ListFilter(std::int16_t hostKind, const std::string& action) {
  const bool all = action == "Delete";
  if (hostKind == model::kExcel) return all ? "ExAll" : "Excel";
  return all ? "WoAll" : "Word";
}

}  // namespace

// Lays out four empty column headers, whose texts Form_Load fills, and two images that the header
// icons refer to by the keys "Ascending" and "Descending".
frmPublishedTemplates::frmPublishedTemplates(platform::system::Process& process)
    : Form(process, "frmPublishedTemplates") {
  SetCaption("Select Template");
  SetBorderStyle(forms::vbFixedDialog);
  SetMinButton(false);
  SetMaxButton(false);
  SetStartUpPosition(forms::vbStartUpScreen);
  lvwPublTempl.SetView(forms::lvwReport);
  lvwPublTempl.SetFullRowSelect(true);
  lvwPublTempl.SetHideSelection(false);
  for (int column = 0; column < kColumns; ++column) lvwPublTempl.ColumnHeaders().Add();
  ImageList1.ListImages().Add({}, "Ascending", "Ascending");
  ImageList1.ListImages().Add({}, "Descending", "Descending");
  lvwPublTempl.SetColumnHeaderIcons(&ImageList1);
  cmdOK.SetCaption("Ok");
  cmdOK.SetDefault(true);
  cmdCancel.SetCaption("Cancel");
  cmdCancel.SetCancel(true);

  On(lvwPublTempl.ColumnClick, &frmPublishedTemplates::lvwPublTempl_ColumnClick);
  // A double-click runs the action even with nothing selected, and RunAction then reports error
  // 91. cmdOK checks the selection first, so OK without a row does nothing.
  lvwPublTempl.DblClick = [this] { RunAction(); };
  cmdOK.Click = [this] {
    if (lvwPublTempl.SelectedItem()) RunAction();
  };
  cmdCancel.Click = [this] { Unload(); };
}

void frmPublishedTemplates::Form_Load() {
  common::ApplyDialogFont(*this);
  const auto text = [this](long number) { return common::GetResourceString(process(), number); };
  Label1.SetCaption(text(458));
  // Text numbers of the four headers, in Row order: description, name, folder, published.
  const long headers[] = {427, 426, 108, 428};
  for (long column = 1; column <= kColumns; ++column)
    lvwPublTempl.ColumnHeaders().Item(column).SetText(text(headers[column - 1]));
  cmdCancel.SetCaption(text(105));
  LoadTemplateList();
}

// Puts the pointer back before the message, because LoadTemplateList returns on an error without
// reaching its own reset.
void frmPublishedTemplates::ShowError(const AutomationError& error) {
  forms::ScreenOf(process()).SetMousePointer(forms::vbDefault);
  forms::MsgBox(process(), error.description(), forms::vbOKOnly,
                erp::IsBridgeError(error)
                    ? common::GetResourceString(process(), kTextBridgeErrorTitle)
                    : Caption());
}

void frmPublishedTemplates::LoadTemplateList() {
  auto& screen = forms::ScreenOf(process());
  screen.SetMousePointer(forms::vbHourglass);
  try {
    FillFromErp();
  } catch (const AutomationError& error) {
    ShowError(error);
    return;
  }
  screen.SetMousePointer(forms::vbDefault);
}

void frmPublishedTemplates::FillFromErp() {
  const erp::QarnVariation variation{.ownObject = true, .raiseErrors = true};
  erp::RunQarnRoutine(process(), variation, [this](erp::QarnCall& call) {
    // The host kind is read from the process's DesignerContext on every fill, so the filter
    // follows the current host.
    const auto hostKind = process().State<model::DesignerContext>().HostKind;
    call.Call(kReadPublishedTemplates, {ListFilter(hostKind, typeOfAction)});
    const erp::QarnTable list = call.Table("getTpubltemplatesarray");
    // count is the number of texts, not of templates.
    const std::int16_t count = list.Size("sizeString_tpubltemplates");
    if (count == 0) {
      forms::MsgBox(
          process(),
          common::GetResourceString(
              process(), typeOfAction == "Delete" ? kTextNothingToDelete : kTextNothingToCopy),
          forms::vbOKOnly, Caption());
      process().End();
    }
    // Integer division drops an incomplete trailing group: 10 texts give 2 rows, and texts 8 and 9
    // are never read.
    std::vector<Row> rows(static_cast<std::size_t>(count / kColumns));
    for (std::int16_t i = 0; i < count / kColumns; ++i)
      for (int column = 0; column < kColumns; ++column)
        rows[static_cast<std::size_t>(i)].texts[static_cast<std::size_t>(column)] = CStr(list.At(
            "getString_tpubltemplatesAt", static_cast<std::int16_t>(kColumns * i + column)));
    // An empty first name ends the fill before Clear, so the list keeps whatever it showed before.
    if (rows.empty() || rows.front().name().empty()) {
      cmdOK.SetEnabled(false);
      return true;
    }
    auto& items = lvwPublTempl.ListItems();
    // Sorting waits until every row is in, so that each added row does not sort the list again;
    // a row that fails leaves the rows before it as sorted as they were.
    const bool wasSorted = lvwPublTempl.Sorted();
    lvwPublTempl.SetSorted(false);
    // The list is cleared only after the whole array has been read, so an error while reading
    // leaves the previous list intact.
    items.Clear();
    const std::string published = common::GetResourceString(process(), kTextPublished);
    const std::string notPublished = common::GetResourceString(process(), kTextNotPublished);
    try {
      for (const auto& row : rows) {
        auto& item = items.Add(std::nullopt, row.name(), row.texts[0]);
        // Only a text whose numeric value is 1 marks the row as published. The bool goes into the
        // Tag, and deleteTemplate reads it back from there instead of from the shown text.
        const bool isPublished = platform::automation::Val(row.texts[3]) == 1;
        item.SetSubItems(1, row.name());
        item.SetSubItems(2, row.texts[2]);
        item.SetSubItems(3, isPublished ? published : notPublished);
        item.SetTag(isPublished);
      }
    } catch (const AutomationError&) {
      lvwPublTempl.SetSorted(wasSorted);
      throw;
    }
    lvwPublTempl.ColumnHeaders().Item(1).SetIcon(Variant("Ascending"));
    // Turning Sorted back on sorts all rows at once by the SortKey and SortOrder left by the last
    // header click.
    lvwPublTempl.SetSorted(true);
    // items.Item(1) exists here because rows is not empty.
    lvwPublTempl.SetSelectedItem(&items.Item(1));
    return true;
  });
}

// All icons are cleared first, so only the clicked header shows one. The order flips the list's
// single SortOrder, so a new column continues from the previous order: ascending on column 1, then
// a click on column 3 gives descending.
void frmPublishedTemplates::lvwPublTempl_ColumnClick(forms::ColumnHeader& header) {
  for (long column = 1; column <= kColumns; ++column)
    lvwPublTempl.ColumnHeaders().Item(column).SetIcon(Variant());
  const bool wasAscending = lvwPublTempl.SortOrder() == forms::lvwAscending;
  lvwPublTempl.SetSortOrder(wasAscending ? forms::lvwDescending : forms::lvwAscending);
  header.SetIcon(Variant(wasAscending ? "Descending" : "Ascending"));
  // Header indexes start at 1 and SortKey at 0, so the third header sorts by SortKey 2, the
  // folder.
  lvwPublTempl.SetSortKey(static_cast<int>(header.Index() - 1));
  lvwPublTempl.SetSorted(true);
}

// Shared path of Copy and Unpublish. A template that writes back is refused under the
// no-write-back installation value. Otherwise the default instance of Dialog gets the name in
// txtTemplate, runs modal over this form, and the list is refilled after it closes.
template <class Dialog>
void frmPublishedTemplates::OpenActionDialog(const std::string& name, long refusalTitle) {
  if (common::ReadInstallationValue(machine()) == common::kInstallationNoWriteBack &&
      erp::Qarn::CheckTemplateConversion(process(), name)) {
    forms::MsgBox(process(), common::GetResourceString(process(), kTextWritesBack),
                  forms::vbOKOnly | forms::vbExclamation,
                  common::GetResourceString(process(), refusalTitle));
    process().End();
  }
  auto dialog = forms::DefaultInstance<Dialog>(process());
  dialog->txtTemplate.SetText(name);
  dialog->Show(forms::vbModal, this);
  LoadTemplateList();
}

// Any AutomationError from an action, including 91 when no row is selected, is shown under the
// caption, and the list is not refilled.
void frmPublishedTemplates::RunAction() {
  try {
    forms::ListItem* row = lvwPublTempl.SelectedItem();
    if (!row) platform::automation::RaiseObjectNotSet();
    // SubItems(1) holds the template name, which was set when the list was filled.
    const std::string name = row->SubItems(1);
    if (typeOfAction == "Copy") {
      OpenActionDialog<frmCopy>(name, kTextCopyCaption);
    } else if (typeOfAction == "Unpublish") {
      OpenActionDialog<frmUnpublish>(name, kTextUnpublishTitle);
    } else if (typeOfAction == "Delete") {
      // Every "%s" in text 475 is replaced by the template name.
      const std::string question = platform::automation::Replace(
          common::GetResourceString(process(), kTextConfirmDelete), "%s", name);
      if (forms::MsgBox(process(), question, forms::vbYesNo) == forms::vbYes) deleteTemplate();
      LoadTemplateList();
    }
  } catch (const AutomationError& error) {
    forms::MsgBox(process(), error.description(), forms::vbOKOnly, Caption());
  }
}

void frmPublishedTemplates::deleteTemplate() {
  forms::ListItem* row = lvwPublTempl.SelectedItem();
  if (!row) platform::automation::RaiseObjectNotSet();
  // A row of any other kind (none of ours) counts as published: its file is never touched.
  const bool* flag = row->Tag().Get<bool>();
  const bool published = !flag || *flag;
  // The folder comes from SubItems(2); the form caption is passed along to DeleteTemplate.
  DeleteTemplate(process(), {row->SubItems(1), row->SubItems(2), published}, Caption());
}

}  // namespace designer::admin
