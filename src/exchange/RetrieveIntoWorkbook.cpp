#include <cstdint>
#include <string>
#include <vector>

#include "common/AddInMacros.h"
#include "exchange/BackupSheets.h"
#include "exchange/CellbarrowState.h"
#include "exchange/DocumentCreationPi.h"
#include "exchange/ExcelDataStorage.h"
#include "exchange/GeneralFunctions.h"
#include "exchange/QueryErpData.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/Text.h"
#include "platform/excel/ListObjects.h"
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

// The prefix and the source's name cut to 31 characters as Excel counts them (at a whole
// character); when another sheet has that name, its end replaced by the first number from 2 that
// makes it unique.
std::string BackupNameFor(excel::Workbook& workbook, const std::string& source) {
  const std::string full = std::string(kBackupPrefix) + source;
  std::string name(automation::LeftUtf16(full, kSheetNameLimit));
  for (long n = 2; SheetNameTaken(workbook, name); ++n) {
    const std::string number = std::to_string(n);
    name = std::string(automation::LeftUtf16(full, kSheetNameLimit - number.size())) + number;
  }
  return name;
}

// The sheets whose names `picked` takes deleted from the last, each one's name then given to
// `deleted`.
template <class Picked, class Deleted>
void DeleteSheets(excel::Workbook& workbook, Picked picked, Deleted deleted) {
  for (long i = workbook.Worksheets()->Count(); i >= 1; --i) {
    auto sheet = workbook.Worksheets()->Item(i);
    const std::string name = sheet->Name();
    if (!picked(name)) continue;
    sheet->Delete();
    deleted(name);
  }
}

// The previous retrieve's backups and their records, from the last sheet.
void DeleteBackupSheets(excel::Workbook& workbook) {
  DeleteSheets(workbook, IsBackupSheetName,
               [&](const std::string& name) { DeleteBackupRecords(workbook, name); });
}

// A backup's name with `mark` for the blank that ends its prefix: set aside, or back again. A name
// too short to hold the prefix is no backup's and stays as it is.
std::string Marked(std::string name, char mark) {
  if (name.size() >= kBackupPrefix.size()) name.replace(kBackupPrefix.size() - 1, 1, 1, mark);
  return name;
}
std::string SetAsideName(std::string name) {
  return Marked(std::move(name), kSetAsideMark);
}

// Backups set aside that a retrieve cut short left behind (the workbook saved, or the process
// ended, while it ran): deleted from the last, with their records where no backup has their
// names. They are older than the backups beside them, and a copy of them would be a backup of a
// backup.
void DeleteLeftSetAside(excel::Workbook& workbook) {
  DeleteSheets(workbook, IsSetAsideSheetName, [&](const std::string& name) {
    const std::string backupName = Marked(name, kBackupPrefix.back());
    if (!SheetNameTaken(workbook, backupName)) DeleteBackupRecords(workbook, backupName);
  });
}

// A backup of the previous retrieve set aside, and its records in the order BackupRecordNames
// gives them (empty: none recorded).
struct SetAsideBackup {
  std::string name;
  std::vector<std::string> records;
};
using SetAsideList = std::vector<SetAsideBackup>;

// The previous retrieve's backups, when they all follow the other sheets, renamed aside (their
// former names and records returned, in order); else deleted as above, and none returned.
SetAsideList SetAsideBackupSheets(excel::Workbook& workbook) {
  SetAsideList backups;
  for (const auto& sheet : workbook.Worksheets()->Items()) {
    const std::string name = sheet->Name();
    if (IsBackupSheetName(name)) {
      SetAsideBackup backup{name, {}};
      for (const std::string& record : BackupRecordNames(name))
        backup.records.push_back(BackupRecord(workbook, record));
      backups.push_back(std::move(backup));
    } else if (!backups.empty()) {
      DeleteBackupSheets(workbook);
      return {};
    }
  }
  for (const SetAsideBackup& backup : backups)
    workbook.Worksheets()->Item(backup.name)->SetName(SetAsideName(backup.name));
  return backups;
}

// The backups set aside given their names and records back: the retrieve did not fill (the
// records of this retrieve's backups, named alike, are replaced).
void PutBackSetAside(excel::Workbook& workbook, const SetAsideList& backups) {
  for (const SetAsideBackup& backup : backups) {
    PassOver([&] { workbook.Worksheets()->Item(SetAsideName(backup.name))->SetName(backup.name); });
    const std::vector<std::string> records = BackupRecordNames(backup.name);
    for (std::size_t i = 0; i < records.size() && i < backup.records.size(); ++i)
      SetBackupRecord(workbook, records[i], backup.records[i]);
  }
}

// The backups set aside deleted, with their records but where a backup of this retrieve took the
// name: the retrieve filled, or got no further than its own backups.
void DeleteSetAside(excel::Workbook& workbook, const SetAsideList& backups) {
  for (const SetAsideBackup& backup : backups) {
    PassOver([&] { workbook.Worksheets()->Item(SetAsideName(backup.name))->Delete(); });
    if (!SheetNameTaken(workbook, backup.name)) DeleteBackupRecords(workbook, backup.name);
  }
}

// The names of the source's tables recorded for its backup; the record deleted when it has none.
void RecordTableNames(excel::Workbook& workbook, excel::Worksheet& source,
                      const std::string& backupName) {
  std::string names;
  for (const auto& table : source.ListObjects()->Items())
    names += (names.empty() ? "" : " ") + table->Name();
  SetBackupRecord(workbook, TableRecordName(backupName), names);
}

// The names of the source's own Names recorded for its backup; the record deleted when it has
// none.
void RecordOwnNames(excel::Workbook& workbook, excel::Worksheet& source,
                    const std::string& backupName) {
  std::string names;
  for (const auto& name : source.Names()->Items())
    names += (names.empty() ? "" : " ") + std::string(NameProper(name->Name()));
  SetBackupRecord(workbook, NameRecordName(backupName), names);
}

// Whether the sheet has a Name of its own spelled `name`.
bool HasOwnName(excel::Worksheet& sheet, const std::string& name) {
  bool has = false;
  PassOver([&] {
    sheet.Names()->Item(name);
    has = true;
  });
  return has;
}

// What a workbook Name refers to, taken onto the backups (`count` sheets after their sources):
// its cells on their source's backup, or its formula; Empty when a copy of the sheets carries it
// already (cells on a sheet without an own Name spelled alike), as Excel's copy does.
Variant UncarriedTarget(excel::Workbook& workbook, excel::DefinedName& name, long count) {
  std::shared_ptr<excel::Range> range;
  PassOver([&] { range = name.RefersToRange(); });
  if (!range) return Variant(name.RefersTo());
  const auto source = range->Worksheet();
  if (source->Index() > count || !HasOwnName(*source, name.Name())) return Variant();
  const auto backup = workbook.Worksheets()->Item(source->Index() + count);
  return Variant(automation::ObjectRef(backup->Range(range->Address())));
}

// The workbook's Names that no copy carries taken as Names of the first backup (of `count`, after
// their sources) whose source has no Name spelled alike; Names Excel keeps for itself ("_xlfn.")
// stay where they are, and so does one no backup can take.
void CarryWorkbookNames(excel::Workbook& workbook, long count) {
  for (const auto& name : workbook.Names()->Items()) {
    const std::string text = name->Name();
    if (!NameScope(text).empty() || text.starts_with("_xlfn.")) continue;
    PassOver([&] {
      const Variant target = UncarriedTarget(workbook, *name, count);
      if (target.IsEmpty()) return;
      for (long i = 1; i <= count; ++i) {
        if (HasOwnName(*workbook.Worksheets()->Item(i), text)) continue;
        workbook.Worksheets()->Item(i + count)->Names()->Add(text, target);
        return;
      }
    });
  }
}

// Every worksheet but the `setAside` backups after them copied after the last, in order; the
// copies named, hidden, their source and its own Names recorded, the workbook's Names no copy
// carries taken onto them. They are copied together, so that a backup's formulas and Names naming
// another sheet name its backup: the retrieve's edits of the sheets leave the backups as they
// were, and the undo's renames give them back their sheets' names.
void MakeBackupSheets(excel::Workbook& workbook, std::size_t setAside) {
  auto sheets = workbook.Worksheets();
  const long count = sheets->Count() - static_cast<long>(setAside);
  std::vector<std::shared_ptr<excel::Worksheet>> group;
  for (long i = 1; i <= count; ++i) group.push_back(sheets->Item(i));
  sheets->Copy(group, nullptr, sheets->Item(count));
  for (long i = count + 1; i <= 2 * count; ++i) {
    auto backup = sheets->Item(i);
    const auto source = sheets->Item(i - count);
    const std::string name = BackupNameFor(workbook, source->Name());
    backup->SetName(name);
    backup->SetVisible(Variant(false));
    GeneralFunctions::SetCustomDocumentProperty(workbook, name, Variant(source->Name()),
                                                platform::office::msoPropertyTypeString);
    RecordTableNames(workbook, *source, name);
    RecordOwnNames(workbook, *source, name);
  }
  CarryWorkbookNames(workbook, count);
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
    // A backup's Names are the undo's, whatever they refer to.
    bool backups = false;
    PassOver([&] { backups = !name || IsBackupsName(name->Name()); });
    if (backups) {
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

// The add-in's RemoveQarnGroupExpansion: the group rows of the fill before put back as the
// template had them. A missing add-in is passed over; a collapse the add-in ran and the workbook
// refused ends the retrieve, since filling over the rows it left would write the records beside
// them. The refusal's description, or empty.
std::string RemoveGroupExpansion(const automation::ObjectVariable<excel::Application>& excel) {
  try {
    common::RunAddInMacro(*excel, "RemoveQarnGroupExpansion");
  } catch (const automation::AutomationError& error) {
    if (!excel.IsNothing() && common::AddInWorkbookIsOpen(*excel)) return error.description();
  }
  return {};
}

// The retrieve undone from its backups (what the undo cannot do told) and the backups of the
// retrieve before it put back.
void UndoRetrieve(platform::system::Process& process, excel::Workbook& workbook,
                  const SetAsideList& setAside) {
  if (const std::string told = UndoWorkbookFill(workbook); !told.empty())
    ServerMsgBox(process, told, forms::vbOKOnly);
  PutBackSetAside(workbook, setAside);
}

}  // namespace

void RetrieveIntoWorkbook(platform::system::Process& process,
                          const automation::ObjectVariable<excel::Workbook>& workbook) {
  auto& state = process.State<CellbarrowState>();
  records::PropertyCollectionRef collection;
  Variant blocks;
  SetAsideList setAside;
  long sheetsSetAside = 0;
  try {
    // Read before the query: a workbook that is Nothing or closed ends the retrieve here.
    static_cast<void>(workbook->Worksheets()->Count());
    if (!QueryErpData(process, *workbook, collection, blocks, kAllRecords) || state.CancelRequested)
      return;
    DeleteLeftSetAside(*workbook);
    setAside = SetAsideBackupSheets(*workbook);
    sheetsSetAside = workbook->Worksheets()->Count();
    MakeBackupSheets(*workbook, setAside.size());
  } catch (const automation::AutomationError& error) {
    // Backups refused whole (the workbook has no room for them) leave the workbook as it was, and
    // the backups of the retrieve before are its undo still.
    bool backupsMade = true;
    PassOver([&] { backupsMade = workbook->Worksheets()->Count() != sheetsSetAside; });
    if (backupsMade && !setAside.empty()) DeleteSetAside(*workbook, setAside);
    if (!backupsMade) PutBackSetAside(*workbook, setAside);
    ServerMsgBox(process, error.description(), forms::vbOKOnly);
    return;
  }
  std::int32_t fieldCount = 0;
  PassOver([&] { fieldCount = CleanUpNames(*workbook); });
  auto window = forms::DefaultInstance<DocumentCreationPi>(process);
  if (const std::string refused = RemoveGroupExpansion(state.ExcelApp); !refused.empty()) {
    ServerMsgBox(process, refused, forms::vbOKOnly);
    PassOver([&] { window->SetCleaningUpLabel(); });
    UndoRetrieve(process, *workbook, setAside);
    return;
  }
  PassOver([&] {
    std::int32_t total = 10, completed = 1;
    window->UpdateProgressIndicator(total, completed);
  });
  if (state.CancelRequested) {
    UndoRetrieve(process, *workbook, setAside);
    return;
  }
  bool filled = false;
  PassOver([&] {
    filled = FillWorkbook(process, *workbook, collection, blocks, fieldCount, kAllRecords);
  });
  if (filled) {
    DeleteSetAside(*workbook, setAside);
    return;
  }
  PassOver([&] { window->SetCleaningUpLabel(); });
  UndoRetrieve(process, *workbook, setAside);
}

}  // namespace exchange::ExcelDataStorage
