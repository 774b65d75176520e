// A copy of a block of cells (values, formats, comments, validations; for whole rows or columns
// also their formats and sizes), as Copy takes it and as a paste or an insert of copied cells
// puts it down again, possibly in another workbook.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "platform/excel/CellStyle.h"
#include "platform/excel/ModelAccount.h"
#include "platform/excel/Reference.h"
#include "platform/excel/SheetModel.h"

namespace platform::excel {

class WorkbookModel;
class CopiedFormulas;

// The cells of a block's source that the insertion of its copies moved (at or below the inserted
// cells for a shift down, at or right of them for a shift right), as they stood when copied, and
// how far they moved. The block keeps the size it was copied with, and each copy of such a cell
// reads as its source cell reads where it went.
struct MovedSource {
  Area cells;
  long rows = 0, columns = 0;
};

// The cells of `source` that inserting `insert` on their sheet moves; none when it moves none.
std::optional<MovedSource> MovedByInsertion(const Area& source, const StructuralEdit& insert);

// A part of a block's source where it stands now, moved by (rows, columns) since it was copied.
struct SourcePiece {
  Area now;
  long rows = 0, columns = 0;
};

// Where the cells of `source` stand now: the part `moved` moved, and the rest (up to three areas)
// where it was.
std::vector<SourcePiece> SourcePieces(const Area& source, const std::optional<MovedSource>& moved);

struct CellBlock {
  Area source;  // where it was taken (its size counts)
  // What of the source the insertion of the copies moved, once the insertion was made.
  std::optional<MovedSource> moved;
  // The workbook and sheet it was taken from, so that an insertion of the copies in that
  // workbook moves the references of its formulas as it moves the source's.
  const WorkbookModel* sourceBook = nullptr;
  SheetId sourceSheet = 0;
  StyleTable styles;                   // the formats its cells name
  std::map<long, RowData> rows;        // by row offset from source.top; columns as offsets + 1
  std::map<long, ColumnData> columns;  // whole columns only, by column offset
  // What one copy of its cells costs a model beside their formulas' texts (ModelMeasure.h,
  // CellOwnBytes: the cells with their own texts, comments and validations; the formulas' texts
  // are worked out for the copies, CopiedFormulas.h), and the texts the capture made for cells
  // of shared groups, which the sheet held once.
  std::uint64_t cellBytes = 0;
  std::uint64_t madeBytes = 0;

  long RowCount() const { return source.RowCount(); }
  long ColumnCount() const { return source.ColumnCount(); }
};

// Cells pasted from a block taken in the same workbook, as a file record (FileData) of the sheet
// pasted onto sees them: the block's source as it was copied, on its sheet with that sheet's
// record (null when it has none), the area its copies cover, the first at its top left, and what
// of the source moved since it was copied (SourcePieces).
struct PastedCells {
  SheetId sourceSheet = 0;
  Area source;
  const FileData* sourceData = nullptr;
  Area target;
  std::optional<MovedSource> moved;
};

// A cell copied out of a shared group takes the formula it shows as its own: what that makes
// must fit in the room of `account` (the source workbook's, not charged), else 7 "Out of memory"
// before more is made. A formula held by several cells (a column filled down) stays held, as the
// sheet holds it. An array formula is taken whole (ArrayFormulas.h): an area holding part of one
// is refused (1004).
CellBlock CaptureBlock(const SheetModel& sheet, const StyleTable& styles, const Area& area,
                       const ModelAccount& account);

// What putting the block down over `area` (copies one beside the other from its top left cell)
// makes beside the copies' formulas (CopiedFormulas.h): every copy, the first too, at what one
// copy of its cells costs (cellBytes). Raises 7 when that cannot be counted.
std::uint64_t PasteCharge(const CellBlock& block, const Area& area);
// The cells that copies of the block put down over `area` cover, whole copies from its top left
// cell, cut at the sheet's end.
Area CopiesCover(const CellBlock& block, const Area& area);
// What erasing the cells of `area` gives back (CellFreedBytes): what a paste over them takes away.
std::uint64_t FreedBytes(const SheetModel& sheet, const Area& area);

// The cells that copies of `source` pasted onto `destination` cover, as Excel pastes: the whole
// destination when it holds the source a whole number of times in each direction, else one copy
// from its top left cell (which may reach past the sheet's end).
Area PasteTarget(const Area& source, const Area& destination);

// PasteTarget, cut at the sheet's end: the cells a paste onto `destination` covers.
Area PastedArea(const Area& source, const Area& destination);

// Pastes the block onto `destination` (PastedArea), replacing whatever
// its copies cover; formats are taken into `styles`. Gives back the cells covered. Refused with
// nothing changed: 1004 when they hold part of an array formula (ArrayFormulas.h); 7 when its
// charge (PasteCharge and the copies' formulas, less what it covers: FreedBytes), and the shared
// formulas it overwrites a cell of taken apart first, go past the room of `account`. It costs
// what the copies write and what the sheet holds where they land: an empty block over the whole
// sheet clears it. `holdOnce`: as CopiedFormulas takes it.
Area PasteBlock(const CellBlock& block, SheetModel& sheet, StyleTable& styles,
                const Area& destination, ModelAccount& account, bool holdOnce);
// The block put down again and again over `area`, from its top left cell, one copy beside the
// other: what a paste into a larger range does, its copies given `formulas` (worked out for the
// block over CopiesCover(block, area)). The caller has charged PasteCharge(block, area) and the
// formulas' bytes to `account`, a copy of its workbook's, before changing anything; the shared
// formulas it overwrites a cell of are taken apart first, within its room.
void PasteBlockOver(const CellBlock& block, const CopiedFormulas& formulas, SheetModel& sheet,
                    StyleTable& styles, const Area& area, ModelAccount& account);

}  // namespace platform::excel
