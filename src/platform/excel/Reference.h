// A reference to cells of one sheet (what a Name refers to, what a Range object holds) and how
// references follow the cells when cells are inserted or deleted, as Excel adjusts them:
//  - cells inserted at or above a reference's first row move it down; inserted inside its rows
//    widen it; the same for columns;
//  - deleted cells shrink a reference; an area whose cells are all deleted is lost ("#REF!" in
//    its place), and the reference's other areas go on following their cells;
//  - a reference is adjusted only when the shifted block spans its columns (for a shift up or
//    down) or its rows (for a shift left or right); whole rows and columns always do.
#pragma once

#include <variant>
#include <vector>

#include "platform/excel/CellAddress.h"
#include "platform/excel/SheetModel.h"

namespace platform::excel {

struct Reference {
  SheetId sheet = 0;
  std::vector<Area> areas;
  // Its sheet was deleted, or every cell of one of its areas was: it no longer names its cells
  // whole (a Range of it raises, a Name of it has no RefersToRange).
  bool lost = false;
  // Each area's fixed rows and columns, where a file wrote some relative; empty: all fixed, as
  // references made here are. Relative ones keep their text as they move with the cells.
  std::vector<AreaAnchors> anchors;
  // By area, whether its cells were all deleted; empty while none was. A lost area keeps its
  // place among the others (print titles "$A:$A,$1:$1" with rows 1:2 deleted are "$A:$A,#REF!").
  std::vector<bool> lostAreas;

  bool operator==(const Reference&) const = default;
  bool AreaLost(std::size_t area) const { return area < lostAreas.size() && lostAreas[area]; }
  void LoseArea(std::size_t area);
};

enum class Shift { Down, Right, Up, Left };

// One structural edit of a sheet: `area` inserted (Down, Right) or deleted (Up, Left).
struct StructuralEdit {
  SheetId sheet = 0;
  Area area;
  Shift shift = Shift::Down;
};

void Adjust(Reference& reference, const StructuralEdit& edit);

// Whole rows of several areas of one sheet (sorted by row, apart), edited at once.
class RowBlocks {
 public:
  RowBlocks(SheetId sheet, std::vector<Area> areas);

  SheetId sheet() const { return sheet_; }
  const std::vector<Area>& areas() const { return areas_; }

 protected:
  // The rows of the areas that begin at or above `row`, or above it when `strictly`.
  long RowsOfAreasFrom(long row, bool strictly) const;

 private:
  SheetId sheet_;
  std::vector<Area> areas_;
  std::vector<long> through_;  // rows of areas_[0..k]
};

// Whole rows inserted above each area at once: what inserting each area's rows from the bottom
// one up does.
class RowInserts : public RowBlocks {
 public:
  using RowBlocks::RowBlocks;
  // The rows inserted at or above `row` (a row of the sheet before the insert).
  long At(long row) const { return RowsOfAreasFrom(row, false); }
};

// The whole rows of each area deleted at once: what deleting each area from the bottom one up
// does.
class RowDeletes : public RowBlocks {
 public:
  using RowBlocks::RowBlocks;
  // The rows deleted above `row` (a row of the sheet before the deletion).
  long Above(long row) const;
};

void Adjust(Reference& reference, const RowInserts& inserts);
void Adjust(Reference& reference, const RowDeletes& deletes);

// One structural edit as it moves the places of its sheet: a single insert or delete, or whole
// rows inserted above, or deleted in, several areas at once. Everything in a workbook that names a
// place on the edited sheet (formulas, merges, conditional formats, anchors ...) follows it through
// AdjustArea.
using SheetEdit = std::variant<StructuralEdit, RowInserts, RowDeletes>;

SheetId EditedSheet(const SheetEdit& edit);
// Whether the edit moves rows (inserted or deleted rows, cells shifted down or up), else columns.
bool MovesRows(const SheetEdit& edit);
// `area`, a place on the edited sheet, moved, grown or shrunk as Excel moves it: inserted at or
// above its first row it moves, inside its rows it grows; deleted cells shrink it; a cell shift
// touches it only when the shifted block spans it across the shift (its columns for a shift down
// or up). False when every cell of it was deleted or pushed off the sheet (the place is "#REF!").
bool AdjustArea(Area& area, const SheetEdit& edit);

}  // namespace platform::excel
