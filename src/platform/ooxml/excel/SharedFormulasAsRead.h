// How the shared formulas of a sheet's file become its cells' formulas as the cells are read.
//
// A group whose cells read its text as a column filled down reads it (ReadsAsFilled,
// FormulaText.h) is held as a fill holds it: one formula for each of its columns, written for the
// group's first row, that each cell of the column refers to. So a sheet read from a file costs what
// the sheet filled costs. A cell of such a group outside its range gets the group's text moved to
// it as its own, as every reader moves it.
//
// Any other group (one whose cells do not read its text so, one along a single row, one too wide
// to hold a formula a column) is kept as the file wrote it: its first cell holds the text and the
// group's attributes, each other cell the group's index alone, which FormulaText.h takes apart as
// edits need. So is a group whose cells come before its first cell, or whose formulas carry
// attributes beyond the group's own.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/excel/Cell.h"
#include "platform/excel/CellAddress.h"
#include "platform/excel/PlainRows.h"
#include "platform/excel/SharedGroupIndex.h"

namespace platform::ooxml::excel {

class SharedFormulasAsRead {
 public:
  // `holdGroups`: whether a group that reads as a fill is held as one (Shortcuts.h); without it
  // every group is kept as the file wrote it.
  explicit SharedFormulasAsRead(bool holdGroups) : holdGroups_(holdGroups) {}

  // A formula held with the other cells of its group, how far right it reaches when plain
  // (PlainRows.h), and the bytes of text it brings that no cell read before held.
  struct Held {
    const platform::excel::HeldFormula* formula = nullptr;
    std::optional<platform::excel::PlainReach> plain;
    std::size_t newText = 0;
  };

  // The formula read for the cell (row, column), a shared group's (`t="shared"`): a formula held
  // with the group's other cells, or nullopt with `formula` left as the cell's own (as read, or
  // the group's text moved to the cell). `others`: the formula's attributes beside the group's
  // own (`t`, `ref`, `si`), as written.
  std::optional<Held> Take(platform::excel::CellFormula& formula, std::string_view others, long row,
                           long column);

  // Whether some cell keeps its group as the file wrote it.
  bool AnyKept() const { return kept_; }
  // The first cell of each group kept as the file wrote it, as read.
  platform::excel::SharedGroupIndex& KeptGroups() { return keptGroups_; }

 private:
  struct Column {
    std::optional<platform::excel::HeldFormula> formula;
    std::optional<platform::excel::PlainReach> plain;
  };
  struct Group {
    long row = 0, column = 0;        // its first cell
    platform::excel::HeldText text;  // none for a group kept as written
    platform::excel::Area range;
    bool held = false;
    // Held as a text filled down (CellFormula::filled): it fixes rows or names other sheets' rows.
    bool filled = false;
    std::vector<Column> columns;  // of its range, left to right
  };

  // The group whose first cell (row, column) is read, decided held or kept.
  Group Begin(const platform::excel::CellFormula& formula, std::string_view others, long row,
              long column) const;
  std::optional<Held> Join(Group& group, long column);
  std::nullopt_t Keep() {
    kept_ = true;
    return std::nullopt;
  }

  std::map<std::string, Group, std::less<>> groups_;  // by index (`si`)
  std::set<std::string, std::less<>> early_;          // indexes met before their group's text
  bool kept_ = false;
  bool holdGroups_;
  platform::excel::SharedGroupIndex keptGroups_;
};

}  // namespace platform::ooxml::excel
