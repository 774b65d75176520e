/*
 * Implements Worksheets by reading the sheet list from the shared Workbook's model on each call,
 * so count and index follow tab order with hidden sheets included. Worksheet objects come from the
 * workbook's SheetObject by id. Add and Copy work out a 0-based insertion position from a
 * neighbouring sheet's Index, insert through the model, and activate the new sheet.
 */
#include "platform/excel/Worksheets.h"

#include "platform/automation/AutomationError.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"

namespace platform::excel {

long Worksheets::Count() const {
  return static_cast<long>(workbook_->model().sheets().size());
}

std::vector<std::shared_ptr<Worksheet>> Worksheets::Items() const {
  std::vector<std::shared_ptr<Worksheet>> items;
  for (const auto& sheet : workbook_->model().sheets())
    items.push_back(workbook_->SheetObject(sheet->id()));
  return items;
}

std::shared_ptr<Worksheet> Worksheets::Item(const office::ItemKey& key) const {
  const WorkbookModel& model = workbook_->model();
  if (key.IsName()) {
    const SheetModel* sheet = model.FindSheet(key.name());
    if (!sheet) automation::Raise(automation::err::kSubscriptOutOfRange);
    return workbook_->SheetObject(sheet->id());
  }
  if (key.index() < 1 || key.index() > Count())
    automation::Raise(automation::err::kSubscriptOutOfRange);
  // The index is 1-based, so index 1 reads element 0 of the model's sheet list.
  return workbook_->SheetObject(model.sheets()[static_cast<std::size_t>(key.index() - 1)]->id());
}

std::shared_ptr<Worksheet> Worksheets::Add(const std::shared_ptr<Worksheet>& before,
                                           const std::shared_ptr<Worksheet>& after) {
  WorkbookModel& model = workbook_->model();
  std::size_t position = 0;
  // After wins over before; with neither, the sheet goes before the active sheet, or first when
  // activeSheet is 0.
  if (after)
    position = static_cast<std::size_t>(after->Index());
  else if (before)
    position = static_cast<std::size_t>(before->Index() - 1);
  else if (model.activeSheet != 0)
    position = static_cast<std::size_t>(model.IndexOf(model.activeSheet) - 1);
  SheetModel& sheet = model.AddSheet(model.NextSheetName(), position);
  auto added = workbook_->SheetObject(sheet.id());
  added->Activate();
  return added;
}

void Worksheets::Copy(const std::vector<std::shared_ptr<Worksheet>>& group,
                      const std::shared_ptr<Worksheet>& before,
                      const std::shared_ptr<Worksheet>& after) {
  WorkbookModel& model = workbook_->model();
  if ((!before && !after) || group.empty())
    automation::Raise(kExcelError, "Excel", "Copy method of Sheets class failed");
  // After wins over before: after sheet 2 gives position 2, before sheet 2 gives position 1.
  const std::size_t position =
      static_cast<std::size_t>(after ? after->Index() : before->Index() - 1);
  std::vector<SheetId> sources;
  // model() raises for a sheet of the group that is already deleted, before any copy is made.
  for (const auto& sheet : group) sources.push_back(sheet->model().id());
  const auto copies = model.CopySheets(sources, position);
  // Every copy is made visible, so activating the first copy cannot fail on a hidden source.
  for (SheetModel* copy : copies) copy->visible = xlSheetVisible;
  workbook_->SheetObject(copies.front()->id())->Activate();
}

}  // namespace platform::excel
