// Add Table: the recent tables as the ERP describes them, the permission asked for the chosen
// table each time, the table added as a root once, the browser's choice recorded.
#include "designer/select/frmAdd.h"

#include <functional>
#include <initializer_list>

#include "designer/wizard/frmTableSelect.h"
#include "model/DictionaryTree.h"
#include "model/KeyPath.h"
#include "tests/designer/select/CompanionsFixture.h"

namespace designer::select {
namespace {

namespace forms = platform::forms;
using erpsim::Fault;
using platform::automation::Variant;
using Pairs = std::vector<std::pair<std::string, std::string>>;
using Texts = std::vector<std::string>;

constexpr auto MM = platform::bridge::ProcedureClass::MappingManager;
constexpr long kReadTableDescription = 125;

class frmAddTest : public CompanionsTest {
 protected:
  // Tables recorded as recently used, in this order.
  void Recent(std::initializer_list<const char*> codes) {
    for (const char* code : codes) settings().SaveSetting("Marrowby", "frmAdd", code, "");
  }
  Pairs Section() { return settings().GetAllSettings("Marrowby", "frmAdd"); }
  // Shows Add Table for the host's tree; the user does `act`.
  void ShowAdd(std::function<void(frmAdd&)> act) {
    user.OnModal("frmAdd", [act](forms::Form& form) { act(static_cast<frmAdd&>(form)); });
    auto add = forms::DefaultInstance<frmAdd>(*process);
    add->MainForm = host;
    add->Show(forms::vbModal);
  }
  static forms::ListItem& Row(frmAdd& add, const std::string& code) {
    return add.lvwTables.ListItems().Item(Variant(code));
  }
  // The rows as "code=name", in list order.
  static Texts Rows(frmAdd& add) {
    Texts rows;
    for (auto* row : add.lvwTables.ListItems().All())
      rows.push_back(row->SubItems(1) + "=" + row->Text());
    return rows;
  }
  static void ChooseAndConfirm(frmAdd& add, const std::string& code) {
    add.lvwTables.UserClickItem(Row(add, code));
    add.cmdOK.UserClick();
  }
};

TEST_F(frmAddTest, RecentTablesAreListedWithTheErpsDescriptionsAndDeleteTakesOneOff) {
  Recent({"SACUSCUS", "Column1Width", "NOSUCHTB", "PEEMPEMP", "Column3Width"});
  settings().SaveSetting("Marrowby", "frmAdd", "SACUSCUS", "An old name");
  ShowAdd([&](frmAdd& add) {
    EXPECT_EQ(add.Caption(), Text(163));
    EXPECT_EQ(add.cmdMoreTables.Caption(), Text(103));
    auto& headers = add.lvwTables.ColumnHeaders();
    EXPECT_EQ(headers.Item(1).Text(), Text(133));
    EXPECT_EQ(headers.Item(2).Text(), Text(134));
    EXPECT_EQ(add.lvwTables.ColumnHeaderIcons(), &host->ImageList2);
    EXPECT_EQ(headers.Item(1).Icon().AsString(), "Ascending");
    EXPECT_TRUE(headers.Item(2).Icon().IsEmpty());
    // The ERP's description, not the stored value; a table the ERP does not know has no name.
    EXPECT_EQ(Rows(add), (Texts{"SACUSCUS=Customers", "NOSUCHTB=", "PEEMPEMP=Sales employees"}));

    add.lvwTables.UserClickItem(Row(add, "NOSUCHTB"));
    add.lvwTables.UserPressKey(forms::vbKeyDelete);
    EXPECT_EQ(Rows(add), (Texts{"SACUSCUS=Customers", "PEEMPEMP=Sales employees"}));
    add.cmdCancel.UserClick();
  });
  EXPECT_EQ(Section(), (Pairs{{"SACUSCUS", "An old name"},
                              {"Column1Width", "3495"},
                              {"PEEMPEMP", ""},
                              {"Column3Width", ""},
                              {"Column2Width", "1800"}}));
  EXPECT_EQ(treeView().Nodes().Count(), 0);  // Delete and Cancel leave the tree alone
  EXPECT_EQ(tree().RootNodes().Count(), 0);
  EXPECT_TRUE(Prompts().empty());
}

TEST_F(frmAddTest, ThePermissionIsReadForTheChosenTableEachTime) {
  context().HostKind = model::kExcel;
  Recent({"SACUSCUS", "PEEMPEMP", "PEEMPPAY"});
  struct Case {
    const char* table;
    const char* readFault;  // the permission read fails with this bridge error
    long warning;           // the box's text, 0 for none
    bool added;
  } cases[] = {
      {"PEEMPEMP", nullptr, 236, true},
      // The warning just given must not let this table in when its own read fails.
      {"SACUSCUS", "Table read failed", 0, false},
      {"PEEMPPAY", nullptr, 235, false},
      {"SACUSCUS", nullptr, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    const auto boxesBefore = user.Boxes().size();
    if (c.readFault) user.WillAnswer(forms::vbOK, c.readFault);
    if (c.warning) user.WillAnswer(forms::vbOK, Text(c.warning));
    bool stayedOpen = false;
    ShowAdd([&](frmAdd& add) {
      if (c.readFault) erp.faults().FailNext(MM, kReadTableDescription, Fault::Bridge(c.readFault));
      ChooseAndConfirm(add, c.table);
      stayedOpen = add.IsLoaded();
      if (stayedOpen) {
        EXPECT_EQ(add.lvwTables.SelectedItem(), &Row(add, c.table));
        add.cmdCancel.UserClick();
      }
    });
    EXPECT_EQ(stayedOpen, !c.added);
    EXPECT_EQ(tree().GetRootNode(c.table) != nullptr, c.added);
    forms::Node* root = treeView().Nodes().Find(model::RootKey(c.table));
    EXPECT_EQ(root != nullptr, c.added);
    if (root) {
      EXPECT_EQ(treeView().SelectedItem(), root);
    }

    const auto& boxes = user.Boxes();
    ASSERT_EQ(boxes.size() - boxesBefore, (c.readFault || c.warning) ? 1u : 0u);
    if (c.readFault) {
      EXPECT_EQ(boxes.back().title, Text(501));
    }
    if (c.warning) {
      EXPECT_EQ(boxes.back().title, Text(166));
      EXPECT_EQ(boxes.back().icon, forms::vbExclamation);
    }
  }
  // The allowed tables' roots, each with its placeholder, in Excel's root image.
  ASSERT_EQ(tree().RootNodes().Count(), 2);
  for (const char* table : {"PEEMPEMP", "SACUSCUS"}) {
    forms::Node& root = treeView().Nodes().Item(Variant(model::RootKey(table)));
    EXPECT_EQ(root.Image(), 1);
    EXPECT_EQ(root.Text(), tree().GetRootNode(table)->Description);
    ASSERT_EQ(root.Children(), 1);
    EXPECT_EQ(root.Child()->Text(), model::kPlaceholderText);
  }
  EXPECT_EQ(tree().GetRootNode("PEEMPEMP")->Description, "Sales employees");
}

TEST_F(frmAddTest, ATableAlreadyARootIsOnlySelectedAndWordRootsAreRepeating) {
  context().HostKind = model::kWord;
  Recent({"SACUSCUS", "NOSUCHTB"});
  auto existing = std::make_shared<model::RootNode>();
  existing->QarnTable = "SACUSCUS";
  existing->Description = "Customers of the template";
  tree().AddRootNode(existing, "SACUSCUS");
  model::AddTreeNodeWithPlaceholder(treeView(), 1, existing->Description,
                                    model::RootKey("SACUSCUS"), forms::tvwNext, nullptr);
  ShowAdd([&](frmAdd& add) { ChooseAndConfirm(add, "SACUSCUS"); });
  EXPECT_EQ(tree().RootNodes().Count(), 1);
  EXPECT_EQ(treeView().Nodes().Count(), 2);
  EXPECT_EQ(treeView().SelectedItem()->Text(), "Customers of the template");

  // A table the ERP does not know becomes a root without a name; blanks around a name go. A
  // double-click adds as OK does.
  ShowAdd([&](frmAdd& add) {
    Row(add, "NOSUCHTB").SetText("  ");
    add.lvwTables.UserDblClickItem(Row(add, "NOSUCHTB"));
  });
  forms::Node* added = treeView().SelectedItem();
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->Key(), "NOSUCHTB$ 1|");
  EXPECT_EQ(added->Text(), "");
  EXPECT_EQ(added->Image(), 4);
  EXPECT_EQ(tree().GetRootNode("NOSUCHTB")->QarnTable, "NOSUCHTB");
  EXPECT_EQ(settings().GetSetting("Marrowby", "frmAdd", "Column2Width"), "1800");
}

TEST_F(frmAddTest, OkWithoutAChosenRowAddsNothingAndKeepsTheDialogOpen) {
  ShowAdd([&](frmAdd& add) {
    EXPECT_EQ(add.lvwTables.ListItems().Count(), 0);
    add.cmdOK.UserClick();
    EXPECT_TRUE(add.IsLoaded());
    add.cmdCancel.UserClick();
  });
  EXPECT_EQ(tree().RootNodes().Count(), 0);
  EXPECT_TRUE(erp.log().CallsOf(MM, kReadTableDescription).empty());
}

TEST_F(frmAddTest, AListedNameThatCannotBeReadIsEmptyNotAnotherTables) {
  Recent({"SACUSCUS", "PEEMPEMP"});
  ShowAdd([](frmAdd& add) { add.cmdCancel.UserClick(); });
  // The read of the first table fails after "Sales employees" was the last name read.
  erp.faults().FailNext(MM, kReadTableDescription, Fault::Bridge("Dictionary busy"));
  user.WillAnswer(forms::vbOK, "Dictionary busy");
  ShowAdd([](frmAdd& add) {
    EXPECT_EQ(Rows(add), (Texts{"SACUSCUS=", "PEEMPEMP=Sales employees"}));
    add.cmdCancel.UserClick();
  });
  EXPECT_EQ(Prompts(), Texts{"Dictionary busy"});
}

TEST_F(frmAddTest, MoreTablesRecordsTheBrowsersChoiceAndSelectsIt) {
  Recent({"SACUSCUS"});
  const auto browse = [&](bool choose) {
    user.OnModal("frmTableSelect", [choose](forms::Form& form) {
      auto& browser = static_cast<wizard::frmTableSelect&>(form);
      if (!choose) return browser.cmdCancel.UserClick();
      // The demo company's package "SA", its module "ORD" and that module's table "HDR".
      const auto entry = [](forms::ListView& list, int index) -> forms::ListItem& {
        return list.ListItems().Item(index);
      };
      browser.lvPackages.UserClickItem(entry(browser.lvPackages, 2));
      browser.lvModules.UserClickItem(entry(browser.lvModules, 2));
      browser.lvTables.UserDblClickItem(entry(browser.lvTables, 1));
    });
  };
  ShowAdd([&](frmAdd& add) {
    browse(true);
    add.cmdMoreTables.UserClick();
    EXPECT_EQ(Rows(add), (Texts{"SACUSCUS=Customers", "SAORDHDR=Sales orders"}));
    EXPECT_EQ(add.lvwTables.SelectedItem(), &Row(add, "SAORDHDR"));

    // The browser left without a choice: nothing is recorded, the selection stays.
    add.lvwTables.UserClickItem(Row(add, "SACUSCUS"));
    browse(false);
    add.cmdMoreTables.UserClick();
    EXPECT_EQ(add.lvwTables.SelectedItem(), &Row(add, "SACUSCUS"));
    add.cmdCancel.UserClick();
  });
  // Recorded at once, although the dialog was cancelled.
  EXPECT_EQ(settings().GetSetting("Marrowby", "frmAdd", "SAORDHDR", "(none)"), "Sales orders");
  EXPECT_EQ(settings().GetSetting("Marrowby", "LastUsedTable", "1"), "SAORDHDR");
  EXPECT_EQ(tree().RootNodes().Count(), 0);
}

TEST_F(frmAddTest, EachHeaderClickSortsTheOtherWayByThatColumn) {
  Recent({"SACUSCUS", "PEEMPEMP", "STITMITM"});
  ShowAdd([&](frmAdd& add) {
    auto& headers = add.lvwTables.ColumnHeaders();
    const auto icons = [&] {
      return Texts{headers.Item(1).Icon().IsEmpty() ? "-" : headers.Item(1).Icon().AsString(),
                   headers.Item(2).Icon().IsEmpty() ? "-" : headers.Item(2).Icon().AsString()};
    };
    add.lvwTables.UserClickColumn(headers.Item(2));
    EXPECT_EQ(Rows(add),
              (Texts{"STITMITM=Items", "SACUSCUS=Customers", "PEEMPEMP=Sales employees"}));
    EXPECT_EQ(icons(), (Texts{"-", "Descending"}));
    add.lvwTables.UserClickColumn(headers.Item(1));
    EXPECT_EQ(Rows(add),
              (Texts{"SACUSCUS=Customers", "STITMITM=Items", "PEEMPEMP=Sales employees"}));
    EXPECT_EQ(icons(), (Texts{"Ascending", "-"}));
    add.lvwTables.UserClickColumn(headers.Item(1));
    EXPECT_EQ(icons(), (Texts{"Descending", "-"}));
    EXPECT_EQ(Rows(add).front(), "PEEMPEMP=Sales employees");
    add.cmdCancel.UserClick();
  });
}

}  // namespace
}  // namespace designer::select
