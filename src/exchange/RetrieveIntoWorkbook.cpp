#include <cstdint>
#include <string>

#include "common/AddInMacros.h"
#include "exchange/BackupSheets.h"
#include "exchange/CellbarrowState.h"
#include "exchange/DocumentCreationPi.h"
#include "exchange/ExcelDataStorage.h"
#include "exchange/GeneralFunctions.h"
#include "exchange/QueryErpData.h"
#include "platform/automation/AutomationError.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"
#include "platform/excel/RangeFormat.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/Worksheets.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/MsgBox.h"
#include "platform/office/DocumentProperties.h"
#include "platform/system/Process.h"

namespace exchange::ExcelDataStorage {

namespace automation = platform::automation;
namespace excel = platform::excel;
namespace forms = platform::forms;
using automation::PassOver;
using automation::Variant;

namespace {

// A retrieve fills with all its records in one, whatever mode document creation left behind.
const std::string kAllRecords;
constexpr std::size_t kSheetNameLimit = 31;

bool SheetNameTaken(excel::Workbook& workbook, const std::string& name) {
  try {
    workbook.Worksheets()->Item(name);
    return true;
  } catch (const automation::AutomationError&) {
    return false;
  }
}

// The prefix and the source's name cut to 31 characters; when another sheet has that name, its end
// replaced by the first number from 2 that makes it unique.
std::string BackupNameFor(excel::Workbook& workbook, const std::string& source) {
  const std::string full = std::string(kBackupPrefix) + source;
  std::string name = full.substr(0, kSheetNameLimit);
  for (long n = 2; SheetNameTaken(workbook, name); ++n) {
    const std::string number = std::to_string(n);
    name = full.substr(0, kSheetNameLimit - number.size()) + number;
  }
  return name;
}

// The previous retrieve's backups and their records of their sources' names, from the last sheet.
void DeleteBackupSheets(excel::Workbook& workbook) {
  for (long i = workbook.Worksheets()->Count(); i >= 1; --i) {
    auto sheet = workbook.Worksheets()->Item(i);
    const std::string name = sheet->Name();
    if (!IsBackupSheetName(name)) continue;
    sheet->Delete();
    PassOver([&] { workbook.CustomDocumentProperties()->Item(name)->Delete(); });
  }
}

// Every worksheet copied after the last, in order; the copies named, hidden, their source
// recorded. They are copied together, so that a backup's formulas naming another sheet name its
// backup: the retrieve's edits of the sheets leave the backups as they were, and the undo's
// renames give them back their sheets' names.
void MakeBackupSheets(excel::Workbook& workbook) {
  auto sheets = workbook.Worksheets();
  const long count = sheets->Count();
  sheets->Copy(nullptr, sheets->Item(count));
  for (long i = count + 1; i <= sheets->Count(); ++i) {
    auto backup = sheets->Item(i);
    const std::string source = sheets->Item(i - count)->Name();
    const std::string name = BackupNameFor(workbook, source);
    backup->SetName(name);
    backup->SetVisible(Variant(false));
    GeneralFunctions::SetCustomDocumentProperty(workbook, name, Variant(source),
                                                platform::office::msoPropertyTypeString);
  }
}

// Deletes the Name; true when it went.
bool DeleteName(excel::Workbook& workbook, excel::DefinedName& name) {
  const long before = workbook.Names()->Count();
  PassOver([&] { name.Delete(); });
  return workbook.Names()->Count() < before;
}

// The Names an earlier fill or the user's deletion marks left behind removed; returns the number
// of field Names. A Name whose deletion fails is stepped over.
std::int32_t CleanUpNames(excel::Workbook& workbook) {
  std::int32_t fieldCount = 0;
  long i = 1;
  while (i <= workbook.Names()->Count()) {
    std::shared_ptr<excel::DefinedName> name;
    PassOver([&] { name = workbook.Names()->Item(i); });
    if (!name) {
      ++i;
      continue;
    }
    switch (common::ClassifyExcelName(*name)) {
      case common::kDestroy:
        PassOver([&] { name->RefersToRange()->Font()->SetStrikethrough(false); });
        [[fallthrough]];
      case common::kNoRange:
      case common::kSubGroup:
      case common::kRows:
        if (!DeleteName(workbook, *name)) ++i;
        break;
      case common::kField:
        ++fieldCount;
        ++i;
        break;
      case common::kGroup:
      case common::kFiltersOnCell:
      case common::kDuplicateSheet:
        ++i;
        break;
    }
  }
  return fieldCount;
}

}  // namespace

void RetrieveIntoWorkbook(platform::system::Process& process,
                          const automation::ObjectVariable<excel::Workbook>& workbook) {
  auto& state = process.State<CellbarrowState>();
  records::PropertyCollectionRef collection;
  Variant blocks;
  try {
    // Read before the query: a workbook that is Nothing or closed ends the retrieve here.
    static_cast<void>(workbook->Worksheets()->Count());
    if (!QueryErpData(process, *workbook, collection, blocks, kAllRecords) || state.CancelRequested)
      return;
    DeleteBackupSheets(*workbook);
    MakeBackupSheets(*workbook);
  } catch (const automation::AutomationError& error) {
    ServerMsgBox(process, error.description(), forms::vbOKOnly);
    return;
  }
  std::int32_t fieldCount = 0;
  PassOver([&] { fieldCount = CleanUpNames(*workbook); });
  PassOver([&] { common::RunAddInMacro(*state.ExcelApp, "RemoveQarnGroupExpansion"); });
  auto window = forms::DefaultInstance<DocumentCreationPi>(process);
  PassOver([&] {
    std::int32_t total = 10, completed = 1;
    window->UpdateProgressIndicator(total, completed);
  });
  if (state.CancelRequested) {
    UndoWorkbookFill(*workbook);
    return;
  }
  bool filled = false;
  PassOver([&] {
    filled = FillWorkbook(process, *workbook, collection, blocks, fieldCount, kAllRecords);
  });
  if (filled) return;
  PassOver([&] { window->SetCleaningUpLabel(); });
  UndoWorkbookFill(*workbook);
}

}  // namespace exchange::ExcelDataStorage
