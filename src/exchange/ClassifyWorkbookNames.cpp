/*
 * Sorts the workbook's Names into the lists a fill works from. The first pass turns each
 * RepeatingBlocks column that has a matching workbook Name into a RepeatingField. Events are then
 * processed and cancel checked. The second pass sends every Name that is no repeating field to
 * ClassifyOtherName, which lists group Names with their first row and single fields apart from
 * those on backup sheets. Progress is reported last, and the result is false whenever cancel was
 * requested.
 */
#include <algorithm>
#include <cctype>
#include <string>

#include "common/ExcelNameKind.h"
#include "exchange/CellbarrowState.h"
#include "exchange/ExcelDataStorage.h"
#include "exchange/records/RepeatingBlocks.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/ObjectVariable.h"
#include "platform/automation/Text.h"
#include "platform/excel/Comment.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"
#include "platform/forms/Forms.h"
#include "platform/system/Process.h"

namespace exchange {

namespace automation = platform::automation;
namespace excel = platform::excel;
using automation::PassOver;

namespace {

constexpr std::string_view kBackupSheetPrefix = "Qarn Duplicate of ";
constexpr std::string_view kWriteOnlyMark = "Write-only";
// At most 15 characters, letters and digits only.
constexpr std::size_t kMaxOfficeFieldName = 15;

bool IsRepeatingFieldName(const RepeatingFieldList& fields, std::string_view name) {
  // Letter case is ignored, so a field already listed under any spelling is not added twice.
  return std::ranges::any_of(fields, [&](const RepeatingFieldRef& field) {
    return automation::EqualsIgnoreCase(field->FieldName(), name);
  });
}

bool HasOfficeFieldNameForm(std::string_view name) {
  return !name.empty() && name.size() <= kMaxOfficeFieldName &&
         std::ranges::all_of(name,
                             [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// Step 1: the repeating field of one RepeatingBlocks column.
void ClassifyBlock(excel::Workbook& workbook, const records::RepeatingBlocksTable& blocks,
                   std::int32_t column, bool perRecord, RepeatingFieldList& RepeatingFields,
                   std::int32_t& fieldCount) {
  const std::string blockName = blocks.FieldName(column);
  std::shared_ptr<excel::DefinedName> name;
  try {
    // A column whose field has no workbook Name is skipped.
    name = workbook.Names()->Item(blockName);
  } catch (const automation::AutomationError&) {
    return;
  }
  auto field = std::make_shared<RepeatingField>();
  PassOver([&] {
    field->SetFieldName(name->Name());
    field->SetFieldType(blocks.IsGroupBy(column) ? 1 : 0);
  });
  // In document mode "1" each document holds one record, so each field gets a record count of 1.
  PassOver([&] { field->SetNumberOfRecords(perRecord ? 1 : blocks.RecordCount(column)); });
  field->SetInsertedLines(1);
  PassOver([&] { field->SetExcelRow(name->RefersToRange()->Row()); });
  // A field whose row stays 0 is not listed, and its Name is deleted.
  if (field->ExcelRow() != 0) {
    if (!IsRepeatingFieldName(RepeatingFields, field->FieldName()))
      RepeatingFields.push_back(field);
    // fieldCount gains every record beyond the first in each column, even when the field was
    // already listed: 4 records add 3.
    PassOver([&] { fieldCount += blocks.RecordCount(column) - 1; });
  } else {
    PassOver([&] { name->Delete(); });
  }
}

// Step 3: one Name that is no repeating field.
void ClassifyOtherName(const std::shared_ptr<excel::DefinedName>& name, NameList& SingleFieldNames,
                       NameList& GroupNames, GroupStartRowMap& GroupStartRows) {
  if (common::ClassifyExcelName(*name) == common::kGroup) {
    const std::int32_t row = name->RefersToRange()->Row();
    GroupNames.push_back(name);
    // Keyed by the Name's text; a later group Name with the same text replaces the row.
    GroupStartRows[name->Name()] = row;
    return;
  }
  const std::string sheetName = name->RefersToRange()->Worksheet()->Name();
  // Names on backup sheets are kept out of the single fields. Group Names are listed before this
  // test, wherever they lie.
  if (sheetName.starts_with(kBackupSheetPrefix)) return;
  if (IsSingleField(*name)) SingleFieldNames.push_back(name);
}

}  // namespace

bool IsSingleField(const excel::DefinedName& name) {
  try {
    if (common::ClassifyExcelName(name) != common::kField) return false;
    if (!HasOfficeFieldNameForm(name.Name())) return false;  // a sheet's Name reads "Sheet!Name"
    const auto range = name.RefersToRange();
    // Only a one-cell range can be a single field.
    if (range->Count() != 1) return false;
    const auto comment = range->Comment();
    // A cell whose comment contains "Write-only" is excluded; a cell without a comment qualifies.
    return comment.IsNothing() || comment->Text().find(kWriteOnlyMark) == std::string::npos;
  } catch (const automation::AutomationError&) {
    return false;
  }
}

bool ClassifyWorkbookNames(platform::system::Process& process, excel::Workbook& workbook,
                           const automation::Variant& RepeatingBlocks,
                           const std::string& documentMode, RepeatingFieldList& RepeatingFields,
                           NameList& SingleFieldNames, NameList& GroupNames,
                           GroupStartRowMap& GroupStartRows, std::int32_t& fieldCount) {
  const records::RepeatingBlocksTable blocks(RepeatingBlocks);
  const bool perRecord = documentMode == "1";
  std::int32_t columns = 0;
  PassOver([&] { columns = blocks.Count(); });
  for (std::int32_t i = 0; i < columns; ++i)
    PassOver([&] { ClassifyBlock(workbook, blocks, i, perRecord, RepeatingFields, fieldCount); });

  // Events are processed before the cancel check, so a Cancel pressed during the first pass is
  // seen here.
  platform::forms::DoEvents(process);
  const auto& state = process.State<CellbarrowState>();
  if (state.CancelRequested) return false;

  NameList names;
  PassOver([&] { names = workbook.Names()->Items(); });
  for (const auto& name : names) {
    PassOver([&] {
      // Names already listed as repeating fields are not classified again.
      if (IsRepeatingFieldName(RepeatingFields, name->Name())) return;
      ClassifyOtherName(name, SingleFieldNames, GroupNames, GroupStartRows);
    });
  }
  // Reports step 2 of 10, then checks cancel again after the second pass.
  ReportFillProgress(process, 10, 2);
  return !state.CancelRequested;
}

}  // namespace exchange
