// The data of one workbook, apart from the objects callers see: its sheets in tab order, its
// defined names, its cell formats and its custom document properties. A file reader fills a
// WorkbookModel and a file writer reads one; the object model (Workbook, Worksheet, Range,
// Names ...) works on it.
//
// Structural edits go through the workbook so that everything that refers to cells follows them:
// the cells themselves (SheetModel), the defined names, and the references that Range objects hold
// (tracked here while a Range object lives).
//
// Defined names are listed sorted by their full text (with the sheet prefix for a name that
// belongs to one sheet, "'Sheet 1'!Total"), without regard to letter case, and looked up the same
// way.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/automation/Conversions.h"
#include "platform/automation/Date.h"
#include "platform/automation/FoldedIndex.h"
#include "platform/excel/CellBlock.h"
#include "platform/excel/CellStyle.h"
#include "platform/excel/FileData.h"
#include "platform/excel/FormulaEdits.h"
#include "platform/excel/ModelAccount.h"
#include "platform/excel/Reference.h"
#include "platform/excel/SheetModel.h"
#include "platform/excel/Shortcuts.h"
#include "platform/office/DocumentProperties.h"

namespace platform::excel {

using NameId = std::uint64_t;

// What a name refers to: cells, or a formula that is no reference (a constant such as "=5").
using NameTarget = std::variant<Reference, std::string>;

struct DefinedNameRecord {
  NameId id = 0;
  std::string name;   // without the sheet prefix
  SheetId scope = 0;  // 0: the workbook; else the sheet the name belongs to
  bool visible = true;
  NameTarget refersTo;
  // The name's other attributes as the file wrote them (its comment, description, help text ...),
  // written back after the model's own.
  std::vector<std::pair<std::string, std::string>> fileAttributes;
};

class WorkbookModel {
 public:
  WorkbookModel();
  // Its account measures it where it stands.
  WorkbookModel(WorkbookModel&&) = delete;
  WorkbookModel& operator=(WorkbookModel&&) = delete;
  // A deep copy (tracked references are not copied).
  std::unique_ptr<WorkbookModel> Clone() const;

  // Sheets, in tab order.
  const std::vector<std::unique_ptr<SheetModel>>& sheets() const { return sheets_; }
  SheetModel* FindSheet(SheetId id) const;
  SheetModel* FindSheet(std::string_view name) const;  // without regard to letter case
  // 1-based position; 0 when the sheet does not exist.
  long IndexOf(SheetId id) const;
  // A new empty sheet at a 0-based position; 1004 for an invalid or duplicate name.
  SheetModel& AddSheet(std::string name, std::size_t position);
  SheetModel& AddSheet(std::string name) { return AddSheet(std::move(name), sheets_.size()); }
  // Renames the sheet; formulas that named it by its old name name it by the new one.
  void RenameSheet(SheetId id, std::string_view name);
  // Deletes the sheet: its own names go, names that refer to it lose their reference.
  void DeleteSheet(SheetId id);
  // Copies a sheet to a 0-based position, named as Excel names a copy ("Data (2)", then
  // "Data (3)" for a copy of either); the sheet's own names, and the workbook's names that refer
  // to it, come along as names of the copy (those on the source's cells then on the copy's), the
  // sheet's own before a workbook name spelled alike.
  SheetModel& CopySheet(SheetId source, std::size_t position);
  // Copies several sheets at once to a 0-based position, in their order: what one copy's
  // formulas, Names and file record name among the sheets copied (by their names), they name
  // among the copies, as Excel copies a group of sheets (or one sheet, a group of one). The copies
  // are charged first (ModelAccount.h): 7 "Out of memory" and no copy made when they do not fit.
  std::vector<SheetModel*> CopySheets(const std::vector<SheetId>& sources, std::size_t position);
  // Renames the sheet's table `from` (without regard to letter case) as Excel renames a table:
  // formulas and Names that named it name it by the new name. 1004 when the sheet holds no such
  // table, or for a name Excel does not allow or that another table or a Name has.
  void RenameTable(SheetId sheet, std::string_view from, std::string_view to);
  // "Sheet<n>", the first n not in use as a sheet name.
  std::string NextSheetName() const;
  SheetId activeSheet = 0;

  StyleTable& styles() { return styles_; }
  const StyleTable& styles() const { return styles_; }
  const std::shared_ptr<office::PropertyStore>& properties() const { return properties_; }

  // Defined names.
  const std::vector<DefinedNameRecord>& names() const { return names_; }
  DefinedNameRecord* FindName(NameId id);
  const DefinedNameRecord* FindName(NameId id) const;
  DefinedNameRecord* FindName(SheetId scope, std::string_view name);
  // By the full text ("Total", "Sheet1!Total", "'Sheet 1'!Total"), without regard to case.
  DefinedNameRecord* FindNameByText(std::string_view text);
  std::string NameText(const DefinedNameRecord& record) const;
  // Adds a name, or redefines the one of that scope and name; 1004 for an invalid name.
  NameId DefineName(SheetId scope, std::string_view name, NameTarget refersTo);
  void DeleteName(NameId id);
  // Name ids in the listed order.
  const std::vector<NameId>& SortedNames() const;
  // The name whose reference is exactly those cells (sheet and areas, none of them lost), the first
  // in the listed order when several are; null when there is none. What Range.Name answers.
  const DefinedNameRecord* FindNameByReference(const Reference& reference) const;
  // Points a name at other cells or a formula (Name.RefersTo).
  void RetargetName(NameId id, NameTarget refersTo);

  // "=Sheet1!$C$5", "='Sheet 1'!$5:$7", "=Sheet1!#REF!" (cells deleted), "=Sheet1!$A:$A,
  // Sheet1!#REF!" (one area's cells deleted), "=#REF!$C$5" (sheet deleted), or the formula text
  // of a name that is no reference. ParseRefersTo reads each back to the same text.
  std::string FormatTarget(const NameTarget& target) const;
  // "=Sheet1!$A$1", "=$A$1" (on `currentSheet`), "=5", "text" (a constant text). References are
  // fixed, as Excel's own names are; `asWritten` keeps the rows and columns a file wrote without
  // "$" so, since they mean other cells to whoever reads the file.
  NameTarget ParseRefersTo(std::string_view formula, SheetId currentSheet,
                           bool asWritten = false) const;

  // Structural edits. With `copies`, the inserted cells are the copied block, repeated to fill
  // the area; without, they take the format of the cells above (Down) or left (Right).
  void InsertCells(SheetId sheet, const Area& area, Shift shift, const CellBlock* copies = nullptr);
  // Whole rows inserted above each of several areas at once (sorted by row, apart), each taking
  // the format of the row above it.
  void InsertRows(const RowInserts& inserts);
  void DeleteCells(SheetId sheet, const Area& area, Shift shift);
  // The whole rows of several areas deleted at once (sorted by row, apart): what deleting each
  // area from the bottom one up does, at the cost of one edit. Refused as Excel refuses the
  // deletion of any one of them.
  void DeleteRows(const RowDeletes& deletes);
  // Whole columns inserted left of each of several areas (sorted by column, apart), or the
  // areas' columns deleted, as Excel does with such a selection: each area edited alone, from
  // the rightmost one, so that the others stay where they were. Refused whole, before anything
  // changes, as Excel refuses the edit of any one of them or the cells pushed off the sheet by
  // all of them.
  void InsertColumns(SheetId sheet, const std::vector<Area>& areas);
  void DeleteColumns(SheetId sheet, const std::vector<Area>& areas);
  // Excel's words, were the areas of the sheet deleted now and the cells beyond shifted (one
  // area: DeleteCells; several, each asked as a deletion of it alone: DeleteRows, DeleteColumns);
  // empty when Excel would delete them. Asks what those refuse, changing nothing: a caller about
  // to act on the deletion's behalf learns first whether it would go.
  std::string DeleteRefusal(SheetId sheet, const std::vector<Area>& areas, Shift shift) const;
  // After `copies` were pasted over `covered` on a sheet: the sheet's file record takes what it
  // holds for the copied cells (AfterPaste), when the copies were taken from that sheet, and
  // gives up what the pasted cells land on (its merges there), wherever they came from.
  void FollowPaste(SheetId sheet, const CellBlock& copies, const Area& covered);
  // Pastes `copies` onto `destination` on the sheet (PasteBlock) and the sheet's file record
  // follows (FollowPaste); gives back the cells covered. What the record would make of the copies
  // (FileData::PasteBytes) is charged with the cells: past the room, 7 and nothing changed.
  Area Paste(SheetId sheet, const CellBlock& copies, const Area& destination);
  // After cells of the sheet were written (values, formulas, pastes and copies, cells cleared),
  // `written` the areas written: each table whose header row they touch takes its columns' names
  // from its header cells as Excel does (HeaderColumnNames: the text a cell shows, as `locale`
  // shows it, a name taken numbered, an empty one "Column1"), each of its header cells holds its
  // column's name as text, and every formula, Name and file record's formula that named a renamed
  // column names it by its new name. The table's part and its header cells then agree.
  void FollowHeaderWrites(SheetId sheet, std::span<const Area> written,
                          const automation::LocaleInfo& locale);
  // A reference kept up to date by structural edits for as long as the caller holds it.
  std::shared_ptr<Reference> Track(Reference reference);

  // What the file this workbook was read from held beyond the model (see FileData.h).
  std::shared_ptr<const FileData> fileData;
  // When the workbook was made new (Workbooks.Add), which its file records as its creation;
  // none for a workbook opened from a file, whose file keeps its own.
  std::optional<automation::Date> created;

  // What the model may still grow by (ModelAccount.h): the machine's limit less what the model
  // holds now, measured when an edit charges something.
  ModelAccount& account() { return account_; }
  const ModelAccount& account() const { return account_; }

  // The shortcuts the sheets take with formulas (Shortcuts.h): all on, unless the tests switch
  // some off. A copy of the model takes them along.
  const Shortcuts& shortcuts() const { return shortcuts_; }
  void SetShortcuts(const Shortcuts& shortcuts) { shortcuts_ = shortcuts; }

  // Changes since the model was made; the object model compares it with the saved revision.
  std::uint64_t revision() const { return revision_; }
  void Touch() { ++revision_; }

 private:
  std::string NextCodeName() const;
  SheetModel& Insert(std::unique_ptr<SheetModel> sheet, std::size_t position);
  // The paste of `copies` over `covered`, as the file record of the sheet pasted onto sees it.
  PastedCells PasteOf(const CellBlock& copies, const Area& covered) const;
  // What the sheet's file record would make of that paste (FileData::PasteBytes).
  std::uint64_t PasteRecordBytes(SheetId sheet, const CellBlock& copies, const Area& covered) const;
  // Raises 7 when copies of the sheets (their cells, comments and validations; the formulas
  // they refer to are held once) do not fit in the room left.
  void ChargeCopies(const std::vector<SheetId>& sources) const;
  // The copies' tables take new names, as Excel names a copied table (the name it was read with
  // and the first number free among tables and names: "Records2"; TableCopyName.h), and what the
  // copies' formulas named of the tables copied they name of the copies.
  void NameCopiedTables(const std::vector<SheetModel*>& copies);
  // The copies' Names that name a sheet copied with them (their cells, or in a formula's text)
  // name its copy, as the copies' formulas do.
  // The header cells of the sheet's table hold `names`, as text.
  static void WriteHeaderCells(SheetModel& sheet, const Area& header,
                               const std::vector<std::string>& names);
  // The sheet's table's columns renamed `names` wherever a formula or a file record names them.
  void RenameColumns(SheetId sheet, const TableHeader& table,
                     const std::vector<std::string>& names);
  void PointCopiedNames(const std::vector<SheetId>& sources,
                        const std::vector<SheetModel*>& copies);
  // Whether a copy of the sheet takes the name as a name of its own: the sheet's own names, and
  // the workbook's names on the sheet that none of its own is spelled like.
  bool CopiedWithSheet(const DefinedNameRecord& name, SheetId sourceId);
  // Whether a table or a Name has the name, without regard to letter case; the sheet's table
  // `except` does not count.
  bool TableNameTaken(std::string_view name, SheetId sheet, std::string_view except) const;
  // Raises 1004 with Excel's text when Excel refuses the edit (an array formula changed in part,
  // ArrayFormulas.h; what the sheet's file record refuses, FileData::Refusal; cells with content
  // pushed off the sheet); called before anything is charged or moved.
  void RefuseWhatExcelRefuses(const SheetEdit& edit) const;
  // Before an edit moves cells, once Excel's refusals were asked: the shared formulas of other
  // sheets whose cells would not all follow it alike (UnshareGroupsUnlike), and all of the edited
  // sheet's, take formulas of their own, charged to `account`; then every sheet's formulas and
  // validations follow the edit
  // (FormulaFollowing.h). Answers the edited sheet's tables' columns that the edit deletes.
  std::vector<DeletedTableColumns> FollowBeforeMove(const SheetEdit& edit, ModelAccount& account);
  // Once the cells moved, the rest of what names a place on the edited sheet follows the edit:
  // Names, the references Range objects hold, array formulas' places, and what the file kept.
  void FollowEdit(const SheetEdit& edit, std::span<const DeletedTableColumns> deleted);
  // The copies of an insertion as they stand once the edit moved their source's references;
  // null when none of them changed. Made before the edit changes anything: what the copies make
  // of a formula they held once is counted against the room (CopiesEdited).
  std::unique_ptr<CellBlock> FollowEdit(const CellBlock& copies, const SheetEdit& edit) const;
  // Columns of several areas inserted (Right) or deleted (Left) area by area (InsertColumns).
  void EditColumns(SheetId sheet, const std::vector<Area>& areas, Shift shift);
  void InheritFormats(SheetModel& sheet, const Area& area, Shift shift);
  void InvalidateNameOrder() { sortedValid_ = false; }
  // The index of names by scope and name: kept up as names come and go, rebuilt at the next
  // lookup after a sheet took its names along. (Ids grow with each name added, so names_ is in id
  // order and a name is found by its id with a binary search.)
  void IndexNames() const;
  void InvalidateNameIndex() { indexValid_ = false; }
  // The index of names by their reference: kept up as names are added and deleted, rebuilt at the
  // next lookup after references changed (cells inserted or deleted, a sheet deleted, a name
  // redefined), so a workbook with many names answers Range.Name without walking them all.
  void IndexReferences() const;
  void InvalidateReferenceIndex() { referencesValid_ = false; }
  void IndexReference(const DefinedNameRecord& record) const;

  std::vector<std::unique_ptr<SheetModel>> sheets_;
  std::vector<DefinedNameRecord> names_;
  StyleTable styles_;
  std::shared_ptr<office::PropertyStore> properties_;
  std::vector<std::weak_ptr<Reference>> tracked_;
  SheetId nextSheetId_ = 1;
  NameId nextNameId_ = 1;
  std::uint64_t revision_ = 0;
  ModelAccount account_{*this};
  Shortcuts shortcuts_;

  mutable bool sortedValid_ = false;
  mutable std::vector<NameId> sorted_;
  mutable bool indexValid_ = false;
  mutable automation::FoldedIndex<NameId> byScopeAndName_;
  mutable bool referencesValid_ = false;
  mutable std::unordered_map<std::string, std::vector<NameId>> byReference_;
};

}  // namespace platform::excel
