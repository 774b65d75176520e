// Structural edits of a sheet with tables, as Excel makes them: an edit that shifts part of a
// table, or pushes one off the sheet, is refused and leaves the workbook as it was; one that
// moves, grows, shrinks or deletes a table whole goes through; deleting a table's column makes
// every formula naming that column read "#REF!", wherever it stands.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "MinimalWorkbook.h"
#include "TableWorkbook.h"
#include "platform/automation/AutomationError.h"
#include "platform/excel/Constants.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/excel/PartEdits.h"

namespace platform::ooxml::excel {
namespace {

using namespace platform::excel;

// Check compares a refusal's description to this text with EXPECT_EQ, so the wording must match
// exactly for every case that expects it.
constexpr const char* kShiftsTable =
    "This operation is not allowed. The operation is attempting to shift cells in a table on "
    "your worksheet.";
// The refusal expected when an insert would push a table's nonblank cells past the sheet's last
// row or column; it is compared in full, like kShiftsTable.
constexpr const char* kOffSheet =
    "To prevent possible loss of data, Excel cannot shift nonblank cells off of the worksheet.";

// The text goes into the cell as given, so it must be valid XML character data.
std::string Text(const std::string& ref, const std::string& text) {
  return R"(<c r=")" + ref + R"(" t="inlineStr"><is><t>)" + text + "</t></is></c>";
}
std::string Number(const std::string& ref, int value) {
  return R"(<c r=")" + ref + R"("><v>)" + std::to_string(value) + "</v></c>";
}
// The formula is stored without a leading "=" and without a cached value, as the part holds it.
std::string Formula(const std::string& ref, const std::string& formula) {
  return R"(<c r=")" + ref + R"("><f>)" + formula + "</f></c>";
}

// The table "Records" over E10:F12 (its header in row 10, two records), or E10:F13 with a
// totals row, and numbers in column A beside it.
std::string Records(bool totals) {
  // Every row from 1 to 14 gets a number in column A, so shifts left of the table move nonblank
  // cells too, and rows 13 and 14 lie under the table.
  std::string rows;
  for (int row = 1; row <= 14; ++row) {
    const std::string r = std::to_string(row);
    std::string cells = Number("A" + r, row);
    if (row == 10) cells += Text("E10", "Key") + Text("F10", "Value");
    // Record rows: row 11 gives E11=1 and F11=110, row 12 gives E12=2 and F12=120.
    if (row == 11 || row == 12) cells += Number("E" + r, row - 10) + Number("F" + r, row * 10);
    // Without a totals row, row 13 holds only A13, so deleting it leaves the table alone.
    if (row == 13 && totals) cells += Formula("E13", "SUBTOTAL(109,Records[Key])");
    rows += R"(<row r=")" + r + R"(">)" + cells + "</row>";
  }
  // With totals, the range takes one more row (E10:F13), and totalsRowCount="1" marks that last
  // row as the totals.
  return WorkbookWithTable(
      rows,
      TablePart(
          "Records", totals ? "E10:F13" : "E10:F12",
          R"(<tableColumns count="2"><tableColumn id="1" name="Key"/><tableColumn id="2" name="Value"/></tableColumns>)",
          totals ? R"( totalsRowCount="1")" : ""));
}

using Edit = std::function<void(Worksheet&)>;

// Each case opens the same bytes afresh through OpenSave, so no case sees another's edit.
class EditsAsExcelTables : public OutsideWorkbookTest {
 protected:
  // The workbook saved after the edit, and what Excel said of it: its text, empty when it went
  // through.
  std::pair<std::string, std::string> SavedAfter(const std::string& book, const Edit& edit) {
    // Stays empty when the edit goes through.
    std::string refusal;
    OpenSave(book, [&](Worksheet& sheet) {
      try {
        // An empty edit is skipped; Check uses one to save the workbook untouched as its baseline.
        if (edit) edit(sheet);
      } catch (const automation::AutomationError& error) {
        // Any refusal must carry Excel's error number; its description is kept so Check can
        // compare the wording.
        EXPECT_EQ(error.number(), kExcelError);
        refusal = error.description();
      }
    });
    // Reads the bytes OpenSave wrote as Saved.xlsx, so a refused edit is judged by what was
    // actually saved after it.
    return {machine_->files().ReadFile(system::JoinPath(folder_, "Saved.xlsx")), refusal};
  }

  struct Case {
    const char* what;
    Edit edit;
    const char* refusal;  // nullptr: it goes through
    const char* ref;      // the table's range after it; "" when the table went
  };

  // Each case on `book`: refused with the saved bytes as they were without it, or through with
  // the table standing where Excel puts it.
  void Check(const std::string& book, const std::vector<Case>& cases) {
    // The baseline is the same workbook saved with no edit; a refused edit must give exactly these
    // bytes, which also needs saving the same input to be repeatable.
    const std::string unchanged = SavedAfter(book, {}).first;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      const auto [saved, refusal] = SavedAfter(book, c.edit);
      if (c.refusal) {
        EXPECT_EQ(refusal, c.refusal);
        EXPECT_TRUE(saved == unchanged) << "the workbook changed";
        continue;
      }
      EXPECT_EQ(refusal, "");
      const Package package = Package::FromBytes(saved);
      // A refused case never reaches here (it continues above), so ref is non-null; "" means the
      // table went with its part.
      if (*c.ref == '\0') {
        EXPECT_FALSE(package.HasPart(kTablePart));
        continue;
      }
      const std::string table = package.ReadPart(kTablePart);
      // The ref must stand before <autoFilter, whose own ref attribute could match too; a missing
      // ref gives npos and fails the check.
      const std::size_t ref = table.find(std::string(" ref=\"") + c.ref + "\"");
      EXPECT_LT(ref, table.find("<autoFilter")) << table;
    }
  }
};

// Without a shift, Range::Delete is called with an empty optional; the cases give whole rows or
// columns ("11:11", "B:B") that way.
Edit Delete(const char* address, std::optional<long> shift = std::nullopt) {
  return [=](Worksheet& sheet) { sheet.Range(address)->Delete(shift); };
}
Edit Insert(const char* address, std::optional<long> shift = std::nullopt) {
  return [=](Worksheet& sheet) { sheet.Range(address)->Insert(shift); };
}

// The table is E10:F12; each edit moves cells of some of its columns or rows but not all of them,
// e.g. Insert("E5", xlDown) would move E10:E12 down while F10:F12 stay.
TEST_F(EditsAsExcelTables, ShiftsThroughPartOfATableAreRefused) {
  Check(Records(false),
        {
            {"a key deleted up", Delete("E11", xlUp), kShiftsTable, nullptr},
            {"a key inserted down", Insert("E11", xlDown), kShiftsTable, nullptr},
            {"cells over one of its columns deleted up", Delete("D11:E11", xlUp), kShiftsTable,
             nullptr},
            {"a cell above one of its columns inserted down", Insert("E5", xlDown), kShiftsTable,
             nullptr},
            {"a cell left of one of its rows inserted right", Insert("A11", xlToRight),
             kShiftsTable, nullptr},
            {"its header row deleted", Delete("10:10"), kShiftsTable, nullptr},
            {"its header cells deleted up", Delete("E10:F10", xlUp), kShiftsTable, nullptr},
            {"its header row and the row above deleted", Delete("9:10"), kShiftsTable, nullptr},
            {"its header row and a record deleted", Delete("10:11"), kShiftsTable, nullptr},
        });
}

// Worked ranges: Insert("5:6") takes E10:F12 to E12:F14; Delete("B:B") takes it to D10:E12;
// Delete("11:12") removes both records but one empty record stays, so E10:F11.
TEST_F(EditsAsExcelTables, TablesMovedGrownOrShrunkWholeGoThrough) {
  Check(Records(false),
        {
            {"a record deleted", Delete("11:11"), nullptr, "E10:F11"},
            {"a record's cells deleted up", Delete("E11:F11", xlUp), nullptr, "E10:F11"},
            {"every record deleted keeps one, empty", Delete("11:12"), nullptr, "E10:F11"},
            {"the last record and the row under it deleted", Delete("12:13"), nullptr, "E10:F11"},
            {"all of it deleted", Delete("10:12"), nullptr, ""},
            {"a record inserted", Insert("11:11"), nullptr, "E10:F13"},
            {"cells across it inserted in it", Insert("D12:G12", xlDown), nullptr, "E10:F13"},
            {"rows inserted above", Insert("5:6"), nullptr, "E12:F14"},
            {"rows deleted above", Delete("2:3"), nullptr, "E8:F10"},
            {"a column deleted left of it", Delete("B:B"), nullptr, "D10:E12"},
            {"cells left of it across its rows deleted left", Delete("A10:C12", xlToLeft), nullptr,
             "B10:C12"},
            {"a column of it deleted", Delete("F:F"), nullptr, "E10:E12"},
            {"a column inserted inside it", Insert("F:F"), nullptr, "E10:G12"},
            {"cells beside it deleted up", Delete("G11", xlUp), nullptr, "E10:F12"},
            {"cells under it inserted down", Insert("E13", xlDown), nullptr, "E10:F12"},
            {"cells in rows above it deleted left", Delete("A5", xlToLeft), nullptr, "E10:F12"},
        });
}

// The table is E10:F13 with its totals in row 13; deleting both records is refused here, while
// without totals the same edit keeps one empty record.
TEST_F(EditsAsExcelTables, ATotalsRowStaysWithItsTable) {
  Check(Records(true),
        {
            {"a record deleted", Delete("11:11"), nullptr, "E10:F12"},
            {"a record inserted above the totals", Insert("13:13"), nullptr, "E10:F14"},
            {"the totals row deleted", Delete("13:13"), kShiftsTable, nullptr},
            {"every record deleted", Delete("11:12"), kShiftsTable, nullptr},
            {"all of it deleted", Delete("9:14"), nullptr, ""},
        });
}

// A table at the sheet's last column or row is never pushed past it.
TEST_F(EditsAsExcelTables, ATableAtTheSheetsEdgeIsNotPushedOff) {
  // Four columns, one for each of XFA to XFD, so the table's columns match its range.
  const std::string columns =
      R"(<tableColumns count="4"><tableColumn id="1" name="A"/><tableColumn id="2" name="B"/><tableColumn id="3" name="C"/><tableColumn id="4" name="D"/></tableColumns>)";
  // XFD is the sheet's last column, so any shift to the right across the table's rows pushes it
  // off; inserting rows 1:2 moves it down two, to XFA3:XFD5.
  Check(
      WorkbookWithTable("", TablePart("Edge", "XFA1:XFD3", columns)),
      {
          {"a column inserted at A", Insert("A:A"), kOffSheet, nullptr},
          {"cells inserted right across its rows", Insert("A1:A3", xlToRight), kOffSheet, nullptr},
          {"a column inserted inside it", Insert("XFB:XFB"), kOffSheet, nullptr},
          {"rows inserted above it", Insert("1:2"), nullptr, "XFA3:XFD5"},
      });
  // Row 1048576 is the sheet's last, so an inserted row pushes the table off, while a column at A
  // only moves it to B:E.
  Check(WorkbookWithTable("", TablePart("Edge", "A1048574:D1048576", columns)),
        {
            {"a row inserted at 1", Insert("1:1"), kOffSheet, nullptr},
            {"a column inserted at A", Insert("A:A"), nullptr, "B1048574:E1048576"},
        });
  // Its part, edited on its own, never holds more columns than its range.
  const auto edited =
      EditTablePart(TablePart("Edge", "XFA1:XFD3", columns), kTablePart,
                    {StructuralEdit{1, Area::Columns(1, 1), Shift::Right}, "Data", true});
  // An empty result would mean the part was left unchanged.
  ASSERT_TRUE(edited);
  // The shift by one column takes XFA to XFB and would take XFD past the sheet, so the range stops
  // at XFD and the table keeps three columns, without the last one, "D".
  EXPECT_NE(edited->find(R"(ref="XFB1:XFD3")"), std::string::npos) << *edited;
  EXPECT_NE(edited->find(R"(<tableColumns count="3">)"), std::string::npos) << *edited;
  EXPECT_EQ(edited->find(R"(name="D")"), std::string::npos) << *edited;
}

// The table "T" over B1:F3 (Key, Qty, Price, Total, Twice) with formulas naming its columns
// in cells of both sheets, a Name, its own columns, a conditional format and a validation.
std::string TableNamedByFormulas() {
  // H1 and H2 lie outside the table's B:F yet name its columns; E2 and F2 hold the calculated
  // columns in the long "#This Row" form and the "[@Qty]" form.
  const std::string rows =
      R"(<row r="1">)" + Text("B1", "Key") + Text("C1", "Qty") + Text("D1", "Price") +
      Text("E1", "Total") + Text("F1", "Twice") + Formula("H1", "SUM(T[Qty])") + "</row>" +
      R"(<row r="2">)" + Number("B2", 1) + Number("C2", 2) + Number("D2", 3) +
      Formula("E2", "T[[#This Row],[Price]]*T[[#This Row],[Qty]]") + Formula("F2", "[@Qty]*2") +
      Formula("H2", "SUM(T[[Qty]:[Total]])") + "</row>" + R"(<row r="3">)" + Number("B3", 4) +
      Number("C3", 5) + Number("D3", 6) + "</row>";
  // The calculated column formulas of the table part match the cells in E2 and F2, so both are
  // checked to change alike.
  const std::string columns =
      R"(<tableColumns count="5"><tableColumn id="1" name="Key"/><tableColumn id="2" name="Qty"/><tableColumn id="3" name="Price"/>)"
      R"(<tableColumn id="4" name="Total"><calculatedColumnFormula>T[[#This Row],[Price]]*T[[#This Row],[Qty]]</calculatedColumnFormula></tableColumn>)"
      R"(<tableColumn id="5" name="Twice"><calculatedColumnFormula>[@Qty]*2</calculatedColumnFormula></tableColumn></tableColumns>)";
  // The second sheet names T in cell formulas, a conditional format's rule and a validation's
  // list, all of which must read "#REF!" once Qty goes.
  const std::string summary =
      R"(<sheetData><row r="1">)" + Formula("A1", "COUNT(T[[#Headers],[Key]:[Qty]])") +
      R"(</row><row r="2">)" + Formula("A2", "ROWS(T[Price])") + "</row></sheetData>" +
      R"(<conditionalFormatting sqref="A1"><cfRule type="expression" dxfId="0" priority="1"><formula>SUM(T[Qty])&gt;0</formula></cfRule></conditionalFormatting>)"
      R"(<dataValidations count="1"><dataValidation type="list" sqref="B1"><formula1>T[Qty]</formula1></dataValidation></dataValidations>)";
  // The workbook's Name "Quantities" names T[Qty] as well.
  return WorkbookWithTable(rows, TablePart("T", "B1:F3", columns), summary,
                           R"(<definedName name="Quantities">T[Qty]</definedName>)");
}

TEST_F(EditsAsExcelTables, FormulasNamingADeletedColumnReadRef) {
  // Inside this test, Text names this struct and hides the cell helper of the same name.
  struct Text {
    const char* part;
    std::string text;
  };
  // Part paths here, not a sheet id.
  constexpr const char* kData = "xl/worksheets/sheet1.xml";
  constexpr const char* kSummary = "xl/worksheets/sheet2.xml";
  // In the first case, ranges that still hold other columns shrink instead of failing:
  // T[[Qty]:[Total]] becomes T[[Price]:[Total]], and [Key]:[Qty] becomes [Key].
  struct Case {
    const char* what;
    Edit edit;
    std::vector<Text> saved;
  } const cases[] = {
      {"its column Qty deleted",
       Delete("C:C"),
       {{kData, "<f>SUM(#REF!)</f>"},
        {kData, "<f>SUM(T[[Price]:[Total]])</f>"},
        {kData, "<f>T[[#This Row],[Price]]*#REF!</f>"},
        {kData, "<f>#REF!*2</f>"},
        {kSummary, "<f>COUNT(T[[#Headers],[Key]])</f>"},
        {kSummary, "<f>ROWS(T[Price])</f>"},
        {kSummary, "<formula>SUM(#REF!)&gt;0</formula>"},
        {kSummary, "<formula1>#REF!</formula1>"},
        {"xl/workbook.xml", R"(<definedName name="Quantities">#REF!</definedName>)"},
        {kTablePart, R"(ref="B1:E3")"},
        {kTablePart,
         R"(<tableColumns count="4"><tableColumn id="1" name="Key"/><tableColumn id="3" name="Price"/>)"},
        {kTablePart,
         "<calculatedColumnFormula>T[[#This Row],[Price]]*#REF!</calculatedColumnFormula>"},
        {kTablePart, "<calculatedColumnFormula>#REF!*2</calculatedColumnFormula>"}}},
      {"its cells of Qty and Price deleted left",
       Delete("C1:D3", xlToLeft),
       {{kData, "<f>SUM(#REF!)</f>"},
        {kData, "<f>SUM(T[[Total]])</f>"},
        {kData, "<f>#REF!*#REF!</f>"},
        {kSummary, "<f>ROWS(#REF!)</f>"},
        {kTablePart, R"(ref="B1:D3")"}}},
      {"cells under it deleted left leave its columns",
       Delete("C4:D4", xlToLeft),
       {{kData, "<f>SUM(T[Qty])</f>"},
        {kSummary, "<formula1>T[Qty]</formula1>"},
        {kTablePart, "<calculatedColumnFormula>[@Qty]*2</calculatedColumnFormula>"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case builds the workbook anew, so the edits never add up.
    const Package saved = OpenSave(TableNamedByFormulas(), c.edit);
    for (const Text& t : c.saved) {
      const std::string part = saved.ReadPart(t.part);
      // Only checks that the text is there; text elsewhere in the part is not checked.
      EXPECT_NE(part.find(t.text), std::string::npos) << t.text << "\n" << part;
    }
  }
}

}  // namespace
}  // namespace platform::ooxml::excel
