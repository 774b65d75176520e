// A sheet read from a file knows which rows hold formulas that are not plain (PlainRows.h) as
// its cells are read, so the first structural edit after an open visits only those; and the cells
// of a shared group hold their attributes once.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/excel/WorkbookModel.h"
#include "platform/ooxml/excel/WorkbookReader.h"
#include "platform/ooxml/excel/WorkbookWriter.h"

namespace platform::ooxml::excel {
namespace {

using namespace platform::excel;

TEST(EditCostMarksAsRead, TheRowsOfFormulasNotPlainAreKnownAsTheFileIsRead) {
  WorkbookModel model;
  SheetModel& sheet = model.AddSheet("Sheet1");
  model.AddSheet("Sheet2");
  const struct {
    long row, column;
    const char* formula;
    const char* attributes;
  } cells[] = {
      {2, 3, "A2*B2+SUM(A:A)", ""},                          // plain
      {3, 3, "A3*B3", ""},                                   // plain
      {4, 3, "A3*B4", ""},                                   // names the row above
      {5, 4, "Sheet2!A5", ""},                               // names another sheet
      {6, 3, "A6+B$6", R"(t="shared" ref="C6:C8" si="0")"},  // a group kept as written
      {7, 3, "", R"(t="shared" si="0")"},
      {8, 3, "", R"(t="shared" si="0")"},
      {9, 5, "A9", ""},                                      // plain, right of the others
  };
  for (const auto& c : cells)
    sheet.GetOrCreateCell(c.row, c.column).SetFormula(CellFormula{c.formula, c.attributes});
  sheet.GetOrCreateCell(10, 1).value = 4.0;
  sheet.sharedFormulas = true;

  const auto read = ReadWorkbook(WriteWorkbook(model, WorkbookKind::Workbook));
  SheetModel& first = *read->sheets().front();
  ASSERT_TRUE(first.plainRows().Hold());
  EXPECT_EQ(first.plainRows().Unknown(), (std::vector<std::int32_t>{4, 5, 6, 7, 8}));
  EXPECT_EQ(first.plainRows().reach().held, 5);
  EXPECT_TRUE(first.plainRows().reach().wholeColumns);
  EXPECT_TRUE(first.FindCell(7, 3)->formula()->fileAttributes.SameHeld(
      first.FindCell(8, 3)->formula()->fileAttributes));
}

}  // namespace
}  // namespace platform::ooxml::excel
