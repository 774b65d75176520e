/*
 * Implements a Worksheet that holds only a weak link to its Workbook and a SheetId. Every access
 * resolves them again through workbook() and model(), which raise an object-deleted error once the
 * workbook is closed or the sheet is gone. Setters then change the SheetModel or WorkbookModel
 * directly. Ranges are built by MakeRange, which passes each Reference to the workbook model's
 * Track and wraps the result with the shared Worksheet. Visibility, deletion and activation share
 * one rule: the workbook keeps at least one sheet with xlSheetVisible, and only such a sheet can
 * be active.
 */
#include "platform/excel/Worksheet.h"

#include "platform/automation/AutomationError.h"
#include "platform/automation/Collection.h"
#include "platform/automation/Conversions.h"
#include "platform/excel/Application.h"
#include "platform/excel/CellBlock.h"
#include "platform/excel/ListObjects.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/office/OfficeErrors.h"
#include "platform/system/Machine.h"

namespace platform::excel {
namespace {

using automation::Variant;

[[noreturn]] void RaiseExcel(std::string description) {
  automation::Raise(kExcelError, "Excel", std::move(description));
}

long VisibleSheets(const WorkbookModel& model) {
  // Counts only sheets equal to xlSheetVisible; hidden and very hidden sheets are both left out.
  long n = 0;
  for (const auto& sheet : model.sheets()) n += sheet->visible == xlSheetVisible ? 1 : 0;
  return n;
}

}  // namespace

Workbook& Worksheet::workbook() const {
  auto workbook = workbook_.lock();
  if (!workbook || workbook->closed())
    automation::Raise(office::kObjectDeleted, "Excel", "The workbook has been closed.");
  return *workbook;
}

SheetModel& Worksheet::model() const {
  SheetModel* sheet = workbook().model().FindSheet(id_);
  if (!sheet) automation::Raise(office::kObjectDeleted, "Excel", "The sheet has been deleted.");
  return *sheet;
}

std::shared_ptr<Workbook> Worksheet::Parent() const {
  // The call is made only for its check, so Parent raises for a deleted sheet instead of returning
  // its workbook.
  model();
  return workbook_.lock();
}

std::string Worksheet::Name() const {
  return model().name;
}

void Worksheet::SetName(std::string_view name) {
  model();
  workbook().model().RenameSheet(id_, name);
}

std::string Worksheet::CodeName() const {
  return model().codeName;
}

long Worksheet::Index() const {
  model();
  return workbook().model().IndexOf(id_);
}

long Worksheet::Visible() const {
  return model().visible;
}

void Worksheet::SetVisible(const Variant& visible) {
  SheetModel& sheet = model();
  // A Boolean maps True to xlSheetVisible and False to xlSheetHidden, never to very hidden; any
  // other value is converted to a number and checked against the three constants.
  long value = visible.Type() == automation::VarType::Boolean
                   ? (visible.AsBool() ? xlSheetVisible : xlSheetHidden)
                   : automation::CLng(visible);
  if (value != xlSheetVisible && value != xlSheetHidden && value != xlSheetVeryHidden)
    RaiseExcel("Unable to set the Visible property of the Worksheet class");
  WorkbookModel& book = workbook().model();
  // Refuses to hide the only visible sheet; moving a sheet that is already hidden to very hidden
  // is allowed even then.
  if (value != xlSheetVisible && sheet.visible == xlSheetVisible && VisibleSheets(book) == 1)
    RaiseExcel("Unable to set the Visible property of the Worksheet class");
  sheet.visible = value;
  if (value != xlSheetVisible && book.activeSheet == id_) {
    // Excel shows the next visible sheet.
    const long index = book.IndexOf(id_);
    const auto& sheets = book.sheets();
    for (std::size_t k = 0; k < sheets.size(); ++k) {
      // IndexOf is 1-based, so used as a 0-based position it starts at the next sheet and wraps
      // around: with sheets A, B, C and active B (index 2) hidden, C is tried first, then A.
      const auto& candidate = sheets[(static_cast<std::size_t>(index) + k) % sheets.size()];
      if (candidate->visible == xlSheetVisible) {
        book.activeSheet = candidate->id();
        break;
      }
    }
  }
  book.Touch();
}

std::shared_ptr<excel::Range> Worksheet::MakeRange(std::vector<Area> areas) {
  model();
  Reference reference{id_, std::move(areas), false};
  // The range keeps the shared Worksheet together with the reference returned by Track, not the
  // raw areas.
  return std::make_shared<excel::Range>(std::static_pointer_cast<Worksheet>(shared_from_this()),
                                        workbook().model().Track(std::move(reference)));
}

std::shared_ptr<excel::Range> Worksheet::Cells() {
  return MakeRange({Area{1, 1, kMaxRows, kMaxColumns}});
}

std::shared_ptr<excel::Range> Worksheet::Cells(long row, long column) {
  if (!IsOnSheet(row, column)) RaiseExcel("Application-defined or object-defined error");
  return MakeRange({Area::Cell(row, column)});
}

std::shared_ptr<excel::Range> Worksheet::Cells(const Variant& row, const Variant& column) {
  // An Empty row means row 1 and an Empty column means column 1, so Cells(Empty, "C") is C1.
  const long r = row.IsEmpty() ? 1 : automation::CLng(row);
  long c = 1;
  if (column.IsString()) {
    // Letters are converted by ColumnNumber; letters it rejects raise before IsOnSheet is reached.
    const auto number = ColumnNumber(column.AsString());
    if (!number) RaiseExcel("Application-defined or object-defined error");
    c = *number;
  } else if (!column.IsEmpty()) {
    c = automation::CLng(column);
  }
  return Cells(r, c);
}

std::shared_ptr<excel::Range> Worksheet::Rows() {
  auto all = MakeRange({Area{1, 1, kMaxRows, kMaxColumns}});
  return all->Rows();
}

std::shared_ptr<excel::Range> Worksheet::Rows(long row) {
  if (row < 1 || row > kMaxRows) RaiseExcel("Application-defined or object-defined error");
  return MakeRange({Area::Rows(row, row)})->Rows();
}

std::shared_ptr<excel::Range> Worksheet::Columns() {
  return MakeRange({Area{1, 1, kMaxRows, kMaxColumns}})->Columns();
}

std::shared_ptr<excel::Range> Worksheet::Columns(long column) {
  if (column < 1 || column > kMaxColumns) RaiseExcel("Application-defined or object-defined error");
  return MakeRange({Area::Columns(column, column)})->Columns();
}

std::shared_ptr<excel::Range> Worksheet::Range(std::string_view address) {
  // The text is parsed as an address first; only text that does not parse is looked up as a name,
  // first among this sheet's names and then through FindNameByText.
  if (auto areas = ParseAreas(address)) return MakeRange(std::move(*areas));
  WorkbookModel& book = workbook().model();
  const DefinedNameRecord* name = book.FindName(id_, address);
  if (!name) name = book.FindNameByText(address);
  // A name is used only when it refers to a reference that is not lost and lies on this same
  // sheet; any other name falls through to the error.
  if (name)
    if (const auto* ref = std::get_if<excel::Reference>(&name->refersTo);
        ref && !ref->lost && ref->sheet == id_)
      return MakeRange(ref->areas);
  RaiseExcel("Method 'Range' of object '_Worksheet' failed");
}

std::shared_ptr<excel::Range> Worksheet::Range(const std::shared_ptr<excel::Range>& from,
                                               const std::shared_ptr<excel::Range>& to) {
  // Only the first area of each range counts, and the result is their bounding box: from C5 to A2
  // gives top 2, left 1, bottom 5, right 3, which is A2:C5.
  const Area& a = from->reference().areas.front();
  const Area& b = to->reference().areas.front();
  return MakeRange({Area{std::min(a.top, b.top), std::min(a.left, b.left),
                         std::max(a.bottom, b.bottom), std::max(a.right, b.right)}});
}

std::shared_ptr<excel::Range> Worksheet::UsedRange() {
  const auto used = model().UsedArea();
  // A sheet with no used area gives A1.
  return MakeRange({used ? *used : Area::Cell(1, 1)});
}

std::shared_ptr<excel::ListObjects> Worksheet::ListObjects() {
  model();
  return std::make_shared<excel::ListObjects>(
      std::static_pointer_cast<Worksheet>(shared_from_this()));
}

std::shared_ptr<excel::Names> Worksheet::Names() {
  model();
  return std::make_shared<excel::Names>(workbook_.lock(), id_);
}

void Worksheet::Copy(const std::shared_ptr<Worksheet>& before,
                     const std::shared_ptr<Worksheet>& after) {
  model();
  WorkbookModel& book = workbook().model();
  // With neither sheet given, the copy would go to a new workbook, which is refused.
  if (!before && !after) RaiseExcel("Copy method of Worksheet class failed");
  std::size_t position = 0;
  if (before) position = static_cast<std::size_t>(before->Index() - 1);
  // When both are given, after wins; positions are 0-based, so before a sheet at index i gives i-1
  // and after it gives i.
  if (after) position = static_cast<std::size_t>(after->Index());
  // A copy of one sheet is a group of one: what it named of itself it names of the copy.
  SheetModel& copy = *book.CopySheets({id_}, position).front();
  // The copy is made visible even when the source was hidden, so the Activate below cannot fail on
  // it.
  copy.visible = xlSheetVisible;
  workbook().SheetObject(copy.id())->Activate();
}

void Worksheet::Delete() {
  SheetModel& sheet = model();
  WorkbookModel& book = workbook().model();
  // Only the last visible sheet is protected; a hidden sheet can always be deleted.
  if (sheet.visible == xlSheetVisible && VisibleSheets(book) == 1)
    RaiseExcel("A workbook must contain at least one visible worksheet.");
  book.DeleteSheet(id_);
}

bool Worksheet::IsActive() const {
  Workbook& book = workbook();
  if (book.model().activeSheet != id_) return false;
  auto active = book.Application()->ActiveWorkbook();
  // The sheet is active only when it is its workbook's active sheet and that workbook is the
  // Application's active one, compared by object address.
  return active.Shared().get() == &book;
}

void Worksheet::Paste(const std::shared_ptr<excel::Range>& destination) {
  const auto copied = workbook().Application()->Copied();
  // Without cells left by a copy on the Application, the paste raises.
  if (!copied) RaiseExcel("Paste method of Worksheet class failed");
  SheetModel& sheet = destination ? destination->sheet() : model();
  Workbook& book = destination ? destination->workbook() : workbook();
  // A destination's first area is the target; without one, the paste goes to the sheet's active
  // cell.
  const Area to = destination ? destination->reference().areas.front()
                              : Area::Cell(sheet.activeRow, sheet.activeColumn);
  const Area covered = book.model().Paste(sheet.id(), *copied, to);
  // Only the area Paste reports as covered is passed on, together with the machine's locale
  // information.
  book.model().FollowHeaderWrites(sheet.id(), std::span(&covered, 1),
                                  book.Application()->machine().locale().Info());
}

void Worksheet::Activate() {
  SheetModel& sheet = model();
  // Hidden and very hidden sheets both refuse activation, which is why the copy and add paths make
  // their sheets visible first.
  if (sheet.visible != xlSheetVisible) RaiseExcel("Activate method of Worksheet class failed");
  Workbook& book = workbook();
  // The model's active sheet is set before the workbook is activated, so the workbook comes
  // forward showing this sheet.
  book.model().activeSheet = id_;
  book.Activate();
  book.Application()->ClearSelectedObject();
}

}  // namespace platform::excel
