// The template tables chooser: the tables of the template it is given, the preset table selected
// only on an exact match, what Select, a double-click and Cancel hand back, sorting, and a failing
// read.
#include "designer/admin/frmTablesQarnTemplate.h"

#include "erpsim/DemoCompany.h"
#include "erpsim/Faults.h"
#include "tests/designer/admin/PickersFixture.h"

namespace designer::admin {
namespace {

namespace forms = platform::forms;
using erpsim::Fault;
using platform::automation::Variant;
using Texts = std::vector<std::string>;

constexpr long kReadTemplateTables = 114;

class frmTablesQarnTemplateTest : public PickersTest {
 protected:
  const std::string excelTemplate{erpsim::kDemoExcelTemplate};
  const std::string wordTemplate{erpsim::kDemoWordTemplate};

  // Opens the chooser for `templateName` with the preset choice.
  void Choose(const std::string& templateName, const std::string& preset,
              std::function<void(frmTablesQarnTemplate&)> act) {
    choice().SelectedTable = preset;
    choice().SelectedTableDescription = preset.empty() ? "" : "preset";
    Pick<frmTablesQarnTemplate>(
        std::move(act), [&](frmTablesQarnTemplate& chooser) { chooser.ShowFor(templateName); });
  }
  static forms::ListItem& Row(frmTablesQarnTemplate& chooser, const std::string& code) {
    for (auto* row : chooser.lvTables.ListItems().All())
      if (row->Text() == code) return *row;
    ADD_FAILURE() << "no row " << code;
    return chooser.lvTables.ListItems().Item(Variant(1));
  }
};

// The template's main table first, then its groups' tables, each once.
TEST_F(frmTablesQarnTemplateTest, ThePresetTableIsSelectedOnlyWhenItsCodeMatchesExactly) {
  struct Case {
    std::string preset;
    std::string selected;  // "" for none
  };
  const Case cases[] = {
      {"SAORDHDR", "SAORDHDR"}, {"saordhdr", ""}, {"SAORDHDR ", ""}, {"", ""}, {"SACUSADR", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE("preset \"" + c.preset + "\"");
    Choose(excelTemplate, c.preset, [&](frmTablesQarnTemplate& chooser) {
      Texts rows{"SACUSCUS|Customers", "PEEMPEMP|Sales employees", "SAORDHDR|Sales orders",
                 "SAORDLIN|Sales order lines", "STITMITM|Items"};
      for (auto& row : rows)
        if (!c.selected.empty() && row.starts_with(c.selected)) row += "*";
      EXPECT_EQ(Rows(chooser.lvTables), rows);
      EXPECT_EQ(Pointer(), forms::vbDefault);
      // Cancel hands back nothing, whatever was preset.
      chooser.cmdCancel.UserClick();
    });
    EXPECT_EQ(choice().SelectedTable, "");
    EXPECT_EQ(choice().SelectedTableDescription, "");
  }
}

// Select and a double-click hand back the selected row; with no row selected Select does
// nothing, and closing the window is a Cancel.
TEST_F(frmTablesQarnTemplateTest, SelectAndADoubleClickHandBackTheSelectedRow) {
  Choose(excelTemplate, "SAORDHDR", [&](frmTablesQarnTemplate& chooser) {
    EXPECT_EQ(chooser.Caption(), Text(450));
    EXPECT_EQ(chooser.cmdSelect.Caption(), Text(451));
    EXPECT_EQ(chooser.lvTables.ColumnHeaders().Item(1).Text(), Text(414));
    EXPECT_EQ(chooser.lvTables.ColumnHeaders().Item(2).Width(), 3000);
    chooser.cmdSelect.UserClick();
  });
  EXPECT_EQ(choice().SelectedTable, "SAORDHDR");
  EXPECT_EQ(choice().SelectedTableDescription, "Sales orders");

  Choose(excelTemplate, "", [&](frmTablesQarnTemplate& chooser) {
    chooser.lvTables.UserDblClickItem(Row(chooser, "STITMITM"));
  });
  EXPECT_EQ(choice().SelectedTable, "STITMITM");
  EXPECT_EQ(choice().SelectedTableDescription, "Items");

  Choose(excelTemplate, "nothing matches", [&](frmTablesQarnTemplate& chooser) {
    chooser.lvTables.SetFocus();  // the first row takes the focus, unselected
    chooser.cmdSelect.UserClick();
    chooser.lvTables.UserDblClick();
    EXPECT_TRUE(chooser.IsLoaded());
    chooser.UserClose();
  });
  EXPECT_EQ(choice().SelectedTable, "");
  EXPECT_EQ(choice().SelectedTableDescription, "");
}

// The chooser lists the tables of the template its opener names, not of the template the
// process last stored; a template the ERP does not keep has none.
TEST_F(frmTablesQarnTemplateTest, ItListsTheTablesOfTheTemplateItIsGiven) {
  context().TemplateName = excelTemplate;
  const std::pair<std::string, Texts> cases[] = {
      {wordTemplate,
       {"SAORDHDR|Sales orders", "SACUSCUS|Customers", "SAORDLIN|Sales order lines",
        "STITMITM|Items"}},
      {"Unknown.dot", {}},
  };
  for (const auto& [name, rows] : cases) {
    SCOPED_TRACE(name);
    erp.log().Clear();
    Choose(name, "", [&, &rows = rows](frmTablesQarnTemplate& chooser) {
      EXPECT_EQ(Rows(chooser.lvTables), rows);
      chooser.cmdCancel.UserClick();
    });
    const auto calls = erp.log().CallsOf(TM, kReadTemplateTables);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(platform::automation::CStr(calls[0].arguments[0].value), name);
  }
  // The whole protocol: reset and registered before the call, reset after it.
  EXPECT_EQ(erp.Lines(), (Texts{"create TemplateManager#3", "TemplateManager#3 reset 105",
                                "addmanager TemplateManager#3 -> TemplateManager#3'",
                                "TemplateManager#3' setcontext 122(\"100/demo/en\")",
                                "TemplateManager#3' call 114 ReadTemplateTables(\"Unknown.dot\")",
                                "TemplateManager#3' release output", "TemplateManager#3' reset 105",
                                "release TemplateManager#3"}));
}

// Each header click turns the order round and shows it on that header; the sort column stays.
TEST_F(frmTablesQarnTemplateTest, HeaderClicksTurnTheSortOrderRound) {
  Choose(wordTemplate, "", [&](frmTablesQarnTemplate& chooser) {
    auto& list = chooser.lvTables;
    EXPECT_EQ(list.ColumnHeaderIcons(), &chooser.ImageList2);
    EXPECT_TRUE(list.ColumnHeaders().Item(1).Icon().IsEmpty());
    list.UserClickColumn(list.ColumnHeaders().Item(2));
    EXPECT_EQ(list.SortOrder(), forms::lvwDescending);
    EXPECT_EQ(platform::automation::CStr(list.ColumnHeaders().Item(2).Icon()), "Descending");
    EXPECT_EQ(list.ListItems().Item(Variant(1)).Text(), "STITMITM");
    list.UserClickColumn(list.ColumnHeaders().Item(1));
    EXPECT_EQ(list.SortOrder(), forms::lvwAscending);
    EXPECT_EQ(platform::automation::CStr(list.ColumnHeaders().Item(1).Icon()), "Ascending");
    EXPECT_EQ(list.SortKey(), 0);
    EXPECT_EQ(Rows(list).front(), "SACUSCUS|Customers");
    chooser.cmdCancel.UserClick();
  });
}

// A failing read shows its error after the pointer is back; the rows read before it stay and the
// preset is not selected.
TEST_F(frmTablesQarnTemplateTest, AFailingReadIsShownAndSelectsNothing) {
  struct Case {
    const char* name;
    Fault fault;
    std::string title;
    Texts rows;
  };
  const Case cases[] = {
      {"bridge error", Fault::Bridge("Template locked"), Text(501), {}},
      {"other error", Fault::Other(462, "The remote server machine does not exist"), Text(450), {}},
      {"a string missing",
       Fault::Output("getTemplatetablesarray",
                     TextList({"SAORDHDR", "Sales orders", "SACUSCUS"}, 4)),
       Text(501),
       {"SAORDHDR|Sales orders"}},
      {"a count beyond 16 bits",
       Fault::Output("getTemplatetablesarray", TextList({"SAORDHDR", "Sales orders"}, 32768)),
       Text(450),
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    erp.faults().FailNext(TM, kReadTemplateTables, c.fault);
    user.WillAnswer(forms::vbOK);
    Choose(wordTemplate, "SAORDHDR", [&](frmTablesQarnTemplate& chooser) {
      EXPECT_EQ(Rows(chooser.lvTables), c.rows);
      EXPECT_EQ(Pointer(), forms::vbDefault);
      chooser.cmdSelect.UserClick();
      chooser.cmdCancel.UserClick();
    });
    EXPECT_EQ(user.Boxes().back().title, c.title);
    EXPECT_EQ(choice().SelectedTable, "");
  }
}

}  // namespace
}  // namespace designer::admin
