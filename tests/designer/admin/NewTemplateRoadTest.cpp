// A new template from end to end, as a Word template's macro and the Excel add-in ask for one:
// the designer's class created through the class registry and NewQarnTemplate called by name; the
// designer fills in the dialog and presses OK; the ERP holds the template, the file is a copy of
// the base template, and Word or the add-in receives it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/marrowby/Marrowby.h"
#include "erpsim/CallLog.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/DispatchObject.h"
#include "platform/automation/Text.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "tests/designer/admin/NewTemplateFixture.h"

namespace designer::admin {
namespace {

namespace automation = platform::automation;
using automation::Variant;
using platform::bridge::ProcedureClass;

class NewTemplateRoadTest : public NewTemplateTest {
 protected:
  NewTemplateRoadTest() { marrowby::Install(machine()); }

  // The client's call; the designer's process is the one the class registry started.
  frmNewQarnTemplate& Open(const automation::ObjectRef& designer, Variant argument) {
    std::vector<Variant> arguments{std::move(argument)};
    automation::CallByName(designer, "NewQarnTemplate", automation::CallKind::Method, arguments);
    process = machine().RunningProcess(marrowby::kExeName);
    return *Dialog();
  }
  // The arguments of the one registration, as the log shows them.
  std::vector<std::string> Registered() {
    const auto calls = erp.log().CallsOf(ProcedureClass::MappingManager, 102);
    EXPECT_EQ(calls.size(), 1u);
    std::vector<std::string> shown;
    if (calls.size() == 1)
      for (const auto& argument : calls[0].arguments) shown.push_back(erpsim::Describe(argument));
    return shown;
  }
  std::vector<std::string> Template(const std::string& name) {
    auto query = erp.database().Prepare(
        "SELECT description, directory, main_table, host_kind, multi_document FROM templates "
        "WHERE name = ?");
    query.Bind(1, name);
    if (!query.Step()) return {};
    return {query.Text(0), query.Text(1), query.Text(2), std::to_string(query.Int(3)),
            std::to_string(query.Int(4))};
  }
  std::string Quoted(const std::string& text) { return "\"" + text + "\""; }
};

TEST_F(NewTemplateRoadTest, AWordMacroMakesAnOfferTemplate) {
  auto app = word.StartWord();
  auto caller = app->Documents()->Add();
  const std::string folder = UserTemplates();
  const std::string path = folder + "\\Offer.dot";
  auto designer = machine().classes().CreateObject("Marrowby.WordIntegrationImpl");
  auto& dialog = Open(designer, Variant(caller->Name()));
  dialog.ctlDirectory.SetPath(folder);
  TypeAndLeave(dialog.txtTemplate, "Offer", dialog.txtTemplateDesc);
  const std::string description = automation::Replace(Text(230), "%s", "Offer");
  EXPECT_EQ(dialog.txtTemplate.Text(), "Offer.dot");
  EXPECT_EQ(dialog.txtTemplateDesc.Text(), description);
  TypeAndLeave(dialog.txtTable, "SACUSCUS", dialog.ctlCheck);
  dialog.ctlCheck.UserClick();
  dialog.cmdOK.UserClick();

  EXPECT_TRUE(user.Boxes().empty());
  EXPECT_EQ(Registered(), (std::vector<std::string>{Quoted("Offer.dot"), Quoted(description),
                                                    Quoted(folder), Quoted("sacuscus"), "1", "1"}));
  EXPECT_EQ(Template("Offer.dot"),
            (std::vector<std::string>{description, folder, "SACUSCUS", "1", "1"}));
  EXPECT_EQ(Contents(path), WordBase());
  EXPECT_EQ(app->ActiveDocument()->FullName(), path);
  EXPECT_EQ(machine().settings().GetSetting("Marrowby", "DefaultDirectory", "1"), folder);
  EXPECT_EQ(LoadedForms(), 0);
  EXPECT_EQ(app->Documents()->Count(), 2);  // the caller's document stays open
}

TEST_F(NewTemplateRoadTest, TheAddInMakesAnExcelTemplateWithoutATable) {
  auto app = excelFixture.StartExcel();
  const std::string folder = UserTemplates();
  const std::string path = folder + "\\Offer.xlt";
  auto designer = machine().classes().CreateObject("Marrowby.ExcelIntegrationImpl");
  auto& dialog = Open(designer, Variant(app));
  dialog.ctlDirectory.SetPath(folder);
  TypeAndLeave(dialog.txtTemplate, "Offer", dialog.txtTemplateDesc);
  dialog.cmdOK.UserClick();

  EXPECT_TRUE(user.Boxes().empty());
  const std::string description = automation::Replace(Text(230), "%s", "Offer");
  EXPECT_EQ(Registered(), (std::vector<std::string>{Quoted("Offer.xlt"), Quoted(description),
                                                    Quoted(folder), Quoted(""), "2", "2"}));
  EXPECT_EQ(Template("Offer.xlt"), (std::vector<std::string>{description, folder, "", "2", "0"}));
  EXPECT_EQ(Contents(path), ExcelBase());
  const auto runs = [&] { return excelFixture.addIn().RunsOf("ResetInteractiveProperties"); };
  ASSERT_EQ(runs().size(), 1u);
  EXPECT_EQ(automation::CStr(runs()[0].arguments.at(0)), path);

  designer.reset();  // the add-in lets go: the form object ends with the process
  ASSERT_EQ(runs().size(), 2u);
  EXPECT_EQ(automation::CStr(runs()[1].arguments.at(0)), "");
}

}  // namespace
}  // namespace designer::admin
