#include "platform/excel/FormulaText.h"

#include <cctype>
#include <map>
#include <optional>

#include "platform/excel/CellAddress.h"

namespace platform::excel {
namespace {

bool IsNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' ||
         static_cast<unsigned char>(c) >= 0x80;
}

bool IsLetter(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

bool IsDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// A reference at `at` ("A1", "$B$2"): its parts and its length; nullopt when there is none.
struct Reference {
  bool fixedColumn = false, fixedRow = false;
  long column = 0, row = 0;
  std::size_t length = 0;
};

std::optional<Reference> ReferenceAt(std::string_view text, std::size_t at) {
  Reference ref;
  std::size_t i = at;
  if (i < text.size() && text[i] == '$') {
    ref.fixedColumn = true;
    ++i;
  }
  const std::size_t letters = i;
  while (i < text.size() && IsLetter(text[i]) && i - letters < 4) {
    ref.column = ref.column * 26 + (std::toupper(static_cast<unsigned char>(text[i])) - 'A' + 1);
    ++i;
  }
  if (i == letters || i - letters > 3) return std::nullopt;
  if (i < text.size() && text[i] == '$') {
    ref.fixedRow = true;
    ++i;
  }
  const std::size_t digits = i;
  while (i < text.size() && IsDigit(text[i]) && i - digits < 8) {
    ref.row = ref.row * 10 + (text[i] - '0');
    ++i;
  }
  if (i == digits || ref.row < 1 || ref.row > kMaxRows || ref.column > kMaxColumns)
    return std::nullopt;
  // A function or name that looks like a reference ("LOG10(") is none.
  if (i < text.size() && (IsNameChar(text[i]) || text[i] == '(')) return std::nullopt;
  ref.length = i - at;
  return ref;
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
    const bool startsToken = i == 0 || !IsNameChar(formula[i - 1]);
    if (startsToken && (c == '$' || IsLetter(c)))
      if (const auto ref = ReferenceAt(formula, i)) {
        const long row = ref->fixedRow ? ref->row : ref->row + rows;
        const long column = ref->fixedColumn ? ref->column : ref->column + columns;
        if (row < 1 || row > kMaxRows || column < 1 || column > kMaxColumns) {
          out += "#REF!";
        } else {
          if (ref->fixedColumn) out += '$';
          out += ColumnLetters(column);
          if (ref->fixedRow) out += '$';
          out += std::to_string(row);
        }
        i += ref->length;
        continue;
      }
    // Past the rest of a name, so that its digits are not read as a reference.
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

void UnshareFormulas(SheetModel& sheet) {
  if (!sheet.sharedFormulas) return;
  sheet.sharedFormulas = false;
  struct First {
    long row, column;
    std::string text;
  };
  std::map<std::string, First, std::less<>> groups;
  for (const auto& [row, data] : sheet.rows())
    for (const Cell& cell : data.cells)
      if (const CellFormula* f = cell.formula();
          f && !f->text.empty() && FileAttribute(f->fileAttributes, "t") == "shared")
        groups.try_emplace(std::string(FileAttribute(f->fileAttributes, "si")),
                           First{row, cell.column, f->text});
  for (auto& [row, data] : sheet.rows())
    for (Cell& cell : data.cells) {
      if (!cell.extras || !cell.extras->formula) continue;
      CellFormula& f = *cell.extras->formula;
      if (FileAttribute(f.fileAttributes, "t") != "shared") continue;
      const auto group = groups.find(FileAttribute(f.fileAttributes, "si"));
      if (group == groups.end()) continue;  // a group without its formula: left as it came
      const First& first = group->second;
      f = CellFormula{ShiftReferences(first.text, row - first.row, cell.column - first.column), {}};
    }
}

void UnshareFormula(SheetModel& sheet, long row, long column) {
  // Only a file gives cells shared formulas (a copy takes the formula as its own): a sheet without
  // them needs no look at the cell.
  if (!sheet.sharedFormulas) return;
  const Cell* cell = sheet.FindCell(row, column);
  if (!cell || !cell->formula()) return;
  const auto group = GroupOf(sheet, *cell->formula());
  if (!group) return;
  const std::string text = group->formula->text;
  for (auto& [r, data] : sheet.rows())
    for (Cell& c : data.cells)
      if (c.extras && c.extras->formula &&
          FileAttribute(c.extras->formula->fileAttributes, "t") == "shared" &&
          FileAttribute(c.extras->formula->fileAttributes, "si") == group->index)
        c.extras->formula =
            CellFormula{ShiftReferences(text, r - group->row, c.column - group->column), {}};
}

}  // namespace platform::excel
