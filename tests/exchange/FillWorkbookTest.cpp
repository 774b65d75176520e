// The workbook fill's driver: which Names it fills as single fields, which it leaves alone, how it
// finds the repeating fields of each row group, and how it stops.
#include <gtest/gtest.h>

#include "platform/excel/Comment.h"
#include "platform/forms/FormsHost.h"
#include "platform/office/DocumentProperties.h"
#include "tests/exchange/WorkbookFillFixture.h"

namespace exchange {
namespace {

class FillWorkbookTest : public WorkbookFillFixture {};

TEST_F(FillWorkbookTest, SingleFieldsGetTheirValuesAndNamesOfOtherKindsKeepTheirCells) {
  Name("CustName", "C2");
  Name("CustTown", "C3");
  Name("CustPhone", "C4");  // no value sent
  Name("CustCredit", "C5");
  sheet->Range("C5")->SetValue(Variant("from the template"));
  sheet->Range("C5")->AddComment("Credit limit\nWrite-only");
  Name("CustNote", "C6");
  sheet->Range("C6")->AddComment("a note without the mark (write-only)");
  // Names no single field has: they must keep what their cells hold.
  const std::vector<std::pair<std::string, std::string>> kept = {{"QarnFiltersOnThisCell0", "E2"},
                                                                 {"QarnDestroy0", "E3"},
                                                                 {"ABCDEFGHIJKLMNOP", "E4"},
                                                                 {"Cust_Name", "E5"},
                                                                 {"TwoCells", "E6:E7"},
                                                                 {"QarnRows0", "E8"}};
  for (const auto& [name, address] : kept) {
    Name(name, address);
    sheet->Range(address)->SetValue(Variant("kept"));
    Queue(name, {"overwritten"});
  }
  book->Names()->Add("Sheet1!Print_Area", Variant(sheet->Range("E9")));
  sheet->Range("E9")->SetValue(Variant("kept"));
  Queue("CustName", {"Ann", "Bob"});
  Queue("CustTown", {"Oslo"});
  Queue("CustCredit", {"100"});
  Queue("CustNote", {"noted"});

  EXPECT_TRUE(Fill());

  EXPECT_EQ(Text("C2"), "Ann");
  EXPECT_EQ(Text("C3"), "Oslo");
  EXPECT_EQ(Text("C4"), "[The ERP sent no value for CustPhone]");
  EXPECT_EQ(Text("C5"), "from the template");
  EXPECT_EQ(values->Item(Variant("CustCredit")).As<records::ValueQueue>()->Count(), 1);
  EXPECT_EQ(Text("C6"), "noted");
  for (const auto& [name, address] : kept)
    EXPECT_EQ(Text(sheet->Range(address)->Row(), 5), "kept") << name;
  EXPECT_EQ(Text("E9"), "kept");
  // The count of Names going in, times four: no repeating field adds to it.
  EXPECT_EQ(fieldCount, 12 * 4);
  EXPECT_EQ(Window()->Label1.Caption(), "Filling the workbook " + book->Name() + " ...");
  EXPECT_TRUE(user.Boxes().empty());
}

TEST_F(FillWorkbookTest, RepeatingBlocksAreMatchedToNamesAndTheRestPassedOver) {
  struct Case {
    const char* what;
    std::string mode;
    bool deletedRange;
  } const cases[] = {
      {"per-document", "", false}, {"per-record", "1", false}, {"deleted range", "", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartOver();
    Name("QarnGroup0", "2:4");
    Name("OrderNo", "C3");
    Name("Lost", "D3");
    Queue("OrderNo", {"1", "2", "3"});
    Block("OrderNo", 3);
    Block("NoSuchName", 7);
    Block("Lost", 3);
    if (c.deletedRange) sheet->Columns(4)->Delete();
    auto backup = book->Worksheets()->Add();
    backup->SetName("Qarn Duplicate of Sheet1");
    book->Names()->Add("Saved", Variant(backup->Range("B2")));
    Queue("Saved", {"overwritten"});

    EXPECT_TRUE(Fill(c.mode));

    EXPECT_EQ(Text("C3"), "1");
    EXPECT_EQ(Text("C4"), c.mode == "1" ? "" : "2");
    EXPECT_EQ(Text("C5"), c.mode == "1" ? "" : "3");
    EXPECT_EQ(HasName("Lost"), !c.deletedRange);
    EXPECT_EQ(platform::automation::CStr(backup->Range("B2")->Value()), "");
    // The four Names going in, each block with a cell adding its records - 1, in per-record mode
    // too.
    EXPECT_EQ(fieldCount, (4 + (c.deletedRange ? 2 : 4)) * 4);
  }
  EXPECT_TRUE(user.Boxes().empty());
}

// Group QarnGroup0 on rows 2 to 4 (record row 3) and QarnGroup1 on rows 7 to 9 (record row 8).
TEST_F(FillWorkbookTest, ALowerGroupIsFoundAtItsMovedRowsAndRecordsItsTemplateHeight) {
  Name("QarnGroup0", "2:4");
  Field("Item", "C3", {"a", "b", "c"});
  Name("QarnGroup1", "7:9");
  Field("Region", "C7", {"North", "South"}, true);  // on the group's header row
  Field("Town", "C8", {"Oslo", "Rome"});

  EXPECT_TRUE(Fill());

  EXPECT_EQ(Text("C3") + Text("C4") + Text("C5"), "abc");
  EXPECT_EQ(RefersTo("QarnGroup1"), "=Sheet1!$9:$14");
  EXPECT_EQ(Text("C9") + "," + Text("C10") + "," + Text("C11"), "North,Oslo,");
  EXPECT_EQ(Text("C12") + "," + Text("C13"), "South,Rome");
  const auto properties = book->CustomDocumentProperties();
  EXPECT_EQ(platform::automation::CLng(properties->Item("QarnGroup0")->Value()), 3);
  EXPECT_EQ(platform::automation::CLng(properties->Item("QarnGroup1")->Value()), 3);
}

TEST_F(FillWorkbookTest, AGroupByFieldOnTheRecordRowIsWrittenLikeAPlainField) {
  Name("QarnGroup0", "2:4");
  Field("Region", "C3", {"North", "South", "North"}, true);
  Field("Town", "D3", {"Oslo", "Rome", "Bergen"});

  EXPECT_TRUE(Fill());

  EXPECT_EQ(Text("C3") + "," + Text("C4") + "," + Text("C5"), "North,South,North");
  EXPECT_EQ(Text("D3") + "," + Text("D4") + "," + Text("D5"), "Oslo,Rome,Bergen");
  EXPECT_EQ(RefersTo("QarnGroup0"), "=Sheet1!$2:$6");
  EXPECT_FALSE(HasName("QarnSubGroup0.1"));
}

TEST_F(FillWorkbookTest, CancelStopsAtTheNextCheckWithoutAMessageKeepingWhatWasWritten) {
  for (const char* name : {"FieldA", "FieldB", "FieldC"}) Queue(name, {std::string(name)});
  Name("FieldA", "C2");
  Name("FieldB", "C3");
  Name("FieldC", "C4");
  // The user clicks Cancel once the bar shows the first field done (its third report).
  int reports = 0;
  Window()->Show(platform::forms::vbModeless);
  Window()->ProgressBar1.Subscribe([&](std::string_view property) {
    if (property == "Value" && ++reports == 3)
      platform::forms::FormsOf(*process).Post([&] { Window()->cmdCancel.UserClick(); });
  });

  EXPECT_FALSE(Fill());

  EXPECT_EQ(Text("C2") + Text("C3") + Text("C4"), "FieldAFieldB");
  EXPECT_TRUE(user.Boxes().empty());
}

TEST_F(FillWorkbookTest, AnErrorIsShownUnderTheWindowsCaptionAndEndsTheFill) {
  // A plain field with fewer values than its group's records cannot be sorted.
  Name("QarnGroup0", "2:5");
  Field("Region", "C2", {"b", "a", "c"}, true);
  Field("Town", "C4", {"Oslo", "Rome"});
  Name("Single", "E1");
  Queue("Single", {"written"});
  user.WillAnswer(platform::forms::vbOK);

  EXPECT_FALSE(Fill());

  ASSERT_EQ(user.Boxes().size(), 1u);
  EXPECT_EQ(user.Boxes()[0].title, "Creating document(s)...");
  EXPECT_EQ(user.Boxes()[0].buttons, platform::forms::vbOKOnly);
  EXPECT_EQ(Text("E1"), "written");
}

TEST_F(FillWorkbookTest, AWorkbookWithoutNamesFillsNothingAndSucceeds) {
  EXPECT_TRUE(Fill());
  EXPECT_EQ(fieldCount, 0);
}

}  // namespace
}  // namespace exchange
