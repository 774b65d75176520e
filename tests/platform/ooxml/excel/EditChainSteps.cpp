/*
 * Draws random chains of workbook edits and turns each step into text or into calls on the object
 * model. DrawChain makes a fresh Drawer for each chain. Drawer::Next picks a kind by weight and a
 * sheet, then fills in the step's area, source, text and shift, and remembers each formula fill so
 * that later steps aim at its ends. Describe prints a step as a program would write it. Apply runs
 * the step on a workbook, folding its sheet number onto the sheets the workbook has, and steps
 * that copy leave copy mode through CopyModeEnds however they end.
 */
#include "EditChainSteps.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string_view>

#include "platform/automation/Array.h"
#include "platform/automation/Variant.h"
#include "platform/excel/Application.h"
#include "platform/excel/Constants.h"
#include "platform/excel/FormulaText.h"
#include "platform/excel/ListObjects.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"
#include "platform/excel/Validation.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/Worksheets.h"

namespace platform::ooxml::excel::chains {
namespace {

using automation::Variant;
using platform::excel::kMaxColumns;
using platform::excel::kMaxRows;
namespace x = platform::excel;

// A filled area the chain wrote, whose ends later steps like to edit at.
struct Filled {
  long sheet;
  Area area;
};

// Turns one source of choices into steps. It keeps the areas filled so far, so the steps drawn
// depend on those drawn before them in the same chain.
class Drawer {
 public:
  Drawer(Choices& choices, const ChainSize& size) : c_(choices), size_(size) {}

  Step Next() {
    // Weights of the kinds, in the order of StepKind.
    static constexpr std::array<long, 19> kWeights = {16, 12, 20, 20, 5, 4, 4, 3, 3, 2,
                                                      2,  3,  3,  1,  3, 2, 2, 1, 2};
    // The weights add to 108, so a kind with weight 20 comes about once in five or six steps, and
    // kSaveReopen comes once in 108.
    long total = 0;
    for (const long weight : kWeights) total += weight;
    // The pick walks down the weights until it falls inside one. For example, a pick of 30 loses
    // 16 (kFill), then 12 (kValue), leaving 2, which is below kInsert's 20, so kInsert is chosen.
    long pick = c_.Below(total);
    std::size_t kind = 0;
    while (kind + 1 < kWeights.size() && pick >= kWeights[kind]) pick -= kWeights[kind++];
    Step step;
    // The loop's guard keeps kind at 18 or below, which matches the enum's 19 kinds in the same
    // order as the weights.
    step.kind = static_cast<StepKind>(kind);
    // The sheet is drawn before Fill because Target may replace it with the sheet of the fill it
    // aims at.
    step.sheet = Sheet();
    Fill(step);
    return step;
  }

 private:
  // Three draws in four give sheet 1. Otherwise the sheet is 1, 2 or 3 evenly, so sheet 1 comes
  // five times in six.
  long Sheet() { return 1 + (c_.Below(4) == 0 ? c_.Below(3) : 0); }

  // A row where an edit most likely goes wrong.
  long Row() {
    // Six in twenty give the top four rows. Five give rows around a multiple of 256, from 255..258
    // up to 1791..1794. Five give a filled area's end, two give the last seven rows, and two give
    // any of rows 1..2000.
    const long way = c_.Below(20);
    if (way < 6) return 1 + c_.Below(4);
    if (way < 11) return 256 * (1 + c_.Below(7)) - 1 + c_.Below(4);  // 255..258, 511..514 ...
    // With nothing filled yet, these draws fall through to the last-rows branch, which then takes
    // seven in twenty.
    if (way < 16 && !filled_.empty()) {
      const Area& a = filled_[static_cast<std::size_t>(c_.Below(Count()))].area;
      const long end = c_.Below(2) ? a.top : a.bottom;
      return std::clamp(end - 1 + c_.Below(3), 1L, kMaxRows);
    }
    if (way < 18) return kMaxRows - 6 + c_.Below(7);
    return 1 + c_.Below(2000);
  }
  long Count() const { return static_cast<long>(filled_.size()); }
  // Mostly a cell in or at the ends of what the chain filled (taking its sheet), else anywhere.
  Area Target(Step& s) {
    // One draw in four, and every draw before the first fill, takes a cell from Row and Column
    // with the step's sheet unchanged.
    if (filled_.empty() || c_.Below(4) == 0) return Area::Cell(Row(), Column());
    const Filled& f = filled_[static_cast<std::size_t>(c_.Below(Count()))];
    s.sheet = f.sheet;
    // For a fill over rows 255..258, the candidates are 254, 255, 256, 256 (the middle, rounded
    // down), 257, 258, 259, or any row Row gives. The clamp below keeps row 0 and rows past the
    // sheet out.
    const long at[] = {
        f.area.top - 1,    f.area.top,    f.area.top + 1,    (f.area.top + f.area.bottom) / 2,
        f.area.bottom - 1, f.area.bottom, f.area.bottom + 1, Row()};
    const long row = std::clamp(at[c_.Below(8)], 1L, kMaxRows);
    // The column always lies within the fill's own columns.
    return Area::Cell(row, f.area.left + c_.Below(f.area.ColumnCount()));
  }
  // Mostly the columns the fills use, now and then the table's (J:L) or the sheet's last.
  long Column() {
    // Two in sixteen give J..L, one gives one of the last three columns, and the rest give A..H.
    const long way = c_.Below(16);
    if (way < 2) return 10 + c_.Below(3);
    if (way < 3) return kMaxColumns - c_.Below(3);
    return 1 + c_.Below(8);
  }
  long Length(long longest) {
    static constexpr std::array<long, 10> kLengths = {1, 2, 3, 4, 6, 20, 60, 300, 600, 2000};
    const bool small = c_.Below(4) != 0;
    // Three draws in four take one of the first six lengths (1..20); the others may reach 2000.
    // The result never exceeds `longest`.
    const long length = kLengths[static_cast<std::size_t>(small ? c_.Below(6) : c_.Below(10))];
    return std::min(length, longest);
  }
  // `rows` by `columns` cells from (top, left), cut at the sheet's end.
  static Area Block(long top, long left, long rows, long columns) {
    // For example, a top three rows above the sheet's end with 20 rows asked ends at kMaxRows,
    // giving three rows, not 20.
    return {top, left, std::min(kMaxRows, top + rows - 1),
            std::min(kMaxColumns, left + columns - 1)};
  }
  Area Cells(Step& s, long longest) {
    const Area at = Target(s);
    // The area is one column wide, or two columns one time in four, starting at Target's cell, so
    // the step may move to a fill's sheet.
    return Block(at.top, at.left, Length(longest), c_.Below(4) == 0 ? 2 : 1);
  }

  // A formula for a cell of row `r` (its text as written for that cell).
  std::string Formula(long r) {
    // The clamp makes '~' on row 1 read as 1 and '^' near the end read as kMaxRows, so every row
    // written exists.
    const auto n = [&](long row) { return std::to_string(std::clamp(row, 1L, kMaxRows)); };
    // Now and then a text near the longest a formula may be (8,192 characters).
    if (c_.Below(40) == 0) {
      // The loop adds "+B" and the next row until the text is at least 8150 characters, staying
      // under the limit while still near it.
      std::string text = "=A" + n(r);
      while (text.size() < 8150) text += "+B" + n(r + 1);
      return text;
    }
    static constexpr std::array<const char*, 25> kShapes = {"=A#*2",
                                                            "=SUM(Data:Summary!B#)",
                                                            "=IF(A#>0,#N/A,#DIV/0!)",
                                                            "=#REF!+A#",
                                                            "=a#*2",
                                                            "=sum(a#:c^)+b~",
                                                            "=A%*2",
                                                            "=Summary!$B$1+data!a#",
                                                            "=A1*2",
                                                            "=SUM(A#:C^)",
                                                            "=$A$1+B#",
                                                            "=A$1*B#",
                                                            "=$A#+1",
                                                            "=Summary!B#*2",
                                                            "=SUM(1:1)+A#",
                                                            "=COUNT(A:A)",
                                                            "=Total1*2",
                                                            "=SUM(Table1[Qty])+A#",
                                                            "=\"A1\"&B#",
                                                            "=A~+A#",
                                                            "=B^",
                                                            "=SUM(A1:A3)",
                                                            "=SUM(#:#)",
                                                            "=Data!A#*2",
                                                            "=SUM(Data!A#:B^)"};
    // '#' is the cell's own row, '^' a row or two below, '~' the row above, '%' a row so near
    // the sheet's end that a column filled down runs off it.
    std::string text;
    // Each marker is replaced as it is met. For example, "=SUM(A#:C^)" for row 10, with a draw of
    // 1, gives "=SUM(A10:C12)".
    for (const char* p =
             kShapes[static_cast<std::size_t>(c_.Below(static_cast<long>(kShapes.size())))];
         *p; ++p) {
      if (*p == '#')
        text += n(r);
      else if (*p == '^')
        text += n(r + 1 + c_.Below(2));
      else if (*p == '~')
        text += n(r - 1);
      else if (*p == '%')
        text += n(kMaxRows - 2 - c_.Below(8));
      else
        text += *p;
    }
    return text;
  }

  void Fill(Step& s) {
    switch (s.kind) {
      case StepKind::kFill:
        // The text is written for the block's top row, as one Formula write over the whole block
        // does, so its relative references shift down the rows.
        s.area = Block(Row(), Column(), Length(size_.longestFill), c_.Below(4) == 0 ? 2 : 1);
        s.text = Formula(s.area.top);
        // A long text is filled over few cells: each of them may come to hold it.
        if (s.text.size() > 1000) s.area.bottom = std::min(s.area.bottom, s.area.top + 20);
        // Only kFill steps drawn here are recorded; a kValue turned into a formula by Write is
        // not.
        filled_.push_back({s.sheet, s.area});
        return;
      case StepKind::kValues:
        s.area = Cells(s, 60);
        return;
      case StepKind::kClearAll:
        s.area = Cells(s, size_.longestFill);
        return;
      case StepKind::kDeleteName:
        // Either the name "Local" (one in three) or Total1..Total3.
        s.text = c_.Below(3) == 0 ? "Local" : "Total" + std::to_string(1 + c_.Below(3));
        // shift doubles as a flag: Describe and Apply read a nonzero shift as a Name of the sheet,
        // not of the workbook.
        s.shift = s.text == "Local";
        return;
      case StepKind::kRenameTable: {
        static constexpr std::array<const char*, 4> kNames = {"Sales", "Table1", "Total2", "t_x"};
        s.text = kNames[static_cast<std::size_t>(c_.Below(static_cast<long>(kNames.size())))];
        return;
      }
      case StepKind::kDeleteSheet:
        return;
      case StepKind::kValue:
        return Write(s);
      case StepKind::kInsert:
        return Insert(s);
      case StepKind::kDelete:
        return Delete(s);
      case StepKind::kCopyInsert:
        return CopyInsert(s);
      case StepKind::kPaste:
      case StepKind::kCopyTo:
        s.source = Cells(s, 60);
        // One in three destinations is a block one to three times the source's height with the
        // same width. Otherwise the destination is a single cell, which the paste spreads from.
        s.area = c_.Below(3) == 0 ? Block(Row(), Column(), s.source.RowCount() * (1 + c_.Below(3)),
                                          s.source.ColumnCount())
                                  : Area::Cell(Row(), Column());
        return;
      case StepKind::kClear:
        s.area = Cells(s, size_.longestFill);
        return;
      case StepKind::kArray:
        return Array(s);
      case StepKind::kRename: {
        static constexpr std::array<const char*, 5> kNames = {"Data2", "Summary", "Q 'x", "Zed",
                                                              "Data"};
        s.text = kNames[static_cast<std::size_t>(c_.Below(static_cast<long>(kNames.size())))];
        return;
      }
      case StepKind::kName:
        s.area = Cells(s, 20);
        s.text = c_.Below(3) == 0 ? "Local" : "Total" + std::to_string(1 + c_.Below(3));
        s.shift = s.text == "Local";
        return;
      case StepKind::kValidate:
        s.area = Cells(s, 20);
        // Half the time the bound is fixed at A1; otherwise it names column A of the area's top
        // row.
        s.text = c_.Below(2) ? "=$A$1" : "=A" + std::to_string(s.area.top);
        return;
      case StepKind::kCopySheet:
      case StepKind::kSaveReopen:
        return;
    }
  }

  // Mostly a cell written inside or at the end of a filled column: a number, a text that looks
  // like a reference, or a formula.
  void Write(Step& s) {
    s.area = Target(s);
    const long what = c_.Below(4);
    // Each of a number 0..99 and the text "A1" comes one time in four; a formula comes the other
    // half.
    s.text = what == 0 ? std::to_string(c_.Below(100)) : what == 1 ? "A1" : Formula(s.area.top);
    // Formula texts always start with "=", so they are written as formulas through kFill and not
    // as values.
    if (s.text.starts_with("=")) s.kind = StepKind::kFill;
  }

  // Whole rows (one block or two), whole columns, or cells shifted down or right.
  void Insert(Step& s) {
    if (WholeRowsOrColumns(s)) return;
    s.area = Shifted(s);
    // Two in three shift down, the rest right. Whole rows and columns keep shift 0.
    s.shift = c_.Below(3) != 0 ? x::xlDown : x::xlToRight;
  }

  void Delete(Step& s) {
    if (WholeRowsOrColumns(s)) return;
    // Taken one time in three, and only once something was filled; otherwise a small block at
    // Target is deleted.
    if (!filled_.empty() && c_.Below(3) == 0) {
      // As many cells deleted up above a filled column as the row it starts at: a cell's text
      // written for that row comes to be written for row 0.
      const Filled& f = filled_[static_cast<std::size_t>(c_.Below(Count()))];
      s.sheet = f.sheet;
      // For a fill starting at row 300, the block covers rows 1..300 or 300..599 of its first
      // column or two. The count is capped at 600 rows.
      s.area = Block(c_.Below(2) ? 1 : f.area.top, f.area.left, std::min(f.area.top, 600L),
                     1 + (c_.Below(4) == 0));
      s.shift = x::xlUp;
      return;
    }
    s.area = Shifted(s);
    s.shift = c_.Below(3) != 0 ? x::xlUp : x::xlToLeft;
  }

  bool WholeRowsOrColumns(Step& s) {
    const long way = c_.Below(10);
    // Four in ten give whole rows, one in ten gives whole columns, and the other half returns
    // false so the caller edits cells.
    if (way < 4) {
      const long top = Row();
      // One to three rows, or five to seven one time in four, cut at the sheet's last row.
      s.area = Area::Rows(top, std::min(kMaxRows, top + c_.Below(3) + (c_.Below(4) ? 0 : 4)));
      if (c_.Below(5) == 0) {
        const long other = Row();
        // One time in five a second block of one or two rows is added, so the step edits a
        // selection of two areas.
        s.also = Area::Rows(other, std::min(kMaxRows, other + c_.Below(2)));
      }
      return true;
    }
    if (way < 5) {
      const long left = 1 + c_.Below(12);
      // Columns A..L, one or two of them.
      s.area = Area::Columns(left, left + c_.Below(2));
      return true;
    }
    return false;
  }

  Area Shifted(Step& s) {
    const Area at = Target(s);
    // One to four rows, by one column or, one time in four, two.
    return Block(at.top, at.left, 1 + c_.Below(4), 1 + (c_.Below(4) == 0));
  }

  // Copied whole rows inserted above a row, or copied cells inserted at a cell.
  void CopyInsert(Step& s) {
    // One time in four, one or two whole rows are copied and inserted at a single row with shift
    // 0. Otherwise cells are copied and inserted at a cell.
    if (c_.Below(4) == 0) {
      const long top = Row(), at = Row();
      s.source = Area::Rows(top, std::min(kMaxRows, top + c_.Below(2)));
      s.area = Area::Rows(at, at);
      return;
    }
    s.source = Cells(s, 20);
    s.area = Area::Cell(Row(), Column());
    s.shift = c_.Below(3) != 0 ? x::xlDown : x::xlToRight;
  }

  void Array(Step& s) {
    const Area at = Target(s);
    s.area = Block(at.top, at.left, 1 + c_.Below(3), 1 + c_.Below(2));
    // Half the texts sum columns A and B over the area's top row and the row below; the rest come
    // from Formula.
    s.text = c_.Below(2) ? "=SUM(A" + std::to_string(s.area.top) + ":B" +
                               std::to_string(std::min(kMaxRows, s.area.top + 1)) + ")*2"
                         : Formula(s.area.top);
  }

  // Each draw goes through this; the caller's object outlives the Drawer.
  Choices& c_;
  ChainSize size_;
  // The areas and sheets of kFill steps in drawing order. Indices are drawn from Count(), so this
  // is read only when it is not empty.
  std::vector<Filled> filled_;
};

std::string Address(const Area& area) {
  return x::FormatArea(area, false, false);
}

std::string Address(const Step& step) {
  // A second block is joined by a comma, as in "3:4,8:9".
  return Address(step.area) + (step.also ? "," + Address(*step.also) : "");
}

// Each name starts with a space so that Describe can append it directly; a shift of 0 adds
// nothing.
const char* ShiftName(long shift) {
  switch (shift) {
    case x::xlDown:
      return " xlDown";
    case x::xlToRight:
      return " xlToRight";
    case x::xlUp:
      return " xlUp";
    case x::xlToLeft:
      return " xlToLeft";
    default:
      return "";
  }
}

std::optional<long> ShiftOf(const Step& step) {
  // Zero stands for no shift given, leaving the direction to Insert or Delete.
  if (step.shift == 0) return std::nullopt;
  return step.shift;
}

// The text as a number when it reads as one, else as a text.
Variant ValueOf(const std::string& text) {
  double number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole text must parse: "42" becomes the number 42, while "A1" and "12x" stay texts.
  if (error == std::errc() && end == text.data() + text.size()) return Variant(number);
  return Variant(text);
}

// An array formula over the area: written to its first cell, the cells it fills cleared, and the
// cell made to fill them, as a file's array formula fills them (the object model writes none).
void WriteArray(x::Worksheet& sheet, const Area& area, const std::string& text) {
  // Clearing first removes what the cells held, so only the first cell keeps a formula.
  sheet.Range(Address(area))->ClearContents();
  sheet.Cells(area.top, area.left)->SetFormula(Variant(text));
  x::SheetModel& model = sheet.model();
  x::CellFormula* formula = model.GetOrCreateCell(area.top, area.left).OwnFormula();
  if (!formula) return;  // a table's header cell, which keeps text only
  // The attributes make the saved cell read back as an array formula over the whole area.
  formula->fileAttributes = "t=\"array\" ref=\"" + Address(area) + "\"";
  // The area is kept on the sheet's model as well as on the cell's formula.
  model.arrayFormulas.push_back(area);
}

// An array of numbers as large as the area, a number for each cell.
Variant Numbers(const Area& area) {
  automation::Array values({1, area.RowCount()}, {1, area.ColumnCount()});
  for (long r = 1; r <= area.RowCount(); ++r)
    for (long c = 1; c <= area.ColumnCount(); ++c)
      values(r, c) = Variant(static_cast<double>(r * 100 + c));
  return Variant(std::move(values));
}

// Ends Excel's copy mode as the step ends, however it ends: the next step's Insert inserts
// cells, not copies.
class CopyModeEnds {
 public:
  explicit CopyModeEnds(x::Workbook& book) : book_(book) {}
  CopyModeEnds(const CopyModeEnds&) = delete;
  CopyModeEnds& operator=(const CopyModeEnds&) = delete;
  // Running in the destructor means copy mode also ends when Copy, Insert or Paste throws.
  ~CopyModeEnds() { book_.Application()->SetCutCopyMode(false); }

 private:
  x::Workbook& book_;
};

}  // namespace

std::string Describe(const Step& step) {
  const std::string sheet = "Sheets(" + std::to_string(step.sheet) + ")";
  // Address(step) includes the second block, so a two-area edit prints as one range.
  const std::string range = sheet + ".Range(\"" + Address(step) + "\")";
  const std::string source = sheet + ".Range(\"" + Address(step.source) + "\")";
  switch (step.kind) {
    case StepKind::kFill:
      return range + ".Formula = \"" + step.text + "\"";
    case StepKind::kValue:
      return range + ".Value = \"" + step.text + "\"";
    case StepKind::kInsert:
      return range + ".Insert" + ShiftName(step.shift);
    case StepKind::kDelete:
      return range + ".Delete" + ShiftName(step.shift);
    case StepKind::kCopyInsert:
      return source + ".Copy: " + range + ".Insert" + ShiftName(step.shift);
    case StepKind::kPaste:
      return source + ".Copy: " + sheet + ".Paste " + range;
    case StepKind::kCopyTo:
      return source + ".Copy " + range;
    case StepKind::kClear:
      return range + ".ClearContents";
    case StepKind::kArray:
      return range + ".FormulaArray = \"" + step.text + "\"";
    case StepKind::kCopySheet:
      return sheet + ".Copy After:=the last sheet";
    case StepKind::kRename:
      return sheet + ".Name = \"" + step.text + "\"";
    case StepKind::kName:
      // A nonzero shift selects the sheet's Names, matching Apply.
      return (step.shift ? sheet + ".Names" : std::string("Names")) + ".Add \"" + step.text +
             "\", " + range;
    case StepKind::kValidate:
      return range + ".Validation.Add xlValidateWholeNumber, , xlBetween, \"" + step.text +
             "\", \"=A3\"";
    case StepKind::kSaveReopen:
      return "the workbook saved, closed and opened again";
    case StepKind::kValues:
      return range + ".Value = an array of numbers";
    case StepKind::kClearAll:
      return range + ".Clear";
    case StepKind::kDeleteName:
      return (step.shift ? sheet + ".Names" : std::string("Names")) + "(\"" + step.text +
             "\").Delete";
    case StepKind::kDeleteSheet:
      return sheet + ".Delete";
    case StepKind::kRenameTable:
      return sheet + ".ListObjects(1).Name = \"" + step.text + "\"";
  }
  return {};
}

std::string Describe(std::span<const Step> chain) {
  std::string text;
  // Steps are numbered from 1, each on its own line with two spaces before it.
  for (std::size_t i = 0; i < chain.size(); ++i)
    text += "  " + std::to_string(i + 1) + ". " + Describe(chain[i]) + "\n";
  return text;
}

std::vector<Step> DrawChain(Choices& choices, const ChainSize& size) {
  Drawer drawer(choices, size);
  // The loop stops at size.steps or as soon as the choices run out. With ByteChoices this can
  // leave the chain shorter or empty.
  std::vector<Step> chain;
  while (chain.size() < size.steps && choices.More()) chain.push_back(drawer.Next());
  return chain;
}

void Apply(x::Workbook& book, const Step& step) {
  auto sheets = book.Worksheets();
  // The sheet number wraps around the current count. For example, sheet 3 with two sheets gives 1
  // + 2 % 2, which is sheet 1.
  auto sheet = sheets->Item(1 + (step.sheet - 1) % sheets->Count());
  // The range is looked up only in the cases that call this.
  const auto range = [&] { return sheet->Range(Address(step)); };
  switch (step.kind) {
    case StepKind::kFill:
      return range()->SetFormula(Variant(step.text));
    case StepKind::kValue:
      return range()->SetValue(ValueOf(step.text));
    case StepKind::kInsert:
      return range()->Insert(ShiftOf(step));
    case StepKind::kDelete:
      return range()->Delete(ShiftOf(step));
    case StepKind::kCopyInsert: {
      // Declared before Copy so that copy mode ends after the Insert, even if the Insert throws.
      const CopyModeEnds ends(book);
      sheet->Range(Address(step.source))->Copy();
      return range()->Insert(ShiftOf(step));
    }
    case StepKind::kPaste: {
      const CopyModeEnds ends(book);
      sheet->Range(Address(step.source))->Copy();
      return sheet->Paste(range());
    }
    case StepKind::kCopyTo:
      // Copy with a destination is given no guard.
      return sheet->Range(Address(step.source))->Copy(range());
    case StepKind::kClear:
      return range()->ClearContents();
    case StepKind::kArray:
      return WriteArray(*sheet, step.area, step.text);
    case StepKind::kCopySheet:
      return sheet->Copy(nullptr, sheets->Item(sheets->Count()));
    case StepKind::kRename:
      return sheet->SetName(step.text);
    case StepKind::kName: {
      const std::string refersTo =
          "=" + x::QuoteSheetName(sheet->Name()) + "!" + x::FormatArea(step.area, true, true);
      if (step.shift) {
        sheet->Names()->Add(step.text, Variant(refersTo));
      } else {
        book.Names()->Add(step.text, Variant(refersTo));
      }
      return;
    }
    case StepKind::kValidate:
      return range()->Validation()->Add(x::xlValidateWholeNumber, x::xlValidAlertStop, x::xlBetween,
                                        step.text, "=A3");
    // The caller saves and reopens, because that replaces the workbook object.
    case StepKind::kSaveReopen:
      return;
    case StepKind::kValues:
      return range()->SetValue(Numbers(step.area));
    case StepKind::kClearAll:
      return range()->Clear();
    case StepKind::kDeleteName:
      // The Name is looked up and deleted in the sheet's Names or the workbook's, chosen by shift
      // as when it was added.
      return (step.shift ? sheet->Names() : book.Names())->Item(step.text)->Delete();
    case StepKind::kDeleteSheet:
      return sheet->Delete();
    case StepKind::kRenameTable:
      return sheet->ListObjects()->Item(1L)->SetName(step.text);
  }
}

}  // namespace platform::ooxml::excel::chains
