#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/ExcelNameKind.h"
#include "exchange/BackupSheets.h"
#include "exchange/ExcelDataStorage.h"
#include "exchange/GeneralFunctions.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/Text.h"
#include "platform/excel/CellAddress.h"
#include "platform/excel/ListObjects.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/Worksheets.h"
#include "platform/office/DocumentProperties.h"

namespace exchange {

namespace automation = platform::automation;
namespace excel = platform::excel;
using automation::PassOver;
using automation::Variant;

namespace {

bool IsRowKind(common::ExcelNameKind kind) {
  return kind == common::kDestroy || kind == common::kGroup || kind == common::kSubGroup ||
         kind == common::kRows;
}

bool HasRowKindName(std::string_view name) {
  return name.starts_with("QarnGroup") || name.starts_with("QarnSubGroup") ||
         name.starts_with("QarnRows") || name.starts_with("QarnDestroy");
}

// The names a backup's record keeps of its source's own Names, by backup, read once each.
class OwnNames {
 public:
  explicit OwnNames(excel::Workbook& workbook) : workbook_(workbook) {}
  bool Has(const std::string& backup, std::string_view name) {
    auto found = read_.find(backup);
    if (found == read_.end()) {
      std::istringstream record(BackupRecord(workbook_, NameRecordName(backup)));
      std::vector<std::string> names;
      for (std::string one; record >> one;) names.push_back(one);
      found = read_.emplace(backup, std::move(names)).first;
    }
    return std::any_of(found->second.begin(), found->second.end(), [&](const std::string& own) {
      return automation::EqualsIgnoreCase(own, name);
    });
  }

 private:
  excel::Workbook& workbook_;
  std::map<std::string, std::vector<std::string>> read_;
};

// The cells of a Name; null for a Name without cells.
std::shared_ptr<excel::Range> CellsOf(const excel::DefinedName& name) {
  std::shared_ptr<excel::Range> range;
  PassOver([&] { range = name.RefersToRange(); });
  return range;
}

// The Name recorded when it belongs to a backup, or lies on a backup sheet.
void RecordBackupName(const excel::DefinedName& name, OwnNames& ownNames, RestoreList& entries) {
  const std::string text = name.Name();
  RestoreEntry entry;
  entry.name = NameProper(text);
  if (const std::string scope = NameScope(text); IsBackupSheetName(scope)) entry.scopeSheet = scope;
  if (const auto range = CellsOf(name)) {
    const std::string sheet = range->Worksheet()->Name();
    if (!IsBackupSheetName(sheet) && entry.scopeSheet.empty()) return;
    entry.backupSheet = sheet;
    entry.row = static_cast<std::int32_t>(range->Row());
    entry.extent = IsRowKind(GeneralFunctions::ClassifySheetName(name))
                       ? static_cast<std::int32_t>(range->Rows()->Count())
                       : static_cast<std::int32_t>(range->Column());
    entry.address = range->Address();
  } else if (!entry.scopeSheet.empty()) {
    entry.formula = name.RefersTo();
  } else {
    return;
  }
  // Excel's own Names belong to one sheet by their nature: they come back owned by their sheet, so
  // that two sheets' print areas do not meet at workbook level.
  entry.sheetOwned = common::IsBuiltInExcelName(entry.name) ||
                     (!entry.scopeSheet.empty() && ownNames.Has(entry.scopeSheet, entry.name));
  entries.push_back(std::move(entry));
}

// Whether the Name belongs to, or lies on, a backup set aside, which keeps it.
bool OnSetAsideSheet(const excel::DefinedName& name) {
  bool setAside = false;
  PassOver([&] {
    setAside = IsSetAsideSheetName(NameScope(name.Name())) ||
               IsSetAsideSheetName(name.RefersToRange()->Worksheet()->Name());
  });
  return setAside;
}

// Every Name recorded when it belongs to or lies on a backup, then deleted; a Name whose deletion
// fails, or that belongs to or lies on a backup set aside, is stepped over, so the loop ends.
RestoreList RecordAndDeleteNames(excel::Workbook& workbook) {
  RestoreList entries;
  OwnNames ownNames(workbook);
  auto names = workbook.Names();
  long position = 1;
  while (position <= names->Count()) {
    std::shared_ptr<excel::DefinedName> name;
    PassOver([&] { name = names->Item(position); });
    if (!name || OnSetAsideSheet(*name)) {
      ++position;
      continue;
    }
    PassOver([&] { RecordBackupName(*name, ownNames, entries); });
    const long before = names->Count();
    PassOver([&] { name->Delete(); });
    if (names->Count() == before) ++position;
  }
  return entries;
}

// The sheet's full name from its backup's record; from the 19th character when there is none.
std::string SourceSheetName(excel::Workbook& workbook, const std::string& backupName) {
  std::string source = BackupRecord(workbook, backupName);
  return source.empty() ? backupName.substr(kBackupPrefix.size()) : source;
}

// What a recorded Name refers to once more: its cells on their backup, or its formula (naming
// backups by their names, which follow as the backups are renamed).
Variant RestoredTarget(excel::Workbook& workbook, const RestoreEntry& entry) {
  if (entry.backupSheet.empty()) return Variant(entry.formula);
  auto sheet = workbook.Worksheets()->Item(entry.backupSheet);
  const auto range = HasRowKindName(entry.name)
                         ? sheet->Range(std::to_string(entry.row) + ":" +
                                        std::to_string(entry.row + entry.extent - 1))
                         : sheet->Range(entry.address);
  return Variant(automation::ObjectRef(range));
}

// The backup's tables named as its record keeps their sources' names, in order.
void RestoreTableNames(excel::Workbook& workbook, excel::Worksheet& backup,
                       const std::string& backupName) {
  std::istringstream names(BackupRecord(workbook, TableRecordName(backupName)));
  long index = 1;
  for (std::string name; names >> name; ++index)
    PassOver([&] { backup.ListObjects()->Item(index)->SetName(name); });
}

// Why the backups cannot all take their sources' names back, naming the first that cannot: a name
// Excel does not allow for a sheet, or one another backup takes (records another program
// changed); empty when they all can. Asked before anything changes: Excel would refuse the rename
// only once the filled sheets are gone.
std::string RenameRefusal(excel::Workbook& workbook) {
  std::vector<std::string> taken;
  std::string refusal;
  PassOver([&] {
    for (const auto& sheet : workbook.Worksheets()->Items()) {
      const std::string backup = sheet->Name();
      if (!IsBackupSheetName(backup)) continue;
      const std::string source = SourceSheetName(workbook, backup);
      const bool clash = std::any_of(taken.begin(), taken.end(), [&](const std::string& name) {
        return automation::EqualsIgnoreCase(name, source);
      });
      if (clash || !excel::IsValidSheetName(source)) {
        refusal = RefusalText(excel::kSheetNameRefusedText, backup);
        return;
      }
      taken.push_back(source);
    }
  });
  return refusal;
}

// Why a Name of a backup cannot be given back, naming the first that cannot: its cells are on a
// sheet that is neither a backup nor set aside, which the undo deletes (a Name the user gave a
// backup, or one a backup took before backups named each other); empty when every one can.
std::string NameRefusal(excel::Workbook& workbook) {
  std::string refusal;
  PassOver([&] {
    for (const auto& name : workbook.Names()->Items()) {
      const std::string text = name->Name();
      if (!IsBackupSheetName(NameScope(text))) continue;
      const auto range = CellsOf(*name);
      if (!range) continue;
      const std::string sheet = range->Worksheet()->Name();
      if (IsBackupSheetName(sheet) || IsSetAsideSheetName(sheet)) continue;
      refusal = RefusalText(kNameLostText, text);
      return;
    }
  });
  return refusal;
}

}  // namespace

namespace ExcelDataStorage {

std::string UndoWorkbookFill(excel::Workbook& workbook) {
  if (!HasBackupSheet(workbook)) return {};
  if (std::string refusal = RenameRefusal(workbook); !refusal.empty()) return refusal;
  if (std::string refusal = NameRefusal(workbook); !refusal.empty()) return refusal;
  long sheetCount = 0;
  PassOver([&] { sheetCount = workbook.Worksheets()->Count(); });
  const RestoreList entries = RecordAndDeleteNames(workbook);
  for (long i = sheetCount; i >= 1; --i)
    PassOver([&] {
      auto sheet = workbook.Worksheets()->Item(i);
      const std::string name = sheet->Name();
      if (IsBackupSheetName(name))
        sheet->SetVisible(Variant(true));
      else if (!IsSetAsideSheetName(name))
        sheet->Delete();
    });
  try {
    RestoreOriginalSheets(workbook, entries);
  } catch (const automation::AutomationError& error) {
    // Names not yet added stay missing, the backups not yet renamed keep their names.
    return error.description();
  }
  return {};
}

void RestoreOriginalSheets(excel::Workbook& workbook, const RestoreList& entries) {
  for (const auto& entry : entries) {
    const std::string& owner = entry.scopeSheet.empty() ? entry.backupSheet : entry.scopeSheet;
    const auto names =
        entry.sheetOwned ? workbook.Worksheets()->Item(owner)->Names() : workbook.Names();
    names->Add(entry.name, RestoredTarget(workbook, entry));
  }
  for (const auto& sheet : workbook.Worksheets()->Items()) {
    const std::string backupName = sheet->Name();
    if (!IsBackupSheetName(backupName)) continue;
    RestoreTableNames(workbook, *sheet, backupName);
    sheet->SetName(SourceSheetName(workbook, backupName));
    sheet->SetVisible(Variant(true));
    DeleteBackupRecords(workbook, backupName);
  }
}

}  // namespace ExcelDataStorage

namespace GeneralFunctions {

common::ExcelNameKind ClassifySheetName(const excel::DefinedName& name) {
  std::string text;
  try {
    if (name.RefersToRange()->Row() == 0) return common::kNoRange;
    text = name.Name();
  } catch (const automation::AutomationError&) {
    return common::kNoRange;
  }
  constexpr std::size_t kSearchFrom = 17;  // character 18
  const auto mark = text.size() > kSearchFrom ? text.find('!', kSearchFrom) : std::string::npos;
  if (mark != std::string::npos) text.erase(0, mark + 1);
  return common::ExcelNameKindOfText(text);
}

}  // namespace GeneralFunctions

std::string TableRecordName(std::string_view backupName) {
  return std::string(backupName) + ":Tables";
}

std::string NameRecordName(std::string_view backupName) {
  return std::string(backupName) + ":Names";
}

std::vector<std::string> BackupRecordNames(std::string_view backupName) {
  return {std::string(backupName), TableRecordName(backupName), NameRecordName(backupName)};
}

std::string NameScope(std::string_view nameText) {
  const auto mark = nameText.rfind('!');
  if (mark == std::string_view::npos) return {};
  std::string_view sheet = nameText.substr(0, mark);
  if (sheet.size() < 2 || sheet.front() != '\'') return std::string(sheet);
  std::string unquoted;
  sheet = sheet.substr(1, sheet.size() - 2);
  for (std::size_t k = 0; k < sheet.size(); ++k) {
    unquoted += sheet[k];
    if (sheet[k] == '\'' && k + 1 < sheet.size() && sheet[k + 1] == '\'') ++k;
  }
  return unquoted;
}

std::string_view NameProper(std::string_view nameText) {
  const auto mark = nameText.rfind('!');
  return mark == std::string_view::npos ? nameText : nameText.substr(mark + 1);
}

bool IsBackupsName(std::string_view nameText) {
  const std::string scope = NameScope(nameText);
  return IsBackupSheetName(scope) || IsSetAsideSheetName(scope);
}

namespace {

constexpr std::size_t kPropertyText = 255;  // what a text property holds, in UTF-16 units

std::string PieceName(const std::string& name, long piece) {
  return piece == 1 ? name : name + ":" + std::to_string(piece);
}

// The text of one property; nullopt when there is none.
std::optional<std::string> PropertyText(excel::Workbook& workbook, const std::string& name) {
  std::optional<std::string> text;
  PassOver(
      [&] { text = automation::CStr(workbook.CustomDocumentProperties()->Item(name)->Value()); });
  return text;
}

}  // namespace

std::string BackupRecord(excel::Workbook& workbook, const std::string& name) {
  std::string text;
  for (long piece = 1;; ++piece) {
    const auto part = PropertyText(workbook, PieceName(name, piece));
    if (!part) return text;
    text += *part;
  }
}

void SetBackupRecord(excel::Workbook& workbook, const std::string& name, const std::string& text) {
  std::string_view rest = text;
  long piece = 1;
  for (; !rest.empty(); ++piece) {
    const std::string_view part = automation::LeftUtf16(rest, kPropertyText);
    GeneralFunctions::SetCustomDocumentProperty(workbook, PieceName(name, piece),
                                                Variant(std::string(part)),
                                                platform::office::msoPropertyTypeString);
    rest.remove_prefix(part.size());
  }
  for (; PropertyText(workbook, PieceName(name, piece)); ++piece)
    PassOver([&] { workbook.CustomDocumentProperties()->Item(PieceName(name, piece))->Delete(); });
}

void DeleteBackupRecords(excel::Workbook& workbook, const std::string& backupName) {
  for (const std::string& name : BackupRecordNames(backupName)) SetBackupRecord(workbook, name, {});
}

bool IsBackupSheetName(std::string_view sheetName) {
  return sheetName.starts_with(kBackupPrefix);
}

bool IsSetAsideSheetName(std::string_view sheetName) {
  const std::string_view stem = kBackupPrefix.substr(0, kBackupPrefix.size() - 1);
  return sheetName.size() > stem.size() && sheetName.starts_with(stem) &&
         sheetName[stem.size()] == kSetAsideMark;
}

bool HasBackupSheet(excel::Workbook& workbook) {
  bool found = false;
  PassOver([&] {
    for (const auto& sheet : workbook.Worksheets()->Items())
      if (IsBackupSheetName(sheet->Name())) found = true;
  });
  return found;
}

}  // namespace exchange
