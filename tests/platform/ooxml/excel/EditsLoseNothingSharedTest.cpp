// Shared formulas through structural edits: every cell of a group shows, in the model and in the
// saved file (read back by us and by openpyxl), what it would show had it held its own formula,
// whichever sheet is edited and wherever the edit falls among the places the group's cells name.
// A group whose cells all follow an edit alike stays one group; the others are taken apart.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <regex>
#include <set>
#include <string>

#include "CellsAsRead.h"
#include "MinimalWorkbook.h"
#include "platform/excel/CellAddress.h"
#include "platform/excel/FormulaText.h"
#include "platform/ooxml/excel/WorkbookWriter.h"
#include "tests/support/CommandOutput.h"

namespace platform::ooxml::excel {
namespace {

using namespace platform::excel;

// The groups of the first sheet, "Summary": filled down over the records of "Data" (the fault as
// found), right along a row, over a block, down over cells of Summary itself, and down naming a
// sheet whose name is quoted.
struct Group {
  const char* ref;
  const char* formula;  // as its first cell holds it
};
constexpr Group kGroups[] = {
    {"B1:B10", "Data!A2*2"},
    {"D1:F1", "Data!B$1+Data!$A1+A1"},
    {"H2:I4", "SUM(Data!A1:B2)-'My Data'!C3"},
    {"K1:K3", "A1*3"},
    {"M1:M4", "'My Data'!A1+Data!$A$1"},
};

// The workbook with the groups shared as a file writes them, or with each cell holding the formula
// it shows as its own.
std::string GroupsWorkbook(bool shared) {
  WorkbookModel model;
  SheetModel& summary = model.AddSheet("Summary");
  model.AddSheet("Data");
  model.AddSheet("My Data");
  for (std::size_t index = 0; index < std::size(kGroups); ++index) {
    const Area area = ParseAreas(kGroups[index].ref)->front();
    const std::string si = "si=\"" + std::to_string(index) + "\"";
    for (long row = area.top; row <= area.bottom; ++row)
      for (long column = area.left; column <= area.right; ++column) {
        const bool first = row == area.top && column == area.left;
        Cell& cell = summary.GetOrCreateCell(row, column);
        cell.value = 1.0;
        cell.Extras().formula =
            !shared ? CellFormula{ShiftReferences(kGroups[index].formula, row - area.top,
                                                  column - area.left),
                                  {}}
            : first
                ? CellFormula{kGroups[index].formula,
                              "t=\"shared\" ref=\"" + std::string(kGroups[index].ref) + "\" " + si}
                : CellFormula{{}, "t=\"shared\" " + si};
      }
  }
  summary.sharedFormulas = shared;
  return WriteWorkbook(model, WorkbookKind::Workbook);
}

// Every formula of Summary as the object model shows it, a line each.
std::string Formulas(Worksheet& summary) {
  std::string out;
  for (long row = 1; row <= 14; ++row)
    for (long column = 1; column <= 16; ++column)
      if (const std::string formula = summary.Cells(row, column)->Formula().AsString();
          !formula.empty() && formula.front() == '=')
        out += FormatArea(Area::Cell(row, column), false, false) + "|" + formula + "\n";
  return out;
}

// The ranges of the shared groups a saved sheet part holds, sorted.
std::string GroupsKept(const std::string& sheetXml) {
  const std::regex shared(R"re(<f [^>]*t="shared"[^>]*ref="([^"]+)")re");
  std::set<std::string> refs;
  for (std::sregex_iterator it(sheetXml.begin(), sheetXml.end(), shared), end; it != end; ++it)
    refs.insert((*it)[1].str());
  std::string kept;
  for (const std::string& ref : refs) kept += (kept.empty() ? "" : " ") + ref;
  return kept;
}

struct StructuralCase {
  const char* name;
  const char* sheet;
  const char* address;
  bool insert;
  std::optional<long> shift;
  // The shared groups the saved sheet holds: the runs of a column whose cells read as one formula
  // moved down, whichever way the file grouped them.
  const char* kept;
};

void PrintTo(const StructuralCase& c, std::ostream* out) {
  *out << c.name;
}

const StructuralCase kCases[] = {
    // Rows of Data, inserted or deleted among the rows the cells of B1:B10 name, above them all
    // (every cell follows alike: the group stays, its text edited) and below them.
    {"DataRowInsertedAmongThem", "Data", "7:7", true, {}, "B1:B5 B6:B10 H2:H4 I2:I4 K1:K3 M1:M4"},
    {"DataRowInsertedBelowTheFirst", "Data", "3:3", true, {}, "B2:B10 K1:K3 M1:M4"},
    {"DataRowInsertedAboveAll", "Data", "1:1", true, {}, "B1:B10 H2:H4 I2:I4 K1:K3 M1:M4"},
    {"DataRowInsertedBelowAll", "Data", "30:30", true, {}, "B1:B10 H2:H4 I2:I4 K1:K3 M1:M4"},
    {"DataRowsDeletedAmongThem", "Data", "5:6", false, {}, "B1:B3 B6:B10 H2:H4 I2:I4 K1:K3 M1:M4"},
    // Texts that lose a reference are no group's: readers move a lost one each their own way.
    {"DataRowDeletedAboveAll", "Data", "1:1", false, {}, "B1:B10 H3:H4 I3:I4 K1:K3"},
    // Columns of Data.
    {"DataColumnInserted", "Data", "B:B", true, {}, "B1:B10 H2:H4 I2:I4 K1:K3 M1:M4"},
    {"DataFirstColumnDeleted", "Data", "A:A", false, {}, "H2:H4 I2:I4 K1:K3"},
    {"DataColumnDeletedAmongThem", "Data", "C:C", false, {}, "B1:B10 H2:H4 I2:I4 K1:K3 M1:M4"},
    // Cells of Data, shifted down, up, right and left.
    {"DataCellsInsertedDown", "Data", "A4:A5", true, xlShiftDown,
     "B1:B2 B3:B10 H2:H4 I2:I4 K1:K3 M1:M4"},
    {"DataCellDeletedUp", "Data", "A3", false, xlUp, "B3:B10 H2:H4 I2:I4 K1:K3 M1:M4"},
    {"DataCellsInsertedRight", "Data", "A1:B1", true, xlToRight, "B1:B10 H2:H4 I2:I4 K1:K3 M1:M4"},
    {"DataCellsDeletedLeft", "Data", "B2:B3", false, xlToLeft, "B1:B10 K1:K3 M1:M4"},
    // A sheet named with quotes.
    {"QuotedSheetRowInserted", "My Data", "2:2", true, {}, "B1:B10 H2:H4 I2:I4 K1:K3 M2:M4"},
    // Summary itself: its cells move, and its groups take formulas of their own.
    {"OwnRowInserted", "Summary", "5:5", true, {}, "B1:B4 B6:B11 H2:H4 I2:I4 K1:K3 M1:M4"},
    {"OwnColumnDeleted", "Summary", "C:C", false, {}, "B1:B10 G2:G4 H2:H4 J1:J3 L1:L4"},
    {"OwnCellsInsertedDown", "Summary", "B3:D3", true, xlShiftDown,
     "B1:B2 B4:B11 H2:H4 I2:I4 K1:K3 M1:M4"},
};

class EditsLoseNothingShared : public OutsideWorkbookTest {
 protected:
  // The bytes of the workbook OpenSave and OpenSaveBook saved last.
  std::string SavedBytes() {
    return machine_->files().ReadFile(system::JoinPath(folder_, "Saved.xlsx"));
  }
};

class EditsLoseNothingSharedEdits : public EditsLoseNothingShared,
                                    public ::testing::WithParamInterface<StructuralCase> {};

TEST_P(EditsLoseNothingSharedEdits, EveryCellShowsWhatItsOwnFormulaWouldAndIsSavedSo) {
  const StructuralCase& c = GetParam();
  // What each cell shows as its own formula, and as a cell of its group.
  std::string expected, shown;
  auto edit = [&](std::string& formulas) {
    return [&](Workbook& book) {
      const auto range = book.Worksheets()->Item(c.sheet)->Range(c.address);
      if (c.insert)
        range->Insert(c.shift);
      else
        range->Delete(c.shift);
      formulas = Formulas(*book.Worksheets()->Item("Summary"));
    };
  };
  const Package own = OpenSaveBook(GroupsWorkbook(false), edit(expected));
  const std::string ownSaved = CellsAsWeReadThem(SavedBytes());
  const Package saved = OpenSaveBook(GroupsWorkbook(true), edit(shown));
  const std::string savedBytes = SavedBytes();
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(CellsAsWeReadThem(savedBytes), ownSaved);
  // The file's groups, whole or not, are saved as the cells read: as the cells holding their own
  // formulas are.
  const std::string part = saved.ReadPart("xl/worksheets/sheet1.xml");
  EXPECT_EQ(part, own.ReadPart("xl/worksheets/sheet1.xml"));
  EXPECT_EQ(GroupsKept(part), c.kept);

  const std::string python = testing_support::PythonWithOpenpyxl();
  if (python.empty()) GTEST_SKIP() << "python3-openpyxl is not installed";
  EXPECT_EQ(CellsAsOpenpyxlReadsBytes(python, savedBytes), ownSaved);
}

INSTANTIATE_TEST_SUITE_P(, EditsLoseNothingSharedEdits, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The fault as it was found: a summary filled down over the records, and a record row inserted.
TEST_F(EditsLoseNothingShared, ASummaryFilledDownFollowsARecordRowInserted) {
  std::string b6, b10;
  OpenSaveBook(GroupsWorkbook(true), [&](Workbook& book) {
    book.Worksheets()->Item("Data")->Rows(7)->Insert();
    auto& summary = *book.Worksheets()->Item("Summary");
    b6 = summary.Range("B6")->Formula().AsString();
    b10 = summary.Range("B10")->Formula().AsString();
  });
  EXPECT_EQ(b6, "=Data!A8*2");
  EXPECT_EQ(b10, "=Data!A12*2");
  const std::string cells = CellsAsWeReadThem(SavedBytes());
  EXPECT_NE(cells.find("B5|=Data!A6*2|\nB6|=Data!A8*2|\n"), std::string::npos) << cells;
  EXPECT_NE(cells.find("B10|=Data!A12*2|\n"), std::string::npos) << cells;
}

}  // namespace
}  // namespace platform::ooxml::excel
