// The filter editor's OK, Cancel and Help: what reaches the ERP, against the rows it stored before,
// which reference cells go back to ordinary cells, and how the dialog closes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "erpsim/Faults.h"
#include "platform/automation/AutomationError.h"
#include "platform/excel/Excel.h"
#include "tests/designer/filter/FilterRowsFixture.h"
#include "tests/designer/filter/StoredFilters.h"

namespace designer::filter {
namespace {

namespace forms = platform::forms;
using platform::automation::Variant;
using platform::bridge::ProcedureClass;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Lines = std::vector<std::string>;

constexpr const char* kExcelDemo = "Customer Overview.xlt";
constexpr const char* kWordDemo = "Order Confirmation.dot";

// What a test asks of the ERP and reads back from it.
class FilterSaveCheck {
 protected:
  explicit FilterSaveCheck(testing_support::ErpFixture& erp) : erp_(erp) {}

  Lines Stored(const std::string& name) { return StoredFilters(erp_.database(), name); }
  // The procedures called since the log was cleared: "115 ReadTemplateFilters(...)".
  Lines Calls() {
    Lines calls;
    for (const auto& line : erp_.Lines())
      if (const auto at = line.find(" call "); at != std::string::npos)
        calls.push_back(line.substr(at + 6));
    return calls;
  }
  bool Called(long dispatchId) {
    return !erp_.log().CallsOf(ProcedureClass::MappingManager, dispatchId).empty();
  }

 private:
  testing_support::ErpFixture& erp_;
};

class frmFilterDataSaveTest : public FilterEditorTest, public FilterSaveCheck {
 protected:
  frmFilterDataSaveTest() : FilterSaveCheck(erp) {}

  void StoreFilter(const std::string& name, int group, int sequence, int id,
                   const std::string& andOr, const std::string& type, const std::string& text) {
    Sql("INSERT INTO template_filters (template, group_id, sequence, filter_id, and_or, "
        "filter_type, filter, fixed_value) VALUES ('" +
        name + "', " + std::to_string(group) + ", " + std::to_string(sequence) + ", " +
        std::to_string(id) + ", '" + andOr + "', '" + type + "', '" + text + "', 1)");
  }
  void Click(const std::string& key) { Editor().trvFilterData.UserClickNode(NodeAt(key)); }
  void Operator(int row, int code) { Editor().ctlConstraint(row).UserSelect(code); }
  void Type(int row, const std::string& text) { Editor().ctlField(row).UserType(text); }
  std::size_t Resets() { return excelFixture.addIn().RunsOf("ResetMWBStartedProperties").size(); }
};

TEST_F(frmFilterDataSaveTest, OkReadsDeletesAndWritesOnlyTheFiltersAsTheyWereLoaded) {
  const Lines before = Stored(kExcelDemo);
  auto& editor = OpenFromExcel();
  Click("CustomerGroup");
  erp.log().Clear();
  editor.cmdOK.UserClick();

  EXPECT_THAT(
      Calls(),
      ElementsAre("115 ReadTemplateFilters(\"Customer Overview.xlt\", \"\")",
                  "131 DeleteTemplateProperty(\"Customer Overview.xlt\", \"\")",
                  "154 WriteTemplateFilters(\"Customer Overview.xlt\", InputList_tgroup[1, 1, 3], "
                  "InputList_tsequence[3, 3, 2], InputList_tfilterid[1, 2, 1], "
                  "InputList_tandorconstraint[\"0\", \"2\", \"0\"], "
                  "InputList_tfiltertype[\"1\", \"1\", \"3\"], "
                  "InputList_tfilters[\" 1\", \"QarnFiltersOnThisCell0|retail\", \"01-01-2024\"], "
                  "InputList_tfixedvalue[1, 2, 1])"));
  EXPECT_EQ(Stored(kExcelDemo), before);
  EXPECT_FALSE(editor.IsLoaded());
  EXPECT_TRUE(user.Boxes().empty());
  EXPECT_EQ(forms::ScreenOf(*process).MousePointer(), forms::vbDefault);
  // Every field holds its working collection: the loaded one, or none.
  EXPECT_EQ(editor.ConstraintCollections.Item("CustomerGroup")->Count(), 2);
}

TEST_F(frmFilterDataSaveTest, OkAfterTheLastFilterOfEveryFieldWentLeavesTheTemplateWithout) {
  auto& editor = OpenFromExcel();
  Click("CustomerGroup");
  Operator(1, 0);
  Operator(0, 0);
  Click("OrderDate");
  Operator(0, 0);
  erp.log().Clear();
  editor.cmdOK.UserClick();
  EXPECT_TRUE(Called(131));
  EXPECT_FALSE(Called(154));
  EXPECT_THAT(Stored(kExcelDemo), IsEmpty());
  EXPECT_FALSE(editor.IsLoaded());
}

// OK stores under the template it loaded, whatever a later opening member set meanwhile.
TEST_F(frmFilterDataSaveTest, OkStoresUnderTheTemplateTheEditorLoaded) {
  const Lines word = Stored(kWordDemo);
  auto& editor = OpenFromExcel();
  Click("OrderDate");
  Operator(0, 0);
  context().TemplateName = kWordDemo;
  editor.cmdOK.UserClick();
  EXPECT_THAT(Stored(kExcelDemo),
              ElementsAre("1 3 1 0 1 1  1", "1 3 2 2 1 2 QarnFiltersOnThisCell0|retail"));
  EXPECT_EQ(Stored(kWordDemo), word);
  EXPECT_EQ(context().TemplateName, kWordDemo);
}

// The Word editor opened on one field holds only that field; the other fields' filters are
// written back as the ERP stored them, also when the first write is refused and OK comes again.
TEST_F(frmFilterDataSaveTest, TheWordEditorOnOneFieldKeepsEveryOtherFieldsFilters) {
  StoreFilter(kWordDemo, 1, 1, 1, "0", "3", "5000");
  StoreFilter(kWordDemo, 1, 1, 2, "2", "1", "4000");
  StoreFilter(kWordDemo, 2, 1, 1, "0", "8", "");
  auto& editor = OpenFromWord("Quantity");
  EXPECT_EQ(editor.trvFilterData.Nodes().Count(), 3);  // orders, order lines, quantity
  Operator(0, 4);
  EXPECT_EQ(editor.ConstraintCollections.Item("Quantity")->At(1)->FilterType, 4);

  erp.faults().FailNext(ProcedureClass::MappingManager, 154,
                        erpsim::Fault::Bridge("The filters are locked."));
  user.WillAnswer(forms::vbOK, "The filters are locked.");
  editor.cmdOK.UserClick();
  EXPECT_TRUE(editor.IsLoaded());
  EXPECT_THAT(Stored(kWordDemo), IsEmpty());

  editor.cmdOK.UserClick();
  EXPECT_FALSE(editor.IsLoaded());
  EXPECT_THAT(Stored(kWordDemo),
              ElementsAre("1 1 1 0 3 1 5000", "1 1 2 2 1 1 4000", "2 1 1 0 8 1 ", "3 2 1 0 4 1 0"));
}

// Opened on a name the template does not map, the Word editor shows every field but reads no
// field's filters: the stored rows of the fields the user did not edit stay.
TEST_F(frmFilterDataSaveTest, TheWordEditorOnAnUnmappedNameKeepsTheFiltersItDidNotRead) {
  StoreFilter(kWordDemo, 1, 1, 1, "0", "3", "5000");
  auto& editor = OpenFromWord("Nowhere");
  EXPECT_EQ(editor.FilterNodes.Count(), 6);
  Click("OrderNumber");
  Operator(0, 1);
  Type(0, "5001");
  Click("Quantity");  // its stored filter was not read: nothing to show
  editor.cmdOK.UserClick();
  EXPECT_THAT(Stored(kWordDemo), ElementsAre("1 1 1 0 1 1 5001", "3 2 1 0 3 1 0"));
}

TEST_F(frmFilterDataSaveTest, AnExcelStartUpWhoseFilterReadFailedKeepsTheStoredFilters) {
  erp.faults().FailNext(ProcedureClass::MappingManager, 115,
                        erpsim::Fault::Bridge("The filter table is offline."));
  user.WillAnswer(forms::vbOK, "The filter table is offline.");
  auto& editor = OpenFromExcel();
  EXPECT_FALSE(NodeAt("CustomerGroup").Bold());
  Click("CustomerNumber");
  Operator(0, 3);
  Type(0, "1002");
  editor.cmdOK.UserClick();
  EXPECT_THAT(Stored(kExcelDemo),
              ElementsAre("1 1 1 0 3 1 1002", "1 3 1 0 1 1  1",
                          "1 3 2 2 1 2 QarnFiltersOnThisCell0|retail", "3 2 1 0 3 1 01-01-2024"));
}

// Nothing is deleted that OK cannot write again; each failure keeps the dialog and its rows, and
// the next OK stores them.
TEST_F(frmFilterDataSaveTest, AFailedReadDeletionOrWriteKeepsTheDialogOpenForASecondOk) {
  struct Case {
    long dispatchId;
    erpsim::Fault fault;
    const char* shown;
    const char* storedAfter;  // "before", "none", or "" when the ERP's answer decides
  };
  const Case cases[] = {
      {115, erpsim::Fault::Bridge("Read failed."), "Read failed.", "before"},
      {131, erpsim::Fault::Bridge("Delete failed."), "Delete failed.", "before"},
      {131, erpsim::Fault::MessageOutput("Template in use."), "Template in use.", ""},
      {154, erpsim::Fault::MessageOutput("Filter refused."), "Filter refused.", ""},
      {154, erpsim::Fault::Bridge("Write failed."), "Write failed.", "none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    auto& editor = OpenFromExcel();
    Click("OrderDate");
    Operator(0, 0);
    const Lines before = Stored(kExcelDemo);
    excelFixture.addIn().ClearRuns();
    erp.log().Clear();
    erp.faults().FailNext(ProcedureClass::MappingManager, c.dispatchId, c.fault);
    user.WillAnswer(forms::vbOK, c.shown);
    editor.cmdOK.UserClick();
    EXPECT_TRUE(editor.IsLoaded());
    EXPECT_EQ(Called(131), c.dispatchId != 115);
    EXPECT_EQ(Called(154), c.dispatchId == 154);
    if (std::string(c.storedAfter) == "before") {
      EXPECT_EQ(Stored(kExcelDemo), before);
    } else if (std::string(c.storedAfter) == "none") {
      EXPECT_THAT(Stored(kExcelDemo), IsEmpty());
    }
    EXPECT_EQ(Resets(), 0u);
    EXPECT_EQ(forms::ScreenOf(*process).MousePointer(), forms::vbDefault);

    editor.cmdOK.UserClick();
    EXPECT_FALSE(editor.IsLoaded());
    EXPECT_THAT(Stored(kExcelDemo),
                ElementsAre("1 3 1 0 1 1  1", "1 3 2 2 1 2 QarnFiltersOnThisCell0|retail"));
    // The date filter back for the next case.
    StoreFilter(kExcelDemo, 3, 2, 1, "0", "3", "01-01-2024");
  }
}

// The add-in is told twice on OK and Cancel (the button, then the unload), once for the close box,
// never in Word; a run that fails is passed over and the dialog closes.
TEST_F(frmFilterDataSaveTest, ClosingResetsTheAddInInExcelOnlyAndAFailingRunStillCloses) {
  struct Case {
    const char* what;
    bool excel;
    std::function<void(frmFilterData&)> close;
    std::size_t resets;
  };
  const Case cases[] = {
      {"Excel OK", true, [](frmFilterData& e) { e.cmdOK.UserClick(); }, 2},
      {"Excel Cancel", true, [](frmFilterData& e) { e.cmdCancel.UserClick(); }, 2},
      {"Excel close box", true, [](frmFilterData& e) { e.UserClose(); }, 1},
      {"Word OK", false, [](frmFilterData& e) { e.cmdOK.UserClick(); }, 0},
      {"Word Cancel", false, [](frmFilterData& e) { e.cmdCancel.UserClick(); }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto& editor = c.excel ? OpenFromExcel() : OpenFromWord("Quantity");
    excelFixture.addIn().ClearRuns();
    c.close(editor);
    EXPECT_FALSE(editor.IsLoaded());
    EXPECT_EQ(Resets(), c.resets);
  }

  excelFixture.addIn().Script("ResetMWBStartedProperties", [](auto&, auto&) -> Variant {
    platform::automation::Raise(1004, "Excel", "The add-in is not open");
  });
  auto& editor = OpenFromExcel();
  Click("OrderDate");
  Operator(0, 0);
  editor.cmdOK.UserClick();
  EXPECT_FALSE(editor.IsLoaded());
  EXPECT_THAT(Stored(kExcelDemo),
              ElementsAre("1 3 1 0 1 1  1", "1 3 2 2 1 2 QarnFiltersOnThisCell0|retail"));
  OpenFromExcel().cmdCancel.UserClick();
  EXPECT_FALSE(editor.IsLoaded());
  EXPECT_TRUE(user.Boxes().empty());
}

TEST_F(frmFilterDataSaveTest, HelpOpensTheTopicOfTheHost) {
  for (const auto& [excel, context] : {std::pair{false, 5L}, std::pair{true, 105L}}) {
    auto& editor = excel ? OpenFromExcel() : OpenFromWord("Quantity");
    editor.cmdHelp.UserClick();
    EXPECT_EQ(machine().windows().SentKeys().back(), "{F1}");
    ASSERT_FALSE(machine().help().Calls().empty());
    EXPECT_EQ(machine().help().Calls().back().context, context);
    EXPECT_TRUE(editor.IsLoaded());
    editor.cmdCancel.UserClick();
  }
}

// Reference cells at OK, on the small template in Excel: "Number" stores four cell filters, rows
// 0 to 3 on B2, C2, D2 and E2.
class frmFilterDataSaveCellsTest : public FilterRowsTest, public FilterSaveCheck {
 protected:
  frmFilterDataSaveCellsTest() : FilterSaveCheck(erp) {
    const char* cells[] = {"B2", "C2", "D2", "E2"};
    for (int i = 0; i < 4; ++i) {
      const std::string name = "QarnFiltersOnThisCell" + std::to_string(i);
      book->Names()->Add(name, Variant(std::string("=Sheet1!$") + cells[i][0] + "$2"));
      Cell(cells[i])->SetNoteText(Text(211));
      StoreFilter("Number", i + 1, i == 0 ? "0" : "1", 1, name + "|", 2);
    }
  }
  std::shared_ptr<platform::excel::Range> Cell(const std::string& address) {
    return book->Worksheets()->Item("Sheet1")->Range(address);
  }
  std::string NameOf(const std::string& address) {
    try {
      return Cell(address)->Name()->Name();
    } catch (const platform::automation::AutomationError&) {
      return "";
    }
  }
  // The user types a reference over the one the box holds.
  void Locate(int row, const std::string& reference) {
    auto& box = Editor().txtLocation(row);
    box.UserFocus();
    box.SetSelStart(0);
    box.SetSelLength(static_cast<long>(box.Text().size()));
    box.UserType(reference);
  }
};

TEST_P(frmFilterDataSaveCellsTest, OkReleasesOnlyCellsOfRowsZeroToTwoThatNoFilterStillNames) {
  auto& editor = Open();
  Click("Number");
  EXPECT_EQ(editor.LoadedReferences,
            (std::array<std::string, 3>{"Sheet1!$B$2", "Sheet1!$C$2", "Sheet1!$D$2"}));
  Operator(0, 0);            // row 0 emptied
  Locate(1, "Sheet1!$F$2");  // row 1 from C2 to F2
  Locate(3, "Sheet1!$G$2");  // the fourth row from E2 to G2
  // A field without filters empties every location box; row 2's D2 is still Number's.
  Click("Name");
  // Only stored filters release cells.
  erp.faults().FailNext(ProcedureClass::MappingManager, 154, erpsim::Fault::Bridge("Busy."));
  user.WillAnswer(forms::vbOK, "Busy.");
  editor.cmdOK.UserClick();
  EXPECT_TRUE(editor.IsLoaded());
  EXPECT_EQ(NameOf("C2"), "QarnFiltersOnThisCell1");
  editor.cmdOK.UserClick();
  EXPECT_FALSE(editor.IsLoaded());

  EXPECT_EQ(NameOf("B2"), "");
  EXPECT_EQ(Cell("B2")->NoteText(), "");
  EXPECT_EQ(NameOf("C2"), "");
  EXPECT_EQ(NameOf("D2"), "QarnFiltersOnThisCell2");
  EXPECT_EQ(Cell("D2")->NoteText(), Text(211));
  EXPECT_EQ(NameOf("E2"), "QarnFiltersOnThisCell3");
  EXPECT_EQ(NameOf("F2"), "QarnFiltersOnThisCell4");
  EXPECT_EQ(NameOf("G2"), "QarnFiltersOnThisCell5");
  EXPECT_THAT(Stored(kExcelTemplate), ElementsAre("1 1 1 0 1 2 QarnFiltersOnThisCell4|",
                                                  "1 1 2 1 1 2 QarnFiltersOnThisCell2|",
                                                  "1 1 3 1 1 2 QarnFiltersOnThisCell5|"));
}

// A cell whose sheet went or whose Name the user deleted is left as it is; the rest of OK goes on.
TEST_P(frmFilterDataSaveCellsTest, AReleaseThatCannotBeMadeIsSkippedAndTheFiltersAreStored) {
  book->Worksheets()->Add()->SetName("Other");
  book->Names()->Add("QarnFiltersOnThisCell0", Variant("=Other!$B$2"));
  auto& editor = Open();
  Click("Number");
  EXPECT_EQ(editor.LoadedReferences[0], "Other!$B$2");
  book->Names()->Item("QarnFiltersOnThisCell1")->Delete();
  for (int row = 0; row <= 2; ++row) Locate(row, "Sheet1!$B$" + std::to_string(row + 5));
  book->Worksheets()->Item("Other")->SetName("Renamed");
  editor.cmdOK.UserClick();
  EXPECT_FALSE(editor.IsLoaded());
  EXPECT_TRUE(user.Boxes().empty());
  EXPECT_EQ(book->Worksheets()->Item("Renamed")->Range("B2")->Name()->Name(),
            "QarnFiltersOnThisCell0");
  EXPECT_EQ(Cell("C2")->NoteText(), Text(211));
  EXPECT_EQ(NameOf("D2"), "");
  EXPECT_EQ(Cell("D2")->NoteText(), "");
  EXPECT_EQ(Stored(kExcelTemplate).size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Excel, frmFilterDataSaveCellsTest, ::testing::Values(2), HostName);

}  // namespace
}  // namespace designer::filter
