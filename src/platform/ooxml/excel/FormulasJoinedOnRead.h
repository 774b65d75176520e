// How cells of a sheet's file that each hold their own formula join the formula of the cell above
// as they are read, as the object model joins a column written a cell at a time (FormulaText.h,
// ReadsAsMovedDown). Writers that leave no shared formulas write a column filled down as a text
// per cell; read so, the column holds one formula between its cells and costs what the column
// filled costs, and its rows are known as plain as a fill's are (PlainRows.h).
//
// Only a formula with no attributes, in a cell holding nothing else beside it (no error value, no
// attributes of its own), joins or is joined; nor does a text naming a reference lost (#REF!).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/excel/Cell.h"
#include "platform/excel/PlainRows.h"
#include "platform/ooxml/excel/RowNumbersMoved.h"
#include "platform/ooxml/excel/SharedFormulasAsRead.h"

namespace platform::ooxml::excel {

class FormulasJoinedOnRead {
 public:
  // `quickRows`: whether the quick test of row numbers may tell a join (Shortcuts.h).
  explicit FormulasJoinedOnRead(bool quickRows) : quickRows_(quickRows) {}

  // The formula for the cell (row, column) that read `formula` as its own, the rows read in
  // order: held with the cell above when it reads as that one moved down, else held anew for the
  // cells below to join; nullopt (and `formula` left as read) for a formula that joins nothing.
  // The held formula's text is new to the read only when it is not the cell above's.
  std::optional<SharedFormulasAsRead::Held> Take(platform::excel::CellFormula& formula, long row,
                                                 long column);

 private:
  // The formula last held in a column, the row of its last cell and the text that cell read; how
  // its texts move, once a cell joined it.
  struct Column {
    std::int32_t row = 0;
    std::optional<platform::excel::HeldFormula> formula;
    std::optional<platform::excel::PlainReach> plain;
    platform::excel::HeldText shown;
    std::optional<RowNumbersMoved> moved;
  };

  // Whether the cell of `row` reading `text` joins the column's formula (ReadsAsMovedDown),
  // told quickly where the column's texts have been seen to move.
  bool Joins(Column& column, long row, std::string_view text) const;

  std::vector<Column> columns_;  // by column, from A
  bool quickRows_;
};

}  // namespace platform::ooxml::excel
