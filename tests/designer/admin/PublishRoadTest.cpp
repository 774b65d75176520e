// The publish road as its clients start it: a Word template's macro calls the designer's Word class
// late bound, the Excel menu library creates the Excel class by its ProgID after closing the
// workbook and calls it by name. The designer agrees where asked, unticks a session and confirms;
// the ERP holds the template published, with the sessions chosen and a copy of its file.
#include <string>
#include <vector>

#include "apps/marrowby/Marrowby.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/DispatchObject.h"
#include "tests/designer/admin/PublishFixture.h"

namespace designer::admin {
namespace {

namespace automation = platform::automation;
namespace forms = platform::forms;
using automation::Variant;
using Texts = std::vector<std::string>;

class PublishRoadTest : public PublishTest {
 protected:
  PublishRoadTest() {
    marrowby::Install(machine());
    // The clients start the designer themselves.
    wordObject.reset();
    excelObject.reset();
  }

  // Every session that can offer the template does so already.
  void OfferedInEverySession(const std::string& name) {
    erp.database()
        .Prepare(
            "INSERT INTO template_sessions (template, session, available) "
            "SELECT ?, code, 1 FROM erp_sessions")
        .Bind(1, name)
        .Run();
  }

  // What the client does: create the class by its ProgID and call PublishQarnTemplate by name.
  // The designer's process keeps running with the dialog open.
  automation::ObjectRef CallPublish(std::string_view progId, const std::string& name) {
    auto designer = machine().classes().CreateObject(progId);
    std::vector<Variant> arguments{Variant(name)};
    automation::CallByName(designer, "PublishQarnTemplate", automation::CallKind::Method,
                           arguments);
    process = machine().RunningProcess(marrowby::kExeName);
    return designer;
  }

  // Publish with the second session unticked; the disclaimer agreed to where it comes.
  void PublishUntickingTheSecondSession(const std::string& name) {
    auto dialog = forms::FindDefaultInstance<frmPublishQarnTemplate>(*process);
    ASSERT_TRUE(dialog && dialog->Visible());
    if (name == writeBack) WillAgree();
    user.OnModal("frmPublishedInSessions", [](forms::Form& form) {
      auto& sessions = static_cast<frmPublishedInSessions&>(form);
      ASSERT_GE(sessions.lvSessions.ListItems().Count(), 2);
      sessions.lvSessions.UserCheckItem(sessions.lvSessions.ListItems().Item(2));
      sessions.cmdOK.UserClick();
    });
    WillSeePublished();
    dialog->cmdPublish.UserClick();
  }

  // The ERP's calls by procedure name, and the sessions' availabilities as they were sent.
  Texts Road() {
    Texts road;
    for (const auto& entry : erp.log().entries()) {
      if (entry.step != erpsim::Step::Call || entry.member == "ReadContextString") continue;
      std::string step = entry.member;
      if (entry.member == "ConvertTemplate")
        step += " " + automation::CStr(entry.arguments[1].value);
      if (entry.member == "SetSessionAvailability")
        step += " " + automation::CStr(entry.arguments[2].value);
      road.push_back(step);
    }
    return road;
  }
  std::string StoredFile(const std::string& name) {
    auto query = erp.database().Prepare("SELECT file FROM templates WHERE name = ?");
    query.Bind(1, name);
    if (!query.Step()) return {};
    const auto bytes = query.Blob(0);
    return std::string(bytes.begin(), bytes.end());
  }
  Texts Availabilities(const std::string& name) {
    auto query = erp.database().Prepare(
        "SELECT session, available FROM template_sessions WHERE template = ? ORDER BY session");
    query.Bind(1, name);
    Texts rows;
    while (query.Step()) rows.push_back(query.Text(0) + "=" + query.Text(1));
    return rows;
  }
};

TEST_F(PublishRoadTest, AWordTemplatesMacroAndTheExcelMenuLibraryPublishWithTheChosenSessions) {
  struct Case {
    std::string progId;
    std::string name;
    std::string contents;
  } cases[] = {
      {"Marrowby.WordIntegrationImpl", readOnly, "the document template"},
      {"Marrowby.ExcelIntegrationImpl", writeBack, "the workbook template"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.progId);
    OfferedInEverySession(c.name);
    erp.log().Clear();
    {
      auto designer = CallPublish(c.progId, c.name);
      ASSERT_NE(process, nullptr);
    }  // the client lets go of the object; the open dialog keeps the process
    PublishUntickingTheSecondSession(c.name);
    EXPECT_EQ(Road(),
              (Texts{"ReadTemplateDescription", "ReadTemplateHeader", "ConvertTemplate 1",
                     "ReadTemplateSessions", "SetSessionAvailability 1", "SetSessionAvailability 2",
                     "SetSessionAvailability 1", "PublishTemplate"}));
    EXPECT_TRUE(Published(c.name));
    EXPECT_EQ(Availabilities(c.name), (Texts{"SACUS10=1", "SAORD10=0", "STITM10=1"}));
    EXPECT_EQ(StoredFile(c.name), c.contents);
    EXPECT_TRUE(process->ended());  // nothing left open, no client holds an object
  }
  EXPECT_TRUE(user.AllUsed());
}

TEST_F(PublishRoadTest, ATemplateTheErpDoesNotKnowEndsTheDesignerInsideTheCall) {
  user.WillAnswer(forms::vbOK, "not registered");
  auto designer = machine().classes().CreateObject("Marrowby.WordIntegrationImpl");
  std::vector<Variant> arguments{Variant(std::string("Nowhere.dot"))};
  EXPECT_THROW(automation::CallByName(designer, "PublishQarnTemplate", automation::CallKind::Method,
                                      arguments),
               automation::AutomationError);
  EXPECT_EQ(machine().RunningProcess(marrowby::kExeName), nullptr);
  EXPECT_EQ(CallCount(109), 0u);
}

}  // namespace
}  // namespace designer::admin
