// The enumeration picker: a domain's constants from the ERP on a procedure object that is neither
// reset first nor registered, the constant handed back by a double-click, and a picker that is
// left, or fails to read, handing back nothing.
#include "designer/admin/frmEnumSelect.h"

#include "erpsim/Faults.h"
#include "tests/designer/admin/PickersFixture.h"

namespace designer::admin {
namespace {

namespace forms = platform::forms;
using erpsim::Fault;
using platform::automation::Variant;
using Texts = std::vector<std::string>;

constexpr long kReadEnumerates = 133;

class frmEnumSelectTest : public PickersTest {
 protected:
  // Opens the picker on `domain` after an earlier choice, so that what it hands back is its own.
  void PickFrom(const std::string& domain, std::function<void(frmEnumSelect&)> act) {
    picked().SelectedEnumCode = "earlier";
    picked().SelectedEnumText = "earlier";
    picked().EnumDomain = domain;
    Pick<frmEnumSelect>(std::move(act));
  }
  forms::ListItem& Row(frmEnumSelect& picker, const std::string& code) {
    for (auto* row : picker.lvEnums.ListItems().All())
      if (row->Text() == code) return *row;
    ADD_FAILURE() << "no row " << code;
    return picker.lvEnums.ListItems().Item(Variant(1));
  }
};

TEST_F(frmEnumSelectTest, TheConstantsInTheErpsOrderAndADoubleClickedOneHandedBack) {
  PickFrom("ORDSTATUS", [&](frmEnumSelect& picker) {
    EXPECT_EQ(picker.Caption(), Text(447));
    EXPECT_EQ(picker.lvEnums.ColumnHeaders().Item(1).Text(), Text(452));
    EXPECT_EQ(picker.lvEnums.ColumnHeaders().Item(2).Text(), Text(415));
    EXPECT_EQ(Rows(picker.lvEnums), (Texts{"1|Open", "2|Delivered", "3|Invoiced"}));
    EXPECT_EQ(picked().SelectedEnumCode, "");
    EXPECT_EQ(picked().SelectedEnumText, "");
    EXPECT_EQ(Pointer(), forms::vbDefault);
    picker.lvEnums.UserDblClickItem(Row(picker, "2"));
    EXPECT_FALSE(picker.IsLoaded());
  });
  EXPECT_EQ(picked().SelectedEnumCode, "2");
  EXPECT_EQ(picked().SelectedEnumText, "Delivered");
  // Given the context, but neither reset before the call nor registered with the session.
  EXPECT_EQ(erp.Lines(),
            (Texts{"create TemplateManager#2", "TemplateManager#2 setcontext 122(\"100/demo/en\")",
                   "TemplateManager#2 call 133 ReadEnumerates(\"ORDSTATUS\")",
                   "TemplateManager#2 release output", "TemplateManager#2 reset 105",
                   "release TemplateManager#2"}));
}

// A domain without constants (or one the ERP does not know) gives an empty list; a double-click
// on it does nothing, and a picker left by Esc or its window hands back nothing.
TEST_F(frmEnumSelectTest, ADomainWithoutConstantsGivesAnEmptyListAndLeavingHandsBackNothing) {
  const std::function<void(frmEnumSelect&)> leave[] = {
      [](frmEnumSelect& picker) { picker.lvEnums.UserPressKey(forms::vbKeyEscape); },
      [](frmEnumSelect& picker) { picker.UserClose(); },
  };
  for (const char* domain : {"NAME", "NOSUCHDOMAIN"}) {
    for (const auto& act : leave) {
      SCOPED_TRACE(domain);
      PickFrom(domain, [&](frmEnumSelect& picker) {
        EXPECT_EQ(Rows(picker.lvEnums), Texts{});
        picker.lvEnums.UserDblClick();
        EXPECT_TRUE(picker.IsLoaded());
        act(picker);
        EXPECT_FALSE(picker.IsLoaded());
      });
      EXPECT_EQ(picked().SelectedEnumCode, "");
      EXPECT_EQ(picked().SelectedEnumText, "");
    }
  }
}

// A failing read shows its error after the pointer is back, keeps the rows read before it and
// hands back nothing.
TEST_F(frmEnumSelectTest, AFailingReadIsShownAndHandsBackNothing) {
  struct Case {
    const char* name;
    Fault fault;
    std::string title;
    Texts rows;
  };
  const Case cases[] = {
      {"bridge error", Fault::Bridge("Domain locked"), Text(501), {}},
      {"other error", Fault::Other(462, "The remote server machine does not exist"), Text(447), {}},
      {"a string missing",
       Fault::Output("getEnumarray", TextList({"Retail", "1", "Wholesale"}, 4)),
       Text(501),
       {"1|Retail"}},
      {"a count beyond 16 bits",
       Fault::Output("getEnumarray", TextList({"Retail", "1"}, 32768)),
       Text(447),
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    erp.faults().FailNext(TM, kReadEnumerates, c.fault);
    user.WillAnswer(forms::vbOK);
    PickFrom("CUSTGROUP", [&](frmEnumSelect& picker) {
      EXPECT_EQ(Rows(picker.lvEnums), c.rows);
      EXPECT_EQ(Pointer(), forms::vbDefault);
      if (!c.rows.empty()) {
        picker.lvEnums.UserDblClickItem(picker.lvEnums.ListItems().Item(Variant(1)));
        return;
      }
      picker.UserClose();
    });
    EXPECT_EQ(user.Boxes().back().title, c.title);
    EXPECT_EQ(user.Boxes().back().buttonSet, forms::vbOKOnly);
    // The rows read stay usable.
    EXPECT_EQ(picked().SelectedEnumCode, c.rows.empty() ? "" : "1");
  }
}

}  // namespace
}  // namespace designer::admin
