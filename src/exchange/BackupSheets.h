// A retrieve into an open workbook and its undo, through hidden backup sheets.
//
// The backup sheets of a retrieve (the fill passes over them, the Excel menu library looks for
// them to offer its undo entry):
//  - one per worksheet the workbook held when the retrieve began copying, made by Excel's own sheet
//    copy, so it carries the sheet's cells, formats, row layout and, as Names of its own, the
//    workbook's Names on that sheet and the sheet's own Names;
//  - placed after the last sheet, in the order of their source sheets, and hidden;
//  - named "Qarn Duplicate of " and the source sheet's name, cut to 31 characters. When that name
//    is taken (two source names that agree in their first 13 characters), its end is replaced by
//    the first number that makes it unique. The source sheet's full name is kept in a custom
//    document property named like the backup sheet, which goes with its backup;
//  - the source sheet's own Names, as Names of the backup, whatever sheet they refer to (a Name
//    that names a sheet copied with it names that sheet's backup). Their names are kept, parted
//    by blanks (no Name holds one), in a custom document property named like the backup with
//    ":Names" after it, which goes with its backup: every other Name of the backup is the
//    workbook's. The workbook's Names that no copy carries (a formula or a constant rather than
//    cells, or cells on a sheet whose own Name is spelled alike) are carried as Names of the
//    first backup whose source has no Name spelled alike, so that the undo gives back every
//    Name, each in its scope;
//  - its tables named anew, as Excel names a copied table ("Side" -> "Side2"). The names the source
//    sheet's tables had are kept, in the order of the sheet's tables and parted by blanks (no
//    table name holds one), in a custom document property named like the backup with ":Tables"
//    after it (no sheet name holds ":"), which goes with its backup; the undo gives each table
//    its name back, so that a reference from outside the workbook finds it;
//  - a workbook holds the backups of its latest retrieve only. While a retrieve runs, the backups
//    of the one before are set aside: renamed with "~" for the space that ends the prefix, hidden
//    after the other sheets, their Names kept. A retrieve that fills deletes them; one that does
//    not (refused for room, cancelled, failed) gives them their names back, so that an undo
//    still undoes the retrieve before it. Backups set aside that a retrieve cut short left behind
//    are old backups: the next retrieve deletes them, with their records, before it sets aside
//    or makes any.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/ExcelNameKind.h"
#include "platform/automation/ObjectVariable.h"

namespace platform::excel {
class DefinedName;
class Workbook;
}  // namespace platform::excel
namespace platform::system {
class Process;
}

namespace exchange {

inline constexpr std::string_view kBackupPrefix = "Qarn Duplicate of ";
// What stands for the prefix's last character (its space) in the name of a backup set aside.
inline constexpr char kSetAsideMark = '~';

// What the undo says of a Name of a backup that it cannot give back, before the Name's text.
inline constexpr const char* kNameLostText =
    "A Name cannot be put back: the cells it refers to are on a sheet that the undo deletes.";

// Whether a sheet name is a backup's: its first 18 characters, letter case counting.
bool IsBackupSheetName(std::string_view sheetName);
// Whether a sheet name is a backup's set aside by a retrieve under way.
bool IsSetAsideSheetName(std::string_view sheetName);
// The custom document property that keeps the names of a backup's source's tables.
std::string TableRecordName(std::string_view backupName);
// The custom document property that keeps the names of a backup's source's own Names.
std::string NameRecordName(std::string_view backupName);
// Every record a backup has: its source's name, its tables' names, its own Names' names.
std::vector<std::string> BackupRecordNames(std::string_view backupName);
// The sheet a Name belongs to, read from its text ("'Sheet 1'!Total" belongs to Sheet 1); empty
// for a Name of the workbook.
std::string NameScope(std::string_view nameText);
// A Name's text without the sheet it belongs to ("Total" of "'Sheet 1'!Total").
std::string_view NameProper(std::string_view nameText);
// Whether a Name belongs to a backup, one set aside included: the undo's, which a retrieve keeps
// whatever it refers to.
bool IsBackupsName(std::string_view nameText);
// A backup's record: the text of the custom document property `name`, and of those that continue
// it ("name:2", "name:3" ... where a text is longer than a property holds); empty when there is
// none.
std::string BackupRecord(platform::excel::Workbook& workbook, const std::string& name);
// A backup's record set, in as many properties as its text needs, those it no longer needs
// deleted; deleted whole when the text is empty.
void SetBackupRecord(platform::excel::Workbook& workbook, const std::string& name,
                     const std::string& text);
// A backup's records (its source's name and its tables' names) deleted, where they are.
void DeleteBackupRecords(platform::excel::Workbook& workbook, const std::string& backupName);
// Whether a sheet of the workbook is a backup; false when its sheets cannot be read.
bool HasBackupSheet(platform::excel::Workbook& workbook);

// One Name of a backup, or on a backup sheet, met by an undo: what it will be once more.
struct RestoreEntry {
  std::string name;         // the Name's text after its first "'!"
  std::string backupSheet;  // the backup sheet it lies on; empty for a Name without cells
  std::int32_t row = 0;     // the first row of its range
  // Rows of the range for a deletion mark, group, sub-group or rows block; else the first column.
  std::int32_t extent = 0;
  std::string address;     // every cell it referred to ("$B$2:$D$3")
  std::string formula;     // what a Name without cells refers to ("=5", "=Summary!$B$7*2")
  std::string scopeSheet;  // the backup it belongs to; empty for a workbook Name
  // Belongs to a sheet again: its source sheet's own Name (the backup's record names it), or one
  // of Excel's per-sheet Names (a print area), kept by its sheet; else the workbook's.
  bool sheetOwned = false;
};
using RestoreList = std::vector<RestoreEntry>;

namespace ExcelDataStorage {

// The retrieve proper: the records the workbook asks for (all records in one collection, whatever
// document mode the process last had); only then the previous retrieve's backups set aside and
// every worksheet copied, named and hidden; the Names of an earlier fill and the deletion marks
// removed (field Names counted; the backups' Names kept); the add-in's RemoveQarnGroupExpansion;
// progress 1 of 10; the fill. A cancel before the fill, a collapse the add-in ran and the workbook
// refused (told under the progress window's caption), or a fill that fails (a write the workbook
// refused told as the fill tells its errors), is undone at once (UndoWorkbookFill) and the previous
// backups put back. A query that fails or is cancelled leaves the workbook as it was, previous
// backups included. An error up to the hidden backups (a workbook that is Nothing or closed): its
// description under the progress window's caption, nothing undone, the previous backups deleted.
// Backups set aside where a sheet that is no backup follows one are deleted instead, as before;
// those an earlier retrieve left set aside are deleted first.
void RetrieveIntoWorkbook(
    platform::system::Process& process,
    const platform::automation::ObjectVariable<platform::excel::Workbook>& workbook);

// Puts the workbook back from its backup sheets: every Name of a backup or on a backup sheet
// recorded, every Name deleted (one whose deletion fails is stepped over), every sheet that is no
// backup deleted from the last down, the backups shown, then RestoreOriginalSheets. Backups set
// aside, and their Names, stay as they are. A workbook without backups is left alone. Failing
// steps are passed over, but what the workbook refuses is told: backups that cannot take their
// sources' names back (a name Excel does not allow, or two backups recording one source), or a
// Name of a backup whose cells are on a sheet the undo deletes, leave the workbook as it was, and
// the first failure of RestoreOriginalSheets ends the undo there; either gives back the
// description to show (Excel's words, the sheet or Name named after them). Empty when the undo
// is whole.
std::string UndoWorkbookFill(platform::excel::Workbook& workbook);

// The recorded Names added to the workbook again (row kinds over whole rows, any other Name over
// every cell it referred to, a Name without cells as the formula it had; each owned by its sheet
// or by the workbook as the entry says), then every
// backup's tables given the names their record keeps (one that cannot take its name keeps the
// one it has) and the backup renamed to its source's full name and shown; a sheet that is no
// backup keeps its name. The first failure ends it and reaches the caller.
void RestoreOriginalSheets(platform::excel::Workbook& workbook, const RestoreList& entries);

}  // namespace ExcelDataStorage

namespace GeneralFunctions {

// The kind of a Name on a backup sheet: its text after the first "!" found from character 18 on
// (the whole text without one), classified as ClassifyExcelName does; 0 without cells.
common::ExcelNameKind ClassifySheetName(const platform::excel::DefinedName& name);

}  // namespace GeneralFunctions

}  // namespace exchange
