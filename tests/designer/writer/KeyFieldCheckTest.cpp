/*
 * Tests AddMissingKeyFields, which looks at the chosen rows of a list and, once any row carries
 * the Write marker, checks that the table's key fields are covered before going on. The checks in
 * these tests find a key among the chosen rows, in an empty named cell of the active sheet, or in
 * a named cell inside the row group at the insert location. When a key is still missing the user
 * is asked: Cancel returns false and adds nothing, while OK inserts the key rows. The fixture
 * starts an ERP session and builds a form whose table tree and four identically laid out lists
 * feed the check.
 */
#include "designer/writer/KeyFieldCheck.h"

#include "erp/DIVereve.h"
#include "erpsim/DemoCompany.h"
#include "platform/forms/Form.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TreeView.h"
#include "tests/designer/writer/WriterFixture.h"
#include "tests/support/ErpFixture.h"

namespace designer::writer {
namespace {

namespace forms = platform::forms;
using Texts = std::vector<std::string>;

// Occurrence key paths in the form the tree and the row keys use; a row's key is one of these
// paths followed by the field code and "|".
constexpr const char* kCustomers = "SACUSCUS$ 1|";
constexpr const char* kAddresses = "SACUSADR$ 1|";
constexpr const char* kOrders = "SACUSCUS$ 1|SAORDHDR by customer$ 4|";

// A form with the lists the check reaches: the table tree, the chosen rows and the wizard's lists.
class frmChosen : public forms::Form {
 public:
  explicit frmChosen(platform::system::Process& process) : Form(process, "frmChosen") {
    TreeView1.Nodes().Add({}, forms::tvwLast, kCustomers, "Customers", 1);
    TreeView1.Nodes().Add(kCustomers, forms::tvwChild, kOrders, "Orders", 4);
    TreeView1.Nodes().Add({}, forms::tvwLast, kAddresses, "Addresses", 1);
    // Every list gets the same columns, so that SubItems(1) holds the attributes and SubItems(2)
    // holds the type in whichever list the check writes to.
    for (auto* list : {&ListView2, &lvwDummy, &lvwFieldsToGroup, &lvwPropertiesToWrite})
      for (const char* column : {"Field", "Attributes", "Type", "Decimals"})
        list->ColumnHeaders().Add(std::nullopt, {}, column);
  }
  forms::TreeView& TreeView1 = Add<forms::TreeView>("TreeView1");
  forms::ListView& ListView2 = Add<forms::ListView>("ListView2");
  forms::ListView& lvwDummy = Add<forms::ListView>("lvwDummy");
  forms::ListView& lvwFieldsToGroup = Add<forms::ListView>("lvwFieldsToGroup");
  forms::ListView& lvwPropertiesToWrite = Add<forms::ListView>("lvwPropertiesToWrite");
};

class KeyFieldCheckTest : public ExcelHostTest {
 protected:
  KeyFieldCheckTest() {
    // Without a session the key lookup has no ERP to ask.
    EXPECT_TRUE(erp::DIVereve::EnsureErpSession(*process));
    context().TemplateName = std::string(erpsim::kDemoExcelTemplate);
    // The session start writes to the ERP log, so it is cleared here; the first test can then
    // prove that Check itself made no ERP call.
    erp.log().Clear();
    form = forms::New<frmChosen>(*process);
  }

  // A chosen row; `write` gives it the Write marker.
  void Choose(forms::ListView& list, const std::string& path, const std::string& field,
              bool write) {
    auto& row = list.ListItems().Add(std::nullopt, path + field + "|", field, 7, 7);
    // The tag is the field code without its 8-letter table code, for example "SACUSCUSNAME" gives
    // "NAME".
    row.SetTag(field.substr(8));
    row.SetSubItems(1, write ? "[Write][Group by]" : "[Group by]");
  }
  bool Check(forms::ListView& rows, bool fromWizard = false) {
    // The tree and three lists that the check may extend. Outside the wizard only the checked list
    // changes, as the root-key test asserts.
    KeyFieldForm lists{form->TreeView1, &form->lvwFieldsToGroup, &form->lvwPropertiesToWrite,
                       &form->ListView2};
    return AddMissingKeyFields(*process, rows.ListItems(), fromWizard, lists);
  }
  static Texts Keys(const forms::ListView& list) {
    Texts keys;
    for (const auto* row : list.ListItems().All()) keys.push_back(row->Key());
    return keys;
  }
  // Sheet1's used range A1:B2 with B2 empty under a Name.
  void NameEmptyCell(const std::string& sheet, const std::string& name) {
    // Filling B1 and A2 makes A1:B2 the used range while leaving the named B2 empty.
    auto cells = book->Worksheets()->Item(sheet)->Cells();
    cells->Cells(1, 2)->SetValue(platform::automation::Variant("label"));
    cells->Cells(2, 1)->SetValue(platform::automation::Variant("label"));
    cells->Cells(2, 2)->SetName(name);
  }

  testing_support::ErpFixture erp{m.machine()};
  std::shared_ptr<frmChosen> form;
};

TEST_F(KeyFieldCheckTest, NothingWrittenOrEveryKeyChosenGoesOnWithoutAQuestion) {
  auto& rows = form->ListView2;
  Choose(rows, kCustomers, "SACUSCUSNAME", false);
  EXPECT_TRUE(Check(rows));
  EXPECT_TRUE(erp.log().entries().empty()) << "no Write row: no ERP call";

  Choose(rows, kCustomers, "SACUSCUSLIMIT", true);
  Choose(rows, kCustomers, "SACUSCUSCUSTNO", false);
  EXPECT_TRUE(Check(rows));
  EXPECT_EQ(rows.ListItems().Count(), 3);
  EXPECT_TRUE(user.Boxes().empty());
}

// The named cell exists only on Sheet1, so moving the location to Sheet2 makes it not count.
TEST_F(KeyFieldCheckTest, AnEmptyNamedCellOfTheActiveSheetMapsTheKey) {
  // The demo template stores "CustomerNumber" as the customer number.
  NameEmptyCell("Sheet1", "CustomerNumber");
  auto& rows = form->ListView2;
  Choose(rows, kCustomers, "SACUSCUSLIMIT", true);
  EXPECT_TRUE(Check(rows));
  EXPECT_TRUE(user.Boxes().empty());

  // The same cell on another sheet does not count; Cancel stops and adds nothing.
  At("Sheet2", 5, 3);
  // The scripted answer names the missing key's text, so the prompt must mention it.
  user.WillAnswer(forms::vbCancel, "Customer number (Customers)");
  EXPECT_FALSE(Check(rows));
  EXPECT_EQ(Keys(rows), Texts{"SACUSCUS$ 1|SACUSCUSLIMIT|"});
  ASSERT_EQ(user.Boxes().size(), 1u);
  EXPECT_EQ(user.Boxes()[0].title, "Insert Qarn Fields");
}

TEST_F(KeyFieldCheckTest, AKeyMappedInsideTheRowGroupAtTheLocationCounts) {
  // A group over rows 4 to 6, the insert location C5 inside it.
  auto root = AddRoot("SACUSCUS", 3, {{.name = "CustNo", .description = "Customer number"}});
  root->GetPropertyChild("CustNo")->QarnFieldName = "SACUSCUSCUSTNO";
  book->Names()->Add("QarnGroup1", platform::automation::Variant("=Sheet1!$4:$6"));
  auto& rows = form->ListView2;
  Choose(rows, kCustomers, "SACUSCUSLIMIT", true);

  book->Names()->Add("CustNo", platform::automation::Variant("=Sheet1!$A$6"));
  EXPECT_TRUE(Check(rows));
  EXPECT_TRUE(user.Boxes().empty());

  // Row 7 lies past row 6, the group's last row, so the key no longer counts and the user is
  // asked.
  book->Names()->Add("CustNo", platform::automation::Variant("=Sheet1!$A$7"));
  user.WillAnswer(forms::vbCancel, "Customer number (Customers)");
  EXPECT_FALSE(Check(rows)) << "below the group's last row";
}

// Two Addresses keys are missing, and each one is put at the top of the list. Customer number goes
// in first, so Address code, added second, ends above it.
TEST_F(KeyFieldCheckTest, TwoMissingRootKeysGoToTheTopSecondAboveFirst) {
  auto& rows = form->ListView2;
  Choose(rows, kCustomers, "SACUSCUSNAME", false);
  Choose(rows, kAddresses, "SACUSADRCITY", true);
  user.WillAnswer(forms::vbOK);
  EXPECT_TRUE(Check(rows));

  ASSERT_EQ(user.Boxes().size(), 1u);
  EXPECT_NE(user.Boxes()[0].prompt.find(
                "missing:\r   Customer number (Addresses),  Address code (Addresses)\r\r"
                "OK: add the key fields"),
            std::string::npos)
      << user.Boxes()[0].prompt;
  EXPECT_EQ(Keys(rows), (Texts{"SACUSADR$ 1|SACUSADRCODE|", "SACUSADR$ 1|SACUSADRCUSTNO|",
                               "SACUSCUS$ 1|SACUSCUSNAME|", "SACUSADR$ 1|SACUSADRCITY|"}));
  const auto& code = rows.ListItems().Item(1);
  EXPECT_EQ(code.Text(), " Address code (Addresses)");
  // The first 15 letters and digits of the text: "Addresscode" (11) plus "Addr" (4) gives
  // "AddresscodeAddr".
  EXPECT_EQ(code.Tag().AsString(), "AddresscodeAddr") << "made from the text";
  EXPECT_EQ(code.Icon(), 9);
  EXPECT_EQ(code.SubItems(1), "") << "a read field, not grouped";
  EXPECT_EQ(code.SubItems(2), "string");
  EXPECT_TRUE(form->ListView2.ListItems().Count() == 4 &&
              form->lvwFieldsToGroup.ListItems().Count() == 0)
      << "outside the wizard no other list changes";
}

// Rows under the Orders occurrence in the wizard's list; the missing order number must land before
// the first Write row, which is at index 2.
TEST_F(KeyFieldCheckTest, FromTheWizardTheKeyAlsoGoesToItsListsAndIsNotAskedAgain) {
  auto& rows = form->lvwDummy;
  Choose(rows, kOrders, "SAORDHDRNOTES", false);
  Choose(rows, kOrders, "SAORDHDRDATE", true);
  Choose(rows, kOrders, "SAORDHDRSTATUS", true);
  user.WillAnswer(forms::vbOK, "Order number (Orders)");
  EXPECT_TRUE(Check(rows, true));

  const std::string key = std::string(kOrders) + "SAORDHDRORDERNO|";
  EXPECT_EQ(Keys(rows), (Texts{std::string(kOrders) + "SAORDHDRNOTES|", key,
                               std::string(kOrders) + "SAORDHDRDATE|",
                               std::string(kOrders) + "SAORDHDRSTATUS|"}))
      << "just before the table's first Write row";
  EXPECT_EQ(rows.ListItems().Item(key).Icon(), 10) << "a repeating relation";
  for (auto* list : {&form->lvwFieldsToGroup, &form->lvwPropertiesToWrite, &form->ListView2}) {
    ASSERT_EQ(Keys(*list), Texts{key});
    EXPECT_EQ(list->ListItems().Item(1).Text(), " Order number (Orders)");
    EXPECT_EQ(list->ListItems().Item(1).SmallIcon(), 10);
  }

  // The key row added by the first check now satisfies the second, so no new box appears and the
  // count stays 1.
  EXPECT_TRUE(Check(rows, true)) << "at Finish the key is among the chosen rows";
  EXPECT_EQ(user.Boxes().size(), 1u);
}

}  // namespace
}  // namespace designer::writer
