// A shared formula's cells given formulas of their own (rows moved, a cell of the group changed)
// are charged to the workbook's model limit: a small file whose group would grow past it has the
// edit refused with 7 and nothing of the workbook changed; a group within it moves as ever.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "MinimalWorkbook.h"
#include "platform/automation/AutomationError.h"
#include "platform/excel/Excel.h"
#include "platform/ooxml/ModelLimits.h"
#include "platform/system/Registry.h"
#include "tests/support/PeakMemory.h"

namespace platform::ooxml::excel {
namespace {

using automation::Variant;
using platform::excel::Worksheet;
using testing_support::PeakMegabytes;

// A2:A101 sharing `master` ("B1+LEN(...)"), which the file writes once, in A2.
std::string SharedGroupWorkbook(const std::string& master) {
  std::string rows;
  for (int row = 2; row <= 101; ++row) {
    const std::string r = std::to_string(row);
    rows += "<row r=\"" + r + "\"><c r=\"A" + r + "\"><f t=\"shared\" si=\"0\"" +
            (row == 2 ? " ref=\"A2:A101\">" + master + "</f>" : "/>") + "<v>1</v></c></row>";
  }
  return MinimalWorkbook("<sheetData>" + rows + "</sheetData>");
}

std::string LongMaster() {
  return "B1+LEN(\"" + std::string(1 << 20, 'x') + "\")";
}

// Every cell of the sheet: where it is, its formula's size and attributes, its value.
using CellState = std::tuple<long, long, std::size_t, std::string, platform::excel::CellValue>;
std::vector<CellState> StateOf(const Worksheet& sheet) {
  std::vector<CellState> state;
  for (const auto& [row, data] : sheet.model().rows())
    for (const platform::excel::Cell& cell : data.cells) {
      const auto* formula = cell.formula();
      state.emplace_back(row, cell.column, formula ? formula->text.size() : 0,
                         formula ? formula->fileAttributes : "", cell.value);
    }
  return state;
}

class FormulaLimitsWorkbook : public OutsideWorkbookTest {
 protected:
  FormulaLimitsWorkbook() {
    machine_->registry().CreateKey(system::Hive::CurrentUser, kModelLimitsKey);
    machine_->registry().SetValue(system::Hive::CurrentUser, kModelLimitsKey, "MaxModelMegabytes",
                                  system::RegistryValue::Dword(2));
  }
};

TEST_F(FormulaLimitsWorkbook, AGroupThatWouldGrowPastTheLimitRefusesTheEditAndNothingChanges) {
  const std::string bytes = SharedGroupWorkbook(LongMaster());
  const std::string path = system::JoinPath(folder_, "Long.xlsx");
  machine_->files().WriteFile(path, bytes);
  auto excel = fixture_.CreateExcel();
  auto book = excel->Workbooks()->Open(path);
  auto sheet = book->Worksheets()->Item(1);
  const std::vector<CellState> before = StateOf(*sheet);
  const struct {
    const char* what;
    std::function<void()> edit;
  } edits[] = {
      {"a row inserted above", [&] { sheet->Rows(1)->Insert(); }},
      {"a row deleted above", [&] { sheet->Rows(1)->Delete(); }},
      {"a column inserted before", [&] { sheet->Columns(1)->Insert(); }},
      {"a value in a cell of the group", [&] { sheet->Range("A50")->SetValue(Variant(7.0)); }},
      {"a formula in a cell of the group",
       [&] { sheet->Range("A50:A51")->SetFormula(Variant("=C1")); }},
      {"a paste over a cell of the group",
       [&] {
         sheet->Range("C1")->Copy();
         sheet->Paste(sheet->Range("A50"));
       }},
  };
  const long peak = PeakMegabytes();
  for (const auto& e : edits) {
    SCOPED_TRACE(e.what);
    try {
      e.edit();
      ADD_FAILURE() << "the edit was made";
    } catch (const automation::AutomationError& error) {
      EXPECT_EQ(error.number(), 7);
      EXPECT_EQ(error.description(), "Out of memory");
    }
    EXPECT_TRUE(StateOf(*sheet) == before);
    EXPECT_TRUE(book->Saved());
  }
  EXPECT_LT(PeakMegabytes() - peak, 32) << "the group's cells were given their copies";
  book->Close(false);
}

TEST_F(FormulaLimitsWorkbook, AGroupWithinTheLimitMovesAsEver) {
  const Package saved = OpenSave(SharedGroupWorkbook("B1*2"), [](Worksheet& sheet) {
    sheet.Rows(1)->Insert();
    EXPECT_EQ(sheet.Range("A2")->Formula().AsString(), "");
    EXPECT_EQ(sheet.Range("A3")->Formula().AsString(), "=B1*2");
    EXPECT_EQ(sheet.Range("A102")->Formula().AsString(), "=B100*2");
  });
  const std::string sheetXml = saved.ReadPart("xl/worksheets/sheet1.xml");
  EXPECT_EQ(sheetXml.find(R"(t="shared")"), std::string::npos);
  EXPECT_NE(sheetXml.find(R"(<c r="A102"><f>B100*2</f>)"), std::string::npos) << sheetXml;
}

}  // namespace
}  // namespace platform::ooxml::excel
