// The save's marked rows when Excel refuses to delete some of them. A block of two records
// (rows 5 and 6, its spare row 7), both marked and sent flagged: a row that is part of an array
// or holds a table's header stays with its mark and still counts as a row of its block, so the
// other marked record is deleted rather than emptied. The save leaves the rows, the Names and the
// error lines that deleting the marked rows one by one leaves, in the model and in the saved file
// as openpyxl reads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "exchange/ProcessSaveResults.h"
#include "platform/automation/Array.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/excel/Constants.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"
#include "platform/excel/RangeFormat.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/excel/PackageWorkbookFiles.h"
#include "tests/exchange/ErrorListLines.h"
#include "tests/exchange/KeptTablePart.h"
#include "tests/exchange/WorkbookFillFixture.h"
#include "tests/support/CommandOutput.h"

namespace exchange::GeneralFunctions {
namespace {

namespace automation = platform::automation;
namespace ooxml = platform::ooxml;

constexpr long kRows = 12;
constexpr const char* kSheetPart = "xl/worksheets/sheet1.xml";

// What openpyxl reads of a saved workbook: each row's label, "~" where it is struck through, the
// defined names, and what on the first sheet refuses a deletion.
constexpr const char* kReadBack = R"(
import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
sheet = book.worksheets[0]
for row in range(1, 13):
    cell = sheet.cell(row, 1)
    print(row, cell.value or "", "~" if cell.font.strike else "")
names = book.defined_names
for name in sorted(getattr(names, "definedName", None) or names.values(), key=lambda n: n.name):
    print("name", name.name, name.attr_text)
arrays = getattr(sheet, "formula_attributes", {})
for row in sheet.iter_rows():
    for cell in row:
        ref = getattr(cell.value, "ref", None) or arrays.get(cell.coordinate, {}).get("ref")
        if ref:
            print("array", cell.coordinate, ref)
for merged in sorted(str(r) for r in sheet.merged_cells.ranges):
    print("merge", merged)
for table in sheet.tables.values():
    print("table", table.name, table.ref)
)";

// Written into the kept file's first sheet as another program writes it.
using Obstacle = std::function<void(ooxml::Package&, std::string& sheetXml)>;

// {=B<top>:B<bottom>*2} over column D of rows top to bottom.
Obstacle ArrayOver(long top, long bottom) {
  return [=](ooxml::Package&, std::string& sheetXml) {
    const std::string cell = "<c r=\"D" + std::to_string(top) + "\"";
    const auto at = sheetXml.find('>', sheetXml.find(cell)) + 1;
    const std::string rows = std::to_string(top) + ":B" + std::to_string(bottom);
    sheetXml.insert(at, "<f t=\"array\" ref=\"D" + std::to_string(top) + ":D" +
                            std::to_string(bottom) + "\">B" + rows + "*2</f>");
  };
}

Obstacle MergeOver(const std::string& ref) {
  return [=](ooxml::Package&, std::string& sheetXml) {
    sheetXml.insert(sheetXml.find("</sheetData>") + 12,
                    R"(<mergeCells count="1"><mergeCell ref=")" + ref + R"("/></mergeCells>)");
  };
}

// A table "Records" over E5:F8, its header row on row 5 ("Key", "Value").
Obstacle TableUnderHeaderRow5() {
  return [](ooxml::Package& package, std::string& sheetXml) {
    exchange::AddRecordsTable(package, kSheetPart, sheetXml, "E5:F8");
  };
}

// What a save leaves in the workbook: the rows' labels, "~" where still struck through, the
// Names, and openpyxl's reading of the file it is saved to.
struct Outcome {
  std::vector<std::string> labels;
  std::map<std::string, std::string> names;
  std::string readBack;
};

class EditsLoseNothingSaveMarks : public WorkbookFillFixture {
 protected:
  EditsLoseNothingSaveMarks() {
    platform::ooxml::excel::InstallWorkbookFiles(machine());
    python_ = testing_support::PythonWithOpenpyxl();
  }

  CellbarrowState& state() { return process->State<CellbarrowState>(); }
  static std::string PathOf(const std::string& name) { return "C:\\" + name; }
  std::filesystem::path HostPath(const std::string& name) { return test.root() / "c" / name; }

  // Column A labels each row "r" and its number, B holds its number and D twice it; E5:F5 could
  // head a table. Kept as a file with `obstacle` written into it.
  void Keep(const Obstacle& obstacle) {
    StartOver();
    for (long r = 1; r <= kRows; ++r) {
      sheet->Cells(r, 1)->SetValue(Variant("r" + std::to_string(r)));
      sheet->Cells(r, 2)->SetValue(Variant(static_cast<std::int32_t>(r)));
      sheet->Cells(r, 4)->SetValue(Variant(static_cast<std::int32_t>(2 * r)));
    }
    sheet->Range("E5")->SetValue(Variant("Key"));
    sheet->Range("F5")->SetValue(Variant("Value"));
    book->SaveAs(PathOf("kept.xlsx"));
    book->Close(false);
    if (!obstacle) return;
    auto package = ooxml::Package::Open(machine().files(), PathOf("kept.xlsx"));
    std::string sheetXml = package.ReadPart(kSheetPart);
    obstacle(package, sheetXml);
    package.WritePart(kSheetPart, sheetXml);
    package.Save(machine().files(), PathOf("kept.xlsx"));
  }

  // The kept file opened, as the save left it: records read from rows 5, 6 (block 5:7) and 9, 10
  // (block 9:11), rows 5 and 6 marked, in that order, and their records sent flagged.
  void OpenMarked() {
    const std::vector<long> marks{5, 6};
    book = excel->Workbooks()->Open(PathOf("kept.xlsx"));
    sheet = book->Worksheets()->Item(1);
    state().SavedWorkbook = book;
    state().RecordSheetNames.assign(4, "Sheet1");
    state().RecordRows = {5, 6, 9, 10};
    state().RecordDestroyFlags.clear();
    for (const std::int32_t r : state().RecordRows)
      state().RecordDestroyFlags.push_back(std::ranges::find(marks, r) != marks.end());
    Name("QarnRows0", "5:7");
    Name("QarnRows1", "9:11");
    int n = 10;
    for (const long r : marks) {
      Name("QarnDestroy" + std::to_string(n++), std::to_string(r) + ":" + std::to_string(r));
      sheet->Rows(r)->Font()->SetStrikethrough(true);
    }
  }

  // The ERP deleted the marked records and refused record 4 (row 10).
  void SaveResults() {
    automation::Array texts(0, 0), numbers(0, 0);
    texts(0) = Variant("locked");
    numbers(0) = Variant(std::int32_t{4});
    ProcessSaveResults(state(), *process, Variant(std::move(texts)), Variant(std::move(numbers)));
  }

  // As the save did it before the rows went together: each mark in the Names' order, its block's
  // rows counted as they stand then; the last record of a block emptied, any other row deleted
  // alone, a row Excel refuses to delete left with its mark.
  void DeleteOneByOne() {
    for (const auto& mark : book->Names()->Items()) {
      if (mark->Name().rfind("QarnDestroy", 0) != 0) continue;
      const auto row = mark->RefersToRange();
      if (book->Names()->Item("QarnRows0")->RefersToRange()->Rows()->Count() == 2) {
        try {
          row->SetValue(Variant());
        } catch (const automation::AutomationError&) {
        }
        row->Font()->SetStrikethrough(false);
      } else {
        try {
          row->Delete(platform::excel::xlUp);
        } catch (const automation::AutomationError&) {
          continue;
        }
      }
      mark->Delete();
    }
  }

  Outcome Left(const std::string& file) {
    Outcome outcome;
    for (long r = 1; r <= kRows; ++r) {
      const auto cell = sheet->Cells(r, 1);
      std::string label = automation::CStr(cell->Value());
      if (automation::CBool(cell->Font()->Strikethrough())) label += "~";
      outcome.labels.push_back(label);
    }
    for (const auto& name : book->Names()->Items()) outcome.names[name->Name()] = name->RefersTo();
    book->SaveAs(PathOf(file));
    book->Close(false);
    const auto script = HostPath("read-back.py");
    std::ofstream(script) << kReadBack;
    outcome.readBack = testing_support::CommandOutput(python_ + " " + script.string() + " '" +
                                                      HostPath(file).string() + "' 2>&1");
    return outcome;
  }

  std::string python_;
};

// Where the row labelled `label` stands, as the error list names it.
std::string PlaceOf(const Outcome& outcome, const std::string& label) {
  const auto at = std::ranges::find(outcome.labels, label);
  return "Sheet1!R" + std::to_string(at - outcome.labels.begin() + 1);
}

TEST_F(EditsLoseNothingSaveMarks, AMarkedRowExcelRefusesStaysAndTheBlocksOtherRecordIsDeleted) {
  if (python_.empty()) GTEST_SKIP() << "python3-openpyxl is not installed";
  struct Case {
    std::string what;
    Obstacle obstacle;
    std::vector<std::string> rows4;  // rows 4 to 8 afterwards; "~" still marked
    std::string line;                // where the ERP's line for row 10 stands
  };
  const Case cases[] = {
      {"part of an array with the row above",
       ArrayOver(4, 5),
       {"r4", "r5~", "r7", "r8", "r9"},
       "Sheet1!R9"},
      {"an array over both rows: each refused alone",
       ArrayOver(5, 6),
       {"r4", "r5~", "r6~", "r7", "r8"},
       "Sheet1!R10"},
      {"a table's header row",
       TableUnderHeaderRow5(),
       {"r4", "r5~", "r7", "r8", "r9"},
       "Sheet1!R9"},
      {"a merge across both rows: whole rows go through it",
       MergeOver("C5:C6"),
       {"r4", "", "r7", "r8", "r9"},
       "Sheet1!R9"},
      {"nothing in the way", nullptr, {"r4", "", "r7", "r8", "r9"}, "Sheet1!R9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Keep(c.obstacle);
    OpenMarked();
    DeleteOneByOne();
    const Outcome oneByOne = Left("one-by-one.xlsx");
    OpenMarked();
    SaveResults();
    const std::vector<ErrorListLine> lines = ErrorListLines(*process);
    const Outcome saved = Left("saved.xlsx");

    EXPECT_EQ(std::vector<std::string>(saved.labels.begin() + 3, saved.labels.begin() + 8),
              c.rows4);
    EXPECT_EQ(saved.labels, oneByOne.labels);
    EXPECT_EQ(saved.names, oneByOne.names);
    EXPECT_EQ(lines, (std::vector<ErrorListLine>{{c.line, "locked", "3"}}));
    EXPECT_EQ(c.line, PlaceOf(oneByOne, "r10"));
    EXPECT_EQ(saved.readBack, oneByOne.readBack);
    EXPECT_NE(saved.readBack.find("name QarnRows1"), std::string::npos) << saved.readBack;
  }
}

}  // namespace
}  // namespace exchange::GeneralFunctions
