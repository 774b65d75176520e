// A column whose formulas read as one formula moved row by row is saved as one shared formula,
// whether it was filled, written cell by cell or held a text per cell; a shared formula read back,
// ours or another writer's, is held as a fill holds it where its cells read it so, and every cell
// shows the formula it showed, to us and to openpyxl, through edits and saves.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "CellsAsRead.h"
#include "MinimalWorkbook.h"
#include "platform/excel/CellAddress.h"
#include "platform/excel/FormulaFill.h"
#include "platform/excel/FormulaText.h"
#include "platform/ooxml/ModelLimits.h"
#include "platform/ooxml/excel/WorkbookWriter.h"
#include "platform/ooxml/excel/XmlText.h"
#include "platform/system/Registry.h"
#include "tests/support/CommandOutput.h"

namespace platform::ooxml::excel {
namespace {

using namespace platform::excel;
using automation::Variant;

// The formula each cell shows, "F2|=A2*2" a line each, for the cells from row 1 through `rows` of
// columns A through M.
std::string Formulas(Worksheet& sheet, long rows) {
  std::string out;
  for (long row = 1; row <= rows; ++row)
    for (long column = 1; column <= 13; ++column)
      if (const std::string formula = sheet.Cells(row, column)->Formula().AsString();
          !formula.empty() && formula.front() == '=')
        out += FormatArea(Area::Cell(row, column), false, false) + "|" + formula + "\n";
  return out;
}

// The cell's formula as the sheet holds it, to tell whether cells hold one between them.
const CellFormula* Held(Worksheet& sheet, long row, long column) {
  const Cell* cell = sheet.model().FindCell(row, column);
  return cell ? cell->formula() : nullptr;
}

// Whether the cells of a column from `top` through `bottom` all hold one formula.
bool HoldOne(Worksheet& sheet, long column, long top, long bottom) {
  const CellFormula* first = Held(sheet, top, column);
  for (long row = top + 1; row <= bottom; ++row)
    if (!first || Held(sheet, row, column) != first) return false;
  return true;
}

enum class Written { Filled, CellByCell, OwnTexts };

struct WayCase {
  const char* name;
  Written way;
};

void PrintTo(const WayCase& c, std::ostream* out) {
  *out << c.name;
}

class BigFilesOpenSharedFormulasTest : public OutsideWorkbookTest {
 protected:
  BigFilesOpenSharedFormulasTest() : excel_(fixture_.CreateExcel()) {}

  std::string Path(const std::string& name) const { return system::JoinPath(folder_, name); }

  // Saves the workbook under `name` and gives back its bytes.
  std::string Save(Workbook& book, const std::string& name) {
    book.SaveAs(Path(name));
    return machine_->files().ReadFile(Path(name));
  }

  std::shared_ptr<Workbook> Open(const std::string& name) {
    return excel_->Workbooks()->Open(Path(name));
  }

  // Each column's formula written for row 2, down through row `bottom`, the way the case writes
  // it.
  static void Write(Worksheet& sheet, Written way, const char* column, const std::string& formula,
                    long bottom) {
    const std::string top = std::string(column) + "2";
    if (way == Written::Filled)
      return sheet.Range(top + ":" + column + std::to_string(bottom))->SetFormula(Variant(formula));
    for (long row = 2; row <= bottom; ++row) {
      const std::string text = ShiftReferences(std::string_view(formula).substr(1), row - 2, 0);
      if (way == Written::CellByCell) {
        sheet.Range(column + std::to_string(row))->SetFormula(Variant("=" + text));
      } else {
        const long at = ParseAreas(top)->front().left;
        sheet.model().GetOrCreateCell(row, at).SetFormula(
            CellFormula{text, {}, static_cast<std::int32_t>(row)});
      }
    }
  }

  // A column of its own row's formula, one fixing a row (which a fill gives each cell as its own),
  // one summing a range that grows, and a formula alone.
  static void WriteColumns(Worksheet& sheet, Written way) {
    Write(sheet, way, "F", "=A2*2+B2", 6);
    Write(sheet, way, "G", "=A2+$H$1", 6);
    Write(sheet, way, "K", "=SUM($A$2:A2)", 4);
    sheet.Range("J2")->SetFormula(Variant("=F2+G2"));
  }

  std::shared_ptr<Application> excel_;
};

class BigFilesOpenSharedFormulasWays : public BigFilesOpenSharedFormulasTest,
                                       public ::testing::WithParamInterface<WayCase> {};

// Columns of formulas (WriteColumns) give the same bytes however they were written, and are read
// back one formula a column where the cells can hold it so, through an edit and a save again.
TEST_P(BigFilesOpenSharedFormulasWays, AColumnReadingAsOneFormulaIsSavedAsOneGroup) {
  auto book = excel_->Workbooks()->Add();
  auto sheet = book->Worksheets()->Item(1);
  WriteColumns(*sheet, GetParam().way);
  const std::string expected = Formulas(*sheet, 8);
  const std::string bytes = Save(*book, "Written.xlsx");
  book->Close(false);

  const std::string sheetXml = Package::FromBytes(bytes).ReadPart("xl/worksheets/sheet1.xml");
  for (const char* element : {R"(<c r="F2"><f t="shared" ref="F2:F6" si="0">A2*2+B2</f>)",
                              R"(<c r="G2"><f t="shared" ref="G2:G6" si="1">A2+$H$1</f>)",
                              R"(<c r="K2"><f t="shared" ref="K2:K4" si="2">SUM($A$2:A2)</f>)",
                              R"(<c r="J2"><f>F2+G2</f>)", R"(<c r="F6"><f t="shared" si="0"/>)",
                              R"(<c r="K4"><f t="shared" si="2"/>)"})
    EXPECT_NE(sheetXml.find(element), std::string::npos) << element << "\n" << sheetXml;
  // Every way gives the bytes a fill gives.
  if (GetParam().way != Written::Filled) {
    auto filled = excel_->Workbooks()->Add();
    auto filledSheet = filled->Worksheets()->Item(1);
    WriteColumns(*filledSheet, Written::Filled);
    EXPECT_EQ(Package::FromBytes(Save(*filled, "Filled.xlsx")).ReadPart("xl/worksheets/sheet1.xml"),
              sheetXml);
    filled->Close(false);
  }

  auto reopened = Open("Written.xlsx");
  auto read = reopened->Worksheets()->Item(1);
  EXPECT_EQ(Formulas(*read, 8), expected);
  EXPECT_TRUE(HoldOne(*read, 6, 2, 6));
  // The rows of the plain column are known as plain: an edit of whole rows visits none of them.
  EXPECT_TRUE(read->model().plainRows().Hold());
  // A row inserted among them: each column saved as two groups, around the new row.
  read->Rows(4)->Insert();
  const std::string again = Save(*reopened, "Again.xlsx");
  reopened->Close(false);
  const std::string againXml = Package::FromBytes(again).ReadPart("xl/worksheets/sheet1.xml");
  for (const char* element : {R"(<c r="F2"><f t="shared" ref="F2:F3" si="0">A2*2+B2</f>)",
                              R"(<c r="F5"><f t="shared" ref="F5:F7" si="3">A5*2+B5</f>)"})
    EXPECT_NE(againXml.find(element), std::string::npos) << element << "\n" << againXml;

  const std::string python = testing_support::PythonWithOpenpyxl();
  if (python.empty()) GTEST_SKIP() << "python3-openpyxl is not installed";
  EXPECT_EQ(CellsAsOpenpyxlReadsBytes(python, bytes), CellsAsWeReadThem(bytes));
  EXPECT_EQ(CellsAsOpenpyxlReadsBytes(python, again), CellsAsWeReadThem(again));
}

INSTANTIATE_TEST_SUITE_P(, BigFilesOpenSharedFormulasWays,
                         ::testing::Values(WayCase{"Filled", Written::Filled},
                                           WayCase{"CellByCell", Written::CellByCell},
                                           WayCase{"OwnTexts", Written::OwnTexts}),
                         [](const auto& info) { return std::string(info.param.name); });

// Cells written one by one join the formula of the cell above where they read as it moved down,
// and keep what they show through a cell changed among them, rows inserted and deleted, and a
// save: to us and to openpyxl.
TEST_F(BigFilesOpenSharedFormulasTest, CellsWrittenOneByOneJoinTheFormulaAboveAndEditsReadRight) {
  auto book = excel_->Workbooks()->Add();
  auto sheet = book->Worksheets()->Item(1);
  Write(*sheet, Written::CellByCell, "F", "=A2*2", 9);
  EXPECT_TRUE(HoldOne(*sheet, 6, 2, 9));
  // Their rows are known as plain, as a fill's are.
  EXPECT_TRUE(sheet->model().plainRows().Hold());
  EXPECT_TRUE(sheet->model().plainRows().Unknown().empty());
  sheet->Range("F10")->SetFormula(Variant("=A1*2"));  // not the cell above's moved down
  EXPECT_NE(Held(*sheet, 10, 6), Held(*sheet, 9, 6));

  sheet->Range("F5")->SetFormula(Variant("=A5*3"));
  sheet->Rows(3)->Insert();
  sheet->Rows(8)->Delete();
  sheet->Range("F11")->SetFormula(Variant("=A11*2"));  // below F10 ("=A1*2" moved): its own
  const std::string expected =
      "F2|=A2*2\nF4|=A4*2\nF5|=A5*2\nF6|=A6*3\nF7|=A7*2\nF8|=A8*2\nF9|=A9*2\nF10|=A1*2\n"
      "F11|=A11*2\n";
  EXPECT_EQ(Formulas(*sheet, 12), expected);
  const std::string bytes = Save(*book, "Edited.xlsx");
  book->Close(false);
  auto reopened = Open("Edited.xlsx");
  EXPECT_EQ(Formulas(*reopened->Worksheets()->Item(1), 12), expected);
  // Read back, only the row whose formula names another row is not known as plain.
  EXPECT_EQ(reopened->Worksheets()->Item(1)->model().plainRows().Unknown(),
            std::vector<std::int32_t>{10});
  reopened->Close(false);

  const std::string python = testing_support::PythonWithOpenpyxl();
  if (python.empty()) GTEST_SKIP() << "python3-openpyxl is not installed";
  EXPECT_EQ(CellsAsOpenpyxlReadsBytes(python, bytes), CellsAsWeReadThem(bytes));
}

// Another writer's groups: over a block, fixing a row, with cells outside their range, with an
// attribute of its own, and a cell of a group holding an error value. Each cell shows the group's
// formula moved to it, held once a column where it can be.
TEST_F(BigFilesOpenSharedFormulasTest, AnotherWritersGroupsReadRightAndSaveSo) {
  const WrittenFormula cells[] = {
      {"B2", "A2*2", R"(t="shared" ref="B2:C4" si="0")"},
      {"C2", "", R"(t="shared" si="0")"},
      {"E2", "$A$1+A2", R"(t="shared" ref="E2:E4" si="1")"},
      {"G2", "A2", R"(t="shared" ref="G2:G3" si="3")"},
      {"I2", "A2+1", R"(t="shared" ref="I2:I3" si="4" ca="1")"},
      {"M2", "A2*3", R"(t="shared" ref="M2:M3" si="5")"},
      {"B3", "", R"(t="shared" si="0")", true},
      {"C3", "", R"(t="shared" si="0")"},
      {"E3", "", R"(t="shared" si="1")"},
      {"G3", "", R"(t="shared" si="3")"},
      {"I3", "", R"(t="shared" si="4")"},
      {"M3", "", R"(t="shared" si="5")"},
      {"B4", "", R"(t="shared" si="0")"},
      {"C4", "", R"(t="shared" si="0")"},
      {"E4", "", R"(t="shared" si="1")"},
      {"G5", "", R"(t="shared" si="3")"},
      {"M5", "", R"(t="shared" si="5")"},
  };
  WorkbookModel model;
  SheetModel& other = model.AddSheet("Sheet1");
  PutWrittenFormulas(other, cells, 1.0);
  const std::string original = WriteWorkbook(model, WorkbookKind::Workbook);
  const std::string expected =
      "B2|=A2*2\nC2|=B2*2\nE2|=$A$1+A2\nG2|=A2\nI2|=A2+1\nM2|=A2*3\nB3|=A3*2\nC3|=B3*2\n"
      "E3|=$A$1+A3\nG3|=A3\nI3|=A3+1\nM3|=A3*3\nB4|=A4*2\nC4|=B4*2\nE4|=$A$1+A4\nG5|=A5\n"
      "M5|=A5*3\n";
  const std::string python = testing_support::PythonWithOpenpyxl();
  // The file as openpyxl reads it is what we read.
  if (!python.empty())
    EXPECT_EQ(CellsAsOpenpyxlReadsBytes(python, original), CellsAsWeReadThem(original));

  machine_->files().WriteFile(Path("Other.xlsx"), original);
  auto book = Open("Other.xlsx");
  auto sheet = book->Worksheets()->Item(1);
  EXPECT_EQ(Formulas(*sheet, 6), expected);
  // The block is held a formula a column (the cell with an error value holds its own copy), and
  // so is the group fixing a row.
  EXPECT_EQ(Held(*sheet, 2, 2), Held(*sheet, 4, 2));
  EXPECT_TRUE(HoldOne(*sheet, 3, 2, 4));
  EXPECT_TRUE(HoldOne(*sheet, 7, 2, 3));
  EXPECT_TRUE(HoldOne(*sheet, 5, 2, 4));
  const std::string saved = Save(*book, "OtherSaved.xlsx");
  book->Close(false);
  EXPECT_EQ(CellsAsWeReadThem(saved), CellsAsWeReadThem(original));
  if (python.empty()) GTEST_SKIP() << "python3-openpyxl is not installed";
  EXPECT_EQ(CellsAsOpenpyxlReadsBytes(python, saved), CellsAsWeReadThem(original));
}

// Cells holding one formula between them whose texts do not all read as one formula moved down
// (a fixed row moved with the rows, references run off the sheet) are saved as the same texts
// held a cell each are: the save decides by what the cells show.
TEST(BigFilesOpenSharedFormulasSave, CellsHoldingOneFormulaSaveAsTheirTextsDo) {
  const struct {
    const char* text;
    long row, top, bottom;  // written for `row`, held from `top` through `bottom` of column F
  } held[] = {{"$A$1+A2", 2, 2, 5}, {"A1048571*2", 1048570, 1048570, 1048576}, {"A9", 9, 7, 9}};
  std::string parts[2];
  for (const bool lean : {true, false}) {
    WorkbookModel model;
    SheetModel& sheet = model.AddSheet("Sheet1");
    for (const auto& h : held) {
      const HeldFormula formula(CellFormula{h.text, {}, static_cast<std::int32_t>(h.row)});
      for (long row = h.top; row <= h.bottom; ++row) {
        Cell& cell = sheet.GetOrCreateCell(row, 6);
        if (lean)
          cell.SetFormula(formula);
        else
          cell.SetFormula(
              CellFormula{FormulaAt(formula.formula(), row), {}, static_cast<std::int32_t>(row)});
      }
    }
    parts[lean] = Package::FromBytes(WriteWorkbook(model, WorkbookKind::Workbook))
                      .ReadPart("xl/worksheets/sheet1.xml");
  }
  EXPECT_EQ(parts[true], parts[false]);
  for (const char* element : {R"(<c r="F3"><f>$A$2+A3</f>)",
                              R"(<f t="shared" ref="F1048570:F1048575" si="1">A1048571*2</f>)",
                              R"(<f t="shared" ref="F7:F9" si="0">A7</f>)"})
    EXPECT_NE(parts[true].find(element), std::string::npos) << element << "\n" << parts[true];
}

// A column filled with a text that other readers move to a group's cells otherwise than we do is
// saved a text per cell: a sheet the workbook does not have (some readers leave every cell's
// reference unmoved) and a Name qualified by another sheet (some read the cells below without the
// sheet). Names of the workbook's own sheets, a Name of the cell's own sheet, and what only looks
// like a sheet's name (a text, an error value, another workbook's sheet) leave it a group.
TEST(BigFilesOpenSharedFormulasSave, TextsOtherReadersMoveOtherwiseAreSavedPerCell) {
  const struct {
    const char* text;
    const char* below;  // the text of the cell below, when the column is saved a text per cell
  } cases[] = {
      {"SUM(Data!A2:B3)", "SUM(Data!A3:B4)"},
      {"Sheet2!loc+A2", "Sheet2!loc+A3"},
      {"'Q x'!A2*2", "'Q x'!A3*2"},
      {"SUM(Sheet1:Data!A2)", "SUM(Sheet1:Data!A3)"},
      {"sheet2!LOC+A2", "sheet2!LOC+A3"},
      {"SUM(Sheet2!A2:B3)", nullptr},
      {"SUM(sheet1:'Sheet2'!A2)", nullptr},
      {"Sheet1!loc+A2", nullptr},
      {"A2&\"Data!A1\"", nullptr},
      {"IF(A2>0,#NUM!,#NULL!)", nullptr},
      {"[1]Data!A2+A2", nullptr},
  };
  const auto escaped = [](std::string_view text) {
    std::string out;
    AppendElementText(out, text);
    return out;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    WorkbookModel model;
    SheetModel& sheet = model.AddSheet("Sheet1");
    model.AddSheet("Sheet2");
    FillFormula(sheet, Area{2, 6, 5, 6}, c.text, Shortcuts{});
    const std::string part = Package::FromBytes(WriteWorkbook(model, WorkbookKind::Workbook))
                                 .ReadPart("xl/worksheets/sheet1.xml");
    const std::string expected =
        c.below ? "<c r=\"F3\"><f>" + escaped(c.below) + "</f>"
                : "<f t=\"shared\" ref=\"F2:F5\" si=\"0\">" + escaped(c.text) + "</f>";
    EXPECT_NE(part.find(expected), std::string::npos) << expected << "\n" << part;
  }
}

// A group whose cell comes before the group's first is kept as the file wrote it, and reads so.
TEST_F(BigFilesOpenSharedFormulasTest, AGroupsCellBeforeItsFirstReadsRight) {
  const std::string original = MinimalWorkbook(
      R"(<sheetData><row r="1"><c r="G1"><f t="shared" si="3"/><v>1</v></c></row>)"
      R"(<row r="2"><c r="G2"><f t="shared" ref="G2:G3" si="3">A2</f><v>1</v></c></row>)"
      R"(<row r="3"><c r="G3"><f t="shared" si="3"/><v>1</v></c></row></sheetData>)");
  machine_->files().WriteFile(Path("Before.xlsx"), original);
  auto book = Open("Before.xlsx");
  EXPECT_EQ(Formulas(*book->Worksheets()->Item(1), 4), "G1|=A1\nG2|=A2\nG3|=A3\n");
  const std::string saved = Save(*book, "BeforeSaved.xlsx");
  book->Close(false);
  EXPECT_EQ(CellsAsWeReadThem(saved), "G1|=A1|\nG2|=A2|\nG3|=A3|\n");
}

// A sheet whose writer saves each cell's formula as its own text: read, a cell joins the formula
// of the cell above where it reads as that one moved down a row, as a cell written so does.
class BigFilesOpenJoinedOnReadTest : public BigFilesOpenSharedFormulasTest {
 protected:
  // A sheet part of rows 2 through `bottom`, each holding `cells` (elements whose "{r}" stands
  // for the row) for the rows `rows` lists ("235"; empty for every row).
  struct WrittenCells {
    const char* rows;
    const char* cells;
  };
  static std::string SheetOf(std::span<const WrittenCells> written, long bottom) {
    std::string xml = "<sheetData>";
    for (long row = 2; row <= bottom; ++row) {
      const std::string r = std::to_string(row);
      xml += "<row r=\"" + r + "\">";
      for (const WrittenCells& w : written)
        if (!*w.rows || std::string_view(w.rows).find(r) != std::string_view::npos)
          for (std::string cells = w.cells;;) {
            const std::size_t at = cells.find("{r}");
            if (at == std::string::npos) {
              xml += cells;
              break;
            }
            cells.replace(at, 3, r);
          }
      xml += "</row>";
    }
    return xml + "</sheetData>";
  }

  std::shared_ptr<Workbook> OpenBytes(const std::string& bytes) {
    machine_->files().WriteFile(Path("PerCell.xlsx"), bytes);
    return Open("PerCell.xlsx");
  }
};

// Which cells of rows 3 through 5 join the formula above: a column of one formula filled down
// joins whole, a fixed row too; a fixed row written anew each row, a gap, another text, a lost
// reference, an array formula, a formula or a cell with attributes of its own and an error value
// keep theirs. Each cell shows the text it was written with.
TEST_F(BigFilesOpenJoinedOnReadTest, OnlyCellsReadingAsTheCellAboveMovedDownJoinIt) {
  const WrittenCells written[] = {
      {"", R"(<c r="B{r}"><f>A{r}*2</f><v>1</v></c>)"},
      {"", R"(<c r="C{r}"><f>A{r}+$A$1</f><v>1</v></c>)"},
      {"", R"(<c r="D{r}"><f>A{r}+$A${r}</f><v>1</v></c>)"},
      {"235", R"(<c r="E{r}"><f>A{r}*2</f><v>1</v></c>)"},
      {"235", R"(<c r="F{r}"><f>A{r}*2</f><v>1</v></c>)"},
      {"4", R"(<c r="F{r}"><f>A{r}*3</f><v>1</v></c>)"},
      {"", R"(<c r="G{r}"><f>#REF!+A{r}</f><v>1</v></c>)"},
      {"", R"(<c r="H{r}"><f t="array" ref="H{r}">A{r}*2</f><v>1</v></c>)"},
      {"", R"(<c r="I{r}"><f ca="1">A{r}*2</f><v>1</v></c>)"},
      {"", R"(<c r="J{r}" t="e"><f>A{r}/0</f><v>#DIV/0!</v></c>)"},
      {"", R"(<c r="K{r}" ph="1"><f>A{r}*2</f><v>1</v></c>)"},
  };
  const std::string joins[] = {"+++", "+++", "---", "+.-", "+--",
                               "---", "---", "---", "---", "---"};  // columns B through K
  auto book = OpenBytes(MinimalWorkbook(SheetOf(written, 5)));
  auto sheet = book->Worksheets()->Item(1);
  for (long column = 2; column <= 11; ++column) {
    std::string joined;
    for (long row = 3; row <= 5; ++row) {
      const CellFormula* formula = Held(*sheet, row, column);
      joined += !formula ? '.' : formula == Held(*sheet, row - 1, column) ? '+' : '-';
    }
    EXPECT_EQ(joined, joins[column - 2]) << "column " << column;
  }
  std::string expected;
  for (long row = 2; row <= 5; ++row) {
    const std::string r = std::to_string(row);
    for (const std::string& cell :
         {"B" + r + "|=A" + r + "*2", "C" + r + "|=A" + r + "+$A$1",
          "D" + r + "|=A" + r + "+$A$" + r, row == 4 ? "" : "E" + r + "|=A" + r + "*2",
          "F" + r + "|=A" + r + (row == 4 ? "*3" : "*2"), "G" + r + "|=#REF!+A" + r,
          "H" + r + "|=A" + r + "*2", "I" + r + "|=A" + r + "*2", "J" + r + "|=A" + r + "/0",
          "K" + r + "|=A" + r + "*2"})
      if (!cell.empty()) expected += cell + "\n";
  }
  EXPECT_EQ(Formulas(*sheet, 5), expected);
}

// Random columns of a text per cell, each mostly its formula moved down a row and now and then
// another text, a digit changed, a gap or a run near the sheet's last row; and groups of another
// writer's shared formulas among them. However the read joins cells, every cell shows the text
// its file wrote for it, a shared one its group's text moved to it.
TEST_F(BigFilesOpenJoinedOnReadTest, RandomColumnsReadEachCellAsItsFileWroteIt) {
  // Texts written for row {r}; {s} stands for a row that stays.
  const std::string kTexts[] = {
      "A{r}*2",      "$A{r}+B${s}",       "SUM(A{r}:C{r})", "LOG10(A{r})+2",
      "Sheet2!A{r}", "'Data 2'!B{r}*{s}", "\"x{r}\"&A{r}",  "A{r}+{r}",
      "A{s}:A{r}",   "$A$1+A{r}",         "A{r}+0.{r}5",    "IF(A{r}>9,B{r},C{s})",
  };
  std::mt19937_64 random(20261216);
  auto draw = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  auto written = [](std::string text, long row, long stays) {
    for (const auto& [mark, value] : {std::pair{"{r}", row}, std::pair{"{s}", stays}})
      for (std::size_t at; (at = text.find(mark)) != std::string::npos;)
        text.replace(at, 3, std::to_string(value));
    return text;
  };
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const long top = draw(4) == 0 ? kMaxRows - 30 : 2;
    std::map<long, std::string> rows;                // the cells of each row, as written
    std::map<std::string, std::string> want, shown;  // the formula of each cell, by its address
    for (long column = 1; column <= 6; ++column) {
      const std::string name = ColumnLetters(column);
      std::string text = kTexts[draw(std::size(kTexts))];
      const long stays = 1 + static_cast<long>(draw(3));
      for (long row = top; row < top + 28; ++row) {
        if (draw(12) == 0) continue;  // a gap
        if (draw(10) == 0) text = kTexts[draw(std::size(kTexts))];
        std::string cell = written(text, row, stays);
        if (draw(14) == 0) {  // a digit changed
          const std::size_t at = cell.find_first_of("0123456789");
          if (at != std::string::npos) cell[at] = cell[at] == '9' ? '1' : cell[at] + 1;
        }
        std::string xml = "<c r=\"" + name + std::to_string(row) + "\"><f>";
        AppendXmlText(xml, cell);
        rows[row] += xml + "</f><v>1</v></c>";
        want[name + std::to_string(row)] = "=" + cell;
      }
    }
    // Another writer's group in column G, its text written for its first row.
    const long groupTop = top + static_cast<long>(draw(10)), groupBottom = groupTop + 12;
    const std::string group = written(kTexts[draw(std::size(kTexts))], groupTop, 1);
    for (long row = groupTop; row <= groupBottom; ++row) {
      std::string xml = "<c r=\"G" + std::to_string(row) + "\"><f t=\"shared\" si=\"0\"";
      if (row == groupTop) {
        xml += " ref=\"G" + std::to_string(groupTop) + ":G" + std::to_string(groupBottom) + "\">";
        AppendXmlText(xml, group);
        xml += "</f>";
      } else {
        xml += "/>";
      }
      rows[row] += xml + "<v>1</v></c>";
    }
    std::string sheetData = "<sheetData>";
    for (const auto& [row, cells] : rows)
      sheetData += "<row r=\"" + std::to_string(row) + "\">" + cells + "</row>";
    sheetData += "</sheetData>";

    auto book = OpenBytes(MinimalWorkbook(sheetData));
    auto sheet = book->Worksheets()->Item(1);
    for (const auto& [row, cells] : rows)
      for (long column = 1; column <= 7; ++column)
        if (const std::string formula = sheet->Cells(row, column)->Formula().AsString();
            !formula.empty())
          shown[ColumnLetters(column) + std::to_string(row)] = formula;
    for (long row = groupTop; row <= groupBottom; ++row)
      want["G" + std::to_string(row)] = "=" + ShiftReferences(group, row - groupTop, 0);
    EXPECT_EQ(shown, want);
    book->Close(false);
  }
}

// A column of long formulas a text per cell fits a model limit that its texts counted a cell each
// would pass, reads as one formula with its rows known as plain, and keeps what each cell shows
// through rows inserted and deleted and a save, which writes it as shared groups: to us and to
// openpyxl.
TEST_F(BigFilesOpenJoinedOnReadTest, AColumnOfTextsPerCellCostsWhatAGroupCostsThroughEditsAndSave) {
  machine_->registry().CreateKey(system::Hive::CurrentUser, kModelLimitsKey);
  machine_->registry().SetValue(system::Hive::CurrentUser, kModelLimitsKey, "MaxModelMegabytes",
                                system::RegistryValue::Dword(1));
  constexpr long kBottom = 201;
  const std::string text = "LEN(\"" + std::string(10000, 'f') + "\")+A{r}*2";
  const std::string cells = "<c r=\"F{r}\"><f>" + text + "</f><v>1</v></c>";
  const WrittenCells written[] = {{"", cells.c_str()}};
  auto book = OpenBytes(MinimalWorkbook(SheetOf(written, kBottom)));
  auto sheet = book->Worksheets()->Item(1);
  EXPECT_TRUE(HoldOne(*sheet, 6, 2, kBottom));
  EXPECT_EQ(Formulas(*sheet, 2), "F2|=LEN(\"" + std::string(10000, 'f') + "\")+A2*2\n");
  EXPECT_TRUE(sheet->model().plainRows().Hold());
  EXPECT_TRUE(sheet->model().plainRows().Unknown().empty());

  sheet->Rows(4)->Insert();
  sheet->Rows(8)->Delete();
  const std::string expected = Formulas(*sheet, kBottom + 1);
  const std::string saved = Save(*book, "PerCellSaved.xlsx");
  book->Close(false);
  const std::string xml = Package::FromBytes(saved).ReadPart("xl/worksheets/sheet1.xml");
  for (const char* group :
       {R"(<c r="F2"><f t="shared" ref="F2:F3")", R"(<c r="F5"><f t="shared" ref="F5:F201")"})
    EXPECT_NE(xml.find(group), std::string::npos) << group;
  EXPECT_EQ(Formulas(*Open("PerCellSaved.xlsx")->Worksheets()->Item(1), kBottom + 1), expected);

  const std::string python = testing_support::PythonWithOpenpyxl();
  if (python.empty()) GTEST_SKIP() << "python3-openpyxl is not installed";
  EXPECT_EQ(CellsAsOpenpyxlReadsBytes(python, saved), CellsAsWeReadThem(saved));
}

}  // namespace
}  // namespace platform::ooxml::excel
