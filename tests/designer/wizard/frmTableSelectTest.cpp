// The table browser on the demo ERP: drilling down to a table and handing it back, the lists and
// Select as clicks move up and down the hierarchy, ERP failures that leave the dialog usable,
// sorting, layout and placement, and the calling protocol.
#include "designer/wizard/frmTableSelect.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/TextLoader.h"
#include "designer/wizard/SelectedTable.h"
#include "erp/DIVereve.h"
#include "platform/bridge/OutputObject.h"
#include "platform/forms/Forms.h"
#include "platform/resources/ResourceServer.h"
#include "platform/system/Machine.h"
#include "platform/system/Process.h"
#include "tests/support/ErpFixture.h"
#include "tests/support/ScriptedUser.h"
#include "tests/support/TestMachine.h"

namespace designer::wizard {
namespace {

namespace forms = platform::forms;
using erpsim::Fault;
using platform::automation::Variant;
using Texts = std::vector<std::string>;

// TM and the three dispatch ids pick out the browser's reads in the ERP log and fault table: the
// packages, the modules of a package, and the tables of a module.
constexpr auto TM = platform::bridge::ProcedureClass::TemplateManager;
constexpr long kReadPackages = 118;
constexpr long kReadModules = 132;
constexpr long kReadTables = 141;

class frmTableSelectTest : public ::testing::Test {
 protected:
  frmTableSelectTest() {
    // The resources and language libraries let Text(n) resolve captions and box titles for this
    // process.
    platform::resources::Install(m.machine());
    m.InstallLanguageLibraries();
    // A client holds the process, so it outlives the browser's closing.
    process->AddClientObject();
    // The session is opened up front, and the log is cleared after it so that counts and line
    // checks see only the browser's own calls.
    EXPECT_TRUE(erp::DIVereve::EnsureErpSession(*process));
    erp.log().Clear();
  }

  // Shows the browser modally; the user does `act`.
  void Browse(std::function<void(frmTableSelect&)> act) {
    // The handler runs while the modal Show is in progress, so act sees the loaded browser.
    user.OnModal("frmTableSelect",
                 [act](forms::Form& form) { act(static_cast<frmTableSelect&>(form)); });
    forms::DefaultInstance<frmTableSelect>(*process)->Show(forms::vbModal);
  }
  // The choice lives in process state, so it outlives the browser's unload and is what a caller
  // reads afterwards.
  TableChoice& choice() { return process->State<TableChoice>(); }
  std::string Text(long number) { return common::GetResourceString(*process, number); }
  // The screen's mouse pointer is checked to be back to default after every read, whether it
  // failed or not.
  int Pointer() { return forms::ScreenOf(*process).MousePointer(); }

  // The entries as "code=description", in list order.
  static Texts Rows(forms::ListView& list) {
    // SubItems(1) is the description column, so an entry reads as "SA=Sales".
    Texts rows;
    for (auto* item : list.ListItems().All())
      rows.push_back(item->Text() + "=" + item->SubItems(1));
    return rows;
  }
  // Throws, naming the code, so a missing entry fails the test clearly instead of clicking
  // nothing.
  static forms::ListItem& Entry(forms::ListView& list, const std::string& code) {
    for (auto* item : list.ListItems().All())
      if (item->Text() == code) return *item;
    throw std::runtime_error("no entry " + code);
  }
  static void Click(forms::ListView& list, const std::string& code) {
    list.UserClickItem(Entry(list, code));
  }
  // A table output that says it holds `count` strings and holds `strings`.
  static Variant StringArray(std::vector<Variant> strings, std::int32_t count) {
    // The count and the strings are set independently, so an output can claim more than it holds.
    // For example, 6 claimed with 4 given means three code/description pairs of which only two
    // exist; 32768 is one past the largest signed 16-bit value.
    auto table = std::make_shared<platform::bridge::OutputObject>();
    table->SetList("getStringAt", {}, std::move(strings));
    table->Set("sizeString", count);
    return Variant(table);
  }

  // m is declared first because erp, user and process are all initialised from its machine.
  testing_support::TestMachine m;
  testing_support::ErpFixture erp{m.machine()};
  testing_support::ScriptedUser& user = testing_support::ScriptedUser::InstallOn(m.machine());
  std::shared_ptr<platform::system::Process> process =
      m->StartProcess({.exeName = "Marrowby", .title = "Marrowby"});
};

TEST_F(frmTableSelectTest, ATableChosenByPackageAndModuleIsHandedBackAndCancelHandsBackNothing) {
  Browse([&](frmTableSelect& browser) {
    // Captions are compared only against resource numbers, never against literal texts.
    EXPECT_EQ(browser.Caption(), Text(411));
    EXPECT_EQ(browser.fraTables.Caption(), Text(410));
    EXPECT_EQ(browser.cmdSelect.Caption(), Text(183));
    EXPECT_EQ(browser.cmdCancel.Caption(), Text(105));
    EXPECT_EQ(browser.lvTables.ColumnHeaders().Item(1).Text(), Text(414));
    EXPECT_EQ(browser.lvModules.ColumnHeaders().Item(2).Text(), Text(427));
    EXPECT_EQ(Pointer(), forms::vbDefault);
    // The packages are read as soon as the browser shows. Select stays disabled until a table is
    // clicked.
    EXPECT_EQ(Rows(browser.lvPackages), (Texts{"PE=Personnel", "SA=Sales", "ST=Stock"}));
    EXPECT_FALSE(browser.cmdSelect.Enabled());
    Click(browser.lvPackages, "SA");
    EXPECT_EQ(Rows(browser.lvModules), (Texts{"CUS=Customers", "ORD=Sales orders"}));
    Click(browser.lvModules, "ORD");
    EXPECT_EQ(Rows(browser.lvTables), (Texts{"HDR=Sales orders", "LIN=Sales order lines"}));
    EXPECT_FALSE(browser.cmdSelect.Enabled());
    Click(browser.lvTables, "HDR");
    EXPECT_TRUE(browser.cmdSelect.Enabled());
    browser.cmdSelect.UserClick();
  });
  // Select hands back the package, module and table codes joined together ("SA" + "ORD" + "HDR" =
  // "SAORDHDR") along with the table's description.
  EXPECT_EQ(choice().SelectedTable, "SAORDHDR");
  EXPECT_EQ(choice().SelectedTableDescription, "Sales orders");

  Browse([&](frmTableSelect& browser) {
    // A new showing starts with the choice cleared, nothing remembered, and no modules until a
    // package is clicked.
    EXPECT_EQ(choice().SelectedTable, "");
    EXPECT_TRUE(browser.strQarnPackage.empty() && browser.strQarnModule.empty() &&
                browser.strQarnTable.empty());
    EXPECT_EQ(browser.lvModules.ListItems().Count(), 0);
    browser.cmdCancel.UserClick();
  });
  // Cancel hands back an empty code and an empty description.
  EXPECT_EQ(choice().SelectedTable, "");
  EXPECT_EQ(choice().SelectedTableDescription, "");
}

TEST_F(frmTableSelectTest, EachClickUpTheHierarchyForgetsWhatLayBelowIt) {
  // The package is added directly in the demo database, with no modules under it.
  erp.database().Prepare("INSERT INTO packages (code, description) VALUES ('FI', 'Finance')").Run();
  Browse([&](frmTableSelect& browser) {
    Click(browser.lvPackages, "SA");
    Click(browser.lvModules, "ORD");
    Click(browser.lvTables, "HDR");
    // A package without modules.
    Click(browser.lvPackages, "FI");
    // Clicking another package clears the modules, the tables, Select and the remembered table
    // code.
    EXPECT_TRUE(Rows(browser.lvModules).empty());
    EXPECT_TRUE(Rows(browser.lvTables).empty());
    EXPECT_FALSE(browser.cmdSelect.Enabled());
    EXPECT_EQ(browser.strQarnTable, "");
    browser.lvPackages.UserPressKey(forms::vbKeyReturn);  // the default button is disabled
    EXPECT_TRUE(browser.IsLoaded());

    Click(browser.lvPackages, "SA");
    Click(browser.lvModules, "CUS");
    Click(browser.lvTables, "ADR");
    // A module click forgets the table chosen under the previous module.
    Click(browser.lvModules, "ORD");
    EXPECT_FALSE(browser.cmdSelect.Enabled());
    EXPECT_EQ(browser.strQarnTable, "");
    // A double-click on a table hands it back and closes the browser without going through Select.
    browser.lvTables.UserDblClickItem(Entry(browser.lvTables, "LIN"));
  });
  EXPECT_EQ(choice().SelectedTable, "SAORDLIN");
  EXPECT_EQ(choice().SelectedTableDescription, "Sales order lines");
}

// What each failing read leaves: the box (none for a package's modules), the entries read before
// the failure, and a dialog that goes on working.
TEST_F(frmTableSelectTest, AFailingReadLeavesWhatWasReadAndTheDialogUsable) {
  // Each case names the read to fail, the simulated failure, the expected box title, and the
  // entries the list being filled keeps.
  struct Case {
    const char* name;
    long dispatchId;
    Fault fault;
    std::string title;  // "" when no box is shown
    Texts entries;      // of the list that was being filled
  };
  // This output claims six strings but provides only four, so the read ends partway through the
  // third pair.
  const Variant twoOfThree = StringArray({"ADR", "Addresses", "CUS", "Customers"}, 6);
  const Case cases[] = {
      {"modules, bridge error", kReadModules, Fault::Bridge("Dictionary busy"), "", {}},
      {"tables, bridge error", kReadTables, Fault::Bridge("Dictionary busy"), Text(501), {}},
      {"tables, other error",
       kReadTables,
       Fault::Other(462, "The remote server machine does not exist"),
       Text(411),
       {}},
      {"tables, a string missing",
       kReadTables,
       Fault::Output("getTablesarray", twoOfThree),
       Text(501),
       {"ADR=Addresses", "CUS=Customers"}},
      {"tables, a count beyond 16 bits",
       kReadTables,
       Fault::Output("getTablesarray", StringArray({}, 32768)),
       Text(411),
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    erp.faults().FailNext(TM, c.dispatchId, c.fault);
    // The scripted user answers with OK only in cases that expect a box.
    if (!c.title.empty()) user.WillAnswer(forms::vbOK);
    const std::size_t boxesBefore = user.Boxes().size();
    // The log is cleared so that erp.Lines() holds only this showing's calls.
    erp.log().Clear();
    Browse([&](frmTableSelect& browser) {
      Click(browser.lvPackages, "SA");
      if (c.dispatchId == kReadTables) Click(browser.lvModules, "CUS");
      forms::ListView& list = c.dispatchId == kReadTables ? browser.lvTables : browser.lvModules;
      EXPECT_EQ(Rows(list), c.entries);
      EXPECT_EQ(Pointer(), forms::vbDefault);
      // The failed object was released without its closing reset.
      const auto lines = erp.Lines();
      // Finds the failing call by its dispatch id. From there to the end no line may be a reset,
      // and the last line must release the TemplateManager object.
      const auto call = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(" call " + std::to_string(c.dispatchId)) != std::string::npos;
      });
      ASSERT_NE(call, lines.end());
      EXPECT_EQ(lines.back().rfind("release TemplateManager", 0), 0u) << lines.back();
      for (auto line = call; line != lines.end(); ++line)
        EXPECT_EQ(line->find(" reset "), std::string::npos) << *line;
      // Still usable.
      Click(browser.lvPackages, "SA");
      Click(browser.lvModules, "CUS");
      Click(browser.lvTables, "CUS");
      browser.cmdSelect.UserClick();
    });
    // After the failure the same showing still browses to SA, CUS, CUS and hands back "SACUSCUS".
    EXPECT_EQ(choice().SelectedTable, "SACUSCUS");
    // The box count grows by exactly one when a title was expected, and that box carries the
    // case's title with only an OK button.
    ASSERT_EQ(user.Boxes().size(), boxesBefore + (c.title.empty() ? 0 : 1));
    if (!c.title.empty()) {
      EXPECT_EQ(user.Boxes().back().title, c.title);
      EXPECT_EQ(user.Boxes().back().buttonSet, forms::vbOKOnly);
    }
  }
}

TEST_F(frmTableSelectTest, AFailingPackageReadIsShownAndTheDialogStaysOpen) {
  // The package read fails on showing. The box appears, the list stays empty, and the dialog stays
  // open until Cancel.
  erp.faults().FailNext(TM, kReadPackages, Fault::Bridge("No dictionary"));
  user.WillAnswer(forms::vbOK, "No dictionary");
  Browse([&](frmTableSelect& browser) {
    EXPECT_TRUE(Rows(browser.lvPackages).empty());
    EXPECT_EQ(Pointer(), forms::vbDefault);
    browser.cmdCancel.UserClick();
  });
  EXPECT_EQ(user.Boxes().back().title, Text(501));

  // A process that has no user session: not the bridge's error, so under the dialog's caption.
  auto unconnected = m->StartProcess({.exeName = "Marrowby", .title = "Marrowby"});
  unconnected->AddClientObject();
  user.WillAnswer(forms::vbOK).OnModal("frmTableSelect", [](forms::Form& form) {
    static_cast<frmTableSelect&>(form).cmdCancel.UserClick();
  });
  // The unconnected process has its own default instance, so this showing reads packages without a
  // session.
  forms::DefaultInstance<frmTableSelect>(*unconnected)->Show(forms::vbModal);
  EXPECT_EQ(user.Boxes().back().title, Text(411));
  EXPECT_FALSE(user.Boxes().back().prompt.empty());
}

TEST_F(frmTableSelectTest, AHeaderClickFlipsTheOrderAndNewEntriesKeepIt) {
  Browse([&](frmTableSelect& browser) {
    auto& headers = browser.lvTables.ColumnHeaders();
    // Returns "-" when a header has no icon, otherwise the icon's key.
    const auto icon = [&](int column) {
      const Variant& value = headers.Item(column).Icon();
      return value.IsEmpty() ? std::string("-") : value.AsString();
    };
    Click(browser.lvPackages, "SA");
    Click(browser.lvModules, "CUS");
    // The first click on the code header sorts descending, so CUS comes before ADR.
    browser.lvTables.UserClickColumn(headers.Item(1));
    EXPECT_EQ(Rows(browser.lvTables), (Texts{"CUS=Customers", "ADR=Customer addresses"}));
    EXPECT_EQ(icon(1), "Descending");
    // The tables newly read for another module arrive in the same descending order.
    Click(browser.lvModules, "ORD");
    EXPECT_EQ(Rows(browser.lvTables), (Texts{"LIN=Sales order lines", "HDR=Sales orders"}));
    // The description's header shows the order; the code stays the key.
    browser.lvTables.UserClickColumn(headers.Item(2));
    // A click on a different header sorts ascending by that column.
    EXPECT_EQ(Rows(browser.lvTables), (Texts{"HDR=Sales orders", "LIN=Sales order lines"}));
    EXPECT_EQ(icon(2), "Ascending");
    browser.cmdCancel.UserClick();
  });
  // The next showing starts unsorted again, without icons.
  Browse([&](frmTableSelect& browser) {
    EXPECT_TRUE(browser.lvTables.ColumnHeaders().Item(1).Icon().IsEmpty());
    browser.cmdCancel.UserClick();
  });
}

TEST_F(frmTableSelectTest, PlacementComesFromTheSettingsStoreAndResizeKeepsTheListsEven) {
  auto& settings = m->settings();
  // Top and Width are taken from the store. The non-numeric Left falls back to the design value,
  // and the unset Height does too.
  settings.SaveSetting("ZezedIvuvadedirEdizoz", "frmTableSelect", "Top", "1500");
  settings.SaveSetting("ZezedIvuvadedirEdizoz", "frmTableSelect", "Left", "left of centre");
  settings.SaveSetting("ZezedIvuvadedirEdizoz", "frmTableSelect", "Width", "14000");
  Browse([&](frmTableSelect& browser) {
    // A fresh instance supplies the design Left and Height to compare against.
    const auto design = forms::New<frmTableSelect>(*process);
    EXPECT_EQ(browser.Top(), 1500);
    EXPECT_EQ(browser.Left(), design->Left());
    EXPECT_EQ(browser.Height(), design->Height());
    EXPECT_EQ(browser.Width(), 14000);

    // The frame is the width minus 390; with 14000 that gives 13610. Each list is 30% of the frame
    // (about 4083), leaving four equal gaps of about 340. Column headers split each list 30/70.
    // The frame height is the height minus 1225, and the lists fill 85% of it, centred. The
    // buttons stay anchored to the bottom-right corner.
    const auto expectEven = [&](long width, long height) {
      SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
      const long frame = width - 390;
      EXPECT_EQ(browser.fraTables.Width(), frame);
      const long w = browser.lvPackages.Width();
      EXPECT_NEAR(w, 0.3 * frame, 1);
      EXPECT_EQ(browser.lvModules.Width(), w);
      EXPECT_EQ(browser.lvTables.Width(), w);
      const long gap = browser.lvPackages.Left();
      EXPECT_NEAR(browser.lvModules.Left() - w, browser.lvPackages.Left() + gap, 1);
      EXPECT_NEAR(browser.lvTables.Left() - w, browser.lvModules.Left() + gap, 1);
      EXPECT_NEAR(frame - (browser.lvTables.Left() + w), gap, 2);
      EXPECT_NEAR(browser.lvPackages.ColumnHeaders().Item(1).Width(), 0.3 * w, 1);
      EXPECT_NEAR(browser.lvPackages.ColumnHeaders().Item(2).Width(), 0.7 * w, 1);
      const long frameHeight = height - 375 - 850;
      EXPECT_EQ(browser.fraTables.Height(), frameHeight);
      EXPECT_NEAR(browser.lvTables.Height(), 0.85 * frameHeight, 1);
      EXPECT_NEAR(2 * browser.lvTables.Top() + browser.lvTables.Height(), frameHeight, 1);
      EXPECT_EQ(browser.cmdSelect.Top(), height - 900);
      EXPECT_EQ(browser.cmdCancel.Left(), width - 1485);
      EXPECT_EQ(browser.cmdSelect.Left(), width - 2805);
      EXPECT_EQ(browser.fraTables.Left(), 120);
      EXPECT_EQ(browser.fraTables.Top(), 240);
    };
    expectEven(14000, browser.Height());
    // At 9001 × 3000 the frame becomes 8611 wide and 1775 high.
    browser.Move(0, 0, 9001, 3000);
    expectEven(9001, 3000);
    // Too narrow for the frame: the layout ends at its first step and leaves everything.
    browser.Move(0, 0, 300, 8000);
    // The 300 × 8000 move leaves the layout as it was at 9001 × 3000.
    expectEven(9001, 3000);
    browser.cmdCancel.UserClick();
  });
}

// Every read creates its own manager, resets it, wraps it, sets the context, calls once, releases
// the output, resets again and releases it.
TEST_F(frmTableSelectTest, EachReadIsOneCallOnAnObjectOfItsOwn) {
  Browse([&](frmTableSelect& browser) {
    Click(browser.lvPackages, "SA");
    Click(browser.lvModules, "ORD");
    browser.cmdCancel.UserClick();
  });
  // Expects exactly one call per dispatch id and returns the log lines of the manager object that
  // made it.
  const auto calls = [&](long dispatchId, const std::string& call) {
    const auto entries = erp.log().CallsOf(TM, dispatchId);
    EXPECT_EQ(entries.size(), 1u) << call;
    if (entries.empty()) return Texts{};
    return erp.log().LinesOf(entries.front().manager);
  };
  const auto expected = [](const std::string& object, const std::string& call) {
    return Texts{"create " + object,
                 object + " reset 105",
                 "addmanager " + object + " -> " + object + "'",
                 object + "' setcontext 122(\"100/demo/en\")",
                 object + "' call " + call,
                 object + "' release output",
                 object + "' reset 105",
                 "release " + object};
  };
  const Texts packages = calls(kReadPackages, "ReadPackages");
  ASSERT_FALSE(packages.empty());
  // substr(7) strips "create " and leaves the object's name, which the later expected lines are
  // built from.
  const std::string object = packages.front().substr(7);
  EXPECT_EQ(packages, expected(object, "118 ReadPackages()"));
  const Texts modules = calls(kReadModules, "ReadModules");
  ASSERT_FALSE(modules.empty());
  EXPECT_EQ(modules, expected(modules.front().substr(7), "132 ReadModules(\"SA\")"));
  const Texts tables = calls(kReadTables, "ReadTables");
  ASSERT_FALSE(tables.empty());
  EXPECT_EQ(tables, expected(tables.front().substr(7), "141 ReadTables(\"SA\", \"ORD\")"));
}

}  // namespace
}  // namespace designer::wizard
