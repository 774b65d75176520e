#include "platform/excel/FormulaText.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/automation/Text.h"
#include "platform/excel/CellAddress.h"
#include "platform/excel/ReferenceText.h"

namespace platform::excel {

using namespace formula;

namespace {

// Walks a formula's text: each reference in it (a token of its own, not in quotes, brackets, a
// name or a number) goes to `reference` with the position it starts at, the text between them to
// `kept`.
template <typename Kept, typename Reference>
void WalkReferences(std::string_view formula, const Kept& kept, const Reference& reference) {
  for (std::size_t i = 0; i < formula.size();) {
    const char c = formula[i];
    // A text or a quoted sheet name (doubled quotes inside); a table's columns or a workbook's
    // number in brackets: names, not references.
    if (c == '"' || c == '\'' || c == '[') {
      const std::size_t length = c == '[' ? BracketsLength(formula, i) : QuotedLength(formula, i);
      kept(formula.substr(i, length));
      i += length;
      continue;
    }
    const bool startsToken = i == 0 || !IsNameChar(formula[i - 1]);
    if (startsToken && (c == '$' || IsLetter(c) || IsDigit(c)))
      if (auto ref = ReferenceAt(formula, i)) {
        reference(*ref, i);
        i += ref->length;
        continue;
      }
    // Past the rest of a name or number, so that its digits are not read as a reference.
    std::size_t end = i + 1;
    if (IsNameChar(c))
      while (end < formula.size() && IsNameChar(formula[end])) ++end;
    kept(formula.substr(i, end - i));
    i = end;
  }
}

// The formula with each reference replaced by what `reference` appends to the text for it.
template <typename Reference>
std::string Rewritten(std::string_view formula, const Reference& reference) {
  std::string out;
  out.reserve(formula.size() + 8);
  WalkReferences(
      formula, [&](std::string_view text) { out.append(text); },
      [&](const ReferenceToken& ref, std::size_t at) { reference(out, ref, at); });
  return out;
}

void AppendReference(std::string& out, const ReferenceToken& ref) {
  AppendPart(out, ref.first);
  if (ref.last) {
    out += ':';
    AppendPart(out, *ref.last);
  }
}

}  // namespace

bool IsHoldableFormula(std::string_view formula) {
  return automation::IsUtf8(formula);
}

std::string ShiftReferences(std::string_view formula, long rows, long columns) {
  return Rewritten(formula, [&](std::string& out, ReferenceToken ref, std::size_t) {
    // A range whose end leaves the sheet is lost whole, as Excel loses it.
    if (MovePart(ref.first, rows, columns) && (!ref.last || MovePart(*ref.last, rows, columns)))
      AppendReference(out, ref);
    else
      out += "#REF!";
  });
}

std::string MoveRows(std::string_view formula, long rows) {
  return Rewritten(formula, [&](std::string& out, ReferenceToken ref, std::size_t at) {
    if (at > 0 && formula[at - 1] == '!') {
      out.append(formula.substr(at, ref.length));
      return;
    }
    for (ReferencePart* part : {&ref.first, ref.last ? &*ref.last : nullptr})
      if (part && part->row) part->row += rows;
    AppendReference(out, ref);
  });
}

std::optional<PlainReach> PlainFormulaReach(std::string_view formula, long row) {
  if (formula.find('!') != std::string_view::npos) return std::nullopt;
  bool only = true;
  PlainReach reach;
  WalkReferences(
      formula, [](std::string_view) {},
      [&](const ReferenceToken& ref, std::size_t) {
        for (const ReferencePart* part : {&ref.first, ref.last ? &*ref.last : nullptr}) {
          if (!part) continue;
          if (part->row && part->row != row) only = false;
          // A whole row reaches every column; a whole column is a column all the same.
          const long column = part->column ? part->column : kMaxColumns;
          reach.named = std::max(reach.named, static_cast<std::int32_t>(column));
          if (!part->row) reach.wholeColumns = true;
        }
      });
  if (!only) return std::nullopt;
  reach.held = reach.named;
  return reach;
}

bool WrittenAsMoved(std::string_view text) {
  return MoveRows(text, 0) == text;
}

bool ReadsAsFilled(std::string_view text, long top, long bottom) {
  if (bottom > top && !WrittenAsMoved(text)) return false;
  for (const long row : {top + 1, bottom})
    if (row > top && row <= bottom &&
        MoveRows(text, row - top) != ShiftReferences(text, row - top, 0))
      return false;
  return true;
}

std::string FormulaAt(const CellFormula& formula, long row) {
  if (formula.row == 0 || formula.row == row) return formula.text;
  if (formula.filled) return ShiftReferences(formula.text, row - formula.row, 0);
  return MoveRows(formula.text, row - formula.row);
}

std::vector<long> MovingRowOffsets(const CellFormula& formula) {
  std::vector<long> offsets;
  if (formula.row == 0) return offsets;
  WalkReferences(
      formula.text.str(), [](std::string_view) {},
      [&](const ReferenceToken& ref, std::size_t at) {
        const bool otherSheet = at > 0 && formula.text.str()[at - 1] == '!';
        for (const ReferencePart* part : {&ref.first, ref.last ? &*ref.last : nullptr})
          if (part && part->row && (formula.filled ? !part->fixedRow : !otherSheet))
            offsets.push_back(part->row - formula.row);
      });
  std::sort(offsets.begin(), offsets.end());
  offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
  return offsets;
}

bool ReadsAsMovedDown(const CellFormula& above, std::string_view aboveShows, long row,
                      std::string_view text) {
  return above.row != 0 && above.fileAttributes.empty() && FormulaAt(above, row) == text &&
         ShiftReferences(aboveShows, 1, 0) == text && WrittenAsMoved(above.text);
}

void Settle(CellFormula& formula, long row) {
  if (formula.row != 0 && formula.row != row) formula.text = FormulaAt(formula, row);
  formula.row = static_cast<std::int32_t>(row);
}

std::string_view FileAttribute(std::string_view attributes, std::string_view name) {
  for (std::size_t at = attributes.find(name); at != std::string_view::npos;
       at = attributes.find(name, at + 1)) {
    const std::size_t quote = at + name.size() + 1;
    if ((at > 0 && attributes[at - 1] != ' ') || quote >= attributes.size() ||
        attributes[at + name.size()] != '=' || attributes[quote] != '"')
      continue;
    const std::size_t end = attributes.find('"', quote + 1);
    if (end == std::string_view::npos) return {};
    return attributes.substr(quote + 1, end - quote - 1);
  }
  return {};
}

namespace {

// The group of a shared formula: its index, and the cell that holds its text.
struct SharedGroup {
  std::string index;
  long row = 0, column = 0;
  const CellFormula* formula = nullptr;
};

std::optional<SharedGroup> GroupOf(const SheetModel& sheet, const CellFormula& formula) {
  if (!IsFileShared(formula)) return std::nullopt;
  SharedGroup group{std::string(FileAttribute(formula.fileAttributes, "si"))};
  const auto first = sheet.sharedGroups.Find(sheet, group.index);
  if (!first) return std::nullopt;
  group.row = first->row;
  group.column = first->column;
  group.formula = sheet.FindCell(first->row, first->column)->formula();
  return group;
}

}  // namespace

std::string CellFormulaText(const SheetModel& sheet, long row, long column) {
  const Cell* cell = sheet.FindCell(row, column);
  const CellFormula* formula = cell ? cell->formula() : nullptr;
  if (!formula) return {};
  if (!formula->text.empty()) return FormulaAt(*formula, row);
  const auto group = GroupOf(sheet, *formula);
  if (!group) return {};
  return ShiftReferences(FormulaAt(*group->formula, group->row), row - group->row,
                         column - group->column);
}

bool IsFileShared(const CellFormula& formula) {
  return FileAttribute(formula.fileAttributes, "t") == "shared";
}

std::string GroupCellText(const CellFormula& formula, const SharedGroupText& first, long row,
                          long column) {
  if (!formula.text.empty()) return FormulaAt(formula, row);
  return ShiftReferences(first.text, row - first.row, column - first.column);
}

namespace {

// Each group that `wanted` takes (by its index and its text), with the first cell in the sheet's
// order that holds its text: its own, unless it was written for another row.
template <typename Wanted>
SharedGroupTexts GroupTexts(const SheetModel& sheet, const Wanted& wanted) {
  SharedGroupTexts groups;
  std::set<std::string_view> seen;
  for (const auto& [row, data] : sheet.rows())
    for (const Cell& cell : data.cells)
      if (const CellFormula* f = cell.formula(); f && !f->text.empty() && IsFileShared(*f)) {
        const std::string_view index = FileAttribute(f->fileAttributes, "si");
        if (!seen.insert(index).second || !wanted(index, f->text)) continue;
        auto& group =
            groups.try_emplace(std::string(index), SharedGroupText{row, cell.column, f->text, {}})
                .first->second;
        if (f->row != 0 && f->row != row) {
          group.moved = FormulaAt(*f, row);
          group.text = group.moved;
        }
      }
  return groups;
}

// Gives every cell of the shared groups that `wanted` takes (by index) the formula it shows as its
// own, but for the cells `erased` says are about to go. Every text is made and charged before any
// cell changes, so what is made while the room lasts is all the memory a refusal costs, and it
// leaves the sheet as it was.
template <typename Wanted, typename Erased>
void Unshare(SheetModel& sheet, ModelAccount& account, const Wanted& wanted, const Erased& erased) {
  const SharedGroupTexts groups =
      GroupTexts(std::as_const(sheet),
                 [&](std::string_view index, std::string_view) { return wanted(index); });
  if (groups.empty()) return;
  std::vector<std::pair<CellFormula*, std::string>> made;
  std::uint64_t grown = 0;
  // The room is measured once, when a text first grows: nothing changes until all are made.
  std::optional<std::uint64_t> room;
  // Cells of shared formulas are never plain (PlainRows.h): their rows' marks hold.
  for (auto&& [row, data] : sheet.RowsInPlace())
    for (Cell& cell : data.cells) {
      const CellFormula* shared = cell.formula();
      if (!shared || !IsFileShared(*shared) || erased(row, cell.column)) continue;
      const CellFormula& f = *shared;
      const auto group = groups.find(FileAttribute(f.fileAttributes, "si"));
      if (group == groups.end()) continue;  // not wanted, or a group without its formula
      std::string text = GroupCellText(f, group->second, row, cell.column);
      grown += text.size() - std::min(text.size(), f.text.size());
      if (grown && !room) room = account.room();
      if (grown && grown > *room) RaiseOutOfMemory();
      made.emplace_back(cell.OwnFormula(), std::move(text));
    }
  for (auto& [formula, text] : made) *formula = CellFormula{std::move(text), {}};
}

}  // namespace

SharedGroupTexts GroupTextsNaming(const SheetModel& sheet,
                                  const std::function<bool(std::string_view)>& mayName) {
  if (!sheet.sharedFormulas) return {};
  return GroupTexts(sheet, [&](std::string_view, std::string_view text) { return mayName(text); });
}

void UnshareGroups(SheetModel& sheet, const std::set<std::string, std::less<>>& indexes,
                   ModelAccount& account) {
  if (indexes.empty()) return;
  Unshare(
      sheet, account, [&](std::string_view index) { return indexes.contains(index); },
      [](long, long) { return false; });
}

void UnshareFormulas(SheetModel& sheet, ModelAccount& account) {
  if (!sheet.sharedFormulas) return;
  Unshare(
      sheet, account, [](std::string_view) { return true; }, [](long, long) { return false; });
  // Groups left without their formula stay as they came: none is left to take apart.
  sheet.sharedFormulas = false;
}

namespace {

// The groups with a cell among `areas`, by index.
std::set<std::string, std::less<>> GroupsIn(const SheetModel& sheet, std::span<const Area> areas) {
  std::set<std::string, std::less<>> indexes;
  for (const Area& area : areas)
    for (auto it = sheet.rows().lower_bound(area.top);
         it != sheet.rows().end() && it->first <= area.bottom; ++it)
      for (const Cell& cell : it->second.cells)
        if (const CellFormula* f = cell.formula();
            f && cell.column >= area.left && cell.column <= area.right && IsFileShared(*f))
          indexes.emplace(FileAttribute(f->fileAttributes, "si"));
  return indexes;
}

// Takes apart the groups with a cell among `areas`; the cells among them keep their groups'
// formulas too unless `erasing`.
void UnshareAmong(SheetModel& sheet, std::span<const Area> areas, ModelAccount& account,
                  bool erasing) {
  // Only a file gives cells shared formulas (a copy takes the formula as its own): a sheet without
  // them needs no look at the cells.
  if (!sheet.sharedFormulas) return;
  const auto indexes = GroupsIn(sheet, areas);
  if (indexes.empty()) return;
  Unshare(
      sheet, account, [&](std::string_view index) { return indexes.contains(index); },
      [&](long row, long column) {
        return erasing && std::any_of(areas.begin(), areas.end(),
                                      [&](const Area& a) { return a.Contains(row, column); });
      });
}

}  // namespace

void UnshareFormulas(SheetModel& sheet, std::span<const Area> areas, ModelAccount& account) {
  UnshareAmong(sheet, areas, account, false);
}

void UnshareFormulasAround(SheetModel& sheet, std::span<const Area> areas, ModelAccount& account) {
  UnshareAmong(sheet, areas, account, true);
}

}  // namespace platform::excel
