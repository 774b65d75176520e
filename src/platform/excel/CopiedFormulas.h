// The formulas that copies of a block put down over an area hold, worked out before anything
// changes, so that a paste or an insert of copied cells costs what it writes and is charged so.
//
// The copies of one formula of the block that land in one column (the block's cells holding one
// formula between them, a column filled down, and the same cell copied again and again down the
// column) hold one formula between them, written for the first of them, whenever each of them
// reads it moved to its row as the copy Excel makes of its source cell: the source cells read
// the formula as it filled down from the first of them, and so do their copies (FormulaText.h).
// Any other copy gets the text its source cell shows, moved, as its own.
#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <optional>
#include <tuple>

#include "platform/excel/Cell.h"
#include "platform/excel/CellAddress.h"
#include "platform/excel/FormulaEdits.h"
#include "platform/excel/ModelAccount.h"

namespace platform::excel {

struct CellBlock;

class CopiedFormulas {
 public:
  // The formulas of the copies of `block` put down over `covered`, one beside the other from its
  // top left cell (CopiesCover, CellBlock.h). The texts held by several copies are made here,
  // while the room of `account` lasts: past it, 7 "Out of memory" before more is made. Both
  // must outlive it. Without `holdOnce` (Shortcuts::filledColumnsHeldOnce) every copy gets a text
  // of its own.
  CopiedFormulas(const CellBlock& block, const Area& covered, const ModelAccount& account,
                 bool holdOnce);

  // What the copies' formulas add to the model: each text held by several copies once, and the
  // text of every other copy.
  std::uint64_t bytes() const { return bytes_; }

  // The formula held by the copies in the sheet's column `column` of the block's formula
  // `formula` (as a block's cell holds it, of a cell that the block's insertion moved when
  // `moved`); nullptr when each of those copies gets its own text.
  const HeldFormula* Held(const CellFormula* formula, bool moved, long column) const;

  // A formula of the block, at one of its cells.
  struct Holder {
    const CellFormula* formula;
    bool moved;
    long column;  // of the block, from 1
    long offset;  // the block's row
    auto operator<=>(const Holder&) const = default;
  };

 private:
  // The copies of one formula that the block's cells of one column hold, from `first` down to the
  // block's row `last`, `holding` cells in all.
  void Plan(const Holder& first, long last, std::uint64_t holding);
  void Add(std::uint64_t bytes);

  const CellBlock& block_;
  const Area covered_;
  const bool holdOnce_;
  const ModelAccount& account_;
  std::optional<std::uint64_t> room_;  // measured once, when a text is first made
  using Key = std::tuple<const CellFormula*, bool, long>;
  std::map<Key, HeldFormula> held_;
  std::uint64_t bytes_ = 0;
};

// The formulas of a block's cells as they read once an edit has moved what they name, as the
// block's source cells follow it (a block copied, then inserted in its own workbook). A formula the
// block holds for several of its rows, written for another row, gets a text a cell only where the
// edit changes what it names; the texts so made are counted against the room of `account`, as
// a capture counts what it makes: past it, 7 "Out of memory".
class CopiesEdited {
 public:
  CopiesEdited(const CellBlock& block, const FormulaEdit& edit, const ModelAccount& account);
  // The formula the block's cell of the source's row `row` holds after the edit; nullopt when it
  // holds the one it held.
  std::optional<CellFormula> Of(const Cell& cell, long row);

 private:
  // Whether the edit changes what a formula held for several of the block's rows names at any of
  // them.
  bool Changes(const CellFormula* formula);

  const FormulaEdit& edit_;
  const ModelAccount& account_;
  // Whether the edit moves every row alike (whole rows, or whole columns): then a formula that
  // names nothing it moves from the first and the last row holding it names nothing it moves from
  // any row between them.
  const bool alike_;
  // The first and the last source row holding each formula written for another row.
  std::map<const CellFormula*, std::pair<long, long>> rows_;
  std::map<const CellFormula*, bool> changes_;
  std::uint64_t made_ = 0;
  std::optional<std::uint64_t> room_;
};

}  // namespace platform::excel
