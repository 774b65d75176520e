/*
 * Lists the rows of a failed save to Qarn, one line each, and lets the user jump to a row or run
 * the save again. AddLine fills the list view and places_ in step, so an item's 1-based index
 * minus one finds its place, and ClearLines empties both. GoToRow and cmdRetry_Click work on the
 * SavedWorkbook and ExcelApp of the process's CellbarrowState. Any automation failure they raise
 * shows in a message box captioned like the window. Form_Load replaces the designed captions with
 * resource texts.
 */
#include "exchange/frmErrors.h"

#include <memory>
#include <utility>

#include "common/DialogFont.h"
#include "common/TextLoader.h"
#include "exchange/CellbarrowState.h"
#include "exchange/ExchangeExcelData.h"
#include "platform/automation/AutomationError.h"
#include "platform/excel/Application.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/Worksheets.h"
#include "platform/forms/MsgBox.h"
#include "platform/system/Process.h"
#include "platform/system/ServerObject.h"

namespace exchange {

namespace automation = platform::automation;
namespace forms = platform::forms;
using automation::AutomationError;
using automation::PassOver;

namespace {

// Resource string numbers for the captions Form_Load sets through common::GetResourceString.
constexpr long kTextLabel = 118;
constexpr long kTextRowHeader = 119;
constexpr long kTextReasonHeader = 120;
constexpr long kTextGoTo = 121;
constexpr long kTextClose = 122;
constexpr long kTextCaption = 126;
constexpr long kTextRetry = 127;

// The smallest window, and what the window keeps beside and below the list for its frame and the
// buttons.
constexpr long kMinWidth = 5500;
constexpr long kMinHeight = 2500;
constexpr long kListWidthMargin = 1875;
constexpr long kListHeightMargin = 990;
constexpr float kColumnMargin = 80;
constexpr long kButtonRightMargin = 240;

// Text for the Row column: sheet Data and row 7 give "Data!R7", and a line without a place shows
// empty.
std::string LineText(const std::optional<ErrorRow>& place) {
  if (!place) return {};
  return place->sheet + "!R" + std::to_string(place->row);
}

}  // namespace

frmErrors::frmErrors(platform::system::Process& process) : Form(process, "frmErrors") {
  SetCaption("Errors Saving to Qarn");
  SetMinButton(false);
  SetMaxButton(false);
  Move(60, 345);
  SetClientSize(7920, 2865);
  lblError.Move(120, 120, 6015, 375);
  lblError.SetCaption("The following rows could not be saved to Qarn:");
  lvwErrors.Move(120, 480, 6060, 2325);
  lvwErrors.SetView(forms::lvwReport);
  lvwErrors.ColumnHeaders().Add({}, {}, "Row");
  lvwErrors.ColumnHeaders().Add({}, {}, "Reason");
  cmdGoTo.Move(6360, 480, 1455, 375);
  cmdGoTo.SetCaption("Go to Row");
  cmdGoTo.SetDefault(true);
  cmdRetry.Move(6360, 960, 1455, 375);
  cmdRetry.SetCaption("Retry");
  cmdClose.Move(6360, 2400, 1455, 375);
  cmdClose.SetCaption("Close");
  cmdClose.SetCancel(true);

  // Double-clicking a line does the same as the Go to Row button.
  On(cmdGoTo.Click, &frmErrors::GoToRow);
  On(lvwErrors.DblClick, &frmErrors::GoToRow);
  On(cmdRetry.Click, &frmErrors::cmdRetry_Click);
  // Close unloads the window, and because it is the Cancel button, Escape does the same.
  cmdClose.Click = [this] { Unload(); };
}

void frmErrors::Form_Load() {
  // places_ restarts empty on each load so that indexes stay in step with newly added lines.
  places_.clear();
  // If applying the dialog font fails, the failure is passed over and the designed font stays.
  PassOver([&] { common::ApplyDialogFont(*this); });
  const auto text = [this](long number) { return common::GetResourceString(process(), number); };
  lblError.SetCaption(text(kTextLabel));
  lvwErrors.ColumnHeaders().Item(1).SetText(text(kTextRowHeader));
  lvwErrors.ColumnHeaders().Item(2).SetText(text(kTextReasonHeader));
  cmdGoTo.SetCaption(text(kTextGoTo));
  cmdClose.SetCaption(text(kTextClose));
  SetCaption(text(kTextCaption));
  cmdRetry.SetCaption(text(kTextRetry));
}

void frmErrors::Form_Resize() {
  // Springing back raises Resize again, which lays the window out at its new size.
  if (Width() < kMinWidth) SetWidth(kMinWidth);
  if (Height() < kMinHeight) SetHeight(kMinHeight);
  // For example, a window 7920 wide gives a list 6045 wide, and the Reason column takes what the
  // Row column leaves, less 80.
  lvwErrors.SetWidth(Width() - kListWidthMargin);
  lvwErrors.SetHeight(Height() - kListHeightMargin);
  auto& first = lvwErrors.ColumnHeaders().Item(1);
  lvwErrors.ColumnHeaders().Item(2).SetWidth(static_cast<float>(lvwErrors.Width()) - first.Width() -
                                             kColumnMargin);
  cmdClose.SetLeft(Width() - cmdClose.Width() - kButtonRightMargin);
  // The bottom of Close lines up with the bottom of the list, while Go to Row and Retry only
  // follow it sideways and keep their tops.
  cmdClose.SetTop(lvwErrors.Top() + lvwErrors.Height() - cmdClose.Height());
  cmdGoTo.SetLeft(cmdClose.Left());
  cmdRetry.SetLeft(cmdClose.Left());
}

void frmErrors::ClearLines() {
  lvwErrors.ListItems().Clear();
  places_.clear();
}

void frmErrors::AddLine(ErrorLine line) {
  auto& item = lvwErrors.ListItems().Add({}, {}, LineText(line.place));
  item.SetSubItems(1, line.message);
  item.SetToolTipText(std::move(line.message));
  item.SetTag(std::move(line.position));
  places_.push_back(std::move(line.place));
}

void frmErrors::GoToRow() {
  try {
    const forms::ListItem* item = lvwErrors.SelectedItem();
    // With no selection, an automation error is raised, and the catch below shows it.
    if (!item) automation::RaiseObjectNotSet();
    const auto index = static_cast<std::size_t>(item->Index() - 1);
    // A line without a place, or one beyond places_, does nothing.
    if (index >= places_.size() || !places_[index]) return;
    const ErrorRow& place = *places_[index];
    auto& state = process().State<CellbarrowState>();
    auto& workbook = *state.SavedWorkbook;
    const auto sheet = workbook.Worksheets()->Item(place.sheet);
    // The sheet is activated before its row, then Excel is made visible and the workbook brought
    // forward.
    sheet->Activate();
    sheet->Rows(place.row)->Activate();
    state.ExcelApp->SetVisible(true);
    workbook.Activate();
  } catch (const AutomationError& error) {
    ShowFailure(error.description());
  }
}

void frmErrors::cmdRetry_Click() {
  try {
    auto& state = process().State<CellbarrowState>();
    state.SavedWorkbook.Get();
    ExchangeExcelData::WorkbookRef workbook = state.SavedWorkbook.Shared();
    ExchangeExcelData::ExcelRef excel = workbook->Application();
    // A new ExchangeExcelData for this server's executable runs the whole save again on the saved
    // workbook and its Excel application.
    const auto saver = std::make_shared<ExchangeExcelData>(
        platform::system::ServerProcess(machine(), process().app().exeName));
    saver->SaveQarnRelatedData(excel, workbook);
  } catch (const AutomationError& error) {
    ShowFailure(error.description());
  }
}

void frmErrors::ShowFailure(const std::string& description) {
  forms::MsgBox(process(), description, forms::vbOKOnly, Caption());
}

}  // namespace exchange
