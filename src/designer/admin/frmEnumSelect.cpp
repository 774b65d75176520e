/*
 * Fills a two-column report list from TemplateManager's ReadEnumerates for the domain held in
 * PickedValues, and writes the double-clicked row back into the same state. Form_Load clears both
 * results, labels the columns and reads the constants under an hourglass; lvEnums_DblClick copies
 * the chosen row's text and first subitem and closes.
 */
#include "designer/admin/frmEnumSelect.h"

#include <vector>

#include "common/DialogFont.h"
#include "common/TextLoader.h"
#include "designer/admin/DialogProcedure.h"
#include "designer/admin/PickedValues.h"
#include "designer/admin/PickerFrame.h"
#include "designer/admin/ReportLists.h"
#include "platform/forms/FormsHost.h"
#include "platform/forms/Screen.h"
#include "platform/system/Process.h"

namespace designer::admin {

namespace forms = platform::forms;
using platform::automation::Variant;

namespace {

constexpr long kReadEnumerates = 133;  // TemplateManager

constexpr long kTextCaption = 447;
constexpr long kTextCodeHeader = 452;
constexpr long kTextDescriptionHeader = 415;

}  // namespace

frmEnumSelect::frmEnumSelect(platform::system::Process& process) : Form(process, "frmEnumSelect") {
  SetCaption("Values");
  SetPickerFrame(*this, 4140, 3270);
  lvEnums.Move(0, 0, 4695, 3255);
  lvEnums.SetView(forms::lvwReport);
  // Two columns: the code goes in the row's own text and the description in subitem 1, which is
  // what lvEnums_DblClick reads back.
  lvEnums.ColumnHeaders().Add();
  lvEnums.ColumnHeaders().Add();
  On(lvEnums.DblClick, &frmEnumSelect::lvEnums_DblClick);
  CloseOnEscape(*this, lvEnums);
}

void frmEnumSelect::Form_Load() {
  common::ApplyDialogFont(*this);
  forms::ScreenOf(process()).SetMousePointer(forms::vbHourglass);
  auto& picked = process().State<PickedValues>();
  picked.SelectedEnumText.clear();
  picked.SelectedEnumCode.clear();
  const auto text = [this](long number) { return common::GetResourceString(process(), number); };
  SetCaption(text(kTextCaption));
  lvEnums.ColumnHeaders().Item(1).SetText(text(kTextCodeHeader));
  lvEnums.ColumnHeaders().Item(2).SetText(text(kTextDescriptionHeader));
  ReadEnumerates();
  forms::ScreenOf(process()).SetMousePointer(forms::vbDefault);
}

// Rows are added as they are read, so an error leaves those read before it.
void frmEnumSelect::ReadEnumerates() {
  RunDialogProcedure(
      process(), {.captionText = kTextCaption, .withoutSetUp = true}, [&](erp::QarnCall& call) {
        // The domain is the single argument, sent by reference and read from the state at call
        // time, so the opener must set EnumDomain before showing the picker.
        std::vector<Variant> args{Variant(process().State<PickedValues>().EnumDomain)};
        call.CallByReference(kReadEnumerates, args);
        // Each constant comes as its description, then its code.
        ReadTextPairs(call.Table("getEnumarray"), [&](std::string description, std::string code) {
          // Rows are added without a key, and the order is swapped: the code the ERP sends second
          // becomes the row text, and the description it sends first becomes subitem 1.
          lvEnums.ListItems().Add({}, {}, std::move(code)).SetSubItems(1, std::move(description));
        });
        return true;
      });
}

void frmEnumSelect::lvEnums_DblClick() {
  // ChosenRow gives null when no row is selected, and the picker then stays open with its results
  // still empty.
  const forms::ListItem* row = ChosenRow(lvEnums);
  if (!row) return;
  auto& picked = process().State<PickedValues>();
  picked.SelectedEnumText = row->SubItems(1);
  picked.SelectedEnumCode = row->Text();
  Unload();
}

}  // namespace designer::admin
