// The field properties dialogs of Word and Excel as the designer meets them: opened for a field of
// a demo template the way the public classes open them (document mode), or from the field
// selection dialog's chosen-field list (list mode); their start-up runs when the fake clock passes
// 100 ms.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/TextLoader.h"
#include "designer/select/FieldPath.h"
#include "designer/select/frmExcelFieldTree.h"
#include "designer/select/frmMain.h"
#include "designer/select/frmWordFieldTree.h"
#include "erp/DIVereve.h"
#include "erpsim/DemoCompany.h"
#include "model/DesignerContext.h"
#include "model/StagingArrays.h"
#include "model/Tree.h"
#include "platform/excel/Excel.h"
#include "platform/forms/Forms.h"
#include "platform/resources/ResourceServer.h"
#include "platform/system/Machine.h"
#include "platform/system/Process.h"
#include "platform/word/Application.h"
#include "platform/word/Documents.h"
#include "platform/word/FormFields.h"
#include "platform/word/Selection.h"
#include "tests/designer/select/DesignerProcessTest.h"
#include "tests/support/ErpFixture.h"
#include "tests/support/ExcelFixture.h"
#include "tests/support/ScriptedUser.h"
#include "tests/support/WordFixture.h"

namespace designer::select {
namespace {

namespace forms = platform::forms;
using forms::Node;
using platform::automation::Variant;
using Texts = std::vector<std::string>;

class FieldTreeTest : public DesignerProcessTest {
 protected:
  // What the Word ShowBookmarkTree stores, with Word's selection on the field's form field.
  void FromWord(const std::string& field, const std::string& result) {
    auto app = word.StartWord();
    auto document = app->Documents()->Add();
    auto selection = app->Selection();
    auto formField =
        selection->FormFields()->Add(*selection->Range(), platform::word::wdFieldFormTextInput);
    formField->SetName(field);
    formField->SetResult(result);
    formField->Select();
    wordField = formField;
    context().HostKind = model::kWord;
    context().TemplateName = std::string(erpsim::kDemoWordTemplate);
    context().WordApplication = app;
    context().WordDocument = document;
    context().OfficeReference = field;
  }
  // What the Excel ShowBookmarkTree stores, with the field's data cell C5 active and selected.
  void FromExcel(const std::string& field) {
    context().HostKind = model::kExcel;
    context().TemplateName = std::string(erpsim::kDemoExcelTemplate);
    context().ExcelApplication = excel;
    context().ExcelWorkbook = book;
    context().OfficeReference = field;
    book->Names()->Add(field, Variant("=Sheet1!$C$5"));
    excel->ActiveSheet()->Range("C5")->Select();
  }
  template <class Dialog>
  Dialog& Open() {
    auto dialog = forms::DefaultInstance<Dialog>(*process);
    dialog->Show();
    machine().clock().Advance(100);
    return *dialog;
  }
  // The path tree as "text [image]" lines, each indented by its depth.
  static Texts Path(forms::TreeView& tree) {
    Texts lines;
    for (Node* node : tree.Nodes().All()) {
      std::string indent;
      for (Node* up = node->Parent(); up; up = up->Parent()) indent += "  ";
      lines.push_back(indent + node->Text() + " [" + std::to_string(node->Image()) + "]" +
                      (node->Expanded() || !node->Child() ? "" : " collapsed"));
    }
    return lines;
  }
  // The ERP's stored fields of the template as "reference direction groupby".
  Texts StoredProperties() {
    auto query = erp.database().Prepare(
        "SELECT reference, direction, groupby FROM template_properties WHERE template = ? "
        "ORDER BY group_id, sequence");
    query.Bind(1, context().TemplateName);
    Texts rows;
    while (query.Step())
      rows.push_back(query.Text(0) + " " + query.Text(1) + " " + std::to_string(query.Int(2)));
    return rows;
  }

  std::shared_ptr<platform::word::FormField> wordField;
};

TEST_F(FieldTreeTest, WordShowsAFieldTwoRelationsDeepAndAppliesItsText) {
  FromWord("ItemText", "Hex bolt");
  auto& dialog = Open<frmWordFieldTree>();
  EXPECT_TRUE(user.Boxes().empty()) << user.Prompts().front();
  EXPECT_EQ(dialog.txtBookmark.Text(), "ItemText");
  EXPECT_TRUE(dialog.txtBookmark.Locked());
  EXPECT_EQ(dialog.txtText.Text(), "Hex bolt");
  EXPECT_FALSE(dialog.cmdApply.Enabled());
  // The orders are the main table; the lines repeat; the item is the field's table, the last but
  // one node; the field itself is the last.
  const Texts path = Path(dialog.TreeView1);
  ASSERT_EQ(path.size(), 4u);
  EXPECT_TRUE(path[0].ends_with("[1]")) << path[0];
  EXPECT_TRUE(path[1].starts_with("  ") && path[1].ends_with("[4]")) << path[1];
  EXPECT_TRUE(path[2].starts_with("    ") && path[2].ends_with("[4]")) << path[2];
  EXPECT_TRUE(path[3].starts_with("      ") && path[3].ends_with("[8]")) << path[3];

  dialog.txtText.SetText("Hex bolt M8");
  EXPECT_TRUE(dialog.cmdApply.Enabled());
  dialog.cmdOK.UserClick();
  EXPECT_EQ(wordField->Result(), "Hex bolt M8");
  EXPECT_EQ(wordField->Name(), "ItemText");
  EXPECT_FALSE(dialog.IsLoaded());
}

TEST_F(FieldTreeTest, AFieldThatTheTemplateDoesNotMapIsReported) {
  FromWord("NoSuchField", "text");
  user.WillAnswer(forms::vbOK, Text(145));
  auto& dialog = Open<frmWordFieldTree>();
  ASSERT_EQ(user.Boxes().size(), 1u);
  EXPECT_EQ(user.Boxes()[0].prompt, Text(145));
  EXPECT_EQ(user.Boxes()[0].title, Text(162));
  EXPECT_TRUE(dialog.IsLoaded());
  EXPECT_EQ(dialog.TreeView1.Nodes().Count(), 0);
  EXPECT_EQ(dialog.txtBookmark.Text(), "");
}

TEST_F(FieldTreeTest, TheSearchIsCaseSensitiveAndDepthFirst) {
  auto root = std::make_shared<model::TableNode>();
  auto child = std::make_shared<model::TableNode>();
  auto sibling = std::make_shared<model::TableNode>();
  const auto field = [](const std::string& name) {
    auto node = std::make_shared<model::PropertyNode>();
    node->OfficeFieldName = name;
    return node;
  };
  root->AddPropertyChild(field("Amount"), "Amount");
  root->AddTableChild(child, "A|B|");
  root->AddTableChild(sibling, "A|C|");
  child->AddPropertyChild(field("Total"), "Total");
  sibling->AddPropertyChild(field("Total2"), "Total2");
  const auto inChild = field("Deep");
  child->AddPropertyChild(inChild, "Deep");
  sibling->AddPropertyChild(field("Deep2"), "Deep2");

  FieldSearch search;
  FindPropertyNodeByFieldName(search, root, "deep");
  EXPECT_FALSE(search.NodeFound);
  FindPropertyNodeByFieldName(search, root, "Deep");
  EXPECT_TRUE(search.NodeFound);
  EXPECT_EQ(search.FoundTableNode, child);
  EXPECT_EQ(search.FoundPropertyNode, inChild);
}

TEST_F(FieldTreeTest, ExcelWriteChangesTheFieldTheCellsAndExactlyItsErpRow) {
  FromExcel("LineQuantity");
  const Texts before = StoredProperties();
  auto& dialog = Open<frmExcelFieldTree>();
  EXPECT_TRUE(user.Boxes().empty()) << user.Prompts().front();
  ASSERT_TRUE(dialog.BookmarkPropertyNode());
  EXPECT_EQ(dialog.txtBookmark.Text(), "LineQuantity");
  EXPECT_EQ(dialog.txtText.Text().find('('), std::string::npos) << dialog.txtText.Text();
  EXPECT_EQ(dialog.optWrite.Value(), 0);
  EXPECT_EQ(dialog.optGroup.Value(), 0);
  const Texts path = Path(dialog.TreeView1);
  ASSERT_EQ(path.size(), 4u);  // customers, their orders, the order lines, the field
  EXPECT_TRUE(path[0].ends_with("[1]")) << path[0];
  EXPECT_TRUE(path[3].starts_with("      ")) << path[3];

  // The label cell above the data cell, as the field writer left it.
  const long count = dialog.TreeView1.Nodes().Count();
  const std::string label =
      dialog.txtText.Text() + " (" + dialog.TreeView1.Nodes().Item(Variant(count - 1)).Text() + ")";
  excel->ActiveSheet()->Range("C4")->AddComment(label + "\n" + Text(225));
  excel->ActiveSheet()->Range("C5")->AddComment("data");

  dialog.optWrite.UserClick();
  EXPECT_TRUE(dialog.cmdApply.Enabled());
  dialog.cmdOK.UserClick();
  EXPECT_FALSE(dialog.IsLoaded());
  EXPECT_EQ(dialog.BookmarkPropertyNode()->Direction, 3);
  EXPECT_EQ(excel->ActiveSheet()->Range("C4")->NoteText(), label + "\n" + Text(226));
  auto shape = excel->ActiveSheet()->Range("C5")->Comment()->Shape();
  EXPECT_EQ(shape->Width(), 130);
  EXPECT_EQ(shape->Height(), 50);

  Texts expected = before;
  for (auto& row : expected)
    if (row.starts_with("LineQuantity ")) row = "LineQuantity 3 0";
  EXPECT_EQ(StoredProperties(), expected);
}

TEST_F(FieldTreeTest, ExcelOkWithoutAChangeWritesNothing) {
  FromExcel("CustomerName");
  const Texts before = StoredProperties();
  auto& dialog = Open<frmExcelFieldTree>();
  EXPECT_EQ(dialog.optWrite.Value(), 1);
  EXPECT_EQ(dialog.optGroup.Value(), 0);
  erp.log().Clear();
  dialog.cmdOK.UserClick();
  EXPECT_FALSE(dialog.IsLoaded());
  EXPECT_EQ(StoredProperties(), before);
  EXPECT_TRUE(erp.log().CallsOf(platform::bridge::ProcedureClass::MappingManager, 126).empty());
}

// The item code is the item table's key field; without key fields it is shown as any other field
// (and the path is still shown).
TEST_F(FieldTreeTest, TheKeyFlagFollowsTheTablesKeyFields) {
  struct Case {
    bool keys;
    std::string fieldLine;
  };
  for (const auto& [keys, fieldLine] : {Case{true, "[10]"}, Case{false, "[8]"}}) {
    SCOPED_TRACE(keys);
    if (!keys) erp.database().Prepare("UPDATE fields SET key_position = 0").Run();
    FromExcel("ItemCode");  // the second showing in the process loads the same group again
    auto& dialog = Open<frmExcelFieldTree>();
    EXPECT_TRUE(user.Boxes().empty()) << user.Prompts().front();
    const Texts path = Path(dialog.TreeView1);
    ASSERT_EQ(path.size(), 2u);
    EXPECT_TRUE(path[0].ends_with("[4]")) << path[0];  // not the main table
    EXPECT_TRUE(path[1].ends_with(fieldLine)) << path[1];
    dialog.cmdCancel.UserClick();
    book->Names()->Item(Variant("ItemCode"))->Delete();
  }
}

// List mode: the field selection dialog is open with two chosen fields, the order number selected.
TEST_F(FieldTreeTest, ListModeRenamesAChosenFieldOnlyToAUsableName) {
  struct Case {
    std::string name;
    bool accepted;
  };
  const Case cases[] = {{"Order-No", false}, {"Ord", false},      {"OrderDate", false},
                        {"VAT20", true},     {"R1C1", true},      {"2023Tax", false},
                        {"OrderNo2", true},  {"FieldR1C1", true}, {"OrderNo", true}};
  FromWord("Unused", "");
  auto main = forms::DefaultInstance<frmMain>(*process);
  main->Show();
  machine().clock().Advance(100);
  ASSERT_TRUE(context().StartedFromMainForm);
  const std::string root = main->TreeView1.Nodes().Item(Variant(1L)).Key();
  auto& chosen = main->ListView2.ListItems();
  auto& date = chosen.Add(std::nullopt, root + "SAORDHDRDATE|", "Order date (Sales orders)");
  date.SetTag(Variant(std::string("OrderDate")));
  auto& number = chosen.Add(std::nullopt, root + "SAORDHDRORDERNO|", "Order number (Sales orders)");
  number.SetTag(Variant(std::string("OrderNo")));
  number.SetSmallIcon(9);
  main->ListView2.SetSelectedItem(&number);

  for (const auto& [name, accepted] : cases) {
    SCOPED_TRACE(name);
    if (!accepted) user.WillAnswer(forms::vbOK, Text(146));
    auto& dialog = Open<frmWordFieldTree>();
    EXPECT_EQ(dialog.txtBookmark.Text(), "OrderNo");
    EXPECT_FALSE(dialog.txtBookmark.Locked());
    const Texts path = Path(dialog.TreeView1);
    ASSERT_EQ(path.size(), 2u);
    EXPECT_EQ(path[1], "  Order number (Sales orders) [9]");
    dialog.txtText.SetText("Order");
    dialog.txtBookmark.SetText(name);
    dialog.cmdOK.UserClick();
    EXPECT_EQ(dialog.IsLoaded(), !accepted);
    EXPECT_EQ(platform::automation::CStr(number.Tag()), accepted ? name : "OrderNo");
    EXPECT_EQ(number.Text(), accepted ? "Order" : "Order number (Sales orders)");
    if (!accepted) dialog.cmdCancel.UserClick();
    number.SetTag(Variant(std::string("OrderNo")));
    number.SetText("Order number (Sales orders)");
  }
  EXPECT_EQ(user.Boxes().size(), 4u);
}

// Excel list mode: Write reaches the field selection dialog's box and leaves one marker however
// often it is applied; a refused name still lets the text through and keeps the dialog open.
TEST_F(FieldTreeTest, ExcelListModeDrivesTheChosenFieldAndTheWriteBox) {
  context().HostKind = model::kExcel;
  context().TemplateName = std::string(erpsim::kDemoExcelTemplate);
  context().ExcelApplication = excel;
  context().ExcelWorkbook = book;
  excel->ActiveSheet()->Range("C5")->Select();
  auto main = forms::DefaultInstance<frmMain>(*process);
  main->Show();
  machine().clock().Advance(100);
  ASSERT_TRUE(context().StartedFromMainForm);
  const std::string root = main->TreeView1.Nodes().Item(Variant(1L)).Key();
  auto& chosen = main->ListView2.ListItems();
  auto& name = chosen.Add(std::nullopt, root + "SACUSCUSNAME|", "Name (Customers)");
  name.SetTag(Variant(std::string("CustomerName")));
  auto& number = chosen.Add(std::nullopt, root + "SACUSCUSCUSTNO|", "Number (Customers)");
  number.SetTag(Variant(std::string("CustNo")));
  main->ListView2.SetSelectedItem(&number);

  auto& dialog = Open<frmExcelFieldTree>();
  EXPECT_TRUE(user.Boxes().empty()) << user.Prompts().front();
  EXPECT_EQ(dialog.txtText.Text(), "Number (Customers)");
  EXPECT_EQ(dialog.optWrite.Value(), 0);
  EXPECT_FALSE(dialog.BookmarkPropertyNode());
  dialog.optWrite.UserClick();
  dialog.cmdApply.UserClick();
  dialog.cmdApply.UserClick();
  EXPECT_EQ(main->optWrite.Value(), 1);
  EXPECT_EQ(number.SubItems(1), Text(213));

  user.WillAnswer(forms::vbOK, Text(146));
  dialog.txtBookmark.SetText("CustomerName");
  dialog.txtText.SetText("Customer number");
  dialog.cmdOK.UserClick();
  EXPECT_TRUE(dialog.IsLoaded());
  EXPECT_EQ(platform::automation::CStr(number.Tag()), "CustNo");
  EXPECT_EQ(number.Text(), "Customer number");
  EXPECT_EQ(dialog.txtBookmark.SelLength(), 12);
  dialog.cmdCancel.UserClick();
  EXPECT_FALSE(dialog.IsLoaded());
  EXPECT_TRUE(excelFixture.addIn().RunsOf("ResetMWBStartedProperties").empty());
}

// A name that reads as a cell reference is a Word bookmark like any other, but no Excel Name: the
// Word dialog takes it for the chosen field, the Excel one refuses it.
class BookmarkNamesDialogTest : public FieldTreeTest {
 protected:
  // The field selection dialog open with one chosen field of the first root, named "VatRate",
  // selected.
  forms::ListItem& ChosenField(const std::string& column) {
    auto main = forms::DefaultInstance<frmMain>(*process);
    main->Show();
    machine().clock().Advance(100);
    const std::string root = main->TreeView1.Nodes().Item(Variant(1L)).Key();
    auto& field = main->ListView2.ListItems().Add(std::nullopt, root + column + "|", "Rate");
    field.SetTag(Variant(std::string("VatRate")));
    main->ListView2.SetSelectedItem(&field);
    return field;
  }
  // The chosen field renamed in the dialog and OK pressed: whether the dialog closed.
  template <class Dialog>
  bool Rename(const std::string& name) {
    auto& dialog = Open<Dialog>();
    dialog.txtBookmark.SetText(name);
    dialog.cmdOK.UserClick();
    return !dialog.IsLoaded();
  }
};

TEST_F(BookmarkNamesDialogTest, TheWordDialogTakesANameThatReadsAsACell) {
  FromWord("Unused", "");
  auto& field = ChosenField("SAORDHDRORDERNO");
  EXPECT_TRUE(Rename<frmWordFieldTree>("VAT20"));
  EXPECT_EQ(platform::automation::CStr(field.Tag()), "VAT20");
  EXPECT_TRUE(user.Boxes().empty());
}

TEST_F(BookmarkNamesDialogTest, TheExcelDialogRefusesIt) {
  FromExcel("Unused");
  auto& field = ChosenField("SACUSCUSCUSTNO");
  user.WillAnswer(forms::vbOK, Text(146));
  EXPECT_FALSE(Rename<frmExcelFieldTree>("VAT20"));
  EXPECT_EQ(platform::automation::CStr(field.Tag()), "VatRate");
  EXPECT_TRUE(user.AllUsed());
}

}  // namespace
}  // namespace designer::select
