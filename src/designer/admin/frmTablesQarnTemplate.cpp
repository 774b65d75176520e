/*
 * Implements the table chooser around the shared wizard::TableChoice state. ShowFor stores the
 * template name in templateName_ before the modal show, so the read in Form_Load lists that
 * template's tables. cmdSelect_Click writes the chosen row into TableChoice, while Cancel and a
 * control-menu close clear it through ForgetChoice. The opener reads TableChoice after the modal
 * show returns.
 */
#include "designer/admin/frmTablesQarnTemplate.h"

#include <vector>

#include "common/DialogFont.h"
#include "common/TextLoader.h"
#include "designer/admin/DialogProcedure.h"
#include "designer/admin/ReportLists.h"
#include "designer/wizard/SelectedTable.h"
#include "platform/forms/FormsHost.h"
#include "platform/forms/Screen.h"
#include "platform/system/Process.h"

namespace designer::admin {

namespace forms = platform::forms;
using platform::automation::Variant;

namespace {

// Called by reference, with the template name as its only argument.
constexpr long kReadTemplateTables = 114;  // TemplateManager

constexpr long kTextCaption = 450;
constexpr long kTextSelect = 451;
constexpr long kTextCancel = 105;
constexpr long kTextTableHeader = 414;
constexpr long kTextDescriptionHeader = 427;

}  // namespace

frmTablesQarnTemplate::frmTablesQarnTemplate(platform::system::Process& process)
    : Form(process, "frmTablesQarnTemplate") {
  SetCaption("Tables");
  SetBorderStyle(forms::vbFixedDialog);
  SetControlBox(false);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  SetStartUpPosition(forms::vbStartUpOwner);
  SetClientSize(4485, 3120);
  lvTables.Move(120, 120, 4270, 2415);
  lvTables.SetView(forms::lvwReport);
  lvTables.ColumnHeaders().Add({}, {}, {}, 1200);
  lvTables.ColumnHeaders().Add({}, {}, {}, 3000);
  ImageList2.ListImages().Add({}, "Ascending", "Ascending");
  ImageList2.ListImages().Add({}, "Descending", "Descending");
  cmdSelect.Move(1855, 2640, 1215, 375);
  cmdSelect.SetCaption("Select");
  cmdSelect.SetDefault(true);
  cmdCancel.Move(3175, 2640, 1215, 375);
  cmdCancel.SetCaption("Cancel");
  cmdCancel.SetCancel(true);
  cmdCancel.SetCausesValidation(false);

  On(cmdSelect.Click, &frmTablesQarnTemplate::cmdSelect_Click);
  On(cmdCancel.Click, &frmTablesQarnTemplate::cmdCancel_Click);
  lvTables.DblClick = [this] { cmdSelect_Click(); };
  lvTables.ColumnClick = [this](forms::ColumnHeader& header) { ToggleSortOrder(lvTables, header); };
}

void frmTablesQarnTemplate::ShowFor(const std::string& templateName) {
  templateName_ = templateName;
  Show(forms::vbModal);
}

void frmTablesQarnTemplate::Form_Load() {
  common::ApplyDialogFont(*this);
  forms::ScreenOf(process()).SetMousePointer(forms::vbHourglass);
  lvTables.SetColumnHeaderIcons(&ImageList2);
  // Header icons and rows are cleared on every load, so a reused instance starts with no sort
  // arrow and no old rows.
  for (long column : {1, 2}) lvTables.ColumnHeaders().Item(column).SetIcon(Variant());
  lvTables.ListItems().Clear();
  const auto text = [this](long number) { return common::GetResourceString(process(), number); };
  cmdCancel.SetCaption(text(kTextCancel));
  cmdSelect.SetCaption(text(kTextSelect));
  SetCaption(text(kTextCaption));
  lvTables.ColumnHeaders().Item(1).SetText(text(kTextTableHeader));
  lvTables.ColumnHeaders().Item(2).SetText(text(kTextDescriptionHeader));
  // After a failed read, Preselect is skipped and this method does not reset the pointer.
  if (!ReadTemplateTables()) return;
  Preselect();
  forms::ScreenOf(process()).SetMousePointer(forms::vbDefault);
}

// Rows have no keys and are added as they are read, so an error leaves those read before it.
bool frmTablesQarnTemplate::ReadTemplateTables() {
  // The lambda's true marks success; RunDialogProcedure's result tells Form_Load whether to go on
  // to Preselect.
  return RunDialogProcedure(process(), {.captionText = kTextCaption}, [&](erp::QarnCall& call) {
    std::vector<Variant> args{Variant(templateName_)};
    call.CallByReference(kReadTemplateTables, args);
    ReadTextPairs(call.Table("getTemplatetablesarray"),
                  [&](std::string code, std::string description) {
                    // Each pair becomes one row: the code as Text, which Preselect matches and
                    // Select returns, and the description in SubItems(1).
                    lvTables.ListItems().Add({}, {}, std::move(code)).SetSubItems(1, description);
                  });
    return true;
  });
}

// Clears each row's selection until the first exact match, selects that row and stops, so rows
// after it are left untouched. With no match, every row ends unselected.
void frmTablesQarnTemplate::Preselect() {
  const std::string& preset = process().State<wizard::TableChoice>().SelectedTable;
  for (forms::ListItem* row : lvTables.ListItems().All()) {
    row->SetSelected(false);
    if (row->Text() == preset) {
      row->SetSelected(true);
      return;
    }
  }
}

void frmTablesQarnTemplate::cmdSelect_Click() {
  // With no chosen row, the chooser stays open and TableChoice keeps the preset.
  const forms::ListItem* row = ChosenRow(lvTables);
  if (!row) return;
  auto& choice = process().State<wizard::TableChoice>();
  choice.SelectedTable = row->Text();
  choice.SelectedTableDescription = row->SubItems(1);
  Unload();
}

void frmTablesQarnTemplate::cmdCancel_Click() {
  ForgetChoice();
  Unload();
}

// The window closed by the user is a Cancel: the caller must not take the preset for a choice.
void frmTablesQarnTemplate::Form_QueryUnload(bool&, int unloadMode) {
  if (unloadMode == forms::vbFormControlMenu) ForgetChoice();
}

// Clears both fields; the opener treats an empty SelectedTable as no choice.
void frmTablesQarnTemplate::ForgetChoice() {
  auto& choice = process().State<wizard::TableChoice>();
  choice.SelectedTable.clear();
  choice.SelectedTableDescription.clear();
}

}  // namespace designer::admin
