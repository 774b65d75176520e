#include "platform/excel/FormulaText.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/excel/CellAddress.h"

namespace platform::excel {
namespace {

// Characters of a name or function name ("\" and "?" only ever appear in defined names).
bool IsNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '\\' ||
         c == '?' || static_cast<unsigned char>(c) >= 0x80;
}

bool IsLetter(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

bool IsDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// One end of a reference: a cell ("B$2"), a column ("$B") or a row ("2"); 0 for the part it
// lacks.
struct ReferencePart {
  bool fixedColumn = false, fixedRow = false;
  long column = 0, row = 0;
};

// The part at `i`, `i` moved past it; nullopt when there is none.
std::optional<ReferencePart> ReferencePartAt(std::string_view text, std::size_t& i) {
  ReferencePart part;
  bool fixed = i < text.size() && text[i] == '$';
  if (fixed) ++i;
  const std::size_t letters = i;
  for (; i < text.size() && IsLetter(text[i]); ++i)
    if (i - letters < 3)
      part.column =
          part.column * 26 + (std::toupper(static_cast<unsigned char>(text[i])) - 'A' + 1);
  if (i - letters > 3 || part.column > kMaxColumns) return std::nullopt;
  if (i > letters) {
    part.fixedColumn = fixed;
    fixed = i < text.size() && text[i] == '$';
    if (fixed) ++i;
  }
  const std::size_t digits = i;
  for (; i < text.size() && IsDigit(text[i]); ++i)
    if (part.row <= kMaxRows) part.row = part.row * 10 + (text[i] - '0');
  if (i > digits) {
    if (part.row < 1 || part.row > kMaxRows) return std::nullopt;
    part.fixedRow = fixed;
  } else if (fixed || i == letters) {
    return std::nullopt;  // a "$" with nothing after it, or no part at all
  }
  return part;
}

// A reference at `at`: a cell ("$B2"), a range of cells ("A1:B$2"), of whole columns ("$A:C")
// or of whole rows ("3:$5"); its ends and its length. nullopt when there is none.
struct Reference {
  ReferencePart first;
  std::optional<ReferencePart> last;
  std::size_t length = 0;
};

// Whether a reference may end before `i`: one followed by a name's character or "(" is part of a
// name or function ("LOG10(", "A1B"), one followed by "!" a sheet's name ("A:C!B1" between
// sheets A and C).
bool EndsReference(std::string_view text, std::size_t i) {
  return i >= text.size() || !(IsNameChar(text[i]) || text[i] == '(' || text[i] == '!');
}

std::optional<Reference> ReferenceAt(std::string_view text, std::size_t at) {
  std::size_t i = at;
  const auto first = ReferencePartAt(text, i);
  if (!first) return std::nullopt;
  Reference ref{*first};
  if (i < text.size() && text[i] == ':') {
    std::size_t end = i + 1;
    const auto last = ReferencePartAt(text, end);
    // Both ends of the same kind: two cells, two columns or two rows.
    if (last && (last->column != 0) == (first->column != 0) &&
        (last->row != 0) == (first->row != 0) && EndsReference(text, end)) {
      ref.last = last;
      i = end;
    }
  }
  // A column or a row stands only as a range's end ("B:B", "2:2").
  const bool cell = first->column && first->row;
  if ((!cell && !ref.last) || !EndsReference(text, i)) return std::nullopt;
  ref.length = i - at;
  return ref;
}

// The part moved by (rows, columns), its fixed row or column kept; false when it leaves the sheet.
bool MovePart(ReferencePart& part, long rows, long columns) {
  bool onSheet = true;
  if (part.row && !part.fixedRow) {
    part.row += rows;
    onSheet = part.row >= 1 && part.row <= kMaxRows;
  }
  if (part.column && !part.fixedColumn) {
    part.column += columns;
    onSheet = onSheet && part.column >= 1 && part.column <= kMaxColumns;
  }
  return onSheet;
}

void AppendPart(std::string& out, const ReferencePart& part) {
  if (part.column) {
    if (part.fixedColumn) out += '$';
    out += ColumnLetters(part.column);
  }
  if (part.row) {
    if (part.fixedRow) out += '$';
    out += std::to_string(part.row);
  }
}

// The length of the bracketed part at `at` ("[1]" of a workbook, "Table1[[#This Row],[Col]]"):
// brackets nest, and "'" takes the character after it as it is.
std::size_t BracketsLength(std::string_view text, std::size_t at) {
  std::size_t i = at, depth = 0;
  for (; i < text.size(); ++i) {
    if (text[i] == '\'')
      ++i;
    else if (text[i] == '[')
      ++depth;
    else if (text[i] == ']' && --depth == 0)
      break;
  }
  return std::min(i + 1, text.size()) - at;
}

}  // namespace

std::string ShiftReferences(std::string_view formula, long rows, long columns) {
  std::string out;
  out.reserve(formula.size() + 8);
  for (std::size_t i = 0; i < formula.size();) {
    const char c = formula[i];
    if (c == '"' || c == '\'') {
      // A text or a quoted sheet name, doubled quotes inside.
      std::size_t end = i + 1;
      while (end < formula.size()) {
        if (formula[end] == c && end + 1 < formula.size() && formula[end + 1] == c)
          end += 2;
        else if (formula[end] == c)
          break;
        else
          ++end;
      }
      end = std::min(end + 1, formula.size());
      out.append(formula.substr(i, end - i));
      i = end;
      continue;
    }
    if (c == '[') {
      // A table's columns or a workbook's number: names, not references.
      const std::size_t length = BracketsLength(formula, i);
      out.append(formula.substr(i, length));
      i += length;
      continue;
    }
    const bool startsToken = i == 0 || !IsNameChar(formula[i - 1]);
    if (startsToken && (c == '$' || IsLetter(c) || IsDigit(c)))
      if (auto ref = ReferenceAt(formula, i)) {
        // A range whose end leaves the sheet is lost whole, as Excel loses it.
        if (MovePart(ref->first, rows, columns) &&
            (!ref->last || MovePart(*ref->last, rows, columns))) {
          AppendPart(out, ref->first);
          if (ref->last) {
            out += ':';
            AppendPart(out, *ref->last);
          }
        } else {
          out += "#REF!";
        }
        i += ref->length;
        continue;
      }
    // Past the rest of a name or number, so that its digits are not read as a reference.
    std::size_t end = i + 1;
    if (IsNameChar(c))
      while (end < formula.size() && IsNameChar(formula[end])) ++end;
    out.append(formula.substr(i, end - i));
    i = end;
  }
  return out;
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
  if (FileAttribute(formula.fileAttributes, "t") != "shared") return std::nullopt;
  SharedGroup group{std::string(FileAttribute(formula.fileAttributes, "si"))};
  for (const auto& [row, data] : sheet.rows())
    for (const Cell& cell : data.cells)
      if (const CellFormula* f = cell.formula();
          f && !f->text.empty() && FileAttribute(f->fileAttributes, "t") == "shared" &&
          FileAttribute(f->fileAttributes, "si") == group.index) {
        group.row = row;
        group.column = cell.column;
        group.formula = f;
        return group;
      }
  return std::nullopt;
}

}  // namespace

std::string CellFormulaText(const SheetModel& sheet, long row, long column) {
  const Cell* cell = sheet.FindCell(row, column);
  const CellFormula* formula = cell ? cell->formula() : nullptr;
  if (!formula) return {};
  if (!formula->text.empty()) return formula->text;
  const auto group = GroupOf(sheet, *formula);
  if (!group) return {};
  return ShiftReferences(group->formula->text, row - group->row, column - group->column);
}

namespace {

bool IsShared(const CellFormula& formula) {
  return FileAttribute(formula.fileAttributes, "t") == "shared";
}

// Gives every cell of the shared groups that `wanted` takes (by index) the formula it shows as its
// own, but for the cells `erased` says are about to go. Every text is made and charged before any
// cell changes, so what is made while the room lasts is all the memory a refusal costs, and it
// leaves the sheet as it was.
template <typename Wanted, typename Erased>
void Unshare(SheetModel& sheet, ModelAccount& account, const Wanted& wanted, const Erased& erased) {
  // Each group's text is held by its first cell in the sheet's order.
  struct First {
    long row, column;
    const std::string* text;
  };
  std::map<std::string, First, std::less<>> groups;
  for (const auto& [row, data] : sheet.rows())
    for (const Cell& cell : data.cells)
      if (const CellFormula* f = cell.formula(); f && !f->text.empty() && IsShared(*f)) {
        const std::string_view index = FileAttribute(f->fileAttributes, "si");
        if (wanted(index))
          groups.try_emplace(std::string(index), First{row, cell.column, &f->text});
      }
  if (groups.empty()) return;
  std::vector<std::pair<CellFormula*, std::string>> made;
  std::uint64_t grown = 0;
  // The room is measured once, when a text first grows: nothing changes until all are made.
  std::optional<std::uint64_t> room;
  for (auto& [row, data] : sheet.rows())
    for (Cell& cell : data.cells) {
      if (!cell.extras || !cell.extras->formula || !IsShared(*cell.extras->formula) ||
          erased(row, cell.column))
        continue;
      CellFormula& f = *cell.extras->formula;
      const auto group = groups.find(FileAttribute(f.fileAttributes, "si"));
      if (group == groups.end()) continue;  // not wanted, or a group without its formula
      const First& first = group->second;
      std::string text = ShiftReferences(*first.text, row - first.row, cell.column - first.column);
      grown += text.size() - std::min(text.size(), f.text.size());
      if (grown && !room) room = account.room();
      if (grown && grown > *room) RaiseOutOfMemory();
      made.emplace_back(&f, std::move(text));
    }
  for (auto& [formula, text] : made) *formula = CellFormula{std::move(text), {}};
}

}  // namespace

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
            f && cell.column >= area.left && cell.column <= area.right && IsShared(*f))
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
