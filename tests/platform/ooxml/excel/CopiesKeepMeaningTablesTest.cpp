// A copy means what its source meant, for tables and ranges: a sheet copied with its table gives
// the copy's table a name Excel accepts, never a cell's, and the copy's formulas name that table
// after every later edit of rows and columns, the rows' marks of plain formulas holding; a range's
// fixed rows and columns stay with their ends however its text orders them. Each saved file is
// read back by our reader and by openpyxl.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "CellsAsRead.h"
#include "MinimalWorkbook.h"
#include "TableWorkbook.h"
#include "platform/automation/Conversions.h"
#include "platform/excel/CellAddress.h"
#include "platform/excel/Constants.h"
#include "platform/excel/FormulaText.h"
#include "platform/excel/ListObjects.h"
#include "platform/excel/WorkbookModel.h"
#include "platform/ooxml/excel/WorkbookReader.h"
#include "tests/support/CommandOutput.h"

namespace platform::ooxml::excel {
namespace {

using namespace platform::excel;
using automation::Variant;

std::string ThisRowTwice(const std::string& table) {
  return table + "[[#This Row],[Qty]]*2";
}

// "Data": the table `table` over L2:M6 (Qty, and Twice calculated from it), a plain formula
// beside each record (N) and a number in A1; "Summary" totals the table's Twice.
std::string TableNamed(const std::string& table) {
  std::string rows = R"(<row r="1"><c r="A1"><v>1</v></c></row>)"
                     R"(<row r="2"><c r="L2" t="inlineStr"><is><t>Qty</t></is></c>)"
                     R"(<c r="M2" t="inlineStr"><is><t>Twice</t></is></c></row>)";
  for (int row = 3; row <= 6; ++row) {
    const std::string r = std::to_string(row);
    rows += "<row r=\"" + r + "\"><c r=\"L" + r + "\"><v>" + r + "</v></c><c r=\"M" + r + "\"><f>" +
            ThisRowTwice(table) + "</f></c><c r=\"N" + r + "\"><f>L" + r + "*3</f></c></row>";
  }
  return WorkbookWithTable(
      rows,
      TablePart(table, "L2:M6",
                R"(<tableColumns count="2"><tableColumn id="1" name="Qty"/><tableColumn id="2" )"
                R"(name="Twice"><calculatedColumnFormula>)" +
                    ThisRowTwice(table) +
                    "</calculatedColumnFormula></tableColumn></tableColumns>"),
      "<sheetData><row r=\"1\"><c r=\"B1\"><f>SUM(" + table + "[Twice])</f></c></row></sheetData>");
}

// Every sheet in order: its name, its tables (name; range and calculated column where the reader
// gives them) and each formula cell, a line each; the form both readers are put in.
constexpr const char* kOpenpyxlSheets =
    "import sys, openpyxl\n"
    "for sheet in openpyxl.load_workbook(sys.argv[1]).worksheets:\n"
    "    print(sheet.title)\n"
    "    for table in sheet.tables.values():\n"
    "        twice = table.tableColumns[1].calculatedColumnFormula.attr_text\n"
    "        print('table', table.name, table.ref, twice)\n"
    "    for row in sheet.iter_rows():\n"
    "        for cell in row:\n"
    "            if isinstance(cell.value, str) and cell.value.startswith('='):\n"
    "                print(cell.coordinate, cell.value)\n";

std::string SheetsAsWeReadThem(const std::string& bytes) {
  const auto read = ReadWorkbook(bytes);
  std::string out;
  for (const auto& sheet : read->sheets()) {
    out += sheet->name + "\n";
    if (sheet->fileData)
      for (const FileData::Table& table : sheet->fileData->Tables())
        out += "table " + table.name + "\n";
    for (const auto& [row, data] : sheet->rows())
      for (const Cell& cell : data.cells)
        if (cell.formula())
          out += FormatArea(Area::Cell(row, cell.column), false, false) + " =" +
                 CellFormulaText(*sheet, row, cell.column) + "\n";
  }
  return out;
}

// The name a table's part gives its table.
std::string TableNameIn(const std::string& xml) {
  const std::size_t at = xml.find(" name=\"", xml.find("<table")) + 7;
  return xml.substr(at, xml.find('"', at) - at);
}

// The saved tables are `names`, and each one's calculated column names the table itself.
void ExpectColumnsNameTheirTables(const std::string& saved, std::set<std::string> names) {
  const Package package = Package::FromBytes(saved);
  for (const std::string& part : package.PartNames())
    if (part.starts_with("xl/tables/")) {
      const std::string xml = package.ReadPart(part);
      const std::string name = TableNameIn(xml);
      EXPECT_EQ(names.erase(name), 1u) << name;
      EXPECT_NE(xml.find("<calculatedColumnFormula>" + ThisRowTwice(name) + "<"), std::string::npos)
          << xml;
    }
  EXPECT_TRUE(names.empty());
}

class CopiesKeepMeaningTables : public OutsideWorkbookTest {};

// The workbook as the edits leave it, sheet by sheet: `names` are the tables of Data, Data (2)
// and Data (3); Data lost its first row, Data (2) gained a row and a column, Data (3) is as copied,
// Summary gained two rows.
std::string Expected(const std::string (&names)[3], bool withTableParts) {
  struct Sheet {
    std::string title, ref;
    int firstRecord;
    char qty;  // the column of Qty
  } const sheets[] = {
      {"Data", "L1:M5", 2, 'L'}, {"Data (2)", "M3:N7", 4, 'M'}, {"Data (3)", "L2:M6", 3, 'L'}};
  std::string out;
  for (int s = 0; s < 3; ++s) {
    const Sheet& sheet = sheets[s];
    out += sheet.title + "\ntable " + names[s] +
           (withTableParts ? " " + sheet.ref + " " + ThisRowTwice(names[s]) : "") + "\n";
    for (int row = sheet.firstRecord; row < sheet.firstRecord + 4; ++row) {
      const std::string r = std::to_string(row);
      out += std::string(1, sheet.qty + 1) + r + " =" + ThisRowTwice(names[s]) + "\n";
      out += std::string(1, sheet.qty + 2) + r + " =" + sheet.qty + r + "*3\n";
    }
  }
  return out + "Summary\nB3 =SUM(" + names[0] + "[Twice])\n";
}

TEST_F(CopiesKeepMeaningTables, CopiedTablesTakeNamesOfNoCellAndTheirFormulasKeepThem) {
  struct Case {
    const char* table;
    const char* copies[2];  // the names of the copy and of the copy's copy
  } const cases[] = {
      {"Sales", {"Sales2", "Sales3"}},
      {"Tbl", {"Tbl_2", "Tbl_3"}},  // "TBL2" is a cell
      {"T", {"T_2", "T_3"}},
      {"Qty", {"Qty_2", "Qty_3"}},     // a table named as its column
      {"XFD", {"XFD_2", "XFD_3"}},     // the last column
      {"XFE", {"XFE2", "XFE3"}},       // past it: no cell
      {"R1C0", {"R1C0_2", "R1C0_3"}},  // "R1C02" is a cell in R1C1 notation
      {"tbl_", {"tbl_2", "tbl_3"}},
      // Names of cells, which Excel refuses but another writer may give a table.
      {"Tbl2", {"Tbl2_2", "Tbl2_3"}},
      {"XFD1", {"XFD1_2", "XFD1_3"}},
      {"R1C1", {"R1C1_2", "R1C1_3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    const std::string names[3] = {c.table, c.copies[0], c.copies[1]};
    OpenSaveBook(TableNamed(c.table), [&](Workbook& book) {
      // A row inserted anywhere visits every row of the workbook: the rows' marks hold from here.
      const auto summary = book.Worksheets()->Item("Summary");
      summary->Rows(1)->Insert();
      const auto data = book.Worksheets()->Item("Data");
      data->Copy(nullptr, data);
      const auto copy = book.Worksheets()->Item("Data (2)");
      copy->Copy(nullptr, copy);
      ASSERT_TRUE(copy->model().plainRows().Hold());
      copy->Rows(1)->Insert();
      copy->Columns(1)->Insert();
      data->Rows(1)->Delete();
      summary->Rows(1)->Insert();
      for (int s = 0; s < 3; ++s) {
        const auto sheet = book.Worksheets()->Item(s + 1);
        const auto tables = sheet->ListObjects();
        ASSERT_EQ(tables->Count(), 1);
        EXPECT_EQ(tables->Item(1)->Name(), names[s]);
      }
      EXPECT_EQ(automation::CStr(copy->Range("N7")->Formula()), "=" + ThisRowTwice(names[1]));
      EXPECT_EQ(automation::CStr(copy->Range("O7")->Formula()), "=M7*3");
    });
    const std::string saved = machine_->files().ReadFile(system::JoinPath(folder_, "Saved.xlsx"));
    EXPECT_EQ(SheetsAsWeReadThem(saved), Expected(names, false));
    ExpectColumnsNameTheirTables(saved, {names[0], names[1], names[2]});
    const std::string read =
        OpenpyxlOutput(kOpenpyxlSheets, system::JoinPath(folder_, "Saved.xlsx"));
    if (read.empty()) GTEST_SKIP() << "python3-openpyxl is not installed";
    EXPECT_EQ(read, Expected(names, true));
  }
}

TEST_F(CopiesKeepMeaningTables, ARenamedTablesColumnsNameItByItsNewName) {
  OpenSaveBook(TableNamed("Tbl"), [&](Workbook& book) {
    const auto data = book.Worksheets()->Item("Data");
    data->Copy(nullptr, data);
    data->ListObjects()->Item(1)->SetName("Orders");
    book.Worksheets()->Item("Data (2)")->ListObjects()->Item(1)->SetName("Copied");
  });
  ExpectColumnsNameTheirTables(machine_->files().ReadFile(system::JoinPath(folder_, "Saved.xlsx")),
                               {"Orders", "Copied"});
}

// A table another writer named as a cell: the copy's formulas name the copy's table where they
// named the table, and keep the cell spelled the same.
TEST_F(CopiesKeepMeaningTables, ACellSpelledAsTheTableStaysACell) {
  OpenSaveBook(TableNamed("Tbl2"), [&](Workbook& book) {
    const auto data = book.Worksheets()->Item("Data");
    data->Range("B1")->SetFormula(Variant("=TBL2*2+SUM(Tbl2[Qty])+tbl2"));
    data->Copy(nullptr, data);
    EXPECT_EQ(automation::CStr(book.Worksheets()->Item("Data (2)")->Range("B1")->Formula()),
              "=TBL2*2+SUM(Tbl2_2[Qty])+TBL2");
  });
}

using Edit = std::function<void(Worksheet&)>;

TEST_F(CopiesKeepMeaningTables, RangesKeepEachFixedRowAndColumnWithItsEnd) {
  const Edit rowInsertedAbove = [](Worksheet& s) { s.Rows(1)->Insert(); };
  const Edit columnInsertedLeft = [](Worksheet& s) { s.Columns(1)->Insert(); };
  const Edit firstRowDeleted = [](Worksheet& s) { s.Rows(1)->Delete(); };
  const Edit firstColumnDeleted = [](Worksheet& s) { s.Columns(1)->Delete(); };
  struct Case {
    const char* formula;  // in B30
    Edit edit;
    const char* read;  // the cell and its formula after the edit
  } const cases[] = {
      {"SUM($H10:I$2)", rowInsertedAbove, "B31|=SUM($H$3:I11)|"},
      {"SUM(I$2:$H10)", rowInsertedAbove, "B31|=SUM($H$3:I11)|"},
      {"SUM($H2:I$10)", rowInsertedAbove, "B31|=SUM($H3:I$11)|"},  // in order already
      {"SUM($J2:C3)", columnInsertedLeft, "C30|=SUM(D2:$K3)|"},
      {"SUM(J$3:$C2)", columnInsertedLeft, "C30|=SUM($D2:K$3)|"},
      {"SUM($H10:I$2)", firstRowDeleted, "B29|=SUM($H$1:I9)|"},
      {"SUM($J2:C3)", firstColumnDeleted, "A30|=SUM(B2:$I3)|"},
      {"SUM($D:B)", firstColumnDeleted, "A30|=SUM(A:$C)|"},
      {"SUM($9:3)", rowInsertedAbove, "B31|=SUM(4:$10)|"},
      // Rows deleted inside the range, and the fixed end's own row: it shrinks, each end keeping
      // its "$".
      {"SUM($H10:I$2)", [](Worksheet& s) { s.Range("4:5")->Delete(); }, "B28|=SUM($H$2:I8)|"},
      {"SUM($H10:I$2)", [](Worksheet& s) { s.Rows(2)->Delete(); }, "B29|=SUM($H$2:I9)|"},
      // An edit that moves none of it leaves the text as written.
      {"SUM($H10:I$2)", [](Worksheet& s) { s.Rows(20)->Insert(); }, "B31|=SUM($H10:I$2)|"},
  };
  const std::string python = testing_support::PythonWithOpenpyxl();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    OpenSave(MinimalWorkbook(std::string(R"(<sheetData><row r="30"><c r="B30"><f>)") + c.formula +
                             "</f></c></row></sheetData>"),
             c.edit);
    const std::string saved = system::JoinPath(folder_, "Saved.xlsx");
    const std::string expected = std::string(c.read) + "\n";
    EXPECT_EQ(CellsAsWeReadThem(machine_->files().ReadFile(saved)), expected);
    if (!python.empty()) {
      EXPECT_EQ(CellsAsOpenpyxlReadsThem(python, machine_->files().HostPath(saved)), expected);
    }
  }
}

}  // namespace
}  // namespace platform::ooxml::excel
