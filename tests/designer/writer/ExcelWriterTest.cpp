// The Excel field writer against the Excel stand-in: row groups, field cells, formats, the
// workbook property and the group at the insert location.
#include <gtest/gtest.h>

#include "common/TextLoader.h"
#include "designer/writer/ExcelFieldCells.h"
#include "designer/writer/ExcelRowGroups.h"
#include "designer/writer/RegionalFormats.h"
#include "platform/automation/Conversions.h"
#include "platform/excel/Excel.h"
#include "tests/designer/writer/WriterFixture.h"

namespace designer::writer {
namespace {

namespace excel = platform::excel;
using platform::automation::Variant;

// Fixture for the Excel field writer. Each test writes through SetExcelField or the format and
// property helpers, then reads the workbook's names, cells and borders.
class ExcelWriterTest : public ExcelHostTest {
 protected:
  // Writes the fields of one root, the first of them starting the root.
  void WriteRoot(std::initializer_list<FieldInfo> fields, bool inGroup = false) {
    bool first = true;
    for (const auto& info : fields) SetExcelField(*process, *Field(info), first, 0, inGroup, group);
  }

  std::shared_ptr<excel::Range> Cell(const std::string& address) {
    return book->Worksheets()->Item("Sheet1")->Range(address);
  }
  // CStr of the cell value, so an empty cell compares as "", as for C7 and D7 after a plain write.
  std::string Text(const std::string& address) {
    return platform::automation::CStr(Cell(address)->Value());
  }
  // Reads the top border of column A, outside the field columns C and D, so a dash here shows the
  // line runs beside the fields.
  long TopLine(long row) {
    return platform::automation::CLng(
        book->Worksheets()->Item("Sheet1")->Cells(row, 1)->Borders(excel::xlEdgeTop)->LineStyle());
  }
  // Resource strings by number from the process, to compare the notes with.
  std::string Text(long number) { return common::GetResourceString(*process, number); }

  // A member so the same object is passed to every SetExcelField call of one test, across
  // WriteRoot calls.
  std::shared_ptr<excel::DefinedName> group;
};

// kA and kB differ in direction and domain type, which shows in their fill, note resource and
// number format.
const FieldInfo kA{.name = "CustName", .description = "Name (Customers)", .direction = 1};
const FieldInfo kB{.name = "CustCredit",
                   .description = "Credit limit (Customers)",
                   .direction = 3,
                   .domainType = "double",
                   .digitsAfter = 2};
// Group-by fields, which get rows of their own above the label row.
const FieldInfo kK{.name = "CustRegion", .description = "Region (Customers)", .groupby = true};
const FieldInfo kL{.name = "CustTown", .description = "Town (Customers)", .groupby = true};

TEST_F(ExcelWriterTest, TwoFieldsMakeAThreeRowGroupWithLabelsAboveNamedDataCells) {
  WriteRoot({kA, kB});

  // Three rows from row 5: labels in 5, named data cells in 6 and an empty closing row 7. The next
  // field would go to E5, where the active cell is left.
  EXPECT_EQ(RefersTo("QarnGroup0"), "=Sheet1!$5:$7");
  EXPECT_EQ(writer().NextGroupNumber, 1);
  EXPECT_EQ(writer().InsertedFieldCount, 2);
  EXPECT_EQ(Text("C5"), "Name ");
  EXPECT_EQ(Text("D5"), "Credit limit ");
  EXPECT_EQ(RefersTo("CustName"), "=Sheet1!$C$6");
  EXPECT_EQ(RefersTo("CustCredit"), "=Sheet1!$D$6");
  EXPECT_EQ(Text("C7") + Text("D7"), "");
  EXPECT_EQ(app->ActiveCell()->Address(), "$E$5");
  // Dashed lines above the group and above its closing row (seen beside the fields).
  EXPECT_EQ(TopLine(5), excel::xlDash);
  EXPECT_EQ(TopLine(6), excel::xlNone);
  EXPECT_EQ(TopLine(7), excel::xlDash);

  // Label cells: bold, fill 19, a note saying how the field travels, in a box of 130 x 50.
  EXPECT_EQ(Cell("C5")->Comment()->Text(), "Name (Customers)\n" + Text(225));
  EXPECT_EQ(Cell("D5")->Comment()->Text(), "Credit limit (Customers)\n" + Text(226));
  EXPECT_FALSE(Text(225).empty());
  EXPECT_EQ(Cell("C5")->Comment()->Shape()->Width(), 130);
  EXPECT_EQ(Cell("C5")->Comment()->Shape()->Height(), 50);
  EXPECT_TRUE(platform::automation::CBool(Cell("C5")->Font()->Bold()));
  EXPECT_EQ(platform::automation::CLng(Cell("C5")->Interior()->ColorIndex()), 19);
  EXPECT_EQ(platform::automation::CLng(Cell("C5")->Borders(excel::xlEdgeLeft)->ColorIndex()), 16);
  // Data cells: a read field filled grey (15), a written-back one without fill; formats by type.
  EXPECT_EQ(platform::automation::CLng(Cell("C6")->Interior()->ColorIndex()), 15);
  EXPECT_EQ(platform::automation::CLng(Cell("D6")->Interior()->ColorIndex()), excel::xlNone);
  EXPECT_EQ(platform::automation::CStr(Cell("C6")->NumberFormat()), "@");
  EXPECT_EQ(platform::automation::CStr(Cell("D6")->NumberFormat()), "0.00");
  EXPECT_TRUE(user.Boxes().empty());
}

TEST_F(ExcelWriterTest, GroupByFieldsTakeRowsOfTheirOwnAboveTheLabelRow) {
  WriteRoot({kK, kA, kB});

  // kK takes row 5 with its label in C5 and its data cell beside it in D5. That moves the label
  // row to 6 and the data row to 7, so the group grows to rows 5 to 8.
  EXPECT_EQ(RefersTo("QarnGroup0"), "=Sheet1!$5:$8");
  EXPECT_EQ(Text("C5"), "Region ");
  EXPECT_EQ(RefersTo("CustRegion"), "=Sheet1!$D$5");
  EXPECT_EQ(Cell("C5")->NoteText(), "Region (Customers)\n" + Text(225) + "\n" + Text(227));
  EXPECT_EQ(TopLine(5), excel::xlDash) << "the new first row carries the group's line";
  EXPECT_EQ(TopLine(6), excel::xlNone) << "the old first row gave it up";
  EXPECT_EQ(TopLine(8), excel::xlDash);
  EXPECT_EQ(Text("C6"), "Name ");
  EXPECT_EQ(RefersTo("CustName"), "=Sheet1!$C$7");
  EXPECT_EQ(RefersTo("CustCredit"), "=Sheet1!$D$7");
  EXPECT_EQ(writer().InsertedFieldCount, 3);
}

TEST_F(ExcelWriterTest, ASecondGroupByFieldWidensTheGroupFromInside) {
  WriteRoot({kK, kL, kA});

  // The second group-by field goes in row 6, between the first and the label row. The group ends
  // at 9 and the data row is 8.
  EXPECT_EQ(RefersTo("QarnGroup0"), "=Sheet1!$5:$9");
  EXPECT_EQ(RefersTo("CustRegion"), "=Sheet1!$D$5");
  EXPECT_EQ(RefersTo("CustTown"), "=Sheet1!$D$6");
  EXPECT_EQ(Text("C6"), "Town ");
  EXPECT_EQ(RefersTo("CustName"), "=Sheet1!$C$8");
}

TEST_F(ExcelWriterTest, EachRootGetsItsOwnGroupBelowASpacerRow) {
  WriteRoot({kA});
  WriteRoot({kB});

  // The second root starts at column C again after empty spacer row 8: rows 9 to 11.
  EXPECT_EQ(RefersTo("QarnGroup0"), "=Sheet1!$5:$7");
  EXPECT_EQ(RefersTo("QarnGroup1"), "=Sheet1!$9:$11");
  EXPECT_EQ(RefersTo("CustName"), "=Sheet1!$C$6");
  EXPECT_EQ(RefersTo("CustCredit"), "=Sheet1!$C$10");
  EXPECT_EQ(Text("C8"), "");
}

TEST_F(ExcelWriterTest, NewGroupsPassOverNumbersInUse) {
  book->Names()->Add("QarnGroup0", Variant("=Sheet1!$20:$22"));
  book->Names()->Add("QarnGroup2", Variant("=Sheet1!$30:$32"));
  writer().NextGroupNumber = 1;  // the first free number, as the insert finds it
  WriteRoot({kA});
  WriteRoot({kB});

  // Numbers 0 and 2 are taken, so the new groups get 1 and then 3, and NextGroupNumber ends at 4.
  // Seven rows are inserted above row 30 (two 3-row groups and a spacer), so QarnGroup2 moves from
  // 30–32 to 37–39.
  EXPECT_EQ(RefersTo("QarnGroup1"), "=Sheet1!$5:$7");
  EXPECT_EQ(RefersTo("QarnGroup3"), "=Sheet1!$9:$11");
  EXPECT_EQ(RefersTo("QarnGroup2"), "=Sheet1!$37:$39") << "the old group only moved down";
  EXPECT_EQ(writer().NextGroupNumber, 4);
}

TEST_F(ExcelWriterTest, InAnExistingGroupAFieldGoesInAtTheLocation) {
  WriteRoot({kA, kB});
  // Row 5, column 4 is D5. The new field takes column D and everything from D rightward shifts,
  // while the group's rows stay 5 to 7.
  At("Sheet1", 5, 4);  // on B's label
  const FieldInfo c{.name = "CustPhone", .description = "Phone (Customers)"};
  WriteRoot({c}, /*inGroup=*/true);

  EXPECT_EQ(RefersTo("CustPhone"), "=Sheet1!$D$6");
  EXPECT_EQ(RefersTo("CustCredit"), "=Sheet1!$E$6") << "pushed one column to the right";
  EXPECT_EQ(RefersTo("CustName"), "=Sheet1!$C$6");
  EXPECT_EQ(RefersTo("QarnGroup0"), "=Sheet1!$5:$7");
}

TEST_F(ExcelWriterTest, AFailingFieldIsReportedAndNotCounted) {
  user.WillAnswer(platform::forms::vbOK);
  // The field without a table fails. Its box names SetExcelField and the standard text for an
  // invalid procedure call, with icon 0, and kA after it is still written and counted.
  WriteRoot({{.name = "NoTable", .description = "Without a table"}, kA});

  ASSERT_EQ(user.Boxes().size(), 1u);
  EXPECT_EQ(user.Boxes()[0].prompt,
            "SetExcelField    " + platform::automation::StandardDescription(
                                      platform::automation::err::kInvalidProcedureCall));
  EXPECT_EQ(user.Boxes()[0].icon, 0);
  EXPECT_EQ(writer().InsertedFieldCount, 1);
  EXPECT_EQ(RefersTo("CustName"), "=Sheet1!$C$6") << "the cursor stayed on the failed label";
  EXPECT_FALSE(book->Names()->Count() != 2) << "the group and CustName only";
}

// The type is matched with surrounding spaces ignored (" enum " gives "@") but by case ("Double"
// gives "General"). Zero digits give "0." for double, and time is the short date followed by the
// time format.
TEST_F(ExcelWriterTest, NumberFormatsByDomainType) {
  m->locale().SetValue("sShortDate", "dd-MM-yyyy");
  m->locale().SetValue("sTimeFormat", "HH:mm");
  struct Case {
    const char* type;
    std::int32_t digits;
    const char* format;
  } cases[] = {
      {"string", 0, "@"},        {"text", 0, "@"},          {" enum ", 0, "@"},
      {"long", 0, "0"},          {"double", 2, "0.00"},     {"double", 0, "0."},
      {"Double", 2, "General"},  {"date", 0, "dd-MM-yyyy"}, {"time", 0, "dd-MM-yyyy HH:mm"},
      {"boolean", 0, "General"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DataCellFormat(*process, c.type, c.digits), c.format) << c.type << c.digits;
}

TEST_F(ExcelWriterTest, DateAndTimeFormatsFromTheRegionalSettings) {
  auto& locale = m->locale();
  // The defaults give "MM/dd/yyyy" and "H:mm:ss". Setting sDate and sTime to "." replaces both
  // separators, giving "MM.dd.yyyy H.mm.ss".
  EXPECT_EQ(GetShortDateFormat(m.machine()), "MM/dd/yyyy");
  EXPECT_EQ(GetDateTimeFormat(m.machine()), "MM/dd/yyyy H:mm:ss");
  locale.SetValue("sDate", ".");
  locale.SetValue("sTime", ".");
  EXPECT_EQ(GetShortDateFormat(m.machine()), "MM.dd.yyyy");
  EXPECT_EQ(GetDateTimeFormat(m.machine()), "MM.dd.yyyy H.mm.ss");
  locale.SetValue("sTimeFormat", "hh:mm tt");
  locale.SetValue("s1159", "AM");
  locale.SetValue("s2359", "PM");
  // A 12-hour format's "tt" becomes the s1159 and s2359 markers joined by a slash, so "hh:mm tt"
  // gives "hh:mm AM/PM".
  EXPECT_EQ(GetDateTimeFormat(m.machine()), "MM.dd.yyyy hh:mm AM/PM");
  locale.SetValue("sTimeFormat", "HH:mm:ss 'T'");
  EXPECT_EQ(GetDateTimeFormat(m.machine()), "MM.dd.yyyy HH:mm:ss 'T'") << "only a small t";
  locale.SetValue("sShortDate", "d/M/yy");
  // A set sShortDate is used as it stands.
  EXPECT_EQ(GetShortDateFormat(m.machine()), "d/M/yy");
}

TEST_F(ExcelWriterTest, WriteToQarnIsAddedWhenMissingAndNeverLowered) {
  const auto properties = book->CustomDocumentProperties();
  // The first call creates the property as an unlinked Boolean. Later calls only change its value,
  // so the count stays 1.
  UpdateWriteFlagProperty(*process, false);
  const auto property = properties->Item(kWriteToQarn);
  EXPECT_EQ(property->Type(), platform::office::msoPropertyTypeBoolean);
  EXPECT_FALSE(property->LinkToContent());
  EXPECT_FALSE(platform::automation::CBool(property->Value()));
  UpdateWriteFlagProperty(*process, true);
  EXPECT_TRUE(platform::automation::CBool(property->Value()));
  // Once true, a false call leaves the value true.
  UpdateWriteFlagProperty(*process, false);
  EXPECT_TRUE(platform::automation::CBool(property->Value()));
  EXPECT_EQ(properties->Count(), 1);

  context().ExcelWorkbook = nullptr;
  UpdateWriteFlagProperty(*process, true);  // nothing to write to: passed over
}

class FindGroupTest : public ExcelWriterTest {
 protected:
  // Group 3 spans rows 10 to 14 and holds CustName at C11 and OrderNo at D12. In the tree,
  // CustName belongs to a child table of the SAORDHDR root and OrderNo to the root itself;
  // SACUSCUS is a second root.
  FindGroupTest() {
    book->Names()->Add("QarnGroup3", Variant("=Sheet1!$10:$14"));
    book->Names()->Add("CustName", Variant("=Sheet1!$C$11"));
    book->Names()->Add("OrderNo", Variant("=Sheet1!$D$12"));
    AddRoot("SACUSCUS", 1, {});
    auto root = AddRoot("SAORDHDR", 3, {});
    auto customer = Table("SAORDHDR$ 1|SACUSCUS by customer$ 2|", 1, {{.name = "CustName"}});
    root->AddTableChild(customer, customer->Fullpath);
    root->AddPropertyChild(Field({.name = "OrderNo"}), "OrderNo");
  }
  bool Find() {
    // Reset first, so a failed search is seen as null rather than an earlier result.
    found = nullptr;
    return FindGroupAtLocation(*process, found);
  }
  std::shared_ptr<excel::DefinedName> found;
};

TEST_F(FindGroupTest, TheGroupAtTheLocationAndItsRootTable) {
  // C12 lies in rows 10 to 14. The group's table is SAORDHDR, taken from its root field OrderNo.
  At("Sheet1", 12, 3);
  EXPECT_TRUE(Find());
  EXPECT_EQ(found->Name(), "QarnGroup3");
  EXPECT_EQ(writer().GroupTable, "SAORDHDR") << "OrderNo is a root field; CustName a child's";

  // Only a child table's field in the group: the group is found, its table is not.
  tree().TableNodes().At(2)->RemovePropertyChild("OrderNo");
  EXPECT_TRUE(Find());
  EXPECT_EQ(writer().GroupTable, "");

  // Row 9 is above the group, so nothing is found and found stays null.
  At("Sheet1", 9, 3);
  EXPECT_FALSE(Find());
  EXPECT_EQ(found, nullptr);
}

TEST_F(FindGroupTest, TheSheetIsPartOfTheLocation) {
  // The same row and column on Sheet2 find nothing, and a GroupTable set beforehand is cleared to
  // "".
  At("Sheet2", 12, 3);
  writer().GroupTable = "SAORDHDR";
  EXPECT_FALSE(Find());
  EXPECT_EQ(writer().GroupTable, "");
}

}  // namespace
}  // namespace designer::writer
