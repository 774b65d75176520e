// Rows marked for deletion, and the delete toggle that follows the selection.
//
// A row mark is a workbook Name "QarnDestroy<n>" (n in decimal, no leading zeros) that refers to
// one whole row, whose font is struck through. The workbook save reads it as it is written here:
// a record row whose whole-row range is named by a mark is sent to the ERP to be deleted.
#include "addin/Contact.h"
#include "addin/ErrorsIgnored.h"
#include "addin/Form1.h"
#include "addin/General.h"
#include "addin/KnobworkState.h"
#include "common/ExcelNameKind.h"
#include "platform/automation/AutomationError.h"
#include "platform/excel/Application.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"
#include "platform/excel/RangeFormat.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/office/CommandBarRecords.h"
#include "platform/system/Machine.h"
#include "platform/system/Process.h"

namespace addin {

namespace automation = platform::automation;
namespace excel = platform::excel;
namespace office = platform::office;
using platform::system::Process;

namespace {

// The delete toggle waits this long after the last change of selection.
constexpr long kDeleteToggleDelay = 200;

constexpr std::string_view kMarkPrefix = "QarnDestroy";

// Whether mark number n is taken: a Name of that text whose own text can be read and is not empty.
bool MarkNumberTaken(excel::Workbook& workbook, long n) {
  bool taken = false;
  PassOver([&] {
    taken = !workbook.Names()->Item(std::string(kMarkPrefix) + std::to_string(n))->Name().empty();
  });
  return taken;
}

// Marks or unmarks row r of the active sheet. n is the call's mark counter: a new mark takes the
// first free number from n on. Failures while unmarking are passed over; failures while marking
// reach the caller.
void ToggleRow(excel::Application& excel, long r, long& n) {
  std::shared_ptr<excel::Range> row;
  std::shared_ptr<excel::Workbook> workbook;
  PassOver([&] {
    row = excel.ActiveSheet()->Rows(r);
    workbook = excel.ActiveWorkbook().Shared();
  });
  if (!row || !workbook) return;
  std::shared_ptr<excel::DefinedName> name;
  PassOver([&] { name = row->Name(); });
  if (name && common::ClassifyExcelName(*name) == common::kDestroy) {
    PassOver([&] { row->Font()->SetStrikethrough(false); });
    PassOver([&] { workbook->Names()->Item(name->Name())->Delete(); });
    return;
  }
  while (MarkNumberTaken(*workbook, n)) ++n;
  workbook->Names()->Add(std::string(kMarkPrefix) + std::to_string(n), automation::Variant(row));
  row->Font()->SetStrikethrough(true);
}

// The selection as a range: a selection that is no range of cells (a drawing object) is a type
// mismatch, as assigning it to a Range variable is.
std::shared_ptr<excel::Range> SelectedRange(excel::Application& excel) {
  const automation::Variant selection = excel.Selection();
  std::shared_ptr<excel::Range> range;
  if (selection.IsObject()) range = std::dynamic_pointer_cast<excel::Range>(selection.AsObject());
  if (!range) automation::Raise(automation::err::kTypeMismatch);
  return range;
}

}  // namespace

Contact::Variant Contact::SetDeleteToggleButton(const ExcelRef& myExcel, std::string SheetName,
                                                RangeRef Target) {
  PassOver([&] {
    auto& timer = platform::forms::DefaultInstance<Form1>(process())->Timer1;
    timer.SetEnabled(false);
    timer.SetInterval(kDeleteToggleDelay);
    timer.SetEnabled(true);
  });
  SetExcelApp(myExcel);
  auto& state = process().State<KnobworkState>();
  state.DeleteToggleTarget = Target;
  state.DeleteToggleSheetName = std::move(SheetName);
  return Variant();
}

void Form1::Timer1_Timer() {
  Timer1.SetEnabled(false);
  Process& knobwork = process();
  auto& state = knobwork.State<KnobworkState>();
  bool hasUnmarked = false, hasMarked = false;
  ClassifySelectedRows(knobwork, state.DeleteToggleSheetName, state.DeleteToggleTarget.Shared(),
                       hasUnmarked, hasMarked);
  const bool enable = hasUnmarked || hasMarked;
  const long buttonState = !hasUnmarked && hasMarked ? office::msoButtonDown : office::msoButtonUp;
  const auto library = state.Library.lock();
  if (!library || library->ended()) return;
  std::make_shared<Contact>(library)->DisableQarnStandaloneRuntime(state.ExcelApp.Shared(), true,
                                                                   false, enable, buttonState);
}

Contact::Variant Contact::ToggleDeleteRecords(const ExcelRef& myExcel) {
  RequireErpSession();
  SetExcelApp(myExcel);
  excel::Application& excel = *process().State<KnobworkState>().ExcelApp;
  const auto selection = SelectedRange(excel);
  const RowKeys keys = CollectSelectedDataRows(process(), selection);
  long n = 0;
  const long first = selection->Row();
  const long count = static_cast<long>(selection->Rows()->Count());
  std::string sheetName;
  PassOver([&] { sheetName = excel.ActiveSheet()->Name(); });
  if (static_cast<std::size_t>(count) < keys.Count()) {
    for (long r = first; r < first + count; ++r)
      if (keys.Contains(RowKeys::Key(sheetName, r))) ToggleRow(excel, r, n);
  } else {
    for (const std::string& key : keys.Items()) {
      std::string sheet;
      long r = 0;
      if (RowKeys::Split(key, sheet, r) && sheet == sheetName && r >= first && r < first + count)
        PassOver([&] { ToggleRow(excel, r, n); });
    }
  }
  DisableQarnStandaloneRuntime(myExcel, true, false, true, office::msoButtonUp);
  return Variant();
}

}  // namespace addin
