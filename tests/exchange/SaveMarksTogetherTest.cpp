// The save deletes the marked rows of a sheet run by run, and leaves the workbook exactly as
// deleting them one at a time did: the same rows gone, the same Names over the same rows, refused
// and kept-back rows still marked, and each line of the error list on its row as it stands after.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "exchange/ProcessSaveResults.h"
#include "platform/automation/Array.h"
#include "platform/automation/Conversions.h"
#include "platform/excel/FileData.h"
#include "platform/excel/FormulaEdits.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"
#include "platform/excel/RangeFormat.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/Worksheets.h"
#include "tests/exchange/ErrorListLines.h"
#include "tests/exchange/WorkbookFillFixture.h"

namespace exchange::GeneralFunctions {
namespace {

namespace automation = platform::automation;

constexpr long kRows = 32;

struct Row {
  std::string sheet;
  long row = 0;
};

using Line = ErrorListLine;

class SaveMarksTogetherTest : public WorkbookFillFixture {
 protected:
  SaveMarksTogetherTest() { Lay(); }

  // Two sheets whose column A labels each row "r" and its number, column B its number; nothing
  // recorded of a save yet.
  void Lay() {
    if (book->Worksheets()->Count() < 2) book->Worksheets()->Add(nullptr, sheet);
    state().SavedWorkbook = book;
    state().RecordSheetNames.clear();
    state().RecordRows.clear();
    state().RecordDestroyFlags.clear();
    state().HeldBackRecords.clear();
    for (const char* name : {"Sheet1", "Sheet2"})
      for (long r = 1; r <= kRows; ++r) {
        Sheet(name)->Cells(r, 1)->SetValue(Variant("r" + std::to_string(r)));
        Sheet(name)->Cells(r, 2)->SetValue(Variant(static_cast<std::int32_t>(r)));
      }
  }
  // A block of 16 records on rows 10 to 25 and its spare row, marked on `rows`.
  void MarkBlock(const std::vector<long>& rows) {
    Records("Sheet1", 10, 25);
    NameRows("QarnRows0", "Sheet1", 10, 26);
    std::vector<Row> marks;
    for (long r : rows) marks.push_back({"Sheet1", r});
    Mark(marks);
  }

  CellbarrowState& state() { return process->State<CellbarrowState>(); }
  std::shared_ptr<platform::excel::Worksheet> Sheet(const std::string& name) {
    return book->Worksheets()->Item(name);
  }

  // The save read one record from each of these rows, in this order.
  void Records(const std::string& sheetName, long first, long last) {
    for (long r = first; r <= last; ++r) {
      state().RecordSheetNames.push_back(sheetName);
      state().RecordRows.push_back(static_cast<std::int32_t>(r));
      state().RecordDestroyFlags.push_back(false);
    }
  }
  // The ERP's number of the record read from a row: its value position + 1.
  long Record(const Row& row) {
    for (std::size_t k = 0; k < state().RecordRows.size(); ++k)
      if (state().RecordSheetNames[k] == row.sheet && state().RecordRows[k] == row.row)
        return static_cast<long>(k) + 1;
    return 0;
  }
  void NameRows(const std::string& name, const std::string& sheetName, long first, long last) {
    book->Names()->Add(
        name, Variant(Sheet(sheetName)->Range(std::to_string(first) + ":" + std::to_string(last))));
  }
  void Formula(const std::string& sheetName, const std::string& cell, const std::string& formula) {
    Sheet(sheetName)->Range(cell)->SetFormula(Variant(formula));
  }
  // As the add-in marks rows: a Name over each whole row, struck through, numbered from the top
  // so that the Names list them in row order; the save sent each row's record flagged.
  void Mark(const std::vector<Row>& rows) {
    int n = 10;
    for (const Row& row : rows) {
      NameRows("QarnDestroy" + std::to_string(n++), row.sheet, row.row, row.row);
      Sheet(row.sheet)->Rows(row.row)->Font()->SetStrikethrough(true);
      if (const long record = Record(row)) state().RecordDestroyFlags[record - 1] = true;
    }
  }
  void Run(const std::vector<std::pair<Row, std::string>>& refusals) {
    const long last = static_cast<long>(refusals.size()) - 1;
    automation::Array texts(0, last), numbers(0, last);
    for (long i = 0; i <= last; ++i) {
      texts(i) = Variant(refusals[i].second);
      numbers(i) = Variant(static_cast<std::int32_t>(Record(refusals[i].first)));
    }
    ProcessSaveResults(state(), *process, Variant(std::move(texts)), Variant(std::move(numbers)));
  }

  // Column A of a sheet: the label of the row each row came from, "" for a row emptied; "~" marks
  // a row still struck through.
  std::vector<std::string> Labels(const std::string& name) {
    std::vector<std::string> labels;
    for (long r = 1; r <= kRows; ++r) {
      const auto cell = Sheet(name)->Cells(r, 1);
      std::string label = automation::CStr(cell->Value());
      if (automation::CBool(cell->Font()->Strikethrough())) label += "~";
      labels.push_back(label);
    }
    while (!labels.empty() && labels.back().empty()) labels.pop_back();
    return labels;
  }
  std::map<std::string, std::string> Names() {
    std::map<std::string, std::string> names;
    for (const auto& name : book->Names()->Items()) names[name->Name()] = name->RefersTo();
    return names;
  }
  std::vector<Line> Lines() { return ErrorListLines(*process); }
  std::string FormulaAt(const std::string& sheetName, const std::string& cell) {
    return automation::CStr(Sheet(sheetName)->Range(cell)->Formula());
  }
};

std::vector<std::string> Labelled(std::initializer_list<long> rows) {
  std::vector<std::string> labels;
  for (long r : rows) labels.push_back(r == 0 ? "" : "r" + std::to_string(r));
  return labels;
}

TEST_F(SaveMarksTogetherTest, RunsOfMarkedRowsLeaveWhatDeletingThemOneByOneLeft) {
  // Sheet1: a block of 16 records (rows 10 to 25) and its spare row, two sub-groups ending on
  // marked rows, a total under the block, and a block of one record at row 29. Sheet2: a block
  // of six records, and one of three, all three marked.
  Records("Sheet1", 10, 25);
  Records("Sheet1", 29, 29);
  Records("Sheet2", 3, 8);
  Records("Sheet2", 12, 14);
  NameRows("QarnRows0", "Sheet1", 10, 26);
  NameRows("QarnRows1", "Sheet1", 29, 30);
  NameRows("QarnRows2", "Sheet2", 3, 9);
  NameRows("QarnRows3", "Sheet2", 12, 15);
  NameRows("QarnSubGroup0.0", "Sheet1", 8, 12);
  NameRows("QarnSubGroup0.1", "Sheet1", 13, 17);
  book->Names()->Add("Amount", Variant(Sheet("Sheet1")->Range("B12")));
  book->Names()->Add("Below", Variant(Sheet("Sheet1")->Range("B13")));
  book->Names()->Add("Sixteen", Variant(Sheet("Sheet1")->Range("C16")));
  book->Names()->Add("Total", Variant(Sheet("Sheet1")->Range("B28")));
  Formula("Sheet1", "B28", "=SUM(B10:B26)");
  Formula("Sheet1", "D1", "=Sheet2!B8");
  Formula("Sheet2", "B10", "=Sheet1!B28");
  Formula("Sheet2", "C10", "=Sheet1!B12");
  Formula("Sheet2", "D10", "=SUM(B3:B9)");
  Mark({{"Sheet1", 5},
        {"Sheet1", 11},
        {"Sheet1", 12},
        {"Sheet1", 14},
        {"Sheet1", 15},
        {"Sheet1", 16},
        {"Sheet1", 17},
        {"Sheet1", 18},
        {"Sheet1", 19},
        {"Sheet1", 21},
        {"Sheet1", 22},
        {"Sheet1", 29},
        {"Sheet2", 4},
        {"Sheet2", 5},
        {"Sheet2", 7},
        {"Sheet2", 12},
        {"Sheet2", 13},
        {"Sheet2", 14}});
  state().HeldBackRecords.push_back({"Sheet1", 18, "kept back"});

  Run({{{"Sheet1", 14}, "locked"}, {{"Sheet1", 24}, "unmarked"}, {{"Sheet2", 8}, "other sheet"}});

  auto sheet1 = Labelled(
      {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 18, 20, 23, 24, 25, 26, 27, 28, 0, 30, 31, 32});
  sheet1[4] += "~";   // no record was read from it
  sheet1[11] += "~";  // refused
  sheet1[12] += "~";  // kept back
  EXPECT_EQ(Labels("Sheet1"), sheet1);
  // The last record of a block whose other records went is emptied.
  const auto sheet2 = Labelled({1,  2,  3,  6,  8,  9,  10, 11, 0,  15, 16, 17, 18, 19,
                                20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32});
  EXPECT_EQ(Labels("Sheet2"), sheet2);
  EXPECT_EQ(Names(), (std::map<std::string, std::string>{
                         {"Amount", "=Sheet1!$B$11"},
                         {"Below", "=Sheet1!$B$11"},
                         {"QarnDestroy10", "=Sheet1!$5:$5"},
                         {"QarnDestroy13", "=Sheet1!$12:$12"},
                         {"QarnDestroy17", "=Sheet1!$13:$13"},
                         {"QarnRows0", "=Sheet1!$10:$18"},
                         {"QarnRows1", "=Sheet1!$21:$22"},
                         {"QarnRows2", "=Sheet2!$3:$6"},
                         {"QarnRows3", "=Sheet2!$9:$10"},
                         {"QarnSubGroup0.0", "=Sheet1!$8:$11"},
                         {"QarnSubGroup0.1", "=Sheet1!$11:$13"},
                         {"Sixteen", "=Sheet1!$C$13"},
                         {"Total", "=Sheet1!$B$20"},
                     }));
  EXPECT_EQ(FormulaAt("Sheet1", "B20"), "=SUM(B10:B18)");
  EXPECT_EQ(FormulaAt("Sheet1", "D1"), "=Sheet2!B5");
  EXPECT_EQ(FormulaAt("Sheet2", "B7"), "=Sheet1!B20");
  EXPECT_EQ(FormulaAt("Sheet2", "C7"), "=Sheet1!#REF!");
  EXPECT_EQ(FormulaAt("Sheet2", "D7"), "=SUM(B3:B6)");
  const std::string tag14 = std::to_string(Record({"Sheet1", 14}) - 1);
  const std::string tag24 = std::to_string(Record({"Sheet1", 24}) - 1);
  const std::string tag8 = std::to_string(Record({"Sheet2", 8}) - 1);
  EXPECT_EQ(Lines(),
            (std::vector<Line>{
                {"Sheet1!R13", "kept back", ""},
                {"Sheet1!R12", "locked", tag14},
                {"Sheet1!R16", "unmarked", tag24},
                {"Sheet2!R5", "other sheet", tag8},
                {"Sheet1!R5", "this mark is not on one record row; nothing was deleted", ""},
            }));
}

TEST_F(SaveMarksTogetherTest, ASubGroupEndingOnAnyRowOfARunKeepsItsRows) {
  struct Case {
    std::string what;
    long first, last;  // the sub-group's rows
    std::vector<long> marks;
    std::string after;
    std::string endsOn;  // the label of its last row afterwards
  };
  const Case cases[] = {
      {"its last row at the top of a run", 8, 11, {11, 12, 13}, "=Sheet1!$8:$11", "r14"},
      {"a run through its last row", 8, 12, {11, 12, 13, 14}, "=Sheet1!$8:$11", "r15"},
      {"a run above its last row", 8, 14, {11, 12}, "=Sheet1!$8:$12", "r14"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartOver();
    Lay();
    NameRows("QarnSubGroup0.0", "Sheet1", c.first, c.last);
    MarkBlock(c.marks);
    ProcessSaveResults(state(), *process, Variant(), Variant());

    EXPECT_EQ(RefersTo("QarnSubGroup0.0"), c.after);
    const auto group = book->Names()->Item("QarnSubGroup0.0")->RefersToRange();
    const long end = group->Row() + group->Rows()->Count() - 1;
    EXPECT_EQ(automation::CStr(Sheet("Sheet1")->Cells(end, 1)->Value()), c.endsOn);
  }
}

// As Excel refuses a deletion that takes part of an array formula over rows 15 and 16.
class ArrayOverRows15To16 : public platform::excel::FileData {
 public:
  std::string Refusal(const platform::excel::FormulaEdit& edit) const override {
    const auto* one = std::get_if<platform::excel::StructuralEdit>(&edit.edit);
    if (!one || one->shift != platform::excel::Shift::Up) return {};
    const bool takes15 = one->area.top <= 15 && one->area.bottom >= 15;
    const bool takes16 = one->area.top <= 16 && one->area.bottom >= 16;
    return takes15 != takes16 ? "You can't change part of an array." : "";
  }
};

TEST_F(SaveMarksTogetherTest, ARunExcelRefusesIsDeletedRowByRowAsFarAsExcelLets) {
  struct Case {
    std::string what;
    std::vector<long> marks;
    std::vector<std::string> labels;  // rows 13 to 18 afterwards
    std::string subGroup;             // over rows 8 to 15 before
  };
  const Case cases[] = {
      {"a run that takes the whole array",
       {15, 16},
       {"r13", "r14", "r17", "r18", "r19", "r20"},
       "=Sheet1!$8:$15"},
      {"a run that takes part of it",
       {14, 15},
       {"r13", "r15~", "r16", "r17", "r18", "r19"},
       "=Sheet1!$8:$14"},
      {"two runs, one of them refused",
       {11, 15},
       {"r14", "r15~", "r16", "r17", "r18", "r19"},
       "=Sheet1!$8:$14"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartOver();
    Lay();
    NameRows("QarnSubGroup0.0", "Sheet1", 8, 15);
    MarkBlock(c.marks);
    Sheet("Sheet1")->model().fileData = std::make_shared<ArrayOverRows15To16>();
    ProcessSaveResults(state(), *process, Variant(), Variant());

    const auto labels = Labels("Sheet1");
    EXPECT_EQ(std::vector<std::string>(labels.begin() + 12, labels.begin() + 18), c.labels);
    EXPECT_EQ(RefersTo("QarnSubGroup0.0"), c.subGroup);
  }
}

}  // namespace
}  // namespace exchange::GeneralFunctions
