// The wizard's road from end to end, as the add-in starts it on a workbook made from the Excel base
// template: the designer picks the insert location, adds a table from the browser, chooses its
// fields, groups one, writes one back and presses Finish; the workbook and the ERP then hold the
// template's new mapping and the designer's process has ended.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "apps/cellbarrow/Cellbarrow.h"
#include "apps/desktop/PapermintRun.h"
#include "designer/wizard/wzMain.h"
#include "erpsim/DemoCompany.h"
#include "model/DesignerContext.h"
#include "platform/excel/Excel.h"
#include "tests/designer/wizard/WizardFixture.h"

namespace designer::wizard {
namespace {

namespace forms = platform::forms;
using platform::automation::Variant;

class WizardRoadTest : public WizardTest {
 protected:
  std::string RefersTo(const std::string& name) { return book->Names()->Item(name)->RefersTo(); }
  std::string Cell(const std::string& address) {
    return book->Worksheets()->Item("Sheet1")->Range(address)->Text().AsString();
  }
  bool Property(const std::string& name) {
    return book->CustomDocumentProperties()->Item(name)->Value().AsBool();
  }
  // The template's saved properties under these Office field names, as "column direction groupby
  // name".
  Texts SavedProperties(const std::map<std::string, std::string>& names) {
    auto query = erp.database().Prepare(
        "SELECT qarn_column, direction, groupby, reference FROM template_properties "
        "WHERE template = ? ORDER BY qarn_column");
    query.Bind(1, templateName);
    Texts rows;
    while (query.Step()) {
      const std::string name = query.Text(3);
      if (std::any_of(names.begin(), names.end(),
                      [&](const auto& entry) { return entry.second == name; }))
        rows.push_back(query.Text(0) + " " + query.Text(1) + " " + std::to_string(query.Int(2)) +
                       " " + name);
    }
    return rows;
  }
  std::int64_t Count(const std::string& what) {
    auto query = erp.database().Prepare("SELECT COUNT(*) FROM " + what + " WHERE template = ?");
    query.Bind(1, templateName);
    query.Step();
    return query.Int(0);
  }

  // The template's name in the ERP, as the wizard's process has it.
  std::string templateName;
};

TEST_F(WizardRoadTest, AnExcelTemplateIsBuiltStepByStepFromEndToEnd) {
  wzMain& wizard = Started();
  templateName = context().TemplateName;
  const std::int64_t filtersBefore = Count("template_filters");
  Press(wizard, "N");
  excelFixture.addIn().Returns("GetReferenceCell", Variant("Sheet1!$B$3"));
  wizard.cmdCellSelect.UserClick();
  Press(wizard, "N");
  ASSERT_EQ(wizard.LastLocation, "Sheet1!$B$3");

  // Package "SA", module "ORD", table "HDR": Sales orders, moved to the spreadsheet's tables.
  Browse({2, 2, 1});
  wizard.cmdMore.UserClick();
  wizard.cmdAddSingle.UserClick();
  Press(wizard, "N");
  wizard.TreeView1.UserClickNode(NodeOf(wizard, "Sales orders"));
  Choose(wizard, {"Customer number", "Order date", "Order notes"});
  Press(wizard, "N");
  Pick(wizard.lvwFieldsToGroup, {"Customer number (Sales orders)"});
  wizard.cmdGroupField.UserClick();
  Press(wizard, "N");
  Pick(wizard.lvwPropertiesToWrite, {"Order notes (Sales orders)"});
  wizard.cmdWrite.UserClick();
  // Order notes are written back: the order's key joins the chosen fields.
  user.WillAnswer(forms::vbOK, " Order number (Sales orders)");
  Press(wizard, "N");
  ASSERT_EQ(wizard.CurrentStep, 6);
  std::map<std::string, std::string> names;
  for (auto* item : wizard.lvwDummy.ListItems().All()) names[item->Text()] = item->Tag().AsString();
  ASSERT_EQ(names.size(), 4u);
  const bool useFromClient = context().UseFromClient;
  const bool linkToSendToMenu = context().LinkToSendToMenu;
  process->RunAtBoundary([&] { wizard.cmdFinish.UserClick(); });

  // The workbook: the group-by field on a row of its own at the location, the others' labels
  // above their named data cells, all in one new row group.
  EXPECT_EQ(RefersTo("QarnGroup0"), "=Sheet1!$3:$6");
  EXPECT_EQ(Cell("B3"), "Customer number ");
  EXPECT_EQ(RefersTo(names.at("Customer number (Sales orders)")), "=Sheet1!$C$3");
  EXPECT_EQ(Cell("B4") + "|" + Cell("C4") + "|" + Cell("D4"),
            "Order number |Order date |Order notes ");
  EXPECT_EQ(RefersTo(names.at(" Order number (Sales orders)")), "=Sheet1!$B$5");
  EXPECT_EQ(RefersTo(names.at("Order date (Sales orders)")), "=Sheet1!$C$5");
  EXPECT_EQ(RefersTo(names.at("Order notes (Sales orders)")), "=Sheet1!$D$5");
  EXPECT_TRUE(Property("WriteToQarn"));
  EXPECT_EQ(Property("UseFromExcel"), useFromClient);
  EXPECT_EQ(Property("UseFromQarn"), linkToSendToMenu);

  // The ERP: the new root's group and its four properties beside the template's own (which has
  // orders below its customers); the filters as they were.
  auto group = erp.database().Prepare(
      "SELECT COUNT(*) FROM template_groups WHERE template = ? AND qarn_table = 'SAORDHDR' "
      "AND parent_group = 0");
  group.Bind(1, templateName);
  group.Step();
  EXPECT_EQ(group.Int(0), 1);
  EXPECT_EQ(SavedProperties(names),
            (Texts{"SAORDHDRCUSTNO 1 1 " + names.at("Customer number (Sales orders)"),
                   "SAORDHDRDATE 1 0 " + names.at("Order date (Sales orders)"),
                   "SAORDHDRNOTES 3 0 " + names.at("Order notes (Sales orders)"),
                   "SAORDHDRORDERNO 1 0 " + names.at(" Order number (Sales orders)")}));
  EXPECT_EQ(Count("template_filters"), filtersBefore);
  EXPECT_TRUE(erp.log().CallsOf(platform::bridge::ProcedureClass::MappingManager, 154).empty());

  // The add-in reset as the wizard closed and as it went; the designer's process has ended.
  EXPECT_EQ(Resets(), 2);
  EXPECT_TRUE(process->ended());
  EXPECT_TRUE(user.AllUsed());
}

// A template the wizard built, saved and filled by a Papermint Excel run on the demo customers'
// request: the cells it inserted carry the record's values.
TEST_F(WizardRoadTest, ATemplateTheWizardBuiltIsFilledByAPapermintExcelRun) {
  cellbarrow::Install(machine());
  word.test().InstallProgramFile("Filecopy.avi");
  wzMain& wizard = OnFieldsStep();
  Choose(wizard, {"Customer name", "Credit limit"});
  process->RunAtBoundary([&] { wizard.cmdFinish.UserClick(); });
  ASSERT_TRUE(process->ended());
  machine().files().CreateFolders("C:\\Temp");
  book->SaveAs("C:\\Temp\\Overview.xlt");
  excel->Quit();

  desktop::PapermintRun run;
  run.argumentText = "Qarn@SetTemplate@C:\\Temp\\Overview.xlt@2@1@0@" +
                     std::string(erpsim::kDemoCustomerRequest) + "@100@0@";
  run.outFolder = machine().files().HostPath("C:\\Out");
  const auto outcome = desktop::RunPapermint(machine(), run);
  ASSERT_EQ(outcome.saved.size(), 1u);
  auto reader = platform::excel::Application::Start(machine());
  auto filled = reader->Workbooks()->Open(outcome.saved[0]);
  auto sheet = filled->Worksheets()->Item("Sheet1");
  std::set<std::string> texts;
  for (char column = 'A'; column <= 'H'; ++column)
    for (int row = 1; row <= 30; ++row)
      texts.insert(sheet->Range(std::string(1, column) + std::to_string(row))->Text().AsString());
  reader->Quit();
  // The one workbook the run keeps holds the request's first customer.
  EXPECT_TRUE(texts.count("Alder Quay Chandlery"));
  EXPECT_FALSE(texts.count("Brightwater Marine Supply"));
  EXPECT_TRUE(user.AllUsed());
}

}  // namespace
}  // namespace designer::wizard
