// The table browser's hand-over as its callers rely on it: emptied as it opens, the chosen table
// after Select or a double-click, nothing after Cancel.
#include <gtest/gtest.h>

#include <functional>

#include "designer/wizard/SelectedTable.h"
#include "designer/wizard/frmTableSelect.h"
#include "platform/forms/Forms.h"
#include "tests/support/ScriptedUser.h"
#include "tests/support/TestMachine.h"

namespace designer::wizard {
namespace {

namespace forms = platform::forms;

class frmTableSelectTest : public ::testing::Test {
 protected:
  // Shows the browser modally with the tables listed; the user does `act`.
  void Browse(std::function<void(frmTableSelect&)> act) {
    user.OnModal("frmTableSelect", [act](forms::Form& form) {
      auto& browser = static_cast<frmTableSelect&>(form);
      browser.strQarnPackage = "SA";
      browser.strQarnModule = "ORD";
      auto& item = browser.lvTables.ListItems().Add({}, {}, "HDR");
      item.SetSubItems(1, "Order headers");
      act(browser);
    });
    forms::DefaultInstance<frmTableSelect>(*process)->Show(forms::vbModal);
  }
  TableChoice& choice() { return process->State<TableChoice>(); }
  // A client holds the process, so it outlives the browser's closing.
  frmTableSelectTest() { process->AddClientObject(); }

  testing_support::TestMachine m;
  testing_support::ScriptedUser& user = testing_support::ScriptedUser::InstallOn(m.machine());
  std::shared_ptr<platform::system::Process> process =
      m->StartProcess({.exeName = "Marrowby", .title = "Marrowby"});
};

TEST_F(frmTableSelectTest, SelectHandsBackTheTableAndCancelNothing) {
  Browse([](frmTableSelect& browser) {
    EXPECT_FALSE(browser.cmdSelect.Enabled());
    browser.lvTables.UserClickItem(browser.lvTables.ListItems().Item(1));
    EXPECT_TRUE(browser.cmdSelect.Enabled());
    browser.cmdSelect.UserClick();
  });
  EXPECT_EQ(choice().SelectedTable, "SAORDHDR");
  EXPECT_EQ(choice().SelectedTableDescription, "Order headers");

  Browse([](frmTableSelect& browser) {
    EXPECT_EQ(browser.lvTables.ListItems().Count(), 1);
    browser.cmdCancel.UserClick();
  });
  EXPECT_EQ(choice().SelectedTable, "");
  EXPECT_EQ(choice().SelectedTableDescription, "");
}

TEST_F(frmTableSelectTest, ADoubleClickOnATableSelectsIt) {
  Browse([](frmTableSelect& browser) {
    browser.lvTables.UserDblClickItem(browser.lvTables.ListItems().Item(1));
  });
  EXPECT_EQ(choice().SelectedTable, "SAORDHDR");
}

}  // namespace
}  // namespace designer::wizard
