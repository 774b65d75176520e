/*
 * A DefinedName holds a weak workbook and a NameId and looks its record up on each access. It
 * raises "object deleted" once the workbook is closed or the name is gone. Names views a
 * workbook's names, or for a nonzero scope one sheet's, in the model's sorted order. Both turn a
 * RefersTo argument into a NameTarget through TargetOf before handing it to the model.
 */
#include "platform/excel/Names.h"

#include <algorithm>
#include <utility>

#include "platform/automation/AutomationError.h"
#include "platform/excel/Application.h"
#include "platform/excel/FormulaText.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"
#include "platform/office/OfficeErrors.h"

namespace platform::excel {
namespace {

using automation::Variant;

[[noreturn]] void RaiseExcel(
    std::string description = "Application-defined or object-defined error") {
  automation::Raise(kExcelError, "Excel", std::move(description));
}

// What a RefersTo argument stands for in a workbook.
NameTarget TargetOf(Workbook& workbook, const Variant& refersTo) {
  WorkbookModel& model = workbook.model();
  if (refersTo.IsObject()) {
    auto range = refersTo.As<Range>();
    // A range of another workbook is refused with 1004.
    if (&range->workbook() != &workbook) RaiseExcel();
    return range->reference();
  }
  const std::string text = automation::CStr(refersTo);
  // Text is checked as a formula before parsing, and is parsed relative to the workbook's active
  // sheet.
  if (!IsHoldableFormula(text)) RaiseExcel("The formula you typed contains an error.");
  return model.ParseRefersTo(text, model.activeSheet);
}

}  // namespace

Workbook& DefinedName::Book() const {
  auto workbook = workbook_.lock();
  // A workbook still alive but closed counts as gone too.
  if (!workbook || workbook->closed())
    automation::Raise(office::kObjectDeleted, "Excel", "The workbook has been closed.");
  return *workbook;
}

DefinedNameRecord& DefinedName::Record() const {
  DefinedNameRecord* record = Book().model().FindName(id_);
  if (!record) automation::Raise(office::kObjectDeleted, "Excel", "The name has been deleted.");
  return *record;
}

std::string DefinedName::Name() const {
  return Book().model().NameText(Record());
}

std::string DefinedName::RefersTo() const {
  return Book().model().FormatTarget(Record().refersTo);
}

void DefinedName::SetRefersTo(const Variant& refersTo) {
  // The record is read first, so a deleted name raises before the argument is turned into a
  // target.
  const NameId id = Record().id;
  Book().model().RetargetName(id, TargetOf(Book(), refersTo));
}

std::shared_ptr<Range> DefinedName::RefersToRange() const {
  const auto* ref = std::get_if<Reference>(&Record().refersTo);
  Workbook& book = Book();
  // Only a Reference that is not lost and whose sheet still exists gives a range. Any other
  // target, or a sheet since deleted, raises 1004.
  if (!ref || ref->lost || !book.model().FindSheet(ref->sheet)) RaiseExcel();
  return book.SheetObject(ref->sheet)->MakeRange(ref->areas);
}

long DefinedName::Index() const {
  // Called only for its check: a deleted name raises here instead of reporting an index one past
  // the list.
  Record();
  const auto& sorted = Book().model().SortedNames();
  return static_cast<long>(std::find(sorted.begin(), sorted.end(), id_) - sorted.begin()) + 1;
}

bool DefinedName::Visible() const {
  return Record().visible;
}

void DefinedName::SetVisible(bool visible) {
  Record().visible = visible;
  Book().model().Touch();
}

void DefinedName::Delete() {
  // Excel keeps the names it makes for functions newer than the file's format ("_xlfn.").
  if (Record().name.starts_with("_xlfn.")) RaiseExcel();
  Book().model().DeleteName(id_);
}

std::vector<NameId> Names::Listed() const {
  WorkbookModel& model = workbook_->model();
  std::vector<NameId> ids;
  for (NameId id : model.SortedNames())
    if (scope_ == 0 || model.FindName(id)->scope == scope_) ids.push_back(id);
  return ids;
}

long Names::Count() const {
  // The workbook's count comes straight from the names, without building the sorted list.
  if (scope_ == 0) return static_cast<long>(workbook_->model().names().size());
  return static_cast<long>(Listed().size());
}

std::shared_ptr<DefinedName> Names::Item(const office::ItemKey& key) const {
  WorkbookModel& model = workbook_->model();
  if (key.IsName()) {
    // A sheet looks its own names up first, then falls back to a lookup by the name's text. A name
    // found that way must still belong to this sheet, or 1004.
    const DefinedNameRecord* record = scope_ != 0 ? model.FindName(scope_, key.name()) : nullptr;
    if (!record) record = model.FindNameByText(key.name());
    if (!record || (scope_ != 0 && record->scope != scope_)) RaiseExcel();
    return workbook_->NameObject(record->id);
  }
  // The workbook's Names are the whole sorted list, kept until a name changes; a sheet's are a
  // part.
  const std::vector<NameId> sheetIds = scope_ == 0 ? std::vector<NameId>() : Listed();
  // sheetIds stays empty for the workbook, so ids binds to the model's own list without copying
  // it.
  const std::vector<NameId>& ids = scope_ == 0 ? model.SortedNames() : sheetIds;
  // Example: a sheet with two names raises 1004 for indexes 0 and 3, and index 2 gives the second
  // in sorted order.
  if (key.index() < 1 || key.index() > static_cast<long>(ids.size())) RaiseExcel();
  return workbook_->NameObject(ids[static_cast<std::size_t>(key.index() - 1)]);
}

std::shared_ptr<DefinedName> Names::Add(std::string_view name, const Variant& refersTo) {
  WorkbookModel& model = workbook_->model();
  SheetId scope = scope_;
  std::string_view plain = name;
  // A name written with a sheet, such as "Sheet1!Total", is scoped to that sheet. The part after
  // the sheet, "Total", is kept as the plain name, and an unknown sheet raises 1004.
  const auto split = SplitSheet(name);
  if (split && split->sheet) {
    const SheetModel* sheet = model.FindSheet(*split->sheet);
    if (!sheet) RaiseExcel();
    scope = sheet->id();
    plain = std::string_view(name).substr(name.size() - split->areas.size());
  }
  return workbook_->NameObject(model.DefineName(scope, plain, TargetOf(*workbook_, refersTo)));
}

std::vector<std::shared_ptr<DefinedName>> Names::Items() const {
  std::vector<std::shared_ptr<DefinedName>> items;
  for (NameId id : Listed()) items.push_back(workbook_->NameObject(id));
  return items;
}

}  // namespace platform::excel
