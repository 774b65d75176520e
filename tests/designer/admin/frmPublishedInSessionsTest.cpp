// The ERP sessions of a template being published: the rows as the ERP names them, what OK sends,
// and the publication that follows however the dialog closed.
#include "designer/admin/frmPublishedInSessions.h"

#include <functional>
#include <set>

#include "erpsim/Faults.h"
#include "tests/designer/admin/PublishFixture.h"

namespace designer::admin {
namespace {

namespace forms = platform::forms;
using erpsim::Fault;
using platform::automation::CStr;
using Texts = std::vector<std::string>;

class frmPublishedInSessionsTest : public PublishTest {
 protected:
  // Stored consent skips the disclaimer, so every Publish in these tests goes straight to the
  // sessions dialog.
  frmPublishedInSessionsTest() { context().DisclaimerAnswer = "agree"; }

  // Five sessions on the customers table with the availability flags the ERP holds for them.
  void FiveCustomerSessions() {
    erp.database().Prepare("DELETE FROM erp_sessions").Run();
    // These are the availability flags for SACUS10 to SACUS14. Only "1" shows as ticked; "0", ""
    // and "x" all show unticked.
    const char* flags[] = {"1", "2", "0", "", "x"};
    for (int i = 0; i < 5; ++i) {
      const std::string code = "SACUS1" + std::to_string(i);
      erp.database()
          .Prepare(
              "INSERT INTO erp_sessions (code, description, program, main_table) "
              "VALUES (?, ?, 'Customers', 'SACUSCUS')")
          .Bind(1, code)
          .Bind(2, "Session " + std::to_string(i))
          .Run();
      erp.database()
          .Prepare("INSERT INTO template_sessions (template, session, available) VALUES (?, ?, ?)")
          .Bind(1, writeBack)
          .Bind(2, code)
          .Bind(3, std::string_view(flags[i]))
          .Run();
    }
  }
  // Publish with the sessions dialog driven by the script.
  void PublishWith(std::function<void(frmPublishedInSessions&)> script) {
    auto& dialog = Open(writeBack);
    erp.log().Clear();
    // The handler runs when the sessions dialog is shown modally. WillSeePublished is scripted
    // only after the script has run, so the published box that follows is answered.
    user.OnModal("frmPublishedInSessions", [this, script](forms::Form& form) {
      script(static_cast<frmPublishedInSessions&>(form));
      WillSeePublished();
    });
    dialog.cmdPublish.UserClick();
  }
  // Each row reads as its tick, its text, then sub-items 1 to 4 joined by '|'. For example: "[x]
  // |SACUS10|Session 0|SACUSCUS|Customers", where the row text is empty.
  static Texts Rows(frmPublishedInSessions& dialog) {
    Texts rows;
    for (const auto* row : dialog.lvSessions.ListItems().All())
      rows.push_back((row->Checked() ? "[x] " : "[ ] ") + row->Text() + "|" + row->SubItems(1) +
                     "|" + row->SubItems(2) + "|" + row->SubItems(3) + "|" + row->SubItems(4));
    return rows;
  }
  // For each call 121, this records its second and third arguments as "session=availability".
  Texts SentAvailabilities() {
    Texts sent;
    for (const auto& call : erp.log().CallsOf(TM, 121))
      sent.push_back(CStr(call.arguments[1].value) + "=" + CStr(call.arguments[2].value));
    return sent;
  }
};

TEST_F(frmPublishedInSessionsTest, RowsAreTickedExactlyForFlagOneAndOkSendsEveryRow) {
  FiveCustomerSessions();
  PublishWith([&](frmPublishedInSessions& dialog) {
    EXPECT_EQ(dialog.txtTemplateName.Text(), writeBack);
    EXPECT_EQ(dialog.Caption(), Text(430));
    EXPECT_EQ(dialog.lvSessions.ColumnHeaders().Item(2).Text(), Text(434));
    EXPECT_EQ(dialog.lvSessions.ColumnHeaders().Item(3).Width(), 3500);
    EXPECT_EQ(dialog.HelpContextID(), 110);
    const std::string table = "|SACUSCUS|Customers";
    EXPECT_EQ(Rows(dialog),
              (Texts{"[x] |SACUS10|Session 0" + table, "[ ] |SACUS11|Session 1" + table,
                     "[ ] |SACUS12|Session 2" + table, "[ ] |SACUS13|Session 3" + table,
                     "[ ] |SACUS14|Session 4" + table}));
    // Clicking rows 1 and 3 unticks SACUS10 and ticks SACUS12. OK then sends 1 for ticked rows and
    // 2 for unticked ones, for all five rows, whatever their earlier flag.
    dialog.lvSessions.UserCheckItem(dialog.lvSessions.ListItems().Item(1));
    dialog.lvSessions.UserCheckItem(dialog.lvSessions.ListItems().Item(3));
    dialog.cmdOK.UserClick();
  });
  EXPECT_EQ(SentAvailabilities(),
            (Texts{"SACUS10=2", "SACUS11=2", "SACUS12=1", "SACUS13=2", "SACUS14=2"}));
  EXPECT_EQ(Calls().back().substr(0, 16), "PublishTemplate(");
  // The ERP keeps the choice and names it the next time.
  NewProcess();
  context().DisclaimerAnswer = "agree";
  PublishWith([&](frmPublishedInSessions& dialog) {
    EXPECT_EQ(Rows(dialog)[2].substr(0, 4), "[x] ");
    EXPECT_EQ(Rows(dialog)[0].substr(0, 4), "[ ] ");
    dialog.UserClose();
  });
}

TEST_F(frmPublishedInSessionsTest, NoSessionsOrTheCloseBoxSendNothingButTheTemplateIsPublished) {
  PublishWith([](frmPublishedInSessions& dialog) {
    // The fixture's own data holds three sessions. Closing with the close box sends no call 121,
    // yet call 109 still publishes.
    EXPECT_EQ(dialog.lvSessions.ListItems().Count(), 3);
    dialog.UserClose();
  });
  EXPECT_EQ(CallCount(121), 0u);
  EXPECT_EQ(CallCount(109), 1u);

  erp.database().Prepare("DELETE FROM erp_sessions").Run();
  PublishWith([](frmPublishedInSessions& dialog) {
    EXPECT_EQ(dialog.lvSessions.ListItems().Count(), 0);
    // With no sessions at all, OK also sends nothing and the template is still published.
    dialog.cmdOK.UserClick();
  });
  EXPECT_EQ(CallCount(121), 0u);
  EXPECT_EQ(CallCount(109), 1u);
  // One procedure object served nothing: made, set up, reset and released all the same.
  EXPECT_TRUE(Published(writeBack));
}

TEST_F(frmPublishedInSessionsTest, AMessageForOneSessionIsShownAndTheOthersFollowOnOneObject) {
  FiveCustomerSessions();
  PublishWith([&](frmPublishedInSessions& dialog) {
    erp.log().Clear();
    // A message output on the first call 121 is shown, and all five calls are still made on a
    // single procedure object. Its log starts with create and ends with release.
    erp.faults().FailNext(TM, 121, Fault::MessageOutput("Session SACUS10 is locked."));
    user.WillAnswer(forms::vbOK, "Session SACUS10 is locked.");
    dialog.cmdOK.UserClick();
    EXPECT_FALSE(dialog.IsLoaded());
    EXPECT_EQ(SentAvailabilities().size(), 5u);
    std::set<long> objects;
    for (const auto& call : erp.log().CallsOf(TM, 121)) objects.insert(call.manager);
    EXPECT_EQ(objects.size(), 1u);
    const auto lines = erp.log().LinesOf(*objects.begin());
    EXPECT_EQ(lines.front().substr(0, 6), "create");
    EXPECT_EQ(lines.back().substr(0, 7), "release");
  });
  EXPECT_EQ(user.Boxes().front().title, "Marrowby");
}

TEST_F(frmPublishedInSessionsTest, ErrorsOfTheReadAndOfTheSetUpAreShownAndKeepWhatThereIs) {
  FiveCustomerSessions();
  // A failed read, call 145, is reported under caption 430 and leaves the list empty. A failed
  // set-up, call 122, on OK shows title 501 and keeps the dialog open. After the close box, the
  // template is published anyway.
  erp.faults().FailNext(TM, 145, Fault::Other(440, "The list broke off."));
  user.WillAnswer(forms::vbOK, "The list broke off.");
  PublishWith([&](frmPublishedInSessions& dialog) {
    EXPECT_EQ(user.Boxes().back().title, Text(430));
    EXPECT_EQ(dialog.lvSessions.ListItems().Count(), 0);
    erp.faults().FailNext(TM, 122, Fault::Bridge("No context."));
    user.WillAnswer(forms::vbOK, "No context.");
    dialog.cmdOK.UserClick();
    EXPECT_TRUE(dialog.IsLoaded());
    EXPECT_EQ(user.Boxes().back().title, Text(501));
    dialog.UserClose();
  });
  EXPECT_EQ(CallCount(121), 0u);
  EXPECT_EQ(CallCount(109), 1u);
}

TEST_F(frmPublishedInSessionsTest, HeaderClicksTurnTheOrderRoundAndMarkTheClickedHeader) {
  PublishWith([](frmPublishedInSessions& dialog) {
    auto& list = dialog.lvSessions;
    EXPECT_EQ(list.ColumnHeaderIcons(), &dialog.ImageList2);
    // The first header click sorts descending. A click on another header sorts ascending and marks
    // that header, while the earlier header keeps its "Descending" icon. SortKey is still 0 after
    // the clicks.
    list.UserClickColumn(list.ColumnHeaders().Item(2));
    EXPECT_TRUE(list.Sorted());
    EXPECT_EQ(list.SortOrder(), forms::lvwDescending);
    EXPECT_EQ(CStr(list.ColumnHeaders().Item(2).Icon()), "Descending");
    list.UserClickColumn(list.ColumnHeaders().Item(4));
    EXPECT_EQ(list.SortOrder(), forms::lvwAscending);
    EXPECT_EQ(CStr(list.ColumnHeaders().Item(4).Icon()), "Ascending");
    EXPECT_EQ(CStr(list.ColumnHeaders().Item(2).Icon()), "Descending");
    EXPECT_EQ(list.SortKey(), 0);
    dialog.UserClose();
  });
}

}  // namespace
}  // namespace designer::admin
