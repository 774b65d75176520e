// The properties road as its clients start it: a Word template's macro calls the designer's Word
// class late bound, the Excel add-in calls the Excel class by name with its Excel. The designer
// edits the record and presses OK; the ERP holds the new record and the designer's process ends.
#include <optional>
#include <string>
#include <vector>

#include "apps/marrowby/Marrowby.h"
#include "platform/automation/DispatchObject.h"
#include "platform/excel/Application.h"
#include "tests/designer/admin/PropertiesFixture.h"

namespace designer::admin {
namespace {

namespace automation = platform::automation;
namespace forms = platform::forms;
using automation::Variant;
using Texts = std::vector<std::string>;

class PropertiesRoadTest : public PropertiesTest {
 protected:
  PropertiesRoadTest() {
    marrowby::Install(machine());
    wordObject.reset();
    excelObject.reset();
  }

  // What the client does: create the class by its ProgID and call PropertiesQarnTemplate by name.
  std::shared_ptr<frmPropertiesQarnTemplate> CallProperties(std::string_view progId,
                                                            std::vector<Variant> arguments) {
    auto designer = machine().classes().CreateObject(progId);
    automation::CallByName(designer, "PropertiesQarnTemplate", automation::CallKind::Method,
                           arguments);
    process = machine().RunningProcess(marrowby::kExeName);
    return forms::FindDefaultInstance<frmPropertiesQarnTemplate>(*process);
  }
  std::string LastCall(long dispatchId, platform::bridge::ProcedureClass procedureClass = TM) {
    const auto calls = erp.log().CallsOf(procedureClass, dispatchId);
    if (calls.empty()) return "(none)";
    std::string call = calls.back().member + "(";
    for (std::size_t i = 0; i < calls.back().arguments.size(); ++i)
      call += (i ? ", " : "") + erpsim::Describe(calls.back().arguments[i]);
    return call + ")";
  }
};

TEST_F(PropertiesRoadTest, AWordTemplatesMacroChangesTheRecord) {
  erp.database()
      .Prepare("UPDATE templates SET multi_document = 0 WHERE name = ?")
      .Bind(1, readOnly)
      .Run();
  auto dialog = CallProperties("Marrowby.WordIntegrationImpl", {Variant(readOnly)});
  ASSERT_TRUE(dialog && dialog->Visible());
  EXPECT_EQ(dialog->chkMultiDocument.Value(), forms::vbUnchecked);

  dialog->txtTemplateDescription.UserFocus();
  dialog->txtTemplateDescription.SetText("");
  dialog->txtTemplateDescription.UserType("Order confirmation, signed");
  dialog->txtTemplateTable.UserFocus();
  dialog->txtTemplateTable.SetText("");
  dialog->txtTemplateTable.UserType("SACUSCUS");
  dialog->chkMultiDocument.UserClick();  // leaving the table box checks it
  EXPECT_EQ(dialog->txtTemplateTableDescription.Text(), "Customers");
  Click(dialog->cmdOK);

  EXPECT_EQ(Road(), (Texts{"ReadTemplateRecord", "ReadTableDescription", "ReadTemplateStatus",
                           "ReadTableDescription", "WriteTemplateRecord"}));
  EXPECT_EQ(LastCall(115),
            "WriteTemplateRecord(\"Order Confirmation.dot\", \"Order confirmation, signed\", "
            "\"C:\\Templates\", 1, \"sacuscus\")");
  EXPECT_EQ(Record(readOnly), "Order confirmation, signed|C:\\Templates|SACUSCUS|1|0");
  EXPECT_TRUE(process->ended());
}

// The options dialog shows and saves the template's own options with its main table (none for a
// template registered without one), and the record write keeps the template's own choice of one
// workbook per record unless the options dialog changed it.
TEST_F(PropertiesRoadTest, TheExcelAddInReachesTheTemplatesOwnOptionsAndKeepsItsChoice) {
  erp.database()
      .Prepare(
          "INSERT INTO templates (name, description, directory, host_kind, main_table, "
          "multi_document, link_to_send_to_menu) VALUES ('Offer.xlt', 'Offers', ?, 2, '', 1, 1)")
      .Bind(1, kFolder)
      .Run();
  enum Choice { None, Cancel, Multi, SingleInExcel };
  struct Case {
    std::string name;
    Choice choice;
    std::string shown;  // the option chosen as the options dialog opens
    std::string saved;
    long sent;
  } cases[] = {
      {writeBack, None, "", "(none)", 2},
      {writeBack, Multi, "optSingle optQarnExcel",
       "SaveTemplateOptions(\"Customer Overview.xlt\", \"SACUSCUS\", 1, 1, 2)", 1},
      {"Offer.xlt", Cancel, "optMulti optQarn", "(none)", 1},
      {"Offer.xlt", SingleInExcel, "optMulti optQarn",
       "SaveTemplateOptions(\"Offer.xlt\", \"\", 2, 2, 1)", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + " " + std::to_string(c.choice));
    erp.log().Clear();
    auto [app, book] = NewExcel();
    auto dialog = CallProperties("Marrowby.ExcelIntegrationImpl",
                                 {Variant(c.name), Variant(automation::ObjectRef(app))});
    ASSERT_TRUE(dialog && dialog->Visible());
    if (c.choice != None) {
      user.OnModal("frmOptions", [&](forms::Form& form) {
        auto& options = static_cast<select::frmOptions&>(form);
        std::string shown;
        for (const forms::OptionButton* option :
             {&options.optMulti, &options.optSingle, &options.optQarn, &options.optExcel,
              &options.optQarnExcel})
          if (option->Value()) shown += (shown.empty() ? "" : " ") + option->Name();
        EXPECT_EQ(shown, c.shown);
        if (c.choice == Cancel) return options.cmdCancel.UserClick();
        if (c.choice == Multi) options.optMulti.UserClick();
        if (c.choice == SingleInExcel) {
          options.optSingle.UserClick();
          options.optExcel.UserClick();
        }
        options.cmdOK.UserClick();
      });
      dialog->cmdOptions.UserClick();
    }
    Click(dialog->cmdOK);
    EXPECT_EQ(LastCall(110, platform::bridge::ProcedureClass::MappingManager), c.saved);
    EXPECT_EQ(LastCall(115), "WriteTemplateRecord(\"" + c.name + "\", \"" +
                                 (c.name == writeBack ? "Customer overview" : "Offers") +
                                 "\", \"C:\\Templates\", " + std::to_string(c.sent) + ", \"\")");
    // The new template writes nothing back: every OK makes it read-only again.
    EXPECT_EQ(Record(c.name),
              c.name == writeBack
                  ? "Customer overview|C:\\Templates|SACUSCUS|" + std::to_string(c.sent == 1) + "|0"
                  : "Offers|C:\\Templates||" + std::to_string(c.sent == 1) + "|1");
    EXPECT_TRUE(process->ended());
    EXPECT_TRUE(user.AllUsed());
  }
}

}  // namespace
}  // namespace designer::admin
