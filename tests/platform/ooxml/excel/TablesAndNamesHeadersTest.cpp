// A table's header cell written, on every road that writes cells, names the table's column by
// the text it shows, as Excel does; what names the column follows, and the saved table part and
// header cells agree, to our reader and to openpyxl.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MinimalWorkbook.h"
#include "TableWorkbook.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/Date.h"
#include "platform/excel/FormulaEdits.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"
#include "platform/excel/TableHeaderNames.h"
#include "platform/excel/Validation.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/WorkbookModel.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/Worksheets.h"
#include "platform/ooxml/excel/WorkbookReader.h"
#include "platform/system/FileSystem.h"

namespace platform::ooxml::excel {
namespace {

using namespace platform::excel;
using automation::Variant;

// "Data": the table Sales over C11:D13 (h1, and h2 calculated from h1); "Summary": A5 a text to
// copy, B1 a total of h1 and B2 a count over both columns, a conditional format and a
// validation naming h1; the Name FirstCol naming h1 (which the file's record keeps).
std::string HeaderWorkbook() {
  const std::string twice = "Sales[[#This Row],[h1]]*2";
  std::string rows = R"(<row r="11"><c r="C11" t="inlineStr"><is><t>h1</t></is></c>)"
                     R"(<c r="D11" t="inlineStr"><is><t>h2</t></is></c></row>)";
  for (int row = 12; row <= 13; ++row) {
    const std::string r = std::to_string(row);
    rows += "<row r=\"" + r + "\"><c r=\"C" + r + "\"><v>" + r + "</v></c><c r=\"D" + r + "\"><f>" +
            twice + "</f></c></row>";
  }
  const std::string summary =
      R"(<sheetData><row r="1"><c r="B1"><f>SUM(Sales[h1])</f></c></row>)"
      R"(<row r="2"><c r="B2"><f>COUNT(Sales[[h1]:[h2]])</f></c></row>)"
      R"(<row r="5"><c r="A5" t="inlineStr"><is><t>Pasted</t></is></c></row></sheetData>)"
      R"(<conditionalFormatting sqref="A1"><cfRule type="expression" priority="1">)"
      R"(<formula>SUM(Sales[h1])&gt;0</formula></cfRule></conditionalFormatting>)"
      R"(<dataValidations count="1"><dataValidation type="custom" sqref="C1">)"
      R"(<formula1>COUNTIF(Sales[h1],C1)&gt;0</formula1></dataValidation></dataValidations>)";
  return WorkbookWithTable(
      rows,
      TablePart("Sales", "C11:D13",
                R"(<tableColumns count="2"><tableColumn id="1" name="h1"/><tableColumn id="2" )"
                R"(name="h2"><calculatedColumnFormula>)" +
                    twice + "</calculatedColumnFormula></tableColumn></tableColumns>"),
      summary, R"(<definedName name="FirstCol">Sales[h1]</definedName>)");
}

std::string Between(const std::string& text, const std::string& from, const std::string& to,
                    std::size_t at = 0) {
  const std::size_t start = text.find(from, at);
  if (start == std::string::npos) return "(none)";
  const std::size_t end = text.find(to, start + from.size());
  return text.substr(start + from.size(), end - start - from.size());
}

// The saved table's column names, then each place that names its first column.
std::vector<std::string> SavedColumns(const Package& saved) {
  const std::string table = saved.ReadPart(kTablePart);
  std::vector<std::string> seen;
  for (std::size_t at = table.find("<tableColumn "); at != std::string::npos;
       at = table.find("<tableColumn ", at + 1))
    seen.push_back(Between(table, "name=\"", "\"", at));
  seen.push_back(Between(table, "<calculatedColumnFormula>", "<"));
  const std::string summary = saved.ReadPart("xl/worksheets/sheet2.xml");
  seen.push_back(Between(summary, "<c r=\"B1\"", "</f>"));
  seen.push_back(Between(summary, "<c r=\"B2\"", "</f>"));
  seen.push_back(Between(summary, "<formula>", "<"));
  seen.push_back(Between(summary, "<formula1>", "<"));
  seen.push_back(Between(saved.ReadPart("xl/workbook.xml"), "name=\"FirstCol\"", "<"));
  return seen;
}

class TablesAndNamesHeaders : public OutsideWorkbookTest {};

struct HeaderCase {
  const char* name;
  std::function<void(Workbook&)> write;
  std::string first, second;  // the columns' names, which the header cells hold
};

TEST_F(TablesAndNamesHeaders, AHeaderWrittenOnEveryRoadNamesItsColumn) {
  auto data = [](Workbook& book) { return book.Worksheets()->Item("Data"); };
  auto at = [&](Workbook& book, const char* address) { return data(book)->Range(address); };
  const HeaderCase cases[] = {
      {"a value", [&](Workbook& b) { at(b, "C11")->SetValue(Variant("P1")); }, "P1", "h2"},
      {"the name of another column", [&](Workbook& b) { at(b, "C11")->SetValue(Variant("H2")); },
       "H22", "h2"},
      {"one name into both, as a fill writes it",
       [&](Workbook& b) { at(b, "C11:D11")->SetValue(Variant("P1")); }, "P1", "P12"},
      {"cleared", [&](Workbook& b) { at(b, "C11")->ClearContents(); }, "Column1", "h2"},
      {"both cleared", [&](Workbook& b) { at(b, "C11:D11")->Clear(); }, "Column1", "Column2"},
      {"a number", [&](Workbook& b) { at(b, "D11")->SetValue(Variant(2024.0)); }, "h1", "2024"},
      {"a date",
       [&](Workbook& b) {
         at(b, "C11")->SetValue(Variant(automation::Date::FromCivil(2024, 1, 2)));
       },
       "1/2/2024", "h2"},
      {"a copy",
       [&](Workbook& b) { b.Worksheets()->Item("Summary")->Range("A5")->Copy(at(b, "C11")); },
       "Pasted", "h2"},
      {"a paste",
       [&](Workbook& b) {
         b.Worksheets()->Item("Summary")->Range("A5")->Copy();
         data(b)->Paste(at(b, "D11"));
       },
       "h1", "Pasted"},
  };
  for (const HeaderCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Package saved = OpenSaveBook(HeaderWorkbook(), [&](Workbook& book) {
      c.write(book);
      EXPECT_EQ(automation::CStr(at(book, "C11")->Value()), c.first);
      EXPECT_EQ(automation::CStr(at(book, "D11")->Value()), c.second);
    });
    const std::string f = c.first, s = c.second;
    const std::vector<std::string> expected = {
        f,
        s,
        "Sales[[#This Row],[" + f + "]]*2",
        "><f>SUM(Sales[" + f + "])",
        "><f>COUNT(Sales[[" + f + "]:[" + s + "]])",
        "SUM(Sales[" + f + "])&gt;0",
        "COUNTIF(Sales[" + f + "],C1)&gt;0",
        ">Sales[" + f + "]",
    };
    EXPECT_EQ(SavedColumns(saved), expected) << saved.ReadPart("xl/workbook.xml");
    // The header cells as our reader reads the saved file.
    const auto read =
        ReadWorkbook(machine_->files().ReadFile(system::JoinPath(folder_, "Saved.xlsx")));
    const SheetModel& sheet = *read->FindSheet("Data");
    for (const auto& [column, name] : {std::pair{3L, f}, std::pair{4L, s}})
      EXPECT_EQ(sheet.FindCell(11, column)->value.Text().value_or("(no text)"), name);
    ExpectEveryPartSound(saved);
  }
}

// Cells written beside the header, and the table's other rows, leave its columns as they are.
TEST_F(TablesAndNamesHeaders, CellsOutsideTheHeaderRenameNothing) {
  const Package saved = OpenSaveBook(HeaderWorkbook(), [&](Workbook& book) {
    auto data = book.Worksheets()->Item("Data");
    data->Range("C12")->SetValue(Variant("h1"));
    data->Range("B11")->SetValue(Variant("P1"));
    data->Range("E10:E11")->SetValue(Variant("P1"));
  });
  EXPECT_EQ(SavedColumns(saved).front(), "h1");
  EXPECT_EQ(SavedColumns(saved)[1], "h2");
}

// Excel's names for written headers, left to right, against the columns not written.
TEST(TablesAndNamesHeaderNames, NumberedAsExcelNumbersThem) {
  using Written = std::vector<std::optional<std::string>>;
  struct Case {
    std::vector<std::string> columns;
    Written written;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {{"h1", "h2"}, {"P1", std::nullopt}, {"P1", "h2"}},
      {{"h1", "h2"}, {"P1", "p1"}, {"P1", "p12"}},
      {{"a", "P1", "c"}, {"P1", std::nullopt, "P1"}, {"P12", "P1", "P13"}},
      {{"a", "Column1", "c"}, {"", std::nullopt, ""}, {"Column2", "Column1", "Column3"}},
      {{"a", "b"}, {"b", "a"}, {"b", "a"}},
  };
  for (const Case& c : cases) EXPECT_EQ(HeaderColumnNames(c.columns, c.written), c.expected);
}

// Every form a structured reference to a renamed column takes follows; what names another table,
// another workbook, or stands in quotes does not.
TEST(TablesAndNamesColumnReferences, FollowTheColumnsNewNames) {
  const RenamedTableColumns renamed{"Sales", {"h1", "h2", "Qty"}, {"P1", "Unit Price", "Qty"}};
  struct Case {
    const char* formula;
    bool own;
    const char* expected;  // "" when unchanged
  };
  const Case cases[] = {
      {"SUM(Sales[h1])", false, "SUM(Sales[P1])"},
      {"sales[H1]+Sales[Qty]", false, "sales[P1]+Sales[Qty]"},
      {"Sales[[#Headers],[h1]:[h2]]", false, "Sales[[#Headers],[P1]:[Unit Price]]"},
      {"Sales[[#This Row],[h2]]", false, "Sales[[#This Row],[Unit Price]]"},
      {"Sales[@h1]", false, "Sales[@P1]"},
      {"[@h2]*2", true, "[@[Unit Price]]*2"},
      {"[@h2]*2", false, ""},
      {"[h1]", true, "[P1]"},
      {"Other[h1]+[1]!Sales[h1]", false, ""},
      {"\"Sales[h1]\"&Sales[#All]", false, ""},
      {"Sales[[h2]:[h1]]", false, "Sales[[Unit Price]:[P1]]"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RenameColumnsIn(c.formula, renamed, c.own).value_or(""), c.expected) << c.formula;
}

// The saved workbook as openpyxl reads it: the table's columns are its header cells.
TEST_F(TablesAndNamesHeaders, OpenpyxlReadsTheColumnsTheHeadersShow) {
  OpenSaveBook(HeaderWorkbook(), [&](Workbook& book) {
    book.Worksheets()->Item("Data")->Range("C11:D11")->SetValue(Variant("P1"));
  });
  const std::string read = OpenpyxlOutput(
      "import sys, openpyxl\n"
      "sheet = openpyxl.load_workbook(sys.argv[1])['Data']\n"
      "table = sheet.tables['Sales']\n"
      "print([c.name for c in table.tableColumns], sheet['C11'].value, sheet['D11'].value)\n",
      system::JoinPath(folder_, "Saved.xlsx"));
  if (read.empty()) GTEST_SKIP() << "python3-openpyxl is not installed";
  EXPECT_EQ(read, "['P1', 'P12'] P1 P12\n");
}

}  // namespace
}  // namespace platform::ooxml::excel
