// What follows a save that reached the ERP: the accepted deletion marks take their rows out of the
// saved workbook (or empty the only record of a block), refused rows keep their marks, the Names a
// deletion damages are defined again, and the error list gets a line per refused record.
#include "exchange/ProcessSaveResults.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "exchange/frmErrors.h"
#include "platform/automation/Array.h"
#include "platform/automation/Conversions.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"
#include "platform/excel/RangeFormat.h"
#include "platform/excel/Worksheets.h"
#include "platform/forms/DefaultInstance.h"
#include "tests/exchange/WorkbookFillFixture.h"

namespace exchange::GeneralFunctions {
namespace {

namespace automation = platform::automation;
namespace forms = platform::forms;

constexpr long kRows = 24;

struct Row {
  std::string sheet;
  long row = 0;
  friend auto operator<=>(const Row&, const Row&) = default;
};
struct Rows {
  std::string sheet;
  long first = 0, last = 0;
};
struct NamedCell {
  std::string name;
  Row cell;
  long column = 0;
};
// A refused record: its number as the ERP gives it (a value position + 1), and the ERP's text.
struct Refusal {
  long record = 0;
  std::string message;
};
// A line of the list: its first column and its Tag as text.
using Line = std::pair<std::string, std::string>;

// What the save read: the values of rows 10 to 20 of Sheet1 (positions 0 to 10), then rows 3 to 8
// of Sheet2 (positions 11 to 16), and the spare last element.
long On1(long row) {
  return row - 10 + 1;
}
long On2(long row) {
  return row - 3 + 12;
}
// The Tag of a refused record's line: its value position.
std::string Tag(long record) {
  return std::to_string(record - 1);
}

struct Case {
  std::string what;
  std::vector<Rows> rowsBlocks, subGroups;
  std::vector<Row> marks;
  std::vector<NamedCell> fields;
  std::vector<Refusal> refusals;
  bool recordsSent = true;  // false: the messages come without their record numbers
  // Expected.
  std::set<Row> deleted, emptied;            // as the rows stood before
  std::map<std::string, std::string> names;  // name -> what it refers to afterwards
  std::vector<Row> marksLeft;                // where the marks left stand afterwards
  std::vector<Line> lines;
};

class ProcessSaveResultsTest : public WorkbookFillFixture {
 protected:
  ProcessSaveResultsTest() { Prepare(); }

  CellbarrowState& state() { return process->State<CellbarrowState>(); }
  std::shared_ptr<platform::excel::Worksheet> Sheet(const std::string& name) {
    return book->Worksheets()->Item(name);
  }

  // Two sheets whose column A holds each row's number and column B a value, and what the save
  // recorded of them.
  void Prepare() {
    state().SavedWorkbook = book;
    if (book->Worksheets()->Count() < 2) book->Worksheets()->Add(nullptr, sheet);
    for (const char* name : {"Sheet1", "Sheet2"})
      for (long r = 1; r <= kRows; ++r) {
        Sheet(name)->Cells(r, 1)->SetValue(Variant(std::to_string(r)));
        Sheet(name)->Cells(r, 2)->SetValue(Variant("value " + std::to_string(r)));
      }
    state().RecordSheetNames.clear();
    state().RecordRows.clear();
    state().RecordDestroyFlags.clear();
    state().HeldBackRecords.clear();
    for (long r = 10; r <= 20; ++r) Record("Sheet1", r);
    for (long r = 3; r <= 8; ++r) Record("Sheet2", r);
    Record("", 0);
  }
  void Record(const std::string& sheetName, long row) {
    state().RecordSheetNames.push_back(sheetName);
    state().RecordRows.push_back(static_cast<std::int32_t>(row));
    state().RecordDestroyFlags.push_back(false);
  }

  void NameRows(const std::string& name, const Rows& rows) {
    book->Names()->Add(
        name, Variant(Sheet(rows.sheet)
                          ->Range(std::to_string(rows.first) + ":" + std::to_string(rows.last))));
  }
  // As the add-in's delete toggle marks a row: a Name over the whole row, struck through. The
  // save sent the row's record flagged, when one was read from it.
  void Mark(const Row& row, int n) {
    NameRows("QarnDestroy" + std::to_string(n), {row.sheet, row.row, row.row});
    Sheet(row.sheet)->Rows(row.row)->Font()->SetStrikethrough(true);
    for (std::size_t k = 0; k < state().RecordRows.size(); ++k)
      if (state().RecordSheetNames[k] == row.sheet && state().RecordRows[k] == row.row)
        state().RecordDestroyFlags[k] = true;
  }
  void Build(const Case& c) {
    int n = 0;
    for (const Rows& rows : c.rowsBlocks) NameRows("QarnRows" + std::to_string(n++), rows);
    n = 0;
    for (const Rows& rows : c.subGroups) NameRows("QarnSubGroup0." + std::to_string(n++), rows);
    // Numbered in row order, so that the marks are processed from the top down.
    n = 10;
    for (const Row& row : c.marks) Mark(row, n++);
    for (const NamedCell& field : c.fields)
      book->Names()->Add(field.name,
                         Variant(Sheet(field.cell.sheet)->Cells(field.cell.row, field.column)));
  }

  void Run(const std::vector<Refusal>& refusals, bool recordsSent) {
    Variant messages, records;
    if (!refusals.empty()) {
      const long last = static_cast<long>(refusals.size()) - 1;
      automation::Array texts(0, last), numbers(0, last);
      for (long i = 0; i <= last; ++i) {
        texts(i) = Variant(refusals[i].message);
        numbers(i) = Variant(static_cast<std::int32_t>(refusals[i].record));
      }
      messages = Variant(std::move(texts));
      if (recordsSent) records = Variant(std::move(numbers));
    }
    ProcessSaveResults(state(), *process, messages, records);
  }

  // Column A of a sheet from row 1: the row numbers left, "" for a row emptied.
  std::vector<std::string> Column(const std::string& name) {
    std::vector<std::string> column;
    for (long r = 1; r <= kRows - 4; ++r)
      column.push_back(automation::CStr(Sheet(name)->Cells(r, 1)->Value()));
    return column;
  }
  static std::vector<std::string> Expected(const std::string& name, const Case& c) {
    std::vector<std::string> column;
    for (long r = 1; column.size() < kRows - 4; ++r) {
      if (c.deleted.contains({name, r})) continue;
      column.push_back(c.emptied.contains({name, r}) ? "" : std::to_string(r));
    }
    return column;
  }
  std::vector<std::string> MarksLeft() {
    std::vector<std::string> marks;
    for (const auto& name : book->Names()->Items())
      if (name->Name().starts_with("QarnDestroy")) marks.push_back(name->RefersTo());
    return marks;
  }
  std::vector<Line> Lines() {
    std::vector<Line> lines;
    for (const auto* item : List()->lvwErrors.ListItems().All())
      lines.emplace_back(item->Text(), automation::CStr(item->Tag()));
    return lines;
  }
  std::shared_ptr<frmErrors> List() { return forms::DefaultInstance<frmErrors>(*process); }
  bool Struck(const Row& row) {
    return automation::CBool(Sheet(row.sheet)->Cells(row.row, 2)->Font()->Strikethrough());
  }
};

TEST_F(ProcessSaveResultsTest, AcceptedMarksGoRefusedRowsStayAndAreListed) {
  const Rows block11{"Sheet1", 10, 20};  // 10 records and the spare row
  const Case cases[] = {
      {.what = "no refusals and no marks",
       .rowsBlocks = {block11},
       .fields = {{"Amount", {"Sheet1", 10}, 2}},
       .names = {{"Amount", "=Sheet1!$B$10"}}},
      {.what = "one marked row in a block of 11",
       .rowsBlocks = {block11},
       .marks = {{"Sheet1", 12}},
       .fields = {{"Amount", {"Sheet1", 12}, 2}, {"Below", {"Sheet1", 13}, 2}},
       .deleted = {{"Sheet1", 12}},
       .names = {{"Amount", "=Sheet1!$B$12"},
                 {"Below", "=Sheet1!$B$12"},
                 {"QarnRows0", "=Sheet1!$10:$19"}}},
      {.what = "the only record of its block",
       .rowsBlocks = {{"Sheet1", 20, 21}},
       .marks = {{"Sheet1", 20}},
       .fields = {{"Amount", {"Sheet1", 20}, 2}},
       .emptied = {{"Sheet1", 20}},
       .names = {{"Amount", "=Sheet1!$B$20"}, {"QarnRows0", "=Sheet1!$20:$21"}}},
      {.what = "a marked record row in no block",
       .marks = {{"Sheet1", 17}},
       .emptied = {{"Sheet1", 17}}},
      {.what = "a marked row no record was read from",
       .rowsBlocks = {block11},
       .marks = {{"Sheet1", 7}},
       .marksLeft = {{"Sheet1", 7}},
       .lines = {{"Sheet1!R7", ""}}},
      {.what = "a refused marked row",
       .rowsBlocks = {block11},
       .marks = {{"Sheet1", 14}},
       .refusals = {{On1(14), "locked"}},
       .marksLeft = {{"Sheet1", 14}},
       .lines = {{"Sheet1!R14", Tag(On1(14))}}},
      {.what = "the last row of a sub-group",
       .rowsBlocks = {block11},
       .subGroups = {{"Sheet1", 10, 12}},
       .marks = {{"Sheet1", 12}},
       .deleted = {{"Sheet1", 12}},
       .names = {{"QarnSubGroup0.0", "=Sheet1!$10:$12"}}},
      {.what = "two messages on one row",
       .rowsBlocks = {block11},
       .marks = {{"Sheet1", 15}},
       .refusals = {{On1(15), "first"}, {On1(15), "second"}},
       .marksLeft = {{"Sheet1", 15}},
       .lines = {{"Sheet1!R15", Tag(On1(15))}, {"Sheet1!R15", Tag(On1(15))}}},
      {.what = "a refused record below a deleted row",
       .rowsBlocks = {block11},
       .marks = {{"Sheet1", 12}},
       .refusals = {{On1(15), "refused"}},
       .deleted = {{"Sheet1", 12}},
       .lines = {{"Sheet1!R14", Tag(On1(15))}}},
      {.what = "two accepted marks above a refused marked row",
       .rowsBlocks = {block11},
       .marks = {{"Sheet1", 11}, {"Sheet1", 12}, {"Sheet1", 13}},
       .fields = {{"Eleven", {"Sheet1", 11}, 2},
                  {"Twelve", {"Sheet1", 12}, 3},
                  {"Ten", {"Sheet1", 10}, 2}},
       .refusals = {{On1(13), "refused"}},
       .deleted = {{"Sheet1", 11}, {"Sheet1", 12}},
       .names = {{"Eleven", "=Sheet1!$B$11"},
                 {"Twelve", "=Sheet1!$C$11"},
                 {"Ten", "=Sheet1!$B$10"}},
       .marksLeft = {{"Sheet1", 11}},
       .lines = {{"Sheet1!R11", Tag(On1(13))}}},
      {.what = "deletions on another sheet",
       .rowsBlocks = {block11, {"Sheet2", 3, 8}},
       .marks = {{"Sheet2", 3}, {"Sheet2", 4}},
       .refusals = {{On1(15), "refused"}, {On2(6), "also"}},
       .deleted = {{"Sheet2", 3}, {"Sheet2", 4}},
       .lines = {{"Sheet1!R15", Tag(On1(15))}, {"Sheet2!R4", Tag(On2(6))}}},
      {.what = "records the save did not send",
       .rowsBlocks = {block11},
       .refusals = {{0, "none"}, {40, "beyond"}},
       .lines = {{"", "-1"}, {"", "39"}}},
      {.what = "messages without records",
       .refusals = {{1, "no number"}},
       .recordsSent = false,
       .lines = {{"", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartOver();
    Prepare();
    Build(c);
    Run(c.refusals, c.recordsSent);

    EXPECT_EQ(Column("Sheet1"), Expected("Sheet1", c));
    EXPECT_EQ(Column("Sheet2"), Expected("Sheet2", c));
    for (const auto& [name, refersTo] : c.names) EXPECT_EQ(RefersTo(name), refersTo) << name;
    std::vector<std::string> marksLeft;
    for (const Row& row : c.marksLeft) {
      marksLeft.push_back("=" + row.sheet + "!$" + std::to_string(row.row) + ":$" +
                          std::to_string(row.row));
      EXPECT_TRUE(Struck(row)) << row.row;
    }
    EXPECT_EQ(MarksLeft(), marksLeft);
    for (const Row& row : c.emptied) EXPECT_FALSE(Struck(row)) << row.row;
    EXPECT_EQ(List()->IsLoaded(), !c.lines.empty());
    if (!c.lines.empty()) {
      EXPECT_EQ(Lines(), c.lines);
    }
    List()->Unload();
  }
}

}  // namespace
}  // namespace exchange::GeneralFunctions
