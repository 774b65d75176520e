// A copy of a block of cells (values, formats, comments, validations; for whole rows or columns
// also their formats and sizes), as Copy takes it and as a paste or an insert of copied cells
// puts it down again, possibly in another workbook.
#pragma once

#include <map>

#include "platform/excel/CellStyle.h"
#include "platform/excel/ModelAccount.h"
#include "platform/excel/SheetModel.h"

namespace platform::excel {

struct CellBlock {
  Area source;                         // where it was taken (its size counts)
  StyleTable styles;                   // the formats its cells name
  std::map<long, RowData> rows;        // by row offset from source.top; columns as offsets + 1
  std::map<long, ColumnData> columns;  // whole columns only, by column offset

  long RowCount() const { return source.RowCount(); }
  long ColumnCount() const { return source.ColumnCount(); }
};

CellBlock CaptureBlock(const SheetModel& sheet, const StyleTable& styles, const Area& area);

// Puts the block down with its top left cell at (top, left), replacing whatever the block's
// extent held there; formats are taken into `styles`. The shared formulas it overwrites a cell
// of are taken apart first, charged to `account` (7 and no change past its room).
void PasteBlock(const CellBlock& block, SheetModel& sheet, StyleTable& styles, long top, long left,
                ModelAccount& account);
// The block put down again and again over `area`, from its top left cell, one copy beside the
// other: what a paste into a larger range does.
void PasteBlockOver(const CellBlock& block, SheetModel& sheet, StyleTable& styles, const Area& area,
                    ModelAccount& account);

}  // namespace platform::excel
