// A formula that moves with all it names keeps the text it was written with, and its cell shows
// that text moved as far as the cell went: every reader (the formula a program reads, a copy, the
// file, a later edit of another kind) sees what Excel would show.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/automation/Conversions.h"
#include "platform/excel/FormulaEdits.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/Worksheets.h"
#include "platform/system/FileSystem.h"
#include "tests/platform/excel/ExcelTestSupport.h"

namespace platform::excel {
namespace {

using automation::Variant;

constexpr long kRows = 12;

// The formulas of a record row: naming their own row (fixed too, a whole row, whole columns, a
// text that looks like a reference), and in a few rows one naming the row above.
std::map<long, std::string> RowFormulas(long r) {
  const std::string n = std::to_string(r);
  std::map<long, std::string> formulas = {
      {2, "=A" + n + "*2+$A$" + n},
      {3, "=SUM(" + n + ":" + n + ")-A" + n},
      {4, "=SUM(A:A)&\"A" + n + "\""},
  };
  if (r % 4 == 0) formulas[5] = "=E" + std::to_string(r - 1) + "+A" + n;
  return formulas;
}

class EditCostRelativeFormulasTest : public ExcelTest {
 protected:
  EditCostRelativeFormulasTest() {
    sheet->SetName("Data");
    other = book->Worksheets()->Add(nullptr, sheet);
    for (long r = 1; r <= kRows; ++r) {
      sheet->Cells(r, 1)->SetValue(Variant(static_cast<double>(r)));
      for (const auto& [column, formula] : RowFormulas(r)) {
        sheet->Cells(r, column)->SetFormula(Variant(formula));
        expected[{r, column}] = formula;
      }
    }
    const std::string total = "=SUM(A1:A" + std::to_string(kRows) + ")";
    sheet->Cells(kRows + 1, 1)->SetFormula(Variant(total));
    expected[{kRows + 1, 1}] = total;
    other->Range("A1")->SetFormula(Variant(otherExpected));
  }

  // Does the edit, and follows the texts expected of it one by one, as each formula taken alone
  // follows it.
  void Edit(const char* rows, bool insert) {
    const Area area = ParseAreas(rows)->front();
    const SheetEdit edit =
        StructuralEdit{sheet->model().id(), area, insert ? Shift::Down : Shift::Up};
    std::map<std::pair<long, long>, std::string> after;
    for (const auto& [place, text] : expected) {
      Area at = Area::Cell(place.first, place.second);
      if (!AdjustArea(at, edit)) continue;
      const auto edited = EditFormula(text, FormulaEdit{edit, "Data", true});
      after[{at.top, at.left}] = edited ? *edited : text;
    }
    expected = std::move(after);
    if (const auto edited = EditFormula(otherExpected, FormulaEdit{edit, "Data", false}))
      otherExpected = *edited;
    auto range = sheet->Range(rows);
    if (insert)
      range->Insert(xlDown);
    else
      range->Delete();
  }

  void ExpectFormulas(Worksheet& of) {
    for (const auto& [place, text] : expected)
      EXPECT_EQ(automation::CStr(of.Cells(place.first, place.second)->Formula()), text)
          << "row " << place.first << " column " << place.second;
  }

  std::shared_ptr<Worksheet> other;
  std::map<std::pair<long, long>, std::string> expected;
  std::string otherExpected = "=Data!B5+Data!A9";
};

TEST_F(EditCostRelativeFormulasTest, RowEditsLeaveEveryFormulaAsEachFollowingThemAloneWould) {
  const struct {
    const char* rows;
    bool insert;
  } edits[] = {{"3:3", true},   {"6:7", true},  {"1:1", false}, {"4:5", false},   {"2:2", true},
               {"20:22", true}, {"9:9", false}, {"1:3", true},  {"12:12", false}, {"5:5", true}};
  for (const auto& e : edits) {
    Edit(e.rows, e.insert);
    ExpectFormulas(*sheet);
  }
  EXPECT_EQ(automation::CStr(other->Range("A1")->Formula()), otherExpected);

  // The file holds what the cells show, and reads back the same.
  const std::string folder = machine.machine().DocumentsFolder();
  machine.machine().files().CreateFolders(folder);
  const std::string path = system::JoinPath(folder, "Moved.xlsx");
  book->SaveAs(path);
  book->Close(false);
  auto read = excel->Workbooks()->Open(path);
  ExpectFormulas(*read->Worksheets()->Item("Data"));
}

TEST_F(EditCostRelativeFormulasTest, WhatReadsAMovedFormulaReadsWhatItsCellShows) {
  Edit("2:4", true);
  Edit("10:10", false);
  // Row 7 holds the formulas written for row 4, moved by three rows.
  ASSERT_EQ(automation::CStr(sheet->Range("B7")->Formula()), "=A7*2+$A$7");

  // A copy moves its relative references from where the cell stands.
  sheet->Range("B7:E7")->Copy(sheet->Range("B30"));
  EXPECT_EQ(automation::CStr(sheet->Range("B30")->Formula()), "=A30*2+$A$7");
  EXPECT_EQ(automation::CStr(sheet->Range("E30")->Formula()), "=E29+A30");

  // Cells shifted down beside their rows, a column inserted and the sheet renamed follow what
  // the cells show.
  sheet->Range("A7:B7")->Insert(xlDown);
  EXPECT_EQ(automation::CStr(sheet->Range("B8")->Formula()), "=A8*2+$A$8");
  EXPECT_EQ(automation::CStr(sheet->Range("C7")->Formula()), "=SUM(7:7)-A8");
  sheet->Range("B:B")->Insert(xlToRight);
  EXPECT_EQ(automation::CStr(sheet->Range("C8")->Formula()), "=A8*2+$A$8");
  EXPECT_EQ(automation::CStr(sheet->Range("F7")->Formula()), "=F6+A8");
  sheet->SetName("Moved");
  EXPECT_EQ(automation::CStr(other->Range("A1")->Formula()), "=Moved!C9+Moved!A12");

  // A formula written over a moved one is written for its own row.
  sheet->Range("C9")->SetFormula(Variant("=A9+1"));
  sheet->Range("1:1")->Delete();
  EXPECT_EQ(automation::CStr(sheet->Range("C8")->Formula()), "=A8+1");
}

}  // namespace
}  // namespace platform::excel
