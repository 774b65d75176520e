// One worksheet's data: a sparse store of cells (only cells that hold a value, a format, a comment
// or a validation exist), row and column formats and sizes, the sheet's names and visibility, and
// the selection it shows. Memory grows with the cells in use, not with the sheet's extent.
//
// Rows are kept in order by number (RowStore.h), each row's cells in a vector sorted by column, so
// walking a sheet in Excel's order (row by row, left to right) is cheap, a structural edit moves
// only the cells behind it, and whole rows inserted or deleted renumber the rows below at once. The
// structural edits here move cells only; references to them (Names, Range objects) are adjusted by
// the workbook, which also marks the rows whose formulas are plain (PlainRows.h) as they stand
// after the edit, before the cells move.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/excel/Cell.h"
#include "platform/excel/CellAddress.h"
#include "platform/excel/CellStyle.h"
#include "platform/excel/CellText.h"
#include "platform/excel/CellValue.h"
#include "platform/excel/Constants.h"
#include "platform/excel/FileData.h"
#include "platform/excel/PlainRows.h"
#include "platform/excel/RowStore.h"
#include "platform/excel/SharedGroupIndex.h"

namespace platform::excel {

class ModelAccount;

// The tallest row and the widest column Excel has (points; characters of the standard font).
inline constexpr double kMaxRowHeight = 409.5;
inline constexpr double kMaxColumnWidth = 255;

struct ColumnData {
  StyleId style = 0;
  std::optional<double> width;
  // The width and the other attributes as the file wrote them (width, customWidth, hidden,
  // bestFit, outline level ...), written back while `width` is still `fileWidth`.
  std::string fileAttributes;
  std::optional<double> fileWidth;
  bool Empty() const { return style == 0 && !width && fileAttributes.empty(); }
  bool operator==(const ColumnData&) const = default;
};

using SheetId = std::uint64_t;

inline constexpr double kStandardColumnWidth = 8.43;
inline constexpr double kStandardRowHeight = 12.75;

// What Excel says (1004) when an insert would push nonblank cells, or a table, off the sheet.
inline constexpr const char* kCellsOffSheetText =
    "To prevent possible loss of data, Excel cannot shift nonblank cells off of the worksheet.";

class SheetModel {
 public:
  SheetModel(SheetId id, std::string name, std::string codeName);
  // A copy of another sheet's content and state under a new id and names.
  SheetModel(const SheetModel& source, SheetId id, std::string name, std::string codeName);

  SheetId id() const { return id_; }
  std::string name;
  std::string codeName;
  long visible = xlSheetVisible;
  // What the file held for this sheet beyond the model (see FileData.h); a copy of the sheet
  // shares it.
  std::shared_ptr<const FileData> fileData;
  // Cells of the sheet may share formulas (as a file writes a formula filled down): set by the
  // file reader, cleared once the cells have their own (see FormulaText.h). While it is clear, a
  // write to a cell looks for no group to take apart.
  bool sharedFormulas = false;
  // Where the first cell of each such group kept as the file wrote it stands.
  SharedGroupIndex sharedGroups;
  // Where the sheet's array formulas stand: the cell of each, whose formula's `ref` names the
  // cells it fills, so that an edit finds the arrays it would cut without a look at every cell.
  // A file and pasted copies give cells array formulas: the reader and the paste list them and
  // structural edits move them (ArrayFormulas.h); a cell listed whose array formula has gone
  // since is passed over.
  std::vector<Area> arrayFormulas;

  // The selection the sheet shows: its areas and the active cell inside them.
  std::vector<Area> selection{Area::Cell(1, 1)};
  long activeRow = 1;
  long activeColumn = 1;

  // The rows to change: what is done through them may change any cell, so no row is known to hold
  // plain formulas any longer (PlainRows.h) until the workbook visits every row again.
  RowStore& rows() {
    plainRows_.ForgetAll();
    rightmost_.reset();
    return rows_;
  }
  const RowStore& rows() const { return rows_; }
  // The rows, for a change that gives no cell a formula or a validation and no formula another
  // reach (formats, heights, comments, cells erased, names in texts renamed): the marks hold.
  RowStore& RowsKeepingMarks() {
    rightmost_.reset();
    return rows_;
  }
  // The rows, for a change that makes no cell and no row and gives no cell a formula or a
  // validation (formula texts rewritten, cells erased, comments taken away): the marks hold, and
  // so does RightmostColumn().
  RowStore& RowsInPlace() { return rows_; }
  // What the workbook knows of the rows' formulas: it alone marks them, as an edit visits rows.
  PlainRows& plainRows() { return plainRows_; }
  const PlainRows& plainRows() const { return plainRows_; }
  std::map<long, ColumnData>& columns() { return columns_; }
  const std::map<long, ColumnData>& columns() const { return columns_; }

  const Cell* FindCell(long row, long column) const;
  // A cell to change in what makes no formula less plain (PlainRows.h): its value, its format,
  // its comment, its formula or validation taken away. A cell given a formula or a validation is
  // taken through GetOrCreateCell.
  Cell* FindCell(long row, long column);
  // A new cell takes its row's format, or else its column's. The cell may be given anything: its
  // row is no longer known to be plain.
  Cell& GetOrCreateCell(long row, long column);
  // The same, for a cell given no formula and no validation (a format, a comment): the marks hold.
  Cell& CellKeepingMarks(long row, long column);
  // The same, for a walk down the rows: the cursor (NoRow() at first) keeps the last row found,
  // so that the next one is found beside it. A row made or erased by other means than the cursor
  // makes it stale. With `through` beyond `column`, the row makes room for cells up to that
  // column at once.
  using RowCursor = RowStore::iterator;
  RowCursor NoRow() { return rows_.end(); }
  Cell& GetOrCreateCell(long row, long column, RowCursor& cursor, long through = 0);
  // The same, for a cell given a value (no formula, no validation): the marks hold.
  Cell& ValueCell(long row, long column, RowCursor& cursor, long through = 0);
  // The same, for a cell given a plain formula that reaches as far as `reach` (PlainRows.h): the
  // marks hold, and reach that far.
  Cell& PlainFormulaCell(long row, long column, RowCursor& cursor, const PlainReach& reach);
  // The same, for a cell given the formula of a run the marks are to keep (PlainRows::AddRun):
  // the marks hold.
  Cell& RunCell(long row, long column, RowCursor& cursor) {
    return CellAt(row, column, cursor, 0);
  }
  // Removes a cell that holds nothing but the format its row or column would give it anyway.
  void TidyCell(long row, long column);

  StyleId RowStyle(long row) const;
  StyleId ColumnStyle(long column) const;
  // The format a cell shows: its own, else its row's, else its column's.
  StyleId EffectiveStyle(long row, long column) const;
  // A row to change; it is no longer known to be plain. The row stays where it is until another
  // row is made or erased (RowStore.h).
  RowData& Row(long row) {
    plainRows_.Forget(row);
    rightmost_.reset();
    return rows_[row];
  }
  // A row given no formula and no validation (its format, its height, its cells' formats).
  RowData& RowKeepingMarks(long row) {
    rightmost_.reset();
    return rows_[row];
  }
  ColumnData& Column(long column) { return columns_[column]; }
  double ColumnWidth(long column) const;

  // Structural edits: cells, and for whole rows or columns their formats and sizes, move as Excel
  // moves them. Raise 1004 when cells with content would be pushed off the sheet. Shared
  // formulas are taken apart first, charged to `account` (FormulaText.h: 7 and no change when
  // the model has no room for them).
  void InsertShiftDown(const Area& area, ModelAccount& account);
  // Whole rows inserted above each of `areas` (sorted by row, apart) as the sheet stands: what
  // inserting them from the bottom area up does, with every row below moved once. Raises before
  // any change when cells with content would be pushed off the sheet.
  void InsertRowsAbove(const std::vector<Area>& areas, ModelAccount& account);
  void DeleteShiftUp(const Area& area, ModelAccount& account);
  // The whole rows of each of `areas` (sorted by row, apart) deleted: what deleting them from the
  // bottom area up does, with every row below moved once.
  void DeleteRows(const std::vector<Area>& areas, ModelAccount& account);
  void InsertShiftRight(const Area& area, ModelAccount& account);
  void DeleteShiftLeft(const Area& area, ModelAccount& account);
  // Raise 1004 as the inserts above would, before they change anything, when they would push
  // cells with content off the sheet; else nothing.
  void RefuseShiftDown(const Area& area) const;
  void RefuseRowsAbove(const std::vector<Area>& areas) const;
  void RefuseShiftRight(const Area& area) const;
  void RefuseColumnsLeftOf(const std::vector<Area>& areas) const;

  // No cell of the sheet stands right of this column (0 when the sheet has none), so that an edit
  // of columns right of it moves no cell and walks no row. It is kept as cells are made through
  // the sheet's own members and found again, by one walk, after the rows or a row were taken to
  // change (rows(), Row() and their KeepingMarks kin), as those may make cells anywhere.
  long RightmostColumn() const;

  // The smallest area holding every cell that exists (value, format or comment); nullopt when the
  // sheet has none.
  std::optional<Area> UsedArea() const;

  // Erases the rows from `top` through `bottom` left with nothing, in one pass; what holds
  // nothing makes no row less plain, nor any cell stand further right.
  void EraseEmptyRows(long top = 1, long bottom = kMaxRows);

 private:
  Cell& CellAt(long row, long column, RowCursor& cursor, long through);
  // A cell made at `column`: the bound, while it is known, takes it in.
  void Widen(long column) {
    if (rightmost_ && *rightmost_ < column) rightmost_ = column;
  }

  SheetId id_;
  RowStore rows_;
  std::map<long, ColumnData> columns_;
  PlainRows plainRows_;
  // RightmostColumn() as last found; empty when it must be found again.
  mutable std::optional<long> rightmost_ = 0;
};

}  // namespace platform::excel
