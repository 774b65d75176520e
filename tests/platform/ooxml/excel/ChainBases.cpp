/*
 * Builds xlsx packages as strings for the edit chains. Each has a "Data" sheet of numbers
 * (optionally with Table1's cells) and a "Summary" sheet. Cells are kept as whole <c> elements in
 * a map by row, then column, so writing them out comes sorted and a later Put replaces an earlier
 * one. DrawBase uses Choices to pick between the plain numbers and FormulaColumns, which adds
 * formula areas only over cells not yet written. Package then wraps the cells either with
 * WorkbookWithTable or with DataAndSummaryParts, depending on `withTable`.
 */
#include "ChainBases.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "MinimalWorkbook.h"
#include "TableWorkbook.h"
#include "platform/excel/CellAddress.h"
#include "platform/excel/Constants.h"
#include "platform/excel/FormulaText.h"

namespace platform::ooxml::excel::chains {
namespace {

namespace x = platform::excel;
using x::kMaxColumns;
using x::kMaxRows;

// Namespace attributes spliced in after "<worksheet " for the sheets built by hand here.
constexpr const char* kMain =
    R"(xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")";

// A sheet's cells as written: by row, then column, each <c> whole.
using Cells = std::map<long, std::map<long, std::string>>;

std::string CellName(long row, long column) {
  return x::FormatArea(Area::Cell(row, column), false, false);
}

// Escapes only &, < and >, since texts go into element content and never into an attribute. For
// example, A1&"11" becomes A1&amp;"11".
std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text)
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else
      out += c;
  return out;
}

void Put(Cells& cells, long row, long column, const std::string& inner) {
  // `inner` follows the r attribute directly, so it must begin with ">" or with more attributes,
  // as in ` t="inlineStr">...`.
  cells[row][column] = "<c r=\"" + CellName(row, column) + "\"" + inner + "</c>";
}

// Map iteration yields rows, and columns within a row, in ascending order.
std::string SheetData(const Cells& cells) {
  std::string rows;
  for (const auto& [row, columns] : cells) {
    rows += "<row r=\"" + std::to_string(row) + "\">";
    for (const auto& [column, cell] : columns) rows += cell;
    rows += "</row>";
  }
  return rows;
}

// The numbers every base holds: "Data" A1:C5 and the table's cells.
Cells Numbers(bool withTable) {
  Cells cells;
  // Data A1:C5 holds 10 times the row in each column, so row 3 gives 30 in A3:C3. With the table,
  // J1:L1 hold the header strings and J2:L4 hold the row number, matching Table1's J1:L4 and
  // column names in Package.
  for (long r = 1; r <= 5; ++r) {
    for (long column = 1; column <= 3; ++column)
      Put(cells, r, column, "><v>" + std::to_string(10 * r) + "</v>");
    if (!withTable) continue;
    if (r == 1) {
      long column = 10;
      for (const char* head : {"Item", "Qty", "Price"})
        Put(cells, r, column++, " t=\"inlineStr\"><is><t>" + std::string(head) + "</t></is>");
    } else if (r <= 4) {
      for (long column = 10; column <= 12; ++column)
        Put(cells, r, column, "><v>" + std::to_string(r) + "</v>");
    }
  }
  return cells;
}

std::string Package(const Cells& data, bool withTable) {
  // Summary B1:B5 hold 1 to 5. Each branch below closes </sheetData> itself.
  std::string summary = "<sheetData>";
  for (int r = 1; r <= 5; ++r)
    summary += "<row r=\"" + std::to_string(r) + "\"><c r=\"B" + std::to_string(r) + "\"><v>" +
               std::to_string(r) + "</v></c></row>";
  const std::string rows = SheetData(data);
  if (withTable) {
    const std::string table = TablePart(
        "Table1", "J1:L4",
        R"(<tableColumns count="3"><tableColumn id="1" name="Item"/><tableColumn id="2" name="Qty"/>)"
        R"(<tableColumn id="3" name="Price"/></tableColumns>)");
    return WorkbookWithTable(rows, table, summary + "</sheetData>");
  }
  std::vector<FixturePart> parts = DataAndSummaryParts();
  parts.push_back(
      {"xl/worksheets/sheet1.xml", kWorksheetType,
       std::string("<worksheet ") + kMain + "><sheetData>" + rows + "</sheetData></worksheet>"});
  parts.push_back(
      {"xl/worksheets/sheet2.xml", kWorksheetType,
       std::string("<worksheet ") + kMain + ">" + summary + "</sheetData></worksheet>"});
  return PackageOf(parts);
}

// Columns of formulas drawn onto the numbers, written as `shared` groups or a text per cell.
class FormulaColumns {
 public:
  FormulaColumns(Choices& choices, Cells& cells, bool shared)
      : c_(choices), cells_(cells), shared_(shared) {}

  void Draw() {
    // Makes 2 + Below(3) attempts. An area that overlaps written cells is skipped, not redrawn, so
    // fewer areas than attempts may be written.
    const long runs = 2 + c_.Below(3);
    for (long i = 0; i < runs; ++i) {
      const Area area = Place();
      if (!Free(area)) continue;
      if (c_.Below(6) == 0) {
        Array(area);
        continue;
      }
      const std::string text = Text(area.top);
      if (shared_)
        Group(area, text);
      else
        TextPerCell(area, text);
      // An array formula beside it, now and then.
      if (c_.Below(3) == 0 && area.right < kMaxColumns) {
        const Area beside{area.top, area.right + 1, std::min(kMaxRows, area.top + c_.Below(3)),
                          area.right + 1};
        if (Free(beside)) Array(beside);
      }
    }
  }

 private:
  Area Place() {
    // Rows 255 to 257 and 510 straddle multiples of 256, and the last two tops start near
    // kMaxRows, where long runs get clamped.
    static constexpr std::array<long, 12> kTops = {1,   2,   3,   6,   200,          254,
                                                   255, 256, 257, 510, kMaxRows - 9, kMaxRows - 2};
    static constexpr std::array<long, 7> kLengths = {1, 2, 3, 5, 12, 40, 300};
    // The table's columns (J:L) are left to it.
    static constexpr std::array<long, 10> kColumns = {
        4, 5, 6, 7, 8, 9, 13, 14, kMaxColumns - 1, kMaxColumns};
    const long top = kTops[static_cast<std::size_t>(c_.Below(kTops.size()))];
    const long left = kColumns[static_cast<std::size_t>(c_.Below(kColumns.size()))];
    const long rows = kLengths[static_cast<std::size_t>(c_.Below(kLengths.size()))];
    const long columns = c_.Below(4) == 0 ? 2 : 1;
    // Clamping shortens areas at the sheet's edges. A top of kMaxRows - 2 with length 300 ends at
    // kMaxRows (3 rows), and a left of kMaxColumns with 2 columns stays one column wide.
    return {top, left, std::min(kMaxRows, top + rows - 1),
            std::min(kMaxColumns, left + columns - 1)};
  }

  bool Free(const Area& area) const {
    // lower_bound starts at the first stored row at or after `top`, so only rows within
    // top..bottom are checked.
    for (auto it = cells_.lower_bound(area.top); it != cells_.end() && it->first <= area.bottom;
         ++it)
      for (long column = area.left; column <= area.right; ++column)
        if (it->second.contains(column)) return false;
    return true;
  }

  // A formula for a cell of row `r`: '#' is its row, '^' the row below, '~' the row above, '%'
  // a row so near the sheet's end that a column filled down runs off it.
  std::string Text(long r) {
    static constexpr std::array<const char*, 17> kShapes = {
        "A#*2",          "$A$1+A#",      "A$1*B#", "SUM(A#:C^)",
        "A#&\"11\"",     "Summary!B#*2", "B%+1",   "SUM(#:#)",
        "COUNT(A:A)+A#", "Data!A#*2",    "A~+A#",  "SUM(Data!A#:B^)",
        "$A#+1",         "SUM($A$1:A#)", "XFD#+1", "IF(A#>2,\"x11\",B#)",
        "a#*2"};
    // Clamping keeps every row number on the sheet: '~' at row 1 gives 1, and '^' at the last row
    // gives kMaxRows. For example, "SUM(A#:C^)" at row 200 becomes "SUM(A200:C201)".
    const auto n = [](long row) { return std::to_string(std::clamp(row, 1L, kMaxRows)); };
    std::string text;
    for (const char* p = kShapes[static_cast<std::size_t>(c_.Below(kShapes.size()))]; *p; ++p)
      if (*p == '#')
        text += n(r);
      else if (*p == '^')
        text += n(r + 1);
      else if (*p == '~')
        text += n(r - 1);
      else if (*p == '%')
        text += n(kMaxRows - 4);
      else
        text += *p;
    return text;
  }

  void Group(const Area& area, const std::string& text) {
    // Group indices count up per FormulaColumns, so no two groups on the sheet share an si.
    const std::string si = std::to_string(nextGroup_++);
    for (long row = area.top; row <= area.bottom; ++row)
      for (long column = area.left; column <= area.right; ++column)
        if (row == area.top && column == area.left)
          Put(cells_, row, column,
              "><f t=\"shared\" ref=\"" + x::FormatArea(area, false, false) + "\" si=\"" + si +
                  "\">" + Escaped(text) + "</f>");
        else
          Put(cells_, row, column, "><f t=\"shared\" si=\"" + si + "\"/>");
  }

  // Each cell's text as filling down writes it; now and then one cell's text with a digit
  // changed, a row or a constant, that reads otherwise than its neighbours.
  void TextPerCell(const Area& area, const std::string& text) {
    // In areas of 3 or more rows, one in three gets an odd row at top + 1 or top + 2. A value of 0
    // means none, since rows start at 1.
    const long odd = area.RowCount() >= 3 && c_.Below(3) == 0 ? area.top + 1 + c_.Below(2) : 0;
    for (long row = area.top; row <= area.bottom; ++row)
      for (long column = area.left; column <= area.right; ++column) {
        // Each cell's text is shifted by its row and column offset from the area's top-left cell,
        // as a fill would write it.
        std::string own = x::ShiftReferences(text, row - area.top, column - area.left);
        if (row == odd) ChangeADigit(own);
        Put(cells_, row, column, "><f>" + Escaped(own) + "</f>");
      }
  }

  void ChangeADigit(std::string& text) {
    std::vector<std::size_t> digits;
    for (std::size_t i = 0; i < text.size(); ++i)
      if (text[i] >= '1' && text[i] <= '8') digits.push_back(i);
    if (digits.empty()) return;
    char& digit =
        text[digits[static_cast<std::size_t>(c_.Below(static_cast<long>(digits.size())))]];
    ++digit;
  }

  // An array formula over the area, its first cell holding it, the others values.
  void Array(const Area& area) {
    const std::string top = std::to_string(area.top);
    // The top-left cell holds the formula over the whole ref with cached value 0. The other cells
    // hold only the value 0.
    Put(cells_, area.top, area.left,
        "><f t=\"array\" ref=\"" + x::FormatArea(area, false, false) + "\">SUM(A" + top + ":B" +
            top + ")*2</f><v>0</v>");
    for (long row = area.top; row <= area.bottom; ++row)
      for (long column = area.left; column <= area.right; ++column)
        if (row != area.top || column != area.left) Put(cells_, row, column, "><v>0</v>");
  }

  Choices& c_;
  Cells& cells_;
  bool shared_;
  // Next shared-group si, starting at 0.
  long nextGroup_ = 0;
};

}  // namespace

std::string BaseWorkbook(bool withTable) {
  return Package(Numbers(withTable), withTable);
}

std::string BaseWorkbookWith(std::span<const BaseCell> cells, bool withTable) {
  Cells all = Numbers(withTable);
  for (const BaseCell& cell : cells) {
    // Only the top-left cell of the first parsed area is used. A reference inside Data A1:C5 or
    // the table replaces the number or header written there.
    const Area at = x::ParseAreas(cell.cell)->front();
    Put(all, at.top, at.left, cell.content);
  }
  return Package(all, withTable);
}

std::string DrawBase(Choices& choices, bool withTable) {
  // Kind 0 keeps the plain numbers, 1 writes a text per cell, and 2 writes shared groups.
  const long kind = choices.Below(3);
  Cells cells = Numbers(withTable);
  if (kind != 0) FormulaColumns(choices, cells, kind == 2).Draw();
  return Package(cells, withTable);
}

}  // namespace platform::ooxml::excel::chains
