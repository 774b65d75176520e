// The workbook save: the records of a workbook's write-back row groups read with their deletion
// marks and sent to the simulated ERP in one call, as the ERP received them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "erp/DIVereve.h"
#include "erpsim/DemoCompany.h"
#include "exchange/QarnDataStorage.h"
#include "exchange/QueryErpData.h"
#include "platform/automation/Collection.h"
#include "platform/forms/MsgBox.h"
#include "platform/office/DocumentProperties.h"
#include "tests/exchange/SentRecordLists.h"
#include "tests/exchange/WorkbookFillFixture.h"
#include "tests/support/ErpFixture.h"

namespace exchange::QarnDataStorage {
namespace {

namespace automation = platform::automation;
namespace excel = platform::excel;
namespace forms = platform::forms;
using platform::bridge::ProcedureClass;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The title every box of the save must carry; the case table checks it on each box it expects.
constexpr std::string_view kCaption = "Creating document(s)...";
// One name serves twice: it is the workbook's Template document property and the key of the
// template's definition in the ERP database.
constexpr std::string_view kTemplate = "Save Test.xlt";
// A part of the prompt, not the whole of it. WillAnswer is given this text for the box shown when
// no field is written back.
constexpr std::string_view kNothingToSave = "nothing to save";

// A mapped field of the test template: its reference, the ERP field, its direction, group-by,
// and the template's group it belongs to.
struct Property {
  // In the cases below, a direction of "1" marks a field only read from the ERP, and "3" marks a
  // field written back.
  std::string reference, column, direction;
  // A non-zero value marks a group-by field, as Group is in kCustomers; Define stores it in the
  // groupby column.
  int groupBy = 0;
  // Becomes the group_id row of the definition; only Limit in kCustomers sets a different group.
  int group = 1;
};

// Customers: the number is the key; the group only read from the ERP and grouping the records.
// The limit is a group of the template of its own, so that it may lie in a row group of its own.
const std::vector<Property> kCustomers = {
    {"Number", "SACUSCUSCUSTNO", "3"},
    {"Name", "SACUSCUSNAME", "3"},
    {"Group", "SACUSCUSGROUP", "1", 1},
    {"Limit", "SACUSCUSLIMIT", "3", 0, 2},
};

using Records = std::vector<std::vector<std::string>>;

// Each test begins with an ERP session, the customers definition stored, and the workbook tagged
// with the test template. The log is then emptied, so only calls made by the save are counted.
class SaveWorkbookToErpTest : public WorkbookFillFixture {
 protected:
  SaveWorkbookToErpTest() {
    erp::DIVereve::EnsureErpSession(*process);
    Define(kCustomers);
    Template(std::string(kTemplate));
    // Calls made while setting up would otherwise show in the log beside the save's own calls.
    erp.log().Clear();
  }

  // The save leaves RecordRows and RecordSheetNames here. Tests seed these before a save and read
  // them after it.
  CellbarrowState& state() { return process->State<CellbarrowState>(); }

  // The test template's definition in the ERP, replaced.
  void Define(const std::vector<Property>& properties) {
    auto& db = erp.database();
    // INSERT OR IGNORE keeps the template row when Define runs again for each case. The DELETE
    // then drops the old properties, so each call replaces the definition whole.
    db.Prepare("INSERT OR IGNORE INTO templates (name, host_kind) VALUES (?, 2)")
        .Bind(1, kTemplate)
        .Run();
    db.Prepare("DELETE FROM template_properties WHERE template = ?").Bind(1, kTemplate).Run();
    // Sequence numbers start at 1 and follow the order of the vector.
    std::int64_t sequence = 0;
    for (const Property& p : properties)
      db.Prepare(
            "INSERT INTO template_properties (template, group_id, sequence, reference, "
            "qarn_column, direction, groupby) VALUES (?, ?, ?, ?, ?, ?, ?)")
          .Bind(1, kTemplate)
          .Bind(2, std::int64_t{p.group})
          .Bind(3, ++sequence)
          .Bind(4, p.reference)
          .Bind(5, p.column)
          .Bind(6, p.direction)
          .Bind(7, std::int64_t{p.groupBy})
          .Run();
  }

  // Stores the template name in the custom property "Template"; the "no template property" case
  // deletes it again.
  void Template(const std::string& name) {
    book->CustomDocumentProperties()->Add("Template", false,
                                          platform::office::msoPropertyTypeString, Variant(name));
  }

  // A group as a fill leaves it: one record per row from `first` on, its fields in the columns
  // from A on, the closing row below the records; "QarnRows" & n over the records and the closing
  // row. No records: the group's record and closing rows and no rows block (never filled).
  void Group(int n, long first, const std::vector<std::string>& fields, const Records& records) {
    // Example: Group(0, 2, {"Name","Number"}, two records) gives closing 4, QarnGroup0 "2:4",
    // QarnSubGroup0.0 "2:3", QarnRows0 "2:4", Name at A2 and Number at B2. With no records:
    // QarnGroup "10:11", sub-group "10:10", and no QarnRows.
    const long count = static_cast<long>(records.size());
    const std::string id = std::to_string(n);
    // std::max keeps one empty record row for a group with no records, so the closing row still
    // lies below it.
    const long closing = first + std::max(count, 1L);
    Name("QarnGroup" + id, Rows(first, closing));
    Name("QarnSubGroup" + id + ".0", Rows(first, closing - 1));
    if (count > 0) Name("QarnRows" + id, Rows(first, closing));
    for (std::size_t f = 0; f < fields.size(); ++f) {
      const long column = static_cast<long>(f) + 1;
      // Each field name refers only to its cell in the first record row; the rows below are
      // reached through the group names.
      book->Names()->Add(fields[f], Variant(sheet->Cells(first, column)));
      for (long a = 0; a < count; ++a)
        sheet->Cells(first + a, column)->SetValue(Variant(records[a][f]));
    }
  }
  static std::string Rows(long first, long last) {
    return std::to_string(first) + ":" + std::to_string(last);
  }

  // messages and records are members, so later checks can read what the save wrote into them.
  bool Save() { return SaveWorkbookToErp(*process, book, messages, records); }
  // True when any SaveRecords call of the MappingManager class reached the log.
  bool Sent() {
    return !erp.log().CallsOf(ProcedureClass::MappingManager, kSaveRecordsCall).empty();
  }
  // One list of the SaveRecords call, as text. SentRecordLists also expects exactly one such call.
  std::vector<std::string> Sent(const std::string& list) {
    return SentRecordLists(erp.log())[list];
  }

  testing_support::ErpFixture erp{machine()};
  std::vector<std::string> messages;
  std::vector<std::int32_t> records;
};

TEST_F(SaveWorkbookToErpTest, EachWorkbookEndsWithItsOutcome) {
  struct Expected {
    std::vector<std::string> fieldCounts, recordCounts, references, values;
  };
  struct Case {
    std::string what;
    std::vector<Property> definition;
    std::function<void()> workbook;
    std::string box;               // a part of the prompt
    std::optional<long> icon;      // nullopt: no box
    std::optional<Expected> sent;  // nullopt: nothing sent, and the result False
  };
  // Two records in columns A and B, rows 2 and 3, with the closing row at 4.
  const auto customers = [&] { Group(0, 2, {"Name", "Number"}, {{"a", "1001"}, {"b", "1002"}}); };
  // One group of two fields and two records. The values run field after field, Name's then
  // Number's, in the order of the references.
  const Expected numberAndName{{"2"}, {"2"}, {"Name", "Number"}, {"a", "b", "1001", "1002"}};
  // Each case names the prompt part and icon of the one box it expects, if any. The "named twice"
  // case defines a reference that differs from "Number" only by case and a leading space; it
  // expects a critical box whose prompt contains "already".
  const Case cases[] = {
      {"no template property", kCustomers,
       [&] {
         customers();
         book->CustomDocumentProperties()->Item("Template")->Delete();
       },
       "", forms::vbCritical},
      {"no row group", kCustomers,
       [&] {
         Name("Number", "A2");
         Name("Name", "B2");
       },
       std::string(kNothingToSave), forms::vbInformation},
      {"a key and a field only read",
       {{"Number", "SACUSCUSCUSTNO", "1"}, {"Name", "SACUSCUSNAME", "1"}},
       customers,
       std::string(kNothingToSave),
       forms::vbInformation},
      {"one key field only read",
       {{"Number", "SACUSCUSCUSTNO", "1"}},
       customers,
       std::string(kNothingToSave),
       forms::vbInformation},
      {"a key only read and a field written back",
       {{"Number", "SACUSCUSCUSTNO", "1"}, {"Name", "SACUSCUSNAME", "3"}},
       customers,
       "",
       std::nullopt,
       numberAndName},
      {"a field Name on another sheet, below the rows, or no reference", kCustomers,
       [&] {
         // None of these three names may join the sent fields. Limit is on another sheet, Group at
         // C5 is the row just below QarnGroup0 "2:4", and Remark is not in the definition. The
         // result stays numberAndName.
         customers();
         auto other = book->Worksheets()->Add();
         book->Names()->Add("Limit", Variant(other->Range("C2")));
         Name("Group", "C5");  // the row just below the group
         Name("Remark", "D2");
       },
       "", std::nullopt, numberAndName},
      {"a group never filled beside one filled", kCustomers,
       [&] {
         customers();
         // An empty group still sends its field count of 1 and a record count of 0, but no values.
         Group(1, 10, {"Limit"}, {});
       },
       "", std::nullopt,
       Expected{{"2", "1"}, {"2", "0"}, {"Name", "Number", "Limit"}, {"a", "b", "1001", "1002"}}},
      {"no group filled", kCustomers,
       [&] {
         // No icon and no expected result: no box, nothing sent, and Save returns false.
         Group(1, 10, {"Number", "Name", "Limit"}, {});
       }},
      {"every value empty", kCustomers,
       [&] {
         // A record whose values are all empty counts as nothing to send, and no box is shown.
         Group(0, 2, {"Name", "Number"}, {{"", ""}});
       }},
      {"a reference named twice",
       {{"Number", "SACUSCUSCUSTNO", "3"},
        {"Name", "SACUSCUSNAME", "3"},
        {" number", "SACUSCUSCUSTNO", "3"}},
       customers,
       "already",
       forms::vbCritical},
      {"sub-groups whose rows blocks are gone",
       {{"Number", "SACUSCUSCUSTNO", "3"}, {"Group", "SACUSCUSGROUP", "3", 1}},
       [&] {
         Group(0, 2, {"Group", "Number"}, {{"1", "1001"}, {"1", "1002"}});
         // A second sub-group without a rows block of its own; the case expects a box whose icon
         // is 0 and whose prompt contains "Subscript out of range".
         Name("QarnSubGroup0.1", "3:3");
       },
       "Subscript out of range",
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case builds its workbook from scratch; the template property is then added again and
    // the definition replaced.
    StartOver();
    Template(std::string(kTemplate));
    Define(c.definition);
    c.workbook();
    // Cleared after Define and the workbook setup, so Sent() sees only the save.
    erp.log().Clear();
    // Counted before the save, so boxes left from earlier cases don't count.
    const std::size_t boxes = user.Boxes().size();
    if (c.icon) user.WillAnswer(forms::vbOK, c.box);

    // The table ties the result to sending: Save returns true exactly when records reached the
    // ERP.
    EXPECT_EQ(Save(), c.sent.has_value());

    // ASSERT stops the case here, so back() below is only read when a box was actually added.
    ASSERT_EQ(user.Boxes().size(), boxes + (c.icon ? 1 : 0));
    if (c.icon) {
      EXPECT_EQ(user.Boxes().back().icon, *c.icon);
      EXPECT_EQ(user.Boxes().back().buttonSet, forms::vbOKOnly);
      EXPECT_EQ(user.Boxes().back().title, kCaption);
    }
    EXPECT_EQ(Sent(), c.sent.has_value());
    if (!c.sent) continue;
    EXPECT_EQ(Sent("InputList_tnumberoffields"), c.sent->fieldCounts);
    EXPECT_EQ(Sent("InputList_tnumberofrecords"), c.sent->recordCounts);
    EXPECT_EQ(Sent("InputList_treferences"), c.sent->references);
    EXPECT_EQ(Sent("InputList_tqarnvalue"), c.sent->values);
  }
}

TEST_F(SaveWorkbookToErpTest, CancelWhileTheRecordsAreBuiltSendsNothing) {
  Group(0, 2, {"Number", "Name", "Limit"}, {{"1001", "a", "1"}, {"1002", "b", "2"}});
  // The user clicks Cancel once the bar shows the first field read.
  Window()->Show(forms::vbModeless);
  // Once the bar passes 0.2, the Cancel click is queued with Post rather than run inside the
  // property notification. Save then returns false, sends nothing and shows no box.
  Window()->ProgressBar1.Subscribe([&](std::string_view property) {
    if (property == "Value" && Window()->ProgressBar1.Value() > 0.2f)
      forms::FormsOf(*process).Post([&] { Window()->cmdCancel.UserClick(); });
  });

  EXPECT_FALSE(Save());

  EXPECT_FALSE(Sent());
  EXPECT_THAT(user.Boxes(), IsEmpty());
}

TEST_F(SaveWorkbookToErpTest, ValuesLieGroupAfterGroupFieldByFieldWithTheirRows) {
  Group(0, 2, {"Name", "Number"}, {{"a1", "n1"}, {"a2", "n2"}, {"a3", "n3"}});
  Group(1, 10, {"Limit"}, {{"l1"}, {"l2"}});
  // An earlier, longer save: nothing of it stays beyond this save's values and their one extra.
  state().RecordSheetNames.assign(20, "earlier");
  state().RecordRows.assign(20, 99);

  ASSERT_TRUE(Save());

  EXPECT_THAT(Sent("InputList_tqarnvalue"),
              ElementsAre("a1", "a2", "a3", "n1", "n2", "n3", "l1", "l2"));
  // One count per group: 2 and 1 fields, 3 and 2 records, and 8 values. tdestroy, RecordRows and
  // RecordSheetNames each hold 9 entries; the ninth is 0 or empty.
  EXPECT_THAT(Sent("InputList_tnumberoffields"), ElementsAre("2", "1"));
  EXPECT_THAT(Sent("InputList_tnumberofrecords"), ElementsAre("3", "2"));
  EXPECT_THAT(Sent("InputList_treferences"), ElementsAre("Name", "Number", "Limit"));
  EXPECT_THAT(Sent("InputList_tdestroy"), ElementsAre("0", "0", "0", "0", "0", "0", "0", "0", "0"));
  // Each value's row: Name rows 2–4, Number rows 2–4, Limit rows 10–11, then the extra 0.
  EXPECT_THAT(state().RecordRows, ElementsAre(2, 3, 4, 2, 3, 4, 10, 11, 0));
  EXPECT_THAT(state().RecordSheetNames, ElementsAre("Sheet1", "Sheet1", "Sheet1", "Sheet1",
                                                    "Sheet1", "Sheet1", "Sheet1", "Sheet1", ""));
}

TEST_F(SaveWorkbookToErpTest, AMarkedRowFlagsItsRecordInEveryFieldOfItsGroupOnly) {
  struct Case {
    std::string what;
    std::function<void()> workbook;
    std::vector<std::string> destroy;
  };
  const Case cases[] = {
      {"the second record of the second group",
       [&] {
         Group(0, 2, {"Number", "Name"}, {{"1001", "a"}, {"1002", "b"}, {"1003", "c"}});
         Group(1, 10, {"Limit"}, {{"1"}, {"2"}});
         // Row 11 is the second Limit record. After group 0's six values comes Limit's l1 at index
         // 6, so l2 at index 7 is flagged; group 0 stays unflagged.
         Name("QarnDestroy0", "11:11");
       },
       {"0", "0", "0", "0", "0", "0", "0", "-1", "0"}},
      {"the second record of one group",
       [&] {
         Group(0, 2, {"Number", "Name"}, {{"1001", "a"}, {"1002", "b"}, {"1003", "c"}});
         // Row 3 is the second record, so its value in each of the two fields is flagged, at
         // indices 1 and 4.
         Name("QarnDestroy0", "3:3");
       },
       {"0", "-1", "0", "0", "-1", "0", "0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartOver();
    Template(std::string(kTemplate));
    c.workbook();
    erp.log().Clear();
    ASSERT_TRUE(Save());
    EXPECT_EQ(Sent("InputList_tdestroy"), c.destroy);
    EXPECT_THAT(Sent("InputList_tqarnvalue"), ::testing::Contains("1002"))
        << "a marked record is still sent with its values";
  }
}

TEST_F(SaveWorkbookToErpTest, AMarkOnTheSameSheetOfAnotherActiveWorkbookFlagsNothing) {
  Group(0, 2, {"Number", "Name"}, {{"1001", "a"}, {"1002", "b"}, {"1003", "c"}});
  // Row 4 is the third record, flagged at indices 2 and 5.
  Name("QarnDestroy0", "4:4");
  const auto saved = book;
  // The user works in another workbook with a sheet of the same name, a row of it marked.
  auto other = excel->Workbooks()->Add();
  // This mark would flag the first record (indices 0 and 3) if it were read from the active
  // workbook instead of the saved one.
  other->Names()->Add("QarnDestroy0", Variant(other->Worksheets()->Item("Sheet1")->Range("2:2")));
  // With the other workbook active, the expected flags show marks are read only from the workbook
  // passed to the save.
  ASSERT_EQ(excel->ActiveWorkbook(), other);

  ASSERT_TRUE(SaveWorkbookToErp(*process, saved, messages, records));

  EXPECT_THAT(Sent("InputList_tdestroy"), ElementsAre("0", "0", "-1", "0", "0", "-1", "0"));
}

TEST_F(SaveWorkbookToErpTest, DatesGoAsTheErpWritesThem) {
  Define({{"Number", "SACUSCUSCUSTNO", "3"},
          {"Since", "SACUSCUSSINCE", "3"},
          {"Entered", "SAORDHDRENTERED", "3"}});
  // Since and Entered start empty and are set below as Date values, not text.
  Group(0, 2, {"Number", "Since", "Entered"}, {{"1001", "", ""}, {"1002", "", ""}});
  sheet->Range("B2")->SetValue(Variant(automation::Date::FromCivil(2004, 12, 31)));
  sheet->Range("C2")->SetValue(Variant(automation::Date::FromCivil(2004, 12, 31, 14, 5, 9)));

  // Per the expected list, a date-only field goes as dd-mm-yyyy, a date-time field also carries
  // HH:MM:SS, and an empty date stays empty.
  ASSERT_TRUE(Save());

  // Fields in the workbook's Name order: Entered, Number, Since.
  EXPECT_THAT(Sent("InputList_tqarnvalue"),
              ElementsAre("31-12-2004 14:05:09", "", "1001", "1002", "31-12-2004", ""));
}

TEST_F(SaveWorkbookToErpTest, ADateValueIsReadFromItsTextUnderTheRegionalSettings) {
  const automation::LocaleInfo german{
      .decimal = ",", .shortDate = "dd.MM.yyyy", .dateSeparator = ".", .timeFormat = "HH:mm:ss"};
  struct Case {
    std::int32_t type;
    std::string text;
    automation::LocaleInfo locale;
    std::string sent;
  };
  // Text is parsed by the given locale's date order, so US and German forms give the same date. A
  // plain number is sent as the date it converts to, and text that doesn't parse is sent
  // unchanged. Type 0 leaves "12/31/2004" as written.
  const Case cases[] = {
      {kDateReference, "12/31/2004", {}, "31-12-2004"},
      {kDateReference, "31.12.2004", german, "31-12-2004"},
      {kDateTimeReference, "12/31/2004 2:05:09 PM", {}, "31-12-2004 14:05:09"},
      {kDateTimeReference, "31.12.2004 14:05:09", german, "31-12-2004 14:05:09"},
      {kDateReference, "38352", {}, "31-12-2004"},
      {kDateReference, "", {}, ""},
      {kDateTimeReference, "next week", {}, "next week"},
      {0, "12/31/2004", {}, "12/31/2004"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatValueForErp(c.type, c.text, c.locale), c.sent);
  }
}

TEST_F(SaveWorkbookToErpTest, AGroupFilledByGroupByValueIsReadBackFromItsRows) {
  // G is a group-by field above P. Fill writes a block for each run of equal G values; the save
  // must read the records back from those blocks.
  Define({{"G", "SACUSCUSGROUP", "3", 1}, {"P", "SACUSCUSNAME", "3"}});
  Name("QarnGroup0", "10:12");
  Field("G", "C10", {"A", "A", "B", "B", "C"}, true);
  Field("P", "C11", {"p1", "p2", "p3", "p4", "p5"});
  ASSERT_TRUE(Fill());
  erp.log().Clear();

  ASSERT_TRUE(Save());

  EXPECT_THAT(Sent("InputList_tqarnvalue"),
              ElementsAre("A", "A", "B", "B", "C", "p1", "p2", "p3", "p4", "p5"));
  EXPECT_THAT(Sent("InputList_tnumberofrecords"), ElementsAre("5"));
  // G repeats its block's row for each record of that block: 10,10 then 14,14 then 18. Each P
  // value keeps its own row, and every block is four rows apart (G row, records, closing row).
  EXPECT_THAT(state().RecordRows, ElementsAre(10, 10, 14, 14, 18, 11, 12, 15, 16, 19, 0));
}

// The row step on its own, with two group-by fields G1 (row 9) and G2 (row 10) above the record
// row 11 (closing row 12), as a fill leaves them.
TEST_F(SaveWorkbookToErpTest, EachFieldStepsToItsOwnRowOfTheNextBlock) {
  struct Case {
    std::string what;
    PlaceList subGroups, rowsBlocks;
    std::int32_t firstRow, groupBy;
    std::vector<std::int32_t> rows;
  };
  // G1 changes before record 3: rows 9 and 10 repeated at 14 and 15, records 3 and 4 at 16, 17.
  const PlaceList g1Blocks = {{.row = 9, .count = 3}, {.row = 14, .count = 3}};
  // Both lists hold one entry per block: the sub-group block from its first row, and its record
  // rows. The counts are the rows each covers.
  const PlaceList g1Rows = {{.row = 11, .count = 3}, {.row = 16, .count = 3}};
  // G2 alone changes before record 2: row 10 repeated at 13, record 2 at 14.
  const PlaceList g2Blocks = {{.row = 9, .count = 3}, {.row = 13, .count = 2}};
  const PlaceList g2Rows = {{.row = 11, .count = 2}, {.row = 14, .count = 2}};
  const Case cases[] = {
      {"G1, G1 changing", g1Blocks, g1Rows, 9, 1, {9, 9, 14, 14}},
      {"G2, G1 changing", g1Blocks, g1Rows, 10, 1, {10, 10, 15, 15}},
      {"record, G1 changing", g1Blocks, g1Rows, 11, 0, {11, 12, 16, 17}},
      {"G1, G2 changing", g2Blocks, g2Rows, 9, 1, {9, 9}},
      {"G2, G2 changing", g2Blocks, g2Rows, 10, 1, {10, 13}},
      {"record, G2 changing", g2Blocks, g2Rows, 11, 0, {11, 14}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // As in the save, the caller adds 1 to row before each call; AdvanceRecordRow then corrects it
    // with count and block. For G1 changing before record 3, a record field goes 11, 12, then 16,
    // 17 in the second block.
    std::int32_t row = c.firstRow, count = 0, block = 1;
    std::vector<std::int32_t> rows{row};
    while (rows.size() < c.rows.size()) {
      row += 1;
      AdvanceRecordRow(row, count, c.groupBy, c.firstRow, block, c.subGroups, c.rowsBlocks);
      rows.push_back(row);
    }
    EXPECT_EQ(rows, c.rows);
  }
}

TEST_F(SaveWorkbookToErpTest, ARetrievedCustomerChangedAndOneMarkedChangeTheErp) {
  StartOver();
  Template(std::string(erpsim::kDemoExcelTemplate));
  Name("QarnGroup0", "2:3");
  Name("CustomerNumber", "A2");
  Name("CustomerName", "B2");
  Variant fetched;
  ASSERT_TRUE(ExcelDataStorage::QueryErpData(*process, *book, values, fetched, ""));
  // The Name count passed is the workbook's count after the query, as FillWorkbook receives it.
  std::int32_t count = static_cast<std::int32_t>(book->Names()->Count());
  ASSERT_TRUE(FillWorkbook(*process, *book, values, fetched, count, ""));
  ASSERT_EQ(Text("A5"), "1004");
  sheet->Range("B3")->SetValue(Variant("Brightwater Ltd"));
  // Row 5 holds customer 1004, as the ASSERT above checks. Marking it should delete that customer,
  // while the name typed in B3 changes customer 1002.
  Name("QarnDestroy0", "5:5");
  erp.log().Clear();

  ASSERT_TRUE(Save());

  EXPECT_THAT(messages, IsEmpty());
  const auto name = [&](const std::string& number) {
    return StoredCustomerValue(erp.database(), number, "NAME");
  };
  EXPECT_EQ(name("1002"), "Brightwater Ltd");
  EXPECT_EQ(name("1001"), "Alder Quay Chandlery");
  // "-" means the ERP no longer holds a customer 1004 with a name.
  EXPECT_EQ(name("1004"), "-") << "deleted";
}

}  // namespace
}  // namespace exchange::QarnDataStorage
