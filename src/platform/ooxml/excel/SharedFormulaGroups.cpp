#include "platform/ooxml/excel/SharedFormulaGroups.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <optional>
#include <utility>

#include "platform/excel/FormulaText.h"
#include "platform/ooxml/excel/ReadersMoveAlike.h"

namespace platform::ooxml::excel {

using namespace platform::excel;

// Walks the cells row by row, and in each column gathers cells that hold one formula in
// neighbouring rows into a piece; a piece ended joins the column's open group or begins another.
class GroupFinder {
 public:
  GroupFinder(SharedFormulaGroups& groups, std::string_view sheet,
              std::span<const std::string> sheets)
      : groups_(groups), sheet_(sheet), sheets_(sheets) {}

  void Take(const CellFormula& formula, long row, long column) {
    if (!formula.fileAttributes.empty()) {
      auto text = groups_.Afresh(formula, row, column);
      if (!text) return KeepIndex(formula);
      // Taken as a text of the cell's own: each is a piece of its own, joined by what it reads.
      return Take(afresh_.emplace_back(CellFormula{std::move(*text), {}}), row, column);
    }
    if (formula.text.empty()) return;
    State& state = StateOf(column);
    if (state.piece && state.piece->formula == &formula && state.piece->bottom + 1 == row) {
      state.piece->bottom = row;
      return;
    }
    End(state, column);
    state.piece = Piece{row, row, &formula};
  }

  // Ends every column's piece and group.
  void Finish() {
    for (std::size_t column = 0; column < states_.size(); ++column) {
      End(states_[column], static_cast<long>(column));
      Close(states_[column].open, static_cast<long>(column));
    }
  }

 private:
  // Neighbouring cells of a column that hold one formula.
  struct Piece {
    long top = 0, bottom = 0;
    const CellFormula* formula = nullptr;
  };
  // The group a column's next cells may join: from `top` through `last`.
  struct Open {
    long top = 0, last = -1;
    std::string text;
  };
  struct State {
    std::optional<Piece> piece;
    Open open;
  };

  State& StateOf(long column) {
    if (states_.size() <= static_cast<std::size_t>(column)) states_.resize(column + 1);
    return states_[column];
  }

  // A group kept from a file keeps its index: new ones take higher ones.
  void KeepIndex(const CellFormula& formula) {
    if (!IsFileShared(formula)) return;
    const std::string_view si = FileAttribute(formula.fileAttributes, "si");
    long index = 0;
    if (std::from_chars(si.data(), si.data() + si.size(), index).ec == std::errc() &&
        index >= groups_.nextIndex_)
      groups_.nextIndex_ = index + 1;
  }

  // The piece's cells from `top` on, each joining the open group while it reads as the group's
  // text moved to it, else beginning a group of its own.
  void End(State& state, long column) {
    if (!state.piece) return;
    const Piece piece = *std::exchange(state.piece, std::nullopt);
    Open& open = state.open;
    for (long top = piece.top; top <= piece.bottom;) {
      std::string text = FormulaAt(*piece.formula, top);
      if (!ReadersMoveAlike(text, sheet_, sheets_)) {
        Close(open, column);
        ++top;
        continue;
      }
      const bool joins =
          open.last == top - 1 && ShiftReferences(open.text, top - open.top, 0) == text;
      const std::string* shown = &text;
      if (!joins) {
        Close(open, column);
        open = Open{top, top, std::move(text)};
        shown = &open.text;
      }
      open.last = Reach(*piece.formula, top, piece.bottom, *shown);
      top = open.last + 1;
    }
  }

  // The last row through `bottom` whose cell, holding `formula`, shows `text` (the cell of row
  // `top`'s) moved to it, as filling down would, and loses no reference to the sheet's end (as
  // above, a lost one stays with its cell).
  static long Reach(const CellFormula& formula, long top, long bottom, const std::string& text) {
    auto reads = [&](long row) {
      const std::string shown = FormulaAt(formula, row);
      return shown == ShiftReferences(text, row - top, 0) &&
             shown.find("#REF!") == std::string::npos;
    };
    if (bottom == top || !reads(top + 1)) return top;
    if (reads(bottom)) return bottom;
    long good = top + 1, bad = bottom;
    while (bad - good > 1) {
      const long middle = good + (bad - good) / 2;
      (reads(middle) ? good : bad) = middle;
    }
    return good;
  }

  void Close(Open& open, long column) {
    if (open.last > open.top) {
      auto& groups = groups_.columns_;
      if (groups.size() <= static_cast<std::size_t>(column)) groups.resize(column + 1);
      groups[column].groups.push_back({static_cast<std::int32_t>(open.top),
                                       static_cast<std::int32_t>(open.last), std::move(open.text),
                                       -1});
    }
    open = Open{};
  }

  SharedFormulaGroups& groups_;
  std::string_view sheet_;
  std::span<const std::string> sheets_;
  std::vector<State> states_;
  // The texts the cells of groups saved afresh show, each the cell's own.
  std::deque<CellFormula> afresh_;
};

namespace {

// Whether a shared formula's attributes are its group's alone (`t`, `ref`, `si`): values as a
// file writes them hold no quote, so each attribute takes two.
bool GroupAttributesOnly(std::string_view attributes) {
  std::size_t own = 0;
  for (std::string_view name : {"t", "ref", "si"})
    if (FileAttribute(attributes, name).data() != nullptr) ++own;
  return static_cast<std::size_t>(std::count(attributes.begin(), attributes.end(), '"')) == 2 * own;
}

// The file's groups that may be saved afresh: each with the cell that holds its text, none of
// its cells with attributes beyond the group's own.
SharedGroupTexts AfreshGroups(const SheetModel& sheet) {
  if (!sheet.sharedFormulas) return {};
  SharedGroupTexts groups = GroupTextsNaming(sheet, [](std::string_view) { return true; });
  for (const auto& [row, data] : sheet.rows())
    for (const Cell& cell : data.cells)
      if (const CellFormula* f = cell.formula();
          f && IsFileShared(*f) && !GroupAttributesOnly(f->fileAttributes))
        groups.erase(std::string(FileAttribute(f->fileAttributes, "si")));
  return groups;
}

}  // namespace

SharedFormulaGroups::SharedFormulaGroups(const SheetModel& sheet, bool grouped,
                                         std::span<const std::string> sheets)
    : afresh_(AfreshGroups(sheet)) {
  if (!grouped) return;
  GroupFinder finder(*this, sheet.name, sheets);
  for (const auto& [row, data] : sheet.rows())
    for (const Cell& cell : data.cells)
      if (const CellFormula* formula = cell.formula()) finder.Take(*formula, row, cell.column);
  finder.Finish();
}

SharedFormulaGroups::Group* SharedFormulaGroups::At(long row, long column) {
  if (static_cast<std::size_t>(column) >= columns_.size()) return nullptr;
  Column& at = columns_[column];
  while (at.next < at.groups.size() && at.groups[at.next].bottom < row) ++at.next;
  if (at.next == at.groups.size() || at.groups[at.next].top > row) return nullptr;
  Group& group = at.groups[at.next];
  if (group.top == row) group.index = nextIndex_++;
  return &group;
}

std::optional<std::string> SharedFormulaGroups::Afresh(const CellFormula& formula, long row,
                                                       long column) const {
  if (afresh_.empty() || !IsFileShared(formula)) return std::nullopt;
  const auto group = afresh_.find(FileAttribute(formula.fileAttributes, "si"));
  if (group == afresh_.end()) return std::nullopt;
  return GroupCellText(formula, group->second, row, column);
}

}  // namespace platform::ooxml::excel
