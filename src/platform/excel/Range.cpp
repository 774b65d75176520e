/*
 * Implements a Range object over a tracked Reference, which is a sheet and its areas, plus a mode
 * that says whether it counts and splits by cells, rows or columns. Every member reaches the
 * reference through reference(), which raises once the reference is marked lost. Derived ranges
 * come from Make, which asks the workbook model to track the new reference. Writes check array
 * formulas and unshare formulas, write the cells, then call FollowHeaderWrites and Touch the
 * workbook. Structural edits go to WorkbookModel and end cut/copy mode. Copy captures a CellBlock
 * and builds clipboard text.
 */
#include "platform/excel/Range.h"

#include <algorithm>
#include <utility>

#include "platform/automation/AutomationError.h"
#include "platform/automation/Collection.h"
#include "platform/automation/Conversions.h"
#include "platform/excel/AppEvents.h"
#include "platform/excel/Application.h"
#include "platform/excel/ArrayFormulas.h"
#include "platform/excel/CellBlock.h"
#include "platform/excel/CellValues.h"
#include "platform/excel/Comment.h"
#include "platform/excel/FormulaFill.h"
#include "platform/excel/FormulaText.h"
#include "platform/excel/Names.h"
#include "platform/excel/NumberFormat.h"
#include "platform/excel/RangeFormat.h"
#include "platform/excel/StyleEdits.h"
#include "platform/excel/Validation.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"
#include "platform/system/Machine.h"

namespace platform::excel {
namespace {

using automation::Array;
using automation::Bound;
using automation::Variant;

[[noreturn]] void RaiseExcel(
    std::string description = "Application-defined or object-defined error") {
  automation::Raise(kExcelError, "Excel", std::move(description));
}

// Moves every edge. Whole rows keep spanning all columns and whole columns all rows. For example,
// rows 2:3 shifted by (1, 5) become rows 3:4, still columns 1 to kMaxColumns, not from column 6. A
// result off the sheet raises.
Area Shifted(const Area& a, long rows, long columns) {
  Area moved{a.top + rows, a.left + columns, a.bottom + rows, a.right + columns};
  if (a.IsWholeRows()) moved.left = 1, moved.right = kMaxColumns;
  if (a.IsWholeColumns()) moved.top = 1, moved.bottom = kMaxRows;
  if (!IsOnSheet(moved)) RaiseExcel();
  return moved;
}

// Excel edits several areas at once only when all are whole rows, or all whole columns, none
// overlapping another.
[[noreturn]] void RaiseMultipleSelections() {
  RaiseExcel("This command cannot be used on multiple selections.");
}

// Several areas of whole rows (`rows`) or whole columns, sorted along the sheet and none
// overlapping another; none otherwise.
std::optional<std::vector<Area>> LinesApart(std::vector<Area> areas, bool rows) {
  // A single area is not a multiple selection; callers send it down their one-area path.
  if (areas.size() < 2) return std::nullopt;
  auto first = [rows](const Area& a) { return rows ? a.top : a.left; };
  auto last = [rows](const Area& a) { return rows ? a.bottom : a.right; };
  // After sorting by the first line, each area must be whole and start past the previous one's
  // end. Rows 5:6 with 1:2 sort to 1:2, 5:6 and pass, while 1:3 with 3:4 fail because 3 <= 3.
  std::sort(areas.begin(), areas.end(),
            [&](const Area& a, const Area& b) { return first(a) < first(b); });
  for (std::size_t k = 0; k < areas.size(); ++k)
    if (!(rows ? areas[k].IsWholeRows() : areas[k].IsWholeColumns()) ||
        (k > 0 && first(areas[k]) <= last(areas[k - 1])))
      return std::nullopt;
  return areas;
}

std::optional<std::vector<Area>> RowsApart(std::vector<Area> areas) {
  return LinesApart(std::move(areas), true);
}

std::optional<std::vector<Area>> ColumnsApart(std::vector<Area> areas) {
  return LinesApart(std::move(areas), false);
}

std::string NormalizeFormat(const Variant& format) {
  // A value that is not a string is converted with CStr. Any casing of General becomes exactly
  // "General", which SetValue compares against with ==.
  std::string code = format.IsString() ? format.AsString() : automation::CStr(format);
  if (automation::EqualsIgnoreCase(code, "General")) code = "General";
  return code;
}

bool IsEmptyEntry(const Variant& v) {
  // Empty, Null and "" all count as clearing a cell.
  return v.IsEmpty() || v.IsNull() || (v.IsString() && v.AsString().empty());
}

// The value of a 2-D (or 1-D, laid over each row) array for the cell at offsets (i, j); `none`
// beyond the array's bounds.
const Variant& ArrayElement(const Array& array, long i, long j, const Variant& none) {
  // A 1-D array is indexed by column only, so every row of the area repeats it. With bounds 0..2
  // it fills three columns and leaves the rest `none`.
  if (array.Dimensions() == 1) {
    const long k = array.LBound(1) + j;
    return k <= array.UBound(1) ? array(k) : none;
  }
  // Offsets are added to the lower bounds, so arrays based at 0 or at 1 both start at the area's
  // first cell.
  const long r = array.LBound(1) + i, c = array.LBound(2) + j;
  return r <= array.UBound(1) && c <= array.UBound(2) ? array(r, c) : none;
}

// The texts of the cells of `a` as other programs see a copy of them: a line per row up to the
// last row in use, a tab between cells up to the last column in use. Made row by row from the
// cells the sheet holds, the tabs and lines between them put down at once; a text longer than
// the model may hold is refused with 7 before it is made.
std::string CopiedText(const SheetModel& s, const Area& a, const StyleTable& styles,
                       const automation::LocaleInfo& locale, std::uint64_t most) {
  std::string text;
  const auto used = s.UsedArea();
  // A sheet with no used area copies as empty text.
  if (!used) return text;
  // Clipping to the used area means trailing empty rows and columns add no lines or tabs.
  const long bottom = std::min(a.bottom, used->bottom), right = std::min(a.right, used->right);
  // An area starting below the used area gives no lines, not a negative count.
  const auto lines = static_cast<std::uint64_t>(std::max(0L, bottom - a.top + 1));
  const auto tabs = static_cast<std::uint64_t>(std::max(0L, right - a.left));
  // Each line needs at least its tabs plus CR LF, so this bounds the size before any cell is
  // formatted. For example, 1000 lines over 5 columns need 1000 * (4 + 2) = 6000 bytes.
  if (lines * (tabs + 2) > most) RaiseOutOfMemory();
  auto row = s.rows().lower_bound(a.top);
  for (long r = a.top; r <= bottom; ++r) {
    long column = a.left;  // the tabs before this column are down
    if (row != s.rows().end() && row->first == r) {
      const auto& cells = row->second.cells;
      for (auto cell = LowerBound(cells, a.left); cell != cells.end() && cell->column <= right;
           ++cell) {
        // The gap between columns becomes tabs: from column 1 to a cell in column 3 puts down 2
        // tabs.
        text.append(static_cast<std::size_t>(cell->column - column), '\t');
        column = cell->column;
        text += FormatCellText(cell->value, styles.Get(cell->style).numberFormat, locale);
      }
      ++row;
    }
    // Pads the row out to `right`. A row the sheet lacks gets right - left tabs alone.
    text.append(static_cast<std::size_t>(std::max(0L, right - column)), '\t');
    text += "\r\n";
    // Checked again per row, because cell texts make lines longer than the first estimate.
    if (text.size() > most) RaiseOutOfMemory();
  }
  return text;
}

}  // namespace

Range::Range(std::shared_ptr<excel::Worksheet> sheet, std::shared_ptr<Reference> reference,
             Mode mode)
    : sheet_(std::move(sheet)), reference_(std::move(reference)), mode_(mode) {}

// Every member goes through here, so any use of a range whose reference was marked lost raises
// kRangeDeleted.
const Reference& Range::reference() const {
  sheet_->model();
  if (reference_->lost) automation::Raise(kRangeDeleted, "Excel", "Object required");
  return *reference_;
}

SheetModel& Range::sheet() const {
  reference();
  return sheet_->model();
}

Workbook& Range::workbook() const {
  return sheet_->workbook();
}

const Area& Range::First() const {
  return reference().areas.front();
}

// The new range shares this sheet object. Its reference is tracked by the workbook model, as this
// one is.
std::shared_ptr<excel::Range> Range::Make(std::vector<Area> areas, Mode mode) const {
  Reference ref{reference().sheet, std::move(areas), false};
  return std::make_shared<excel::Range>(sheet_, workbook().model().Track(std::move(ref)), mode);
}

std::shared_ptr<excel::Worksheet> Range::Worksheet() const {
  reference();
  return sheet_;
}

long Range::Row() const {
  return First().top;
}

long Range::Column() const {
  return First().left;
}

long long Range::Count() const {
  // Rows and Columns modes count only the first area's rows or columns. Cells mode sums the cells
  // of all areas.
  if (mode_ == Mode::Rows) return First().RowCount();
  if (mode_ == Mode::Columns) return First().ColumnCount();
  long long n = 0;
  for (const Area& a : reference().areas)
    n += static_cast<long long>(a.RowCount()) * static_cast<long long>(a.ColumnCount());
  return n;
}

std::shared_ptr<excel::Range> Range::Rows() {
  return Make(reference().areas, Mode::Rows);
}

std::shared_ptr<excel::Range> Range::Rows(long index) {
  const Area& a = First();
  if (index < 1) RaiseExcel();
  // The index may pass the area's bottom. For area B2:D4, Rows(5) gives B6:D6. Shifted raises if
  // the row leaves the sheet.
  return Make({Shifted(Area{a.top, a.left, a.top, a.right}, index - 1, 0)}, Mode::Rows);
}

std::shared_ptr<excel::Range> Range::Columns() {
  return Make(reference().areas, Mode::Columns);
}

std::shared_ptr<excel::Range> Range::Columns(long index) {
  const Area& a = First();
  if (index < 1) RaiseExcel();
  return Make({Shifted(Area{a.top, a.left, a.bottom, a.left}, 0, index - 1)}, Mode::Columns);
}

std::shared_ptr<excel::Range> Range::Cells() {
  return Make(reference().areas, Mode::Cells);
}

std::shared_ptr<excel::Range> Range::Cells(long row, long column) {
  const Area& a = First();
  // One-based, relative to the first area, and not limited to it. For area C3, Cells(0, 1) is C2
  // and Cells(2, 2) is D4. Only IsOnSheet bounds the result.
  const long r = a.top + row - 1, c = a.left + column - 1;
  if (!IsOnSheet(r, c)) RaiseExcel();
  return Make({Area::Cell(r, c)});
}

std::vector<std::shared_ptr<excel::Range>> Range::Areas() {
  std::vector<std::shared_ptr<excel::Range>> areas;
  for (const Area& a : reference().areas) areas.push_back(Make({a}));
  return areas;
}

std::vector<std::shared_ptr<excel::Range>> Range::Items() {
  std::vector<std::shared_ptr<excel::Range>> items;
  // Splits every area in order by the mode: one range per row, per column, or per cell.
  for (const Area& a : reference().areas) {
    if (mode_ == Mode::Rows) {
      for (long r = a.top; r <= a.bottom; ++r)
        items.push_back(Make({Area{r, a.left, r, a.right}}, Mode::Rows));
    } else if (mode_ == Mode::Columns) {
      for (long c = a.left; c <= a.right; ++c)
        items.push_back(Make({Area{a.top, c, a.bottom, c}}, Mode::Columns));
    } else {
      for (long r = a.top; r <= a.bottom; ++r)
        for (long c = a.left; c <= a.right; ++c) items.push_back(Make({Area::Cell(r, c)}));
    }
  }
  return items;
}

std::string Range::Address(bool rowAbsolute, bool columnAbsolute, long referenceStyle,
                           bool external) const {
  std::string areas;
  for (const Area& a : reference().areas) {
    if (!areas.empty()) areas += ",";
    // Areas are joined with commas, in R1C1 or A1 form as asked.
    areas +=
        referenceStyle == xlR1C1 ? FormatAreaR1C1(a) : FormatArea(a, rowAbsolute, columnAbsolute);
  }
  if (!external) return areas;
  const std::string sheetName = sheet_->Name();
  const std::string bookName = workbook().Name();
  std::string prefix = "[" + bookName + "]" + sheetName;
  // The book's name is tested without its extension. When there is no '.', rfind gives npos and
  // substr keeps the whole name.
  const bool plain = QuoteSheetName(sheetName) == sheetName &&
                     QuoteSheetName(bookName.substr(0, bookName.rfind('.'))) ==
                         bookName.substr(0, bookName.rfind('.'));
  if (!plain) {
    // Wraps the whole prefix in apostrophes and doubles any apostrophe inside it.
    std::string quoted = "'";
    for (char c : prefix) quoted += c == '\'' ? std::string("''") : std::string(1, c);
    prefix = quoted + "'";
  }
  return prefix + "!" + areas;
}

Variant Range::Value() const {
  const Area& a = First();
  const SheetModel& s = sheet();
  const StyleTable& styles = workbook().model().styles();
  auto cellValue = [&](long r, long c) {
    const Cell* cell = s.FindCell(r, c);
    if (!cell) return Variant();
    return FromCellValue(cell->value, IsDateFormat(styles.Get(cell->style).numberFormat));
  };
  // A single cell gives a scalar. Any larger first area gives a 1-based 2-D array.
  if (a.RowCount() == 1 && a.ColumnCount() == 1) return cellValue(a.top, a.left);
  Array values(Bound{1, a.RowCount()}, Bound{1, a.ColumnCount()});
  // Only stored cells are visited; the other elements stay empty Variants.
  for (auto it = s.rows().lower_bound(a.top); it != s.rows().end() && it->first <= a.bottom; ++it)
    for (const Cell& cell : it->second.cells)
      if (cell.column >= a.left && cell.column <= a.right)
        values(it->first - a.top + 1, cell.column - a.left + 1) = cellValue(it->first, cell.column);
  return Variant(std::move(values));
}

void Range::SetValue(const Variant& value) {
  // A range given as the value gives its own value (a single value or an array).
  if (value.IsObject()) {
    SetValue(value.As<excel::Range>()->Value());
    return;
  }
  SheetModel& s = sheet();
  // The areas are checked and their formulas unshared before any cell is written.
  RefusePartOfArray(s, reference().areas);
  WorkbookModel& book = workbook().model();
  const automation::LocaleInfo& locale = workbook().Application()->machine().locale().Info();
  StyleTable& styles = book.styles();
  UnshareFormulas(s, reference().areas, book.account());
  // The cells are written row after row: each row is found beside the one before.
  SheetModel::RowCursor cursor = s.NoRow();
  // `through`: the last column of the area that the row takes cells in.
  auto write = [&](long r, long c, const Variant& v, long through = 0) {
    // An empty entry only clears a cell that exists and tidies it; it never creates a cell. The
    // cursor is reset because tidying may remove the cell or row it points at.
    if (IsEmptyEntry(v)) {
      if (Cell* cell = s.FindCell(r, c)) {
        cell->SetConstant(CellValue());
        s.TidyCell(r, c);
        cursor = s.NoRow();
      }
      return;
    }
    // `through` is passed only for a row's first column in the array case, so the row can take
    // cells up to the area's right edge.
    Cell& cell = s.ValueCell(r, c, cursor, through);
    const CellStyle& style = styles.Get(cell.style);
    // A cell formatted "@" keeps the entry as text.
    CellEntry entry = ToCellEntry(v, style.numberFormat == "@", locale);
    cell.SetConstant(std::move(entry.value));
    // A format implied by the entry is applied only while the cell's format is General, so an
    // explicit format is never replaced.
    if (entry.format && style.numberFormat == "General") {
      const std::string format = *entry.format;
      cell.style = styles.Modify(cell.style, [&](CellStyle& st) { st.numberFormat = format; });
    }
  };
  for (const Area& a : reference().areas) {
    if (value.IsArray()) {
      const Array& array = value.AsArray();
      const Variant none;
      // Cells beyond a smaller array's bounds get `none` and are cleared.
      for (long r = a.top; r <= a.bottom; ++r)
        for (long c = a.left; c <= a.right; ++c)
          write(r, c, ArrayElement(array, r - a.top, c - a.left, none), c == a.left ? a.right : 0);
    } else if (IsEmptyEntry(value)) {
      // The existing cells are listed first, because clearing them may remove cells and rows from
      // the map this loop would otherwise walk.
      std::vector<std::pair<long, long>> cells;
      const auto& rows = std::as_const(s).rows();
      for (auto it = rows.lower_bound(a.top); it != rows.end() && it->first <= a.bottom; ++it)
        for (const Cell& cell : it->second.cells)
          if (cell.column >= a.left && cell.column <= a.right)
            cells.emplace_back(it->first, cell.column);
      for (auto [r, c] : cells) write(r, c, value);
    } else {
      // A scalar goes into every cell of the area, so cells are created where none existed.
      for (long r = a.top; r <= a.bottom; ++r)
        for (long c = a.left; c <= a.right; ++c) write(r, c, value);
    }
  }
  FollowHeaderWrites();
  book.Touch();
}

Variant Range::Formula() const {
  const Area& a = First();
  // A formula reads back with its leading "=". Otherwise the value's text is returned, and an
  // empty cell gives "".
  if (const std::string formula = CellFormulaText(sheet(), a.top, a.left); !formula.empty())
    return Variant("=" + formula);
  const Variant value = Value();
  return Variant(value.IsEmpty() ? std::string() : automation::CStr(value));
}

Variant Range::HasFormula() const {
  const SheetModel& s = sheet();
  std::int64_t cells = 0, formulas = 0;
  for (const Area& a : reference().areas) {
    cells += static_cast<std::int64_t>(a.RowCount()) * a.ColumnCount();
    for (auto it = s.rows().lower_bound(a.top); it != s.rows().end() && it->first <= a.bottom; ++it)
      for (const Cell& cell : it->second.cells)
        if (cell.column >= a.left && cell.column <= a.right && cell.formula()) ++formulas;
  }
  // No formulas gives false, every cell a formula gives true, and a mix gives Null.
  if (formulas == 0) return Variant(false);
  return formulas == cells ? Variant(true) : Variant::Null();
}

void Range::SetFormula(const Variant& formula) {
  const std::string text = formula.IsEmpty() ? std::string() : automation::CStr(formula);
  // Text without a leading "=", or a lone "=", is written as a value.
  if (!text.starts_with("=") || text.size() < 2) {
    SetValue(formula);
    return;
  }
  // A formula text that cannot be held raises before anything is changed.
  if (!IsHoldableFormula(text)) RaiseExcel();
  SheetModel& s = sheet();
  RefusePartOfArray(s, reference().areas);
  UnshareFormulas(s, reference().areas, workbook().model().account());
  // Relative references are written for the first cell and move for the others.
  for (const Area& a : reference().areas)
    FillFormula(s, a, std::string_view(text).substr(1), workbook().model().shortcuts());
  FollowHeaderWrites();
  workbook().model().Touch();
}

Variant Range::Text() const {
  const SheetModel& s = sheet();
  const StyleTable& styles = workbook().model().styles();
  // The locale info is copied once for the whole walk.
  const automation::LocaleInfo locale = workbook().Application()->machine().locale().Info();
  std::optional<std::string> text;
  bool differs = false;
  auto see = [&](const std::string& t) {
    if (!text)
      text = t;
    else if (*text != t)
      differs = true;
  };
  for (const Area& a : reference().areas) {
    long long present = 0;
    for (auto it = s.rows().lower_bound(a.top); it != s.rows().end() && it->first <= a.bottom; ++it)
      for (const Cell& cell : it->second.cells)
        if (cell.column >= a.left && cell.column <= a.right) {
          ++present;
          see(FormatCellText(cell.value, styles.Get(cell.style).numberFormat, locale));
        }
    // An area with unstored cells adds "". So one cell showing "5" beside an empty one gives Null.
    if (present < static_cast<long long>(a.RowCount()) * a.ColumnCount()) see("");
  }
  // Null when any two texts differ.
  return differs ? Variant::Null() : Variant(text.value_or(""));
}

Variant Range::NumberFormat() const {
  std::optional<std::string> format;
  const StyleTable& styles = workbook().model().styles();
  for (const Area& a : reference().areas)
    for (StyleId id : StylesIn(sheet(), a)) {
      const std::string& f = styles.Get(id).numberFormat;
      // Null as soon as two styles disagree. "General" when no style was found.
      if (format && *format != f) return Variant::Null();
      format = f;
    }
  return Variant(format.value_or("General"));
}

void Range::SetNumberFormat(const Variant& format) {
  const std::string code = NormalizeFormat(format);
  WorkbookModel& book = workbook().model();
  const auto change = [&](CellStyle& s) { s.numberFormat = code; };
  std::uint64_t made = 0;
  // Two passes over the areas. The first measures the bytes of new styles, so that charging can
  // raise before any area changes.
  for (const Area& a : reference().areas) made += StyleMadeBytes(sheet(), book.styles(), a, change);
  ChargeFormats(book.account(), made);  // 7 and nothing changed past the room
  for (const Area& a : reference().areas) ApplyStyle(sheet(), book.styles(), a, change);
  book.Touch();
}

Variant Range::NumberFormatLocal() const {
  const Variant format = NumberFormat();
  // A mixed format stays Null rather than being localized.
  if (format.IsNull()) return format;
  return Variant(
      LocalFormatCode(format.AsString(), workbook().Application()->machine().locale().Info()));
}

void Range::SetNumberFormatLocal(const Variant& format) {
  SetNumberFormat(Variant(FormatCodeFromLocal(
      NormalizeFormat(format), workbook().Application()->machine().locale().Info())));
}

void Range::ClearContents() {
  // Clears only the constants of existing cells through SetValue; formats and comments stay.
  SetValue(Variant());
}

// Removes the cells outright, formats included. Whole rows also lose their row style, and rows
// left empty are erased.
void Range::Clear() {
  SheetModel& s = sheet();
  RefusePartOfArray(s, reference().areas);
  // The cells left of a group it cuts keep the formulas they show.
  UnshareFormulasAround(s, reference().areas, workbook().model().account());
  // Erasing cells makes no row's formulas less plain.
  auto& rows = s.RowsInPlace();
  for (const Area& a : reference().areas) {
    for (auto it = rows.lower_bound(a.top); it != rows.end() && it->first <= a.bottom; ++it) {
      std::erase_if(it->second.cells,
                    [&](const Cell& c) { return c.column >= a.left && c.column <= a.right; });
      if (a.IsWholeRows()) it->second.style = 0;
    }
    s.EraseEmptyRows(a.top, a.bottom);
  }
  FollowHeaderWrites();
  workbook().model().Touch();
}

std::shared_ptr<excel::Font> Range::Font() {
  reference();
  return std::make_shared<excel::Font>(std::static_pointer_cast<excel::Range>(shared_from_this()));
}

std::shared_ptr<excel::Interior> Range::Interior() {
  reference();
  return std::make_shared<excel::Interior>(
      std::static_pointer_cast<excel::Range>(shared_from_this()));
}

std::shared_ptr<excel::Border> Range::Borders(long index) {
  reference();
  // Only indexes from xlDiagonalDown to xlInsideHorizontal are accepted.
  if (index < xlDiagonalDown || index > xlInsideHorizontal)
    RaiseExcel("Unable to get the Borders property");
  return std::make_shared<excel::Border>(std::static_pointer_cast<excel::Range>(shared_from_this()),
                                         index);
}

automation::ObjectVariable<excel::Comment> Range::Comment() {
  const Area& a = First();
  const Cell* cell = sheet().FindCell(a.top, a.left);
  // Returns null when the first cell has no comment.
  if (!cell || !cell->comment()) return nullptr;
  return std::make_shared<excel::Comment>(Make({Area::Cell(a.top, a.left)}));
}

std::shared_ptr<excel::Comment> Range::AddComment(std::string_view text) {
  const Area& a = First();
  Cell& cell = sheet().CellKeepingMarks(a.top, a.left);
  // A cell that already has a comment cannot take another.
  if (cell.comment()) RaiseExcel();
  CellComment comment{std::string(text)};
  comment.author = workbook().Application()->machine().userName();
  cell.Extras().comment = std::move(comment);
  workbook().model().Touch();
  return Comment().Shared();
}

std::string Range::NoteText() const {
  const Area& a = First();
  const Cell* cell = sheet().FindCell(a.top, a.left);
  return cell && cell->comment() ? cell->comment()->text : std::string();
}

void Range::SetNoteText(std::string_view text) {
  const Area& a = First();
  Cell& cell = sheet().CellKeepingMarks(a.top, a.left);
  auto& comment = cell.Extras().comment;
  // A missing comment is created with the machine's user as author. An existing one keeps its
  // author and only its text is replaced.
  if (!comment) {
    comment = CellComment{};
    comment->author = workbook().Application()->machine().userName();
  }
  comment->SetText(std::string(text));
  workbook().model().Touch();
}

void Range::ClearComments() {
  SheetModel& s = sheet();
  auto& rows = s.RowsInPlace();
  for (const Area& a : reference().areas) {
    // Cells are tidied only after the walk, since tidying may remove cells or rows the loop is
    // walking.
    std::vector<std::pair<long, long>> cells;
    for (auto it = rows.lower_bound(a.top); it != rows.end() && it->first <= a.bottom; ++it)
      for (Cell& cell : it->second.cells)
        if (cell.column >= a.left && cell.column <= a.right && cell.comment()) {
          cell.Extras().comment.reset();
          cells.emplace_back(it->first, cell.column);
        }
    for (auto [r, c] : cells) s.TidyCell(r, c);
  }
  workbook().model().Touch();
}

std::shared_ptr<excel::Validation> Range::Validation() {
  reference();
  return std::make_shared<excel::Validation>(
      std::static_pointer_cast<excel::Range>(shared_from_this()));
}

void Range::Insert(std::optional<long> shift) {
  const Area area = First();
  auto excel = workbook().Application();
  const auto copied = excel->Copied();
  // Whole rows shift down and whole columns right, whatever `shift` says. Without `shift`, an area
  // at least as wide as tall shifts down (A1:C2) and a taller one right (A1:A3). Any other `shift`
  // value raises.
  auto direction = [&](const Area& a) {
    if (a.IsWholeRows()) return Shift::Down;
    if (a.IsWholeColumns()) return Shift::Right;
    if (shift) {
      if (*shift == xlDown) return Shift::Down;
      if (*shift == xlToRight) return Shift::Right;
      RaiseExcel("Insert method of Range class failed");
    }
    return a.ColumnCount() >= a.RowCount() ? Shift::Down : Shift::Right;
  };
  WorkbookModel& book = workbook().model();
  const std::vector<Area>& areas = reference().areas;
  // Several areas are allowed only as disjoint whole-row or whole-column blocks.
  if (areas.size() > 1) {
    // Copies go into one area only.
    if (copied) RaiseMultipleSelections();
    if (auto rows = RowsApart(areas)) {
      // Rows above each area at once, as Excel inserts a selection of several row blocks.
      book.InsertRows(RowInserts(reference().sheet, std::move(*rows)));
    } else if (auto columns = ColumnsApart(areas)) {
      book.InsertColumns(reference().sheet, *columns);
    } else {
      RaiseMultipleSelections();
    }
    // Every path that inserts ends cut/copy mode.
    excel->SetCutCopyMode(false);
    return;
  }
  if (!copied) {
    book.InsertCells(reference().sheet, area, direction(area));
    excel->SetCutCopyMode(false);
    return;
  }
  const Area& source = copied->source;
  // Copied whole rows go only into whole rows, and whole columns into whole columns. Ordinary
  // cells go into ordinary cells.
  if (source.IsWholeRows() != area.IsWholeRows() ||
      source.IsWholeColumns() != area.IsWholeColumns())
    RaiseExcel(
        "The information cannot be pasted because the Copy area and the paste area are "
        "not the same size and shape.");
  // As a paste fills its destination; whole rows (or columns) take as many copies as fit.
  const Area target = PasteTarget(source, area);
  if (!IsOnSheet(target)) RaiseExcel();
  book.InsertCells(reference().sheet, target, direction(target), copied.get());
  excel->SetCutCopyMode(false);
}

Shift Range::DeleteDirection(std::optional<long> shift) {
  const Area area = First();
  // The same rule as Insert: whole lines fix the direction, then `shift`, then the area's shape.
  if (area.IsWholeRows()) return Shift::Up;
  if (area.IsWholeColumns()) return Shift::Left;
  if (shift && *shift == xlUp) return Shift::Up;
  if (shift && *shift == xlToLeft) return Shift::Left;
  if (shift) RaiseExcel("Delete method of Range class failed");
  return area.ColumnCount() >= area.RowCount() ? Shift::Up : Shift::Left;
}

void Range::Delete(std::optional<long> shift) {
  const Shift direction = DeleteDirection(shift);
  const SheetId id = reference().sheet;
  auto excel = workbook().Application();
  WorkbookModel& book = workbook().model();
  const std::vector<Area>& areas = reference().areas;
  if (areas.size() == 1) {
    book.DeleteCells(id, areas.front(), direction);
  } else if (auto rows = RowsApart(areas)) {
    // Several blocks of whole rows go at once, as Excel deletes such a selection.
    book.DeleteRows(RowDeletes(id, std::move(*rows)));
  } else if (auto columns = ColumnsApart(areas)) {
    book.DeleteColumns(id, *columns);
  } else {
    RaiseMultipleSelections();
  }
  excel->SetCutCopyMode(false);
}

std::string Range::DeleteRefusal(std::optional<long> shift) {
  // Runs Delete's checks without changing anything and returns the description of any raised error
  // as text instead of throwing.
  try {
    const Shift direction = DeleteDirection(shift);
    const std::vector<Area>& areas = reference().areas;
    if (areas.size() > 1 && !RowsApart(areas) && !ColumnsApart(areas)) RaiseMultipleSelections();
    return workbook().model().DeleteRefusal(reference().sheet, areas, direction);
  } catch (const automation::AutomationError& refused) {
    return refused.description();
  }
}

std::shared_ptr<excel::Range> Range::EntireRow() {
  std::vector<Area> rows;
  // Every area becomes its whole rows, and the new range counts by rows.
  for (const Area& a : reference().areas) rows.push_back(Area::Rows(a.top, a.bottom));
  return Make(std::move(rows), Mode::Rows);
}

std::shared_ptr<excel::Range> Range::EntireColumn() {
  std::vector<Area> columns;
  for (const Area& a : reference().areas) columns.push_back(Area::Columns(a.left, a.right));
  return Make(std::move(columns), Mode::Columns);
}

std::shared_ptr<excel::Range> Range::Offset(long rows, long columns) {
  std::vector<Area> moved;
  // Every area moves; any area leaving the sheet raises.
  for (const Area& a : reference().areas) moved.push_back(Shifted(a, rows, columns));
  return Make(std::move(moved));
}

std::shared_ptr<excel::Range> Range::Resize(std::optional<long> rows, std::optional<long> columns) {
  const Area& a = First();
  // Starts at the first area's top-left corner, and an omitted size keeps the current one. Only
  // the first area is kept.
  const long r = rows.value_or(a.RowCount()), c = columns.value_or(a.ColumnCount());
  if (r < 1 || c < 1) RaiseExcel();
  const Area resized{a.top, a.left, a.top + r - 1, a.left + c - 1};
  if (!IsOnSheet(resized)) RaiseExcel();
  return Make({resized});
}

void Range::Select() {
  reference();
  // Selecting works only on the active sheet. The active cell becomes the first area's top-left
  // corner, and SheetSelectionChange is raised.
  if (!sheet_->IsActive()) RaiseExcel("Select method of Range class failed");
  SheetModel& s = sheet();
  s.selection = reference().areas;
  s.activeRow = First().top;
  s.activeColumn = First().left;
  const auto excel = workbook().Application();
  excel->ClearSelectedObject();
  const auto selected = std::static_pointer_cast<Range>(shared_from_this());
  excel->RaiseEvent([&](AppEvents& events) { events.SheetSelectionChange(sheet_, selected); });
}

void Range::Activate() {
  const Area& a = First();
  SheetModel& s = sheet();
  const bool single = reference().areas.size() == 1 && a.RowCount() == 1 && a.ColumnCount() == 1;
  const bool inSelection =
      std::any_of(s.selection.begin(), s.selection.end(),
                  [&](const Area& sel) { return sel.Contains(a.top, a.left); });
  // A single cell already within the selection of the active sheet only moves the active cell and
  // keeps the selection. Anything else becomes the new selection.
  if (single && inSelection && sheet_->IsActive()) {
    s.activeRow = a.top;
    s.activeColumn = a.left;
    return;
  }
  Select();
}

std::shared_ptr<DefinedName> Range::Name() const {
  const DefinedNameRecord* record = workbook().model().FindNameByReference(reference());
  // Raises when no defined name is found for this reference.
  if (!record) RaiseExcel();
  return workbook().NameObject(record->id);
}

void Range::SetName(std::string_view name) {
  workbook().Names()->Add(name,
                          Variant(std::static_pointer_cast<excel::Range>(shared_from_this())));
}

Variant Range::ColumnWidth() const {
  const SheetModel& s = sheet();
  std::optional<double> width;
  for (const Area& a : reference().areas)
    for (long c = a.left; c <= a.right; ++c) {
      const double w = s.ColumnWidth(c);
      // Null as soon as two columns differ in width.
      if (width && *width != w) return Variant::Null();
      width = w;
    }
  return Variant(*width);
}

void Range::SetColumnWidth(double width) {
  // Widths outside 0 to kMaxColumnWidth raise, and the width is set on every column of every area.
  if (width < 0 || width > kMaxColumnWidth)
    RaiseExcel("Unable to set the ColumnWidth property of the Range class");
  SheetModel& s = sheet();
  for (const Area& a : reference().areas)
    for (long c = a.left; c <= a.right; ++c) s.Column(c).width = width;
  workbook().model().Touch();
}

void Range::Copy() {
  const Area& a = First();
  const SheetModel& s = sheet();
  WorkbookModel& book = workbook().model();
  // Only the first area is captured.
  auto captured = CaptureBlock(s, book.styles(), a, book.account());
  captured.sourceBook = &book;
  captured.sourceSheet = reference().sheet;
  auto block = std::make_shared<const CellBlock>(std::move(captured));
  // The text is built before the clipboard or copied state change, so a text too long raises with
  // both untouched.
  std::string text =
      CopiedText(s, a, book.styles(), workbook().Application()->machine().locale().Info(),
                 book.account().limit());
  auto excel = workbook().Application();
  excel->machine().clipboard().SetText(std::move(text));
  // The copied block is kept for a later Insert to paste.
  excel->SetCopied(std::move(block));
}

void Range::Copy(const std::shared_ptr<excel::Range>& destination) {
  WorkbookModel& from = workbook().model();
  // Pastes straight into the destination's first area, even across workbooks, leaving the
  // clipboard and copied state untouched. Header writes are then followed over the covered area
  // only.
  CellBlock block = CaptureBlock(sheet(), from.styles(), First(), from.account());
  block.sourceBook = &from;
  block.sourceSheet = reference().sheet;
  WorkbookModel& to = destination->workbook().model();
  const Area covered = to.Paste(destination->reference().sheet, block, destination->First());
  to.FollowHeaderWrites(destination->reference().sheet, std::span(&covered, 1),
                        destination->workbook().Application()->machine().locale().Info());
}

void Range::FollowHeaderWrites() {
  workbook().model().FollowHeaderWrites(reference().sheet, reference().areas,
                                        workbook().Application()->machine().locale().Info());
}

}  // namespace platform::excel
