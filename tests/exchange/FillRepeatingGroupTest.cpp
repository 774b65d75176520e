// The fill of a repeating row group: records sorted by their group-by values, record rows
// inserted, a block per change of value, and the Names the save and the undo rely on.
#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

#include "platform/excel/Constants.h"
#include "platform/excel/RangeFormat.h"
#include "platform/forms/FormsHost.h"
#include "platform/office/DocumentProperties.h"
#include "tests/exchange/WorkbookFillFixture.h"

namespace exchange {
namespace {

namespace excel = platform::excel;
using platform::automation::CLng;
using platform::automation::CStr;

class FillRepeatingGroupTest : public WorkbookFillFixture {
 protected:
  // The designer's group layout: QarnGroup0 over rows first .. last, the closing row without
  // fields and dashed top lines on the first and the closing row; the record row filled grey.
  void Group(long first, long last) {
    Name("QarnGroup0", std::to_string(first) + ":" + std::to_string(last));
    for (long row : {first, last})
      sheet->Rows(row)->Borders(excel::xlEdgeTop)->SetLineStyle(excel::xlDash);
    sheet->Rows(last - 1)->Interior()->SetColorIndex(15);
  }
  long TopLine(long row) {
    return CLng(sheet->Cells(row, 3)->Borders(excel::xlEdgeTop)->LineStyle());
  }
  long FillColour(long row) { return CLng(sheet->Cells(row, 3)->Interior()->ColorIndex()); }
  std::string Column(long column, long first, long last) {
    std::string texts;
    for (long row = first; row <= last; ++row)
      texts += (row > first ? "," : "") + Text(row, column);
    return texts;
  }
  // The Names the fill made for the group, with their rows.
  std::string MadeNames() {
    std::string made;
    for (const auto& name : book->Names()->Items()) {
      const std::string text = name->Name();
      if (text.starts_with("QarnSubGroup") || text.starts_with("QarnRows"))
        made += (made.empty() ? "" : " ") + text + RefersTo(text).substr(8);
    }
    return made;
  }
};

// Group QarnGroup0 on rows 10 to 12: G on header row 10, P and Q on record row 11.
TEST_F(FillRepeatingGroupTest, RecordsAreSortedIntoABlockPerGroupByValue) {
  Group(10, 12);
  Field("G", "C10", {"B", "A", "C", "A", "B"}, true);
  Field("P", "C11", {"p1", "p2", "p3", "p4", "p5"});
  Field("Q", "D11", {"1/2/2024", "q2", "q3", "q4", "q5"});

  ASSERT_TRUE(Fill());

  EXPECT_EQ(Column(3, 10, 20), "A,p2,p4,,B,p1,p5,,C,p3,");
  EXPECT_EQ(Column(4, 11, 12) + ";" + Column(4, 15, 16) + ";" + Text(19, 4),
            "q2,q4;1/2/2024,q5;q3");
  EXPECT_EQ(RefersTo("QarnGroup0"), "=Sheet1!$10:$20");
  EXPECT_EQ(MadeNames(),
            "QarnRows0$11:$13 QarnRows1$15:$17 QarnRows2$19:$20 QarnSubGroup0.0$10:$11 "
            "QarnSubGroup0.1$14:$15 QarnSubGroup0.2$18:$19");
  EXPECT_EQ(CLng(book->CustomDocumentProperties()->Item("QarnGroup0")->Value()), 3);
  // Separators without fill; header copies without their top line; the closing row's line kept.
  EXPECT_EQ(FillColour(13), excel::xlNone);
  EXPECT_EQ(FillColour(17), excel::xlNone);
  EXPECT_EQ(FillColour(15), 15);
  EXPECT_EQ(TopLine(10), excel::xlDash);
  EXPECT_EQ(TopLine(14), excel::xlNone);
  EXPECT_EQ(TopLine(18), excel::xlNone);
  EXPECT_EQ(TopLine(20), excel::xlDash);
  // The group-by values are taken; the plain values stay queued.
  EXPECT_EQ(values->Item(Variant("G")).As<records::ValueQueue>()->Count(), 0);
  EXPECT_EQ(values->Item(Variant("P")).As<records::ValueQueue>()->Count(), 5);
  EXPECT_TRUE(user.Boxes().empty());
}

TEST_F(FillRepeatingGroupTest, EdgeCasesOfRecordsAndGroupByValues) {
  const std::string longText(100, 'x');
  // 99 letters of two bytes each: a key's 100th character ends past its 100th byte.
  std::string smallE, capitalE;
  for (int i = 0; i < 99; ++i) smallE += "\xC3\xA9", capitalE += "\xC3\x89";
  struct Case {
    const char* what;
    std::vector<std::string> g, p;
    std::int32_t records;
    std::string mode;
    std::string group, column, names;
  } const cases[] = {
      {"no records",
       {},
       {},
       0,
       "",
       "$10:$12",
       "[The ERP sent no value for G],,",
       "QarnSubGroup0.0$10:$11"},
      {"one record",
       {"A"},
       {"p1"},
       1,
       "",
       "$10:$12",
       "A,p1,",
       "QarnRows0$11:$12 QarnSubGroup0.0$10:$11"},
      {"one document per record",
       {"A", "B"},
       {"p1", "p2"},
       2,
       "1",
       "$10:$12",
       "A,p1,",
       "QarnRows0$11:$12 QarnSubGroup0.0$10:$11"},
      {"all values equal",
       {"A", "A", "A"},
       {"p1", "p2", "p3"},
       3,
       "",
       "$10:$14",
       "A,p1,p2,p3,",
       "QarnRows0$11:$14 QarnSubGroup0.0$10:$11"},
      {"differing after the 100th character",
       {longText + "2", longText + "1"},
       {"p1", "p2"},
       2,
       "",
       "$10:$15",
       longText + "2,p1,," + longText + "1,p2,",
       "QarnRows0$11:$12 QarnRows1$14:$15 QarnSubGroup0.0$10:$11 QarnSubGroup0.1$13:$14"},
      {"equal keys in another letter case keep their order",
       {"b", "A", "B", "a"},
       {"p1", "p2", "p3", "p4"},
       4,
       "",
       "$10:$21",
       "A,p2,,a,p4,,b,p1,,B,p3,",
       "QarnRows0$11:$12 QarnRows1$14:$15 QarnRows2$17:$18 QarnRows3$20:$21 "
       "QarnSubGroup0.0$10:$11 QarnSubGroup0.1$13:$14 QarnSubGroup0.2$16:$17 "
       "QarnSubGroup0.3$19:$20"},
      {"letters beyond ASCII",
       {"\xC3\xA9t\xC3\xA9", "Zone", "\xC3\x89T\xC3\x89", "eta"},
       {"p1", "p2", "p3", "p4"},
       4,
       "",
       "$10:$21",
       "eta,p4,,Zone,p2,,\xC3\xA9t\xC3\xA9,p1,,\xC3\x89T\xC3\x89,p3,",
       "QarnRows0$11:$12 QarnRows1$14:$15 QarnRows2$17:$18 QarnRows3$20:$21 "
       "QarnSubGroup0.0$10:$11 QarnSubGroup0.1$13:$14 QarnSubGroup0.2$16:$17 "
       "QarnSubGroup0.3$19:$20"},
      {"a character below the blank sorts before the padding",
       {"x", "x\t", "x "},
       {"p1", "p2", "p3"},
       3,
       "",
       "$10:$18",
       "x\t,p2,,x,p1,,x ,p3,",
       "QarnRows0$11:$12 QarnRows1$14:$15 QarnRows2$17:$18 QarnSubGroup0.0$10:$11 "
       "QarnSubGroup0.1$13:$14 QarnSubGroup0.2$16:$17"},
      {"cut at the 100th character, not byte",
       {smallE + "b2", capitalE + "a1", smallE + "a0"},
       {"p1", "p2", "p3"},
       3,
       "",
       "$10:$18",
       capitalE + "a1,p2,," + smallE + "a0,p3,," + smallE + "b2,p1,",
       "QarnRows0$11:$12 QarnRows1$14:$15 QarnRows2$17:$18 QarnSubGroup0.0$10:$11 "
       "QarnSubGroup0.1$13:$14 QarnSubGroup0.2$16:$17"},
      {"already in order",
       {"A", "A", "B"},
       {"p1", "p2", "p3"},
       3,
       "",
       "$10:$16",
       "A,p1,p2,,B,p3,",
       "QarnRows0$11:$13 QarnRows1$15:$16 QarnSubGroup0.0$10:$11 QarnSubGroup0.1$14:$15"},
      {"empty dates",
       {"12:00:00 AM", " 12:00:00 AM "},
       {"p1", "p2"},
       2,
       "",
       "$10:$13",
       ",p2,p1,",
       "QarnRows0$11:$13 QarnSubGroup0.0$10:$11"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartOver();
    Group(10, 12);
    Name("G", "C10");
    Name("P", "C11");
    Block("G", c.records, true);
    Block("P", c.records);
    if (c.records > 0) {
      Queue("G", c.g);
      Queue("P", c.p);
    }

    EXPECT_TRUE(Fill(c.mode));

    EXPECT_EQ(RefersTo("QarnGroup0"), "=Sheet1!" + c.group);
    const long last = std::stol(c.group.substr(c.group.find(':') + 2));
    EXPECT_EQ(Column(3, 10, last), c.column);
    EXPECT_EQ(MadeNames(), c.names);
  }
  EXPECT_TRUE(user.Boxes().empty());
}

TEST_F(FillRepeatingGroupTest, AnUpperGroupByFieldRepeatsTheHeaderRowsBelowIt) {
  Group(9, 12);
  // The lower field's block comes first: the fields are taken in the order of their rows.
  Field("Lower", "C10", {"y", "y", "x"}, true);
  Field("Upper", "C9", {"B", "A", "A"}, true);
  Field("P", "C11", {"p3", "p2", "p1"});

  ASSERT_TRUE(Fill());

  EXPECT_EQ(Column(3, 9, 19), "A,x,p1,,y,p2,,B,y,p3,");
  EXPECT_EQ(RefersTo("QarnGroup0"), "=Sheet1!$9:$19");
  EXPECT_EQ(MadeNames(),
            "QarnRows0$11:$12 QarnRows1$14:$15 QarnRows2$18:$19 QarnSubGroup0.0$9:$11 "
            "QarnSubGroup0.1$16:$18 QarnSubGroup0.2$13:$14");
}

TEST_F(FillRepeatingGroupTest, AHeaderFormulaIsCopiedIntoEachBlock) {
  Group(10, 12);
  Field("G", "C10", {"B", "A", "C", "A"}, true);
  Field("P", "C11", {"p1", "p2", "p3", "p4"});
  sheet->Range("E10")->SetFormula(Variant("=C10&C11"));

  ASSERT_TRUE(Fill());

  EXPECT_EQ(Column(3, 10, 19), "A,p2,p4,,B,p1,,C,p3,");
  // Each copy reads its own block's header and first record: its relative references moved with
  // the copy, and the separator row inserted above it moved them on with the cells.
  EXPECT_EQ(CStr(sheet->Range("E14")->Formula()), "=C14&C15");
  EXPECT_EQ(CStr(sheet->Range("E17")->Formula()), "=C17&C18");
  EXPECT_EQ(MadeNames(),
            "QarnRows0$11:$13 QarnRows1$15:$16 QarnRows2$18:$19 QarnSubGroup0.0$10:$11 "
            "QarnSubGroup0.1$14:$15 QarnSubGroup0.2$17:$18");
}

// Two header rows with formulas and blocks of one record, one below the other: each copy's
// relative references name its own block as in the test above, fixed ones stay.
TEST_F(FillRepeatingGroupTest, HeaderFormulasOfSeveralRowsMoveAsWithEachBlockOpenedAlone) {
  Group(9, 12);
  Field("G", "C9", {"D", "A", "B", "C", "A", "D"}, true);
  Field("P", "C11", {"p1", "p2", "p3", "p4", "p5", "p6"});
  sheet->Range("E9")->SetFormula(Variant("=C9&C10"));
  sheet->Range("E10")->SetFormula(Variant("=$C$9&C11"));

  ASSERT_TRUE(Fill());

  EXPECT_EQ(Column(3, 9, 26), "A,,p2,p5,,B,,p3,,C,,p4,,D,,p1,p6,");
  std::string formulas;
  for (const char* cell : {"E9", "E10", "E14", "E15", "E18", "E19", "E22", "E23"})
    formulas += CStr(sheet->Range(cell)->Formula()) + " ";
  EXPECT_EQ(formulas,
            "=C9&C10 =$C$9&C11 =C14&C15 =$C$9&C16 =C18&C19 =$C$9&C20 =C22&C23 =$C$9&C24 ");
  EXPECT_EQ(MadeNames(),
            "QarnRows0$11:$13 QarnRows1$16:$17 QarnRows2$20:$21 QarnRows3$24:$26 "
            "QarnSubGroup0.0$9:$11 QarnSubGroup0.1$14:$16 QarnSubGroup0.2$18:$20 "
            "QarnSubGroup0.3$22:$24");
}

TEST_F(FillRepeatingGroupTest, ACancelWhileTheBlocksOpenKeepsTheBlocksOpenedSoFar) {
  Group(10, 12);
  Field("G", "C10", {"B", "A", "C", "A", "B", "B"}, true);
  Field("P", "C11", {"p1", "p2", "p3", "p4", "p5", "p6"});
  // The user clicks Cancel while the group-by field goes through its records: after B's block
  // opens and before C's.
  int reports = 0;
  Window()->Show(platform::forms::vbModeless);
  Window()->ProgressBar1.Subscribe([&](std::string_view property) {
    if (property == "Value" && ++reports == 7)
      platform::forms::FormsOf(*process).Post([&] { Window()->cmdCancel.UserClick(); });
  });

  EXPECT_FALSE(Fill());

  EXPECT_EQ(Column(3, 10, 19), "A,p2,p4,,B,p1,p5,p6,p3,");
  EXPECT_EQ(RefersTo("QarnGroup0"), "=Sheet1!$10:$19");
  EXPECT_EQ(MadeNames(), "QarnSubGroup0.0$10:$11 QarnSubGroup0.1$14:$15");
  EXPECT_EQ(FillColour(13), excel::xlNone);
  EXPECT_EQ(FillColour(15), 15);
  EXPECT_EQ(TopLine(14), excel::xlNone);
  EXPECT_TRUE(user.Boxes().empty());
}

TEST_F(FillRepeatingGroupTest, GroupByFieldsThatDisagreeOnTheirCountStopBeforeAnyRowIsInserted) {
  Group(9, 12);
  Field("Upper", "C9", {"a", "b", "c"}, true);
  Field("Lower", "C10", {"x", "y"}, true);
  Field("P", "C11", {"p1", "p2", "p3"});

  EXPECT_FALSE(Fill());

  EXPECT_EQ(RefersTo("QarnGroup0"), "=Sheet1!$9:$12");
  EXPECT_EQ(Text("C11"), "");
  EXPECT_TRUE(user.Boxes().empty());
}

TEST_F(FillRepeatingGroupTest, ARecordColumnTakesItsFirstCellsFormatUnlessThatIsGeneral) {
  Group(10, 12);
  Field("P", "C11", {"p1", "p2", "p3"});
  Field("D", "D11", {"1/2/2024", "3/4/2024", "x"});
  // The record rows are copied from the template before the values go in: the first date gives
  // the first cell its format, and only the fill passes that on down the column.
  ASSERT_TRUE(Fill());

  EXPECT_EQ(CStr(sheet->Range("C13")->NumberFormat()), "General");
  EXPECT_EQ(CStr(sheet->Range("D13")->NumberFormat()), CStr(sheet->Range("D11")->NumberFormat()));
  EXPECT_NE(CStr(sheet->Range("D11")->NumberFormat()), "General");
}

// Record columns listed out of their order, with a gap, a column whose values cannot be made and
// one with fewer values than records: each column as if written alone.
TEST_F(FillRepeatingGroupTest, EachRecordColumnHoldsItsOwnValuesWhateverItsNeighbours) {
  Group(10, 12);
  sheet->Range("E11")->SetValue(Variant(std::string("t")));
  Field("B", "D11", {"b1", "b2", "b3"});
  Field("A", "C11", {"a1", "a2", "a3"});
  Name("Short", "F11");
  Block("Short", 3);
  Queue("Short", {"s1"});
  Name("Missing", "E11");
  Block("Missing", 3);
  Field("H", "H11", {"1", "2", "3"});
  // A value without a text, after two that have one: nothing of the column is written.
  sheet->Range("I11")->SetValue(Variant(std::string("u")));
  Name("WithNull", "I11");
  Block("WithNull", 3);
  QueueItems("WithNull", {Variant(std::string("n1")), Variant(2), Variant::Null()});

  ASSERT_TRUE(Fill());

  EXPECT_EQ(Column(3, 11, 13), "a1,a2,a3");
  EXPECT_EQ(Column(4, 11, 13), "b1,b2,b3");
  EXPECT_EQ(Column(5, 11, 13), "t,t,t");
  EXPECT_EQ(Column(6, 11, 13), "s1,,");
  EXPECT_EQ(Column(7, 11, 13), ",,");
  EXPECT_EQ(Column(8, 11, 13), "1,2,3");
  EXPECT_EQ(Column(9, 11, 13), "u,u,u");
}

TEST_F(FillRepeatingGroupTest, ARowsNumberAnotherNameHoldsIsPassedOver) {
  Group(10, 12);
  Field("G", "C10", {"A", "B", "C"}, true);
  Field("P", "C11", {"p1", "p2", "p3"});
  Name("QarnRows1", "A1");

  ASSERT_TRUE(Fill());

  EXPECT_EQ(RefersTo("QarnRows0"), "=Sheet1!$11:$12");
  EXPECT_EQ(RefersTo("QarnRows1"), "=Sheet1!$A$1");
  EXPECT_EQ(RefersTo("QarnRows2"), "=Sheet1!$14:$15");
  EXPECT_EQ(RefersTo("QarnRows3"), "=Sheet1!$17:$18");
}

TEST_F(FillRepeatingGroupTest, AGroupOfGroupByFieldsOnlyShowsTheFirstValuesInOrder) {
  Group(9, 12);
  Field("Upper", "C9", {"b", "a", "B", "a"}, true);
  Field("Lower", "C10", {"y", "x", "z", "w"}, true);

  ASSERT_TRUE(Fill());

  // Keys of both fields: "a" then "w" come first; without record rows only they are shown.
  EXPECT_EQ(Column(3, 9, 12), "a,w,,");
  EXPECT_EQ(RefersTo("QarnGroup0"), "=Sheet1!$9:$12");
  EXPECT_EQ(MadeNames(), "QarnSubGroup0.0$9:$11");
  EXPECT_EQ(values->Item(Variant("Lower")).As<records::ValueQueue>()->Count(), 3);
}

// A record column's numbers and dates end as they do when their texts are typed into the cells,
// under the user's regional settings: the same value, the same type and the same format, to the
// last digit. A text cell keeps every value as text.
TEST_F(FillRepeatingGroupTest, RecordColumnsHoldWhatTheirTextsWouldGive) {
  using platform::automation::Date;
  const std::vector<Variant> items = {
      Variant(std::int32_t{100000}),
      Variant(std::int16_t{-7}),
      Variant(0.1 + 0.2),  // 17 significant digits: its text has 15
      Variant(1234.5),
      Variant(-0.0),
      Variant(1e20),
      Variant(1.5e-7),
      Variant(Date::FromCivil(2024, 3, 7)),
      Variant(Date::FromCivil(1920, 5, 1)),
      Variant(Date{Date::FromCivil(2024, 3, 7).serial + 0.5729}),
      Variant(Date{0.25}),
      Variant(Date{0}),
      Variant("12:00:00 AM"),
      Variant("5"),
      Variant(true),
  };
  const auto n = static_cast<std::int32_t>(items.size());
  // The cell a text typed in gives: value type, value to the last digit, number format.
  auto cell = [&](const std::shared_ptr<excel::Range>& range) {
    const Variant value = range->Value();
    std::string text = std::to_string(static_cast<int>(value.Type())) + ":";
    if (value.Type() == platform::automation::VarType::Double ||
        value.Type() == platform::automation::VarType::Date) {
      char digits[40];
      const double number = value.Type() == platform::automation::VarType::Date
                                ? value.AsDate().serial
                                : platform::automation::CDbl(value);
      text += std::string(digits, std::to_chars(digits, digits + 40, number).ptr);
    } else if (!value.IsEmpty()) {
      text += CStr(value);
    }
    return text + ":" + CStr(range->NumberFormat());
  };
  struct Settings {
    const char *shortDate, *decimal, *thousand;
  } const settings[] = {{"M/d/yyyy", ".", ","}, {"d-M-yy", ",", "."}};
  for (const Settings& set : settings) {
    SCOPED_TRACE(set.shortDate);
    StartOver();
    machine().locale().SetValue("sShortDate", set.shortDate);
    machine().locale().SetValue("sDecimal", set.decimal);
    machine().locale().SetValue("sThousand", set.thousand);
    Group(10, 12);
    Name("P", "C11");
    Name("T", "D11");
    sheet->Range("D11")->SetNumberFormat(Variant("@"));
    Block("P", n);
    Block("T", n);
    QueueItems("P", items);
    QueueItems("T", items);

    ASSERT_TRUE(Fill());

    for (std::int32_t i = 0; i < n; ++i) {
      SCOPED_TRACE(i);
      std::string typed = records::ValueText(*process, items[static_cast<std::size_t>(i)]);
      if (typed == "12:00:00 AM") typed.clear();
      const auto general = sheet->Cells(100 + i, 8), text = sheet->Cells(100 + i, 9);
      text->SetNumberFormat(Variant("@"));
      general->SetValue(Variant(typed));
      text->SetValue(Variant(typed));
      EXPECT_EQ(cell(sheet->Cells(11 + i, 3)), cell(general));
      EXPECT_EQ(cell(sheet->Cells(11 + i, 4)), cell(text));
    }
  }
}

TEST_F(FillRepeatingGroupTest, MoreThan32767RecordsAreFilledWhole) {
  constexpr std::int32_t kRecords = 40000;
  Group(10, 12);
  Name("P", "C11");
  Block("P", kRecords);
  std::vector<std::string> texts;
  for (std::int32_t i = 1; i <= kRecords; ++i) texts.push_back("r" + std::to_string(i));
  Queue("P", texts);

  ASSERT_TRUE(Fill());

  EXPECT_EQ(RefersTo("QarnGroup0"), "=Sheet1!$10:$" + std::to_string(11 + kRecords));
  EXPECT_EQ(Text(11, 3), "r1");
  EXPECT_EQ(Text(11 + 32767, 3), "r32768");
  EXPECT_EQ(Text(10 + kRecords, 3), "r40000");
  EXPECT_EQ(RefersTo("QarnRows0"), "=Sheet1!$11:$" + std::to_string(11 + kRecords));
}

}  // namespace
}  // namespace exchange
