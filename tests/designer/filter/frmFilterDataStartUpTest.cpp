// The filter editor's window, load and start-up: the field tree from the ERP's template, the bold
// marking, the domain read, the layouts of both hosts and the ways the start-up ends.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/HelpFile.h"
#include "model/Tree.h"
#include "platform/automation/Conversions.h"
#include "platform/bridge/ProcedureObject.h"
#include "platform/system/Locale.h"
#include "platform/system/Registry.h"
#include "tests/designer/filter/FilterEditorFixture.h"

namespace designer::filter {
namespace {

namespace forms = platform::forms;
using ::testing::ElementsAre;
using Lines = std::vector<std::string>;
using platform::automation::CStr;
using platform::automation::Variant;
using platform::bridge::ProcedureClass;

class frmFilterDataStartUpTest : public FilterEditorTest {
 protected:
  // Every value the progress bar shows from now on (the dialog object stays for the process).
  void RecordProgress(frmFilterData& editor) {
    if (recording) return;
    recording = true;
    editor.ctlProgressBar.Subscribe([this, &editor](std::string_view property) {
      if (property == "Value") progress.push_back(editor.ctlProgressBar.Value());
    });
  }
  std::vector<float> progress;
  bool recording = false;
};

TEST_F(frmFilterDataStartUpTest, FromExcelWithoutReferenceTheWholeTemplateIsInTheTree) {
  auto& editor = ShowFromExcel();
  RecordProgress(editor);
  StartUp();
  // Fields before child tables; the main table's root image 1, the other root 3; tables that
  // repeat 3 and their fields 5; a field with filters bold up to its root.
  EXPECT_THAT(TreeLines(),
              ElementsAre("Customers [1] b", ".Customer number [5]", ".Customer name [5]",
                          ".Customer group [5] b", ".Sales employees [3]", "..Employee name [5]",
                          ".Sales orders [3] b", "..Order number [5]", "..Order date [5] b",
                          "..Sales order lines [3]", "...Item code [5]", "...Quantity [5]",
                          "Items [3]", ".Item code [5]", ".Sales price [5]"));
  // Ten property rows: four more points for each field.
  EXPECT_THAT(progress, ElementsAre(5, 8, 10, 15, 20, 30, 40, 50, 54, 58, 62, 66, 70, 74, 78, 82,
                                    86, 90, 100));
  EXPECT_EQ(editor.ctlStatusBar.Panels().Item(1L).Text(), Text(202));
  EXPECT_EQ(editor.ctlStatusBar.Left(), 100);
  EXPECT_FALSE(editor.ctlProgressBar.Visible());
  EXPECT_EQ(forms::ScreenOf(*process).MousePointer(), forms::vbDefault);
  EXPECT_TRUE(editor.trvFilterData.Enabled());
  EXPECT_TRUE(editor.cmdOK.Enabled());
  EXPECT_TRUE(user.Boxes().empty());

  // The per-field state: the model's own filter collections, the ERP columns, unread domains.
  auto& tree = process->State<model::Tree>();
  const auto group = tree.TableNodes().At(1)->GetPropertyChild("CustomerGroup");
  EXPECT_EQ(editor.ConstraintCollections.Item("CustomerGroup"), group->ConstraintCollection);
  EXPECT_EQ(group->ConstraintCollection->Count(), 2);
  EXPECT_EQ(editor.ConstraintCollections.Item("CustomerName"), nullptr);
  EXPECT_EQ(editor.ErpFieldNames.Item("ItemPrice"), "STITMITMPRICE");
  EXPECT_EQ(editor.FilterNodes.Item("OrderDate")->QarnType, "");
  EXPECT_EQ(editor.LastRowIndex, 2);
}

// The field's group alone: the loader reads that field's row and its group chain.
TEST_F(frmFilterDataStartUpTest, FromWordOnAFieldTheTreeShowsThatFieldWithItsTables) {
  struct Case {
    const char* field;
    Lines tree;
    std::vector<float> progress;
  };
  const Case cases[] = {
      {"OrderNumber",
       {"Sales orders [1]", ".Order number [4]"},
       {5, 8, 10, 15, 30, 40, 50, 90, 100}},
      {"Quantity",
       {"Sales orders [1] b", ".Sales order lines [3] b", "..Quantity [5] b"},
       {5, 8, 10, 15, 30, 40, 50, 90, 100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    progress.clear();
    RecordProgress(ShowFromWord(c.field));
    StartUp();
    EXPECT_EQ(TreeLines(), c.tree);
    EXPECT_EQ(progress, c.progress);
    // Until the field load selects it, the start-up selects the field it was opened for.
    EXPECT_EQ(Editor().trvFilterData.SelectedItem(), &NodeAt(c.field));
    EXPECT_EQ(Editor().HelpContextID(), 5);
    Editor().cmdCancel.UserClick();
  }
  EXPECT_TRUE(user.Boxes().empty());
}

TEST_F(frmFilterDataStartUpTest, FromWordWithoutFieldTheImagesTellSingleRecordTables) {
  OpenFromWord("");
  EXPECT_THAT(
      TreeLines(),
      ElementsAre("Sales orders [1] b", ".Order number [4]", ".Order date [4]", ".Customers [2]",
                  "..Customer name [4]", ".Sales order lines [3] b", "..Line number [5]",
                  "..Quantity [5] b", "..Items [3]", "...Item description [5]"));
}

TEST_F(frmFilterDataStartUpTest, FourFieldsMoveTheProgressByTenEach) {
  Sql("DELETE FROM template_properties WHERE template = 'Customer Overview.xlt' AND reference "
      "NOT IN ('CustomerNumber', 'CustomerName', 'CustomerGroup', 'ItemPrice')");
  RecordProgress(ShowFromExcel());
  StartUp();
  EXPECT_THAT(progress, ElementsAre(5, 8, 10, 15, 20, 30, 40, 50, 60, 70, 80, 90, 100));
}

// The tree shows the field's own part of the loader's description, and the model keeps it so.
TEST_F(frmFilterDataStartUpTest, DescriptionsLoseTheTableInParentheses) {
  Sql("UPDATE dictionary_tables SET description = 'Items (stock)' WHERE code = 'STITMITM'");
  OpenFromExcel();
  const auto& roots = process->State<model::Tree>().TableNodes();
  EXPECT_EQ(NodeAt("OrderDate").Text(), "Order date");
  EXPECT_EQ(roots.At(1)
                ->GetTableChild(NodeAt("OrderDate").Parent()->Key())
                ->GetPropertyChild("OrderDate")
                ->Description,
            "Order date");
  // A parenthesis in the table's description is the last one: the cut falls there.
  EXPECT_EQ(NodeAt("ItemPrice").Text(), "Sales price (Items");
  EXPECT_EQ(roots.At(2)->GetPropertyChild("ItemPrice")->Description, "Sales price (Items");
}

TEST_F(frmFilterDataStartUpTest, MarkingUpStopsAtABoldAncestorAndUnmarkingAtABoldChild) {
  auto& editor = OpenFromExcel();
  auto& name = NodeAt("CustomerName");
  editor.MarkNodeFiltered(name, true);
  EXPECT_TRUE(name.Bold());
  // A sibling still bold keeps the parent bold.
  editor.MarkNodeFiltered(name, false);
  EXPECT_FALSE(name.Bold());
  EXPECT_TRUE(NodeAt("CustomerGroup").Bold());
  EXPECT_TRUE(name.Parent()->Bold());
  // A bold child table keeps the root bold; the last bold field takes its tables with it.
  editor.MarkNodeFiltered(NodeAt("CustomerGroup"), false);
  EXPECT_TRUE(name.Parent()->Bold());
  editor.MarkNodeFiltered(NodeAt("OrderDate"), false);
  EXPECT_FALSE(NodeAt("OrderDate").Parent()->Bold());
  EXPECT_FALSE(name.Parent()->Bold());
  EXPECT_THAT(TreeLines(), ::testing::Not(::testing::Contains(::testing::EndsWith(" b"))));
}

TEST_F(frmFilterDataStartUpTest, LoadFieldDataReadsTheSelectedFieldsDomain) {
  Sql("UPDATE fields SET domain = 'NOTES' WHERE name = 'SACUSCUSNAME'");
  Sql("DELETE FROM domain_constants WHERE domain = 'CUSTGROUP' AND value = 3");
  Sql("UPDATE domain_constants SET text = CASE value WHEN 1 THEN 'Open' ELSE 'Closed' END "
      "WHERE domain = 'CUSTGROUP'");
  auto& editor = OpenFromExcel();
  const auto read = [&](const char* key) {
    editor.trvFilterData.SetSelectedItem(&NodeAt(key));
    editor.LoadFieldData();
    return editor.FilterNodes.Item(key);
  };
  // "text": the type alone.
  const auto notes = read("CustomerName");
  EXPECT_EQ(notes->QarnType, "text");
  EXPECT_EQ(notes->QarnSize, 0);
  EXPECT_EQ(notes->QarnEnumerates, nullptr);

  const auto group = read("CustomerGroup");
  EXPECT_EQ(group->QarnType, "enum");
  ASSERT_NE(group->QarnEnumerates, nullptr);
  ASSERT_EQ(group->QarnEnumerates->Count(), 2);
  EXPECT_EQ(CStr(group->QarnEnumerates->Item(Variant(" 0"))), "Open| 1");
  EXPECT_EQ(CStr(group->QarnEnumerates->Item(Variant(" 1"))), "Closed| 2");

  const auto number = read("CustomerNumber");
  EXPECT_EQ(number->QarnType, "long");
  EXPECT_EQ(number->QarnSize, 6);
  EXPECT_EQ(number->QarnAdjustment, 114);
  EXPECT_EQ(number->QarnEnumerates, nullptr);

  // A failed read is shown by the read; the type stays unread, so the next selection reads again.
  erp.faults().FailNext(ProcedureClass::MappingManager, 118, erpsim::Fault::Bridge("no domain"));
  user.WillAnswer(forms::vbOK, "no domain");
  EXPECT_EQ(read("ItemPrice")->QarnType, "");
  ASSERT_EQ(user.Boxes().size(), 1u);
  EXPECT_EQ(user.Boxes()[0].prompt, "no domain");
  EXPECT_EQ(read("ItemPrice")->QarnType, "double");
}

TEST_F(frmFilterDataStartUpTest, TheLoadLaysTheWindowOutForItsHost) {
  auto& excelEditor = ShowFromExcel("Sheet1!$A$1", "Not known.xlt");
  EXPECT_EQ(excelEditor.Width(), 9585);
  EXPECT_EQ(excelEditor.cmdHelp.Left(), 8170);
  EXPECT_EQ(excelEditor.cmdCancel.Left(), 6960);
  EXPECT_EQ(excelEditor.cmdOK.Left(), 5640);
  EXPECT_EQ(excelEditor.ctlProgressBar.Left(), 9435 - 3700);
  EXPECT_EQ(excelEditor.ctlField(0).Left(), 3720);
  EXPECT_EQ(excelEditor.ctlConjunctor(0).Left(), 2280);
  EXPECT_TRUE(excelEditor.ctlFilterType(0).Visible());
  EXPECT_EQ(excelEditor.HelpContextID(), 105);
  EXPECT_EQ(excelEditor.Caption(), Text(164));
  EXPECT_EQ(excelEditor.Label1.Caption(), Text(109));
  EXPECT_EQ(excelEditor.Label2.Caption(), Text(337));
  EXPECT_EQ(excelEditor.cmdHelp.Caption(), Text(207));
  excelEditor.cmdCancel.UserClick();

  auto& wordEditor = ShowFromWord("OrderNumber");
  EXPECT_EQ(wordEditor.Width(), 8265);
  EXPECT_EQ(wordEditor.frameFilter.Width(), 6135 - 1320);
  EXPECT_EQ(wordEditor.Frame1.Width(), 9615 - 1320);
  EXPECT_EQ(wordEditor.ctlStatusBar.Width(), 9435 - 1320);
  EXPECT_EQ(wordEditor.ctlProgressBar.Left(), 9435 - 1320 - 3700);
  EXPECT_EQ(wordEditor.cmdHelp.Left(), 6850);
  EXPECT_EQ(wordEditor.cmdCancel.Left(), 5435);
  EXPECT_EQ(wordEditor.cmdOK.Left(), 4020);
  for (forms::Control* value : {static_cast<forms::Control*>(&wordEditor.ctlField(0)),
                                static_cast<forms::Control*>(&wordEditor.ctlFieldEnum(0)),
                                static_cast<forms::Control*>(&wordEditor.ctlDTPicker(0))})
    EXPECT_EQ(value->Left(), 2400) << value->Name();
  EXPECT_EQ(wordEditor.ctlConjunctor(0).Left(), 1620);
  EXPECT_FALSE(wordEditor.ctlFilterType(0).Visible());
  EXPECT_EQ(wordEditor.HelpContextID(), 5);
}

TEST_F(frmFilterDataStartUpTest, DateFormatsComeFromTheRegionalSettings) {
  struct Case {
    std::vector<std::pair<const char*, const char*>> values;
    const char* date;
    const char* dateTime;
  };
  const Case cases[] = {
      {{}, "MM/dd/yyyy", "MM/dd/yyyy H:mm:ss"},
      {{{"sDate", "."}}, "MM.dd.yyyy", "MM.dd.yyyy H:mm:ss"},
      {{{"sShortDate", "dd-MM-yy"}, {"sTime", "."}}, "dd-MM-yy", "dd-MM-yy H.mm.ss"},
      // A designator stays as the user wrote it.
      {{{"sShortDate", "d/M/yyyy"}, {"sTimeFormat", "h:mm tt"}}, "d/M/yyyy", "d/M/yyyy h:mm tt"},
  };
  auto& registry = machine().registry();
  using platform::system::Hive;
  for (const auto& c : cases) {
    for (const char* name : {"sShortDate", "sDate", "sTimeFormat", "sTime"})
      registry.DeleteValue(Hive::CurrentUser, "Control Panel\\International", name);
    for (const auto& [name, value] : c.values) machine().locale().SetValue(name, value);
    auto& editor = ShowFromExcel("", "Not known.xlt");
    EXPECT_EQ(editor.DateFormat, c.date);
    EXPECT_EQ(editor.DateTimeFormat, c.dateTime);
    EXPECT_EQ(editor.ctlDTPicker(0).CustomFormat(), c.dateTime);
    editor.cmdCancel.UserClick();
  }
}

TEST_F(frmFilterDataStartUpTest, ARefusedHeaderClosesTheDialogWithItsOneMessage) {
  auto& editor = ShowFromExcel("", "Not known.xlt");
  user.WillAnswer(forms::vbOK, "Not known.xlt");
  StartUp();
  EXPECT_FALSE(editor.IsLoaded());
  ASSERT_EQ(user.Boxes().size(), 1u);
  EXPECT_NE(user.Boxes()[0].title, Text(164));
  EXPECT_EQ(forms::ScreenOf(*process).MousePointer(), forms::vbDefault);
  EXPECT_EQ(excelFixture.addIn().RunsOf("ResetMWBStartedProperties").size(), 1u);
}

// Two fields with one Office field name cannot be built: one box under the dialog's caption.
TEST_F(frmFilterDataStartUpTest, AFailedBuildClosesTheDialogWithOneCriticalBox) {
  Sql("INSERT INTO template_properties (template, group_id, sequence, reference, qarn_column, "
      "description) VALUES ('Customer Overview.xlt', 5, 3, 'CustomerName', 'STITMITMDESC', 'x')");
  user.WillAnswer(forms::vbOK);
  auto& editor = OpenFromExcel();
  EXPECT_FALSE(editor.IsLoaded());
  ASSERT_EQ(user.Boxes().size(), 1u);
  EXPECT_EQ(user.Boxes()[0].title, Text(164));
  EXPECT_EQ(user.Boxes()[0].icon, forms::vbCritical);
  EXPECT_EQ(forms::ScreenOf(*process).MousePointer(), forms::vbDefault);
}

TEST_F(frmFilterDataStartUpTest, ASecondOpeningStartsAfresh) {
  OpenFromWord("Quantity").cmdCancel.UserClick();
  auto& editor = OpenFromExcel();
  EXPECT_TRUE(user.Boxes().empty());
  EXPECT_TRUE(editor.IsLoaded());
  EXPECT_EQ(editor.trvFilterData.Nodes().Count(), 15);
  EXPECT_EQ(editor.FilterNodes.Count(), 10);
  EXPECT_FALSE(editor.FilterNodes.Contains("LineNumber"));
  EXPECT_EQ(process->State<model::Tree>().TableNodes().Count(), 2);
}

// While the start-up works the tree, the rows and OK take nothing; Cancel ends the dialog and the
// start-up reads nothing more.
TEST_F(frmFilterDataStartUpTest, DuringTheStartUpOnlyCancelAndTheCloseBoxWork) {
  auto& editor = ShowFromExcel();
  EXPECT_FALSE(editor.trvFilterData.IsReachable());
  EXPECT_FALSE(editor.ctlConstraint(0).IsReachable());
  editor.cmdOK.UserClick();
  EXPECT_TRUE(editor.IsLoaded());

  auto& host = forms::FormsOf(*process);
  host.Post([&] { editor.cmdOK.UserClick(); });
  host.Post([&] { editor.cmdCancel.UserClick(); });
  erp.log().Clear();
  StartUp();
  EXPECT_FALSE(editor.IsLoaded());
  EXPECT_TRUE(erp.log().Lines().empty());
  EXPECT_TRUE(user.Boxes().empty());
  EXPECT_EQ(forms::ScreenOf(*process).MousePointer(), forms::vbDefault);
}

}  // namespace
}  // namespace designer::filter
