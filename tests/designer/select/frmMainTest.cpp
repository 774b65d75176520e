// The field selection dialog as the designer meets it: shown by a public class on a Marrowby
// process with the demo ERP, Word or Excel, the language libraries and a scripted user; its
// start-up step runs when the fake clock passes 100 ms.
#include "designer/select/frmMain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/TextLoader.h"
#include "designer/select/frmAdd.h"
#include "designer/select/frmFind.h"
#include "designer/writer/WriterState.h"
#include "erp/DIVereve.h"
#include "erpsim/DemoCompany.h"
#include "model/DesignerContext.h"
#include "model/DictionaryTree.h"
#include "model/Tree.h"
#include "platform/excel/Excel.h"
#include "platform/forms/Forms.h"
#include "platform/resources/ResourceServer.h"
#include "platform/system/Machine.h"
#include "platform/system/Process.h"
#include "platform/word/FormFields.h"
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
using platform::bridge::ProcedureClass;
using Texts = std::vector<std::string>;

constexpr long kReadTemplateHeader = 138;
constexpr long kReadDictionaryEntries = 119;

class frmMainTest : public DesignerProcessTest {
 protected:
  model::Tree& tree() { return process->State<model::Tree>(); }

  // What the public members store before they show the dialog.
  void FromWord(std::string templateName = std::string(erpsim::kDemoWordTemplate)) {
    context().HostKind = model::kWord;
    context().TemplateName = std::move(templateName);
  }
  void FromExcel(std::string templateName = std::string(erpsim::kDemoExcelTemplate)) {
    context().HostKind = model::kExcel;
    context().TemplateName = std::move(templateName);
    context().ExcelApplication = excel;
    context().ExcelWorkbook = book;
    book->Worksheets()->Item("Sheet1")->Activate();
    excel->ActiveSheet()->Range("C5")->Select();
  }
  // The dialog shown modeless, then the start-up step once the clock has passed 100 ms.
  frmMain& Open() {
    dialog = forms::DefaultInstance<frmMain>(*process);
    dialog->Show();
    machine().clock().Advance(100);
    return *dialog;
  }

  Node& NodeAt(const std::string& key) { return dialog->TreeView1.Nodes().Item(Variant(key)); }
  // The top-level nodes as "text [image]", a grey one marked "grey".
  Texts Roots() {
    Texts roots;
    for (Node* node : dialog->TreeView1.Nodes().All())
      if (!node->Parent())
        roots.push_back(node->Text() + " [" + std::to_string(node->Image()) + "]" +
                        (node->ForeColor() == forms::vbButtonFace ? " grey" : ""));
    return roots;
  }
  Texts Fields() {
    Texts fields;
    for (auto* item : dialog->ListView1.ListItems().All()) fields.push_back(item->Text());
    return fields;
  }
  std::string FieldsHeader() { return dialog->ListView1.ColumnHeaders().Item(1L).Text(); }
  // The dictionary reads of the related tables below a node (mode 2), by the name asked for.
  Texts ExpansionReads() {
    Texts names;
    for (const auto& call :
         erp.log().CallsOf(ProcedureClass::MappingManager, kReadDictionaryEntries))
      if (platform::automation::CLng(call.arguments.at(2).value) == 2)
        names.push_back(platform::automation::CStr(call.arguments.at(0).value));
    return names;
  }
  std::string StatusText() { return dialog->ctlStatusBar.Panels().Item(1L).Text(); }
  int Pointer() { return forms::ScreenOf(*process).MousePointer(); }
  // The status bar and pointer once a step is done.
  void ExpectDone() {
    EXPECT_EQ(StatusText(), Text(202));
    EXPECT_FALSE(dialog->ctlProgressBar.Visible());
    EXPECT_EQ(dialog->ctlProgressBar.Value(), 100);
    EXPECT_EQ(dialog->ctlStatusBar.Panels().Item(2L).Bevel(), forms::sbrInset);
    EXPECT_EQ(Pointer(), forms::vbDefault);
  }
  // A row group of the Excel sheet, rows 4 to 6, holding the Name of a mapped field at C5.
  void RowGroupWith(const std::string& fieldName) {
    book->Names()->Add("QarnGroup0", Variant("=Sheet1!$4:$6"));
    book->Names()->Add(fieldName, Variant("=Sheet1!$C$5"));
  }

  std::shared_ptr<frmMain> dialog;
};

// --- Layout -----------------------------------------------------------------------------------

TEST_F(frmMainTest, TheLayoutFollowsTheHost) {
  FromWord();
  auto& word = *forms::DefaultInstance<frmMain>(*process);
  word.Load();
  EXPECT_EQ(word.ScaleWidth(), 10230);
  EXPECT_EQ(word.ScaleHeight(), 7215);
  EXPECT_EQ(word.Caption(), Text(135));
  EXPECT_EQ(word.cmdRemove.Caption(), Text(122));
  EXPECT_EQ(word.mnuRemove.Caption(), Text(122));
  EXPECT_EQ(word.cmdSelectAll.ToolTipText(), Text(335));
  EXPECT_EQ(word.HelpContextID(), 2);
  for (forms::Control* excelOnly : std::vector<forms::Control*>{
           &word.cmdOptions, &word.frmAttrib, &word.frmInsertCell, &word.cmdCellSelect})
    EXPECT_FALSE(excelOnly->Visible()) << excelOnly->Name();
  EXPECT_TRUE(word.txtStatus.Visible());
  EXPECT_EQ(word.TreeView1.Height(), 5055);
  for (forms::Control* disabled : std::vector<forms::Control*>{
           &word.cmdClearAll, &word.cmdInsert, &word.cmdRemove, &word.cmdUnselect, &word.cmdSelect})
    EXPECT_FALSE(disabled->Enabled()) << disabled->Name();
  word.Unload();

  FromExcel();
  auto& excelDialog = *forms::DefaultInstance<frmMain>(*process);
  excelDialog.Load();
  EXPECT_EQ(excelDialog.HelpContextID(), 102);
  EXPECT_FALSE(excelDialog.txtStatus.Visible());
  EXPECT_EQ(excelDialog.TreeView1.Height(), 5055 + 300) << "the tree reaches down to its buttons";
  EXPECT_TRUE(excelDialog.frmInsertCell.Visible());
  EXPECT_EQ(excelDialog.frmAttrib.Caption(), Text(210));
  EXPECT_EQ(excelDialog.optWrite.Caption(), Text(189));
  EXPECT_FALSE(excelDialog.optWrite.Enabled());
  EXPECT_FALSE(excelDialog.optGroup.Enabled());
  EXPECT_EQ(excelDialog.cmdOptions.Caption(), Text(190));
  EXPECT_EQ(excelDialog.cmdCellSelect.Caption(), "-");
}

// The field properties dialogs work on this dialog's chosen fields exactly while it is loaded.
TEST_F(frmMainTest, StartedFromMainFormLastsWhileTheDialogIsLoaded) {
  FromWord();
  auto dialog = forms::DefaultInstance<frmMain>(*process);
  EXPECT_FALSE(context().StartedFromMainForm);
  dialog->Show();
  EXPECT_TRUE(context().StartedFromMainForm);
  dialog->cmdClose.UserClick();
  EXPECT_FALSE(dialog->IsLoaded());
  EXPECT_FALSE(context().StartedFromMainForm);
  EXPECT_FALSE(process->ended()) << "the client still holds the process";
}

// --- Start-up ---------------------------------------------------------------------------------

TEST_F(frmMainTest, FromWordTheMainTableIsShownExpandedWithItsFields) {
  FromWord();
  auto& dialog = Open();
  EXPECT_EQ(Roots(), Texts{"Sales orders [1]"});
  Node& root = NodeAt("SAORDHDR$ 1|");
  EXPECT_TRUE(root.Expanded());
  EXPECT_EQ(dialog.TreeView1.SelectedItem(), &root);
  EXPECT_NE(root.Child()->Text(), model::kPlaceholderText);
  EXPECT_EQ(FieldsHeader(), Text(239) + " Sales orders");
  EXPECT_EQ(Fields().size(), 8u);
  EXPECT_EQ(dialog.txtStatus.Text(),
            platform::automation::Replace(Text(124), "%s", "Sales orders"));
  EXPECT_FALSE(dialog.cmdRemove.Enabled()) << "the first root stays";

  // One full-width column of chosen fields; the header icons of both lists.
  const auto& chosen = dialog.ListView2.ColumnHeaders();
  EXPECT_EQ(chosen.Item(1L).Text(), Text(240));
  EXPECT_EQ(chosen.Item(1L).Width(), dialog.ListView2.Width());
  EXPECT_EQ(chosen.Item(2L).Width(), 0);
  EXPECT_FALSE(dialog.ListView2.MultiSelect());
  EXPECT_EQ(dialog.ListView1.ColumnHeaderIcons(), &dialog.ImageList2);
  EXPECT_EQ(platform::automation::CStr(dialog.ListView1.ColumnHeaders().Item(1L).Icon()),
            "Ascending");
  EXPECT_TRUE(chosen.Item(1L).Icon().IsEmpty());
  ExpectDone();
  EXPECT_TRUE(user.Boxes().empty());
}

// In Word a root other than the main table repeats in the document (image 4); a template that
// makes one document for all records says so on the status line.
TEST_F(frmMainTest, FromWordOtherRootsRepeat) {
  auto& db = erp.database();
  db.Execute("UPDATE templates SET multi_document = 0 WHERE name = 'Order Confirmation.dot'");
  db.Execute(
      "INSERT INTO template_groups (template, group_id, qarn_table, parent_group, condition, "
      "repeating) VALUES ('Order Confirmation.dot', 9, 'STITMITM', 0, '', 3)");
  FromWord();
  auto& dialog = Open();
  EXPECT_EQ(Roots(), (Texts{"Sales orders [1]", "Items [4]"}));
  EXPECT_EQ(dialog.txtStatus.Text(),
            platform::automation::Replace(Text(125), "%s", "Sales orders"));
  EXPECT_TRUE(NodeAt("SAORDHDR$ 1|").Expanded());
  EXPECT_FALSE(NodeAt("STITMITM$ 1|").Expanded());
}

TEST_F(frmMainTest, FromExcelTheActiveCellIsTheLocationAndEveryRootIsShown) {
  FromExcel();
  auto& dialog = Open();
  EXPECT_EQ(dialog.txtLocation.Text(), "Sheet1!$C$5");
  EXPECT_EQ(dialog.LastLocation, "Sheet1!$C$5");
  EXPECT_EQ(context().ExcelSheet, "Sheet1");
  EXPECT_EQ(context().ExcelCell, (std::array<std::int32_t, 2>{5, 3}));
  EXPECT_EQ(Roots(), (Texts{"Customers [1]", "Items [1]"}));
  EXPECT_TRUE(dialog.cmdAdd.Enabled());
  EXPECT_EQ(dialog.TreeView1.SelectedItem(), &NodeAt("SACUSCUS$ 1|"));
  EXPECT_TRUE(NodeAt("SACUSCUS$ 1|").Expanded());
  EXPECT_EQ(FieldsHeader(), Text(239) + " Customers");

  // Chosen fields: text and attributes in three quarters and a quarter; several rows at once.
  const auto& chosen = dialog.ListView2.ColumnHeaders();
  EXPECT_EQ(chosen.Item(1L).Width(), dialog.ListView2.Width() * 0.75f);
  EXPECT_EQ(chosen.Item(2L).Text(), Text(186));
  EXPECT_EQ(chosen.Item(2L).Width(), dialog.ListView2.Width() * 0.25f);
  EXPECT_TRUE(dialog.ListView2.MultiSelect());
  ExpectDone();
}

// Inside a row group only the group's table can take fields: the other roots are grey, cannot be
// expanded and list no fields, and no table can be added.
TEST_F(frmMainTest, FromExcelInsideARowGroupOnlyItsTableIsUsable) {
  RowGroupWith("ItemCode");
  FromExcel();
  auto& dialog = Open();
  EXPECT_EQ(process->State<writer::WriterState>().GroupTable, "STITMITM");
  EXPECT_FALSE(dialog.cmdAdd.Enabled());
  EXPECT_TRUE(dialog.mnuAdd.Enabled()) << "the menu entry keeps its state";
  EXPECT_EQ(Roots(), (Texts{"Customers [1] grey", "Items [1]"}));
  Node& customers = NodeAt("SACUSCUS$ 1|");
  EXPECT_EQ(customers.Child()->ForeColor(), forms::vbWindowText) << "the placeholder stays";
  EXPECT_EQ(dialog.TreeView1.SelectedItem(), &NodeAt("STITMITM$ 1|"));
  EXPECT_TRUE(NodeAt("STITMITM$ 1|").Expanded());
  EXPECT_EQ(ExpansionReads(), Texts{"STITMITM"});

  // A grey root: its fields are not listed, and it stays shut by mouse and menu alike.
  dialog.TreeView1.UserClickNode(customers);
  EXPECT_TRUE(Fields().empty());
  EXPECT_EQ(FieldsHeader(), Text(239) + " Customers");
  dialog.TreeView1.UserToggleNode(customers);
  EXPECT_FALSE(customers.Expanded());
  user.OnPopup("mnuTreeview1", [](forms::Form& form, forms::Menu&) {
    form.Controls<forms::Menu>("mnuExpand").UserClick();
  });
  dialog.TreeView1.UserClickNode(customers, forms::vbRightButton);
  EXPECT_FALSE(customers.Expanded());
  EXPECT_EQ(customers.Child()->Text(), model::kPlaceholderText);
  EXPECT_EQ(ExpansionReads(), Texts{"STITMITM"}) << "nothing read for a grey root";
  EXPECT_TRUE(user.Boxes().empty());
}

TEST_F(frmMainTest, AFailedHeaderReadClosesTheDialog) {
  struct Case {
    const char* what;
    erpsim::Fault fault;
    std::string title;  // of the one box shown; the description is the prompt
    long icon;
  };
  const std::vector<Case> cases = {
      {"the ERP refuses the template", erpsim::Fault::MessageOutput("No such template"), "", 0},
      {"a bridge error", erpsim::Fault::Bridge("The bridge is down"), "501", 0},
      {"another error", erpsim::Fault::Other(5, "Out of order"), "135", forms::vbCritical},
  };
  FromWord();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    erp.faults().FailNext(ProcedureClass::MappingManager, kReadTemplateHeader, c.fault);
    const std::size_t before = user.Boxes().size();
    user.WillAnswer(forms::vbOK);
    auto& dialog = Open();
    ASSERT_EQ(user.Boxes().size(), before + 1) << "one box, the failure's own";
    const auto& box = user.Boxes().back();
    if (!c.title.empty()) {
      EXPECT_EQ(box.title, Text(std::stol(c.title)));
    }
    if (c.icon) {
      EXPECT_EQ(box.icon, c.icon);
    }
    EXPECT_FALSE(dialog.IsLoaded());
    EXPECT_EQ(Pointer(), forms::vbDefault);
    EXPECT_FALSE(context().StartedFromMainForm);
  }
}

// A template without tables yet starts with Add Table, shown by the start-up step itself; the table
// chosen there has its fields listed.
TEST_F(frmMainTest, AnEmptyTemplateOpensAddTable) {
  erp.database().Execute(
      "INSERT INTO templates (name, description, host_kind, main_table) "
      "VALUES ('Blank.xlt', 'Blank', 2, 'STITMITM')");
  machine().settings().SaveSetting("Marrowby", "frmAdd", "STITMITM", "");
  FromExcel("Blank.xlt");
  bool progressHidden = false;
  std::string statusMeanwhile;
  user.OnModal("frmAdd", [&](forms::Form& form) {
    progressHidden = !dialog->ctlProgressBar.Visible();
    statusMeanwhile = StatusText();
    auto& add = static_cast<frmAdd&>(form);
    add.lvwTables.UserClickItem(add.lvwTables.ListItems().Item(Variant("STITMITM")));
    add.cmdOK.UserClick();
  });
  Open();
  EXPECT_EQ(user.ModalForms(), Texts{"frmAdd"});
  EXPECT_TRUE(progressHidden);
  EXPECT_EQ(statusMeanwhile, Text(201)) << "the step is still busy";
  EXPECT_EQ(Roots(), Texts{"Items [1]"});
  EXPECT_EQ(FieldsHeader(), Text(239) + " Items");
  EXPECT_EQ(Fields().size(), 5u);
  ExpectDone();
  EXPECT_TRUE(user.Boxes().empty());
}

// The dialog shown again in the same process starts from an empty model: the first showing's
// mapping does not stand in the way of the second.
TEST_F(frmMainTest, ASecondShowingStartsAfresh) {
  FromExcel();
  Open().cmdClose.UserClick();
  auto& again = Open();
  EXPECT_TRUE(again.IsLoaded());
  EXPECT_EQ(Roots(), (Texts{"Customers [1]", "Items [1]"}));
  EXPECT_EQ(tree().RootNodes().Count(), 2);
  EXPECT_TRUE(user.Boxes().empty());
}

// --- The tree ---------------------------------------------------------------------------------

TEST_F(frmMainTest, EachNodeIsReadFromTheErpOnceAndListsItsFieldsWhenClicked) {
  FromExcel();
  auto& dialog = Open();
  Node& customers = NodeAt("SACUSCUS$ 1|");
  EXPECT_EQ(ExpansionReads(), Texts{"SACUSCUS"});

  dialog.TreeView1.UserToggleNode(customers);
  EXPECT_FALSE(customers.Expanded());
  dialog.TreeView1.UserToggleNode(customers);
  EXPECT_TRUE(customers.Expanded());
  EXPECT_EQ(ExpansionReads(), Texts{"SACUSCUS"}) << "expanded before: nothing read";

  // A related table, expanded by the user: a step of its own.
  Node* orders = customers.Child();
  while (orders && orders->Text() != "Sales orders") orders = orders->Next();
  ASSERT_NE(orders, nullptr);
  dialog.TreeView1.UserToggleNode(*orders);
  EXPECT_EQ(ExpansionReads(), (Texts{"SACUSCUS", "SAORDHDR"}));
  EXPECT_EQ(dialog.TreeView1.SelectedItem(), orders);
  EXPECT_EQ(FieldsHeader(), Text(239) + " Sales orders");
  ExpectDone();

  // A click lists the node's fields again; Remove Table follows the node.
  dialog.TreeView1.UserClickNode(customers);
  EXPECT_EQ(FieldsHeader(), Text(239) + " Customers");
  EXPECT_EQ(Fields().front(), " Customer number") << "a field the dictionary marks";
  EXPECT_FALSE(dialog.cmdRemove.Enabled());
  dialog.TreeView1.UserClickNode(NodeAt("STITMITM$ 1|"));
  EXPECT_EQ(FieldsHeader(), Text(239) + " Items");
  EXPECT_TRUE(dialog.cmdRemove.Enabled());
  EXPECT_TRUE(dialog.mnuRemove.Enabled());
  dialog.TreeView1.UserClickNode(*orders);
  EXPECT_FALSE(dialog.cmdRemove.Enabled()) << "not a root";
  EXPECT_EQ(Pointer(), forms::vbDefault);
}

// A table added to the tree but not mapped can go again; a mapped one cannot.
TEST_F(frmMainTest, RemoveTableTakesOnlyUnmappedRoots) {
  FromExcel();
  auto& dialog = Open();
  // As Add Table adds a table.
  auto employees = std::make_shared<model::RootNode>();
  employees->QarnTable = "PEEMPEMP";
  employees->Description = "Sales employees";
  tree().AddRootNode(employees, "PEEMPEMP");
  model::AddTreeNodeWithPlaceholder(dialog.TreeView1, 1, "Sales employees", "PEEMPEMP$ 1|",
                                    forms::tvwLast, nullptr);

  Node& items = NodeAt("STITMITM$ 1|");
  dialog.TreeView1.UserClickNode(items);
  user.WillAnswer(forms::vbOK);
  dialog.cmdRemove.UserClick();
  ASSERT_EQ(user.Boxes().size(), 1u);
  EXPECT_EQ(user.Boxes()[0].prompt, platform::automation::Replace(Text(127), "%s", "Items"));
  EXPECT_EQ(user.Boxes()[0].icon, forms::vbInformation);
  EXPECT_EQ(user.Boxes()[0].title, Text(135));
  EXPECT_EQ(Roots(), (Texts{"Customers [1]", "Items [1]", "Sales employees [1]"}));
  EXPECT_EQ(FieldsHeader(), Text(239) + " Items");

  // Through the tree's menu: the unmapped root goes with its subtree, from the tree and from the
  // tables on offer; the node the tree then selects has its fields listed.
  Node& added = NodeAt("PEEMPEMP$ 1|");
  dialog.TreeView1.UserToggleNode(added);
  ASSERT_GT(added.Children(), 1);
  user.OnPopup("mnuTreeview1", [](forms::Form& form, forms::Menu&) {
    form.Controls<forms::Menu>("mnuRemove").UserClick();
  });
  dialog.TreeView1.UserClickNode(added, forms::vbRightButton);
  EXPECT_EQ(Roots(), (Texts{"Customers [1]", "Items [1]"}));
  EXPECT_EQ(tree().GetRootNode("PEEMPEMP"), nullptr);
  for (Node* node : dialog.TreeView1.Nodes().All())
    EXPECT_FALSE(node->Key().starts_with("PEEMPEMP")) << node->Key();
  EXPECT_EQ(dialog.TreeView1.SelectedItem(), &items);
  EXPECT_EQ(FieldsHeader(), Text(239) + " Items");
  EXPECT_EQ(user.Boxes().size(), 1u);
}

TEST_F(frmMainTest, TheTreeMenuOpensWhereTheRightButtonWasPressed) {
  FromExcel();
  auto& dialog = Open();
  auto& tree = dialog.TreeView1;
  Node& customers = NodeAt("SACUSCUS$ 1|");
  Node& items = NodeAt("STITMITM$ 1|");
  struct Seen {
    std::string caption;
    bool enabled;
  };
  std::vector<Seen> seen;
  bool chooseExpand = false;
  user.OnPopup("mnuTreeview1", [&](forms::Form&, forms::Menu&) {
    seen.push_back({dialog.mnuExpand.Caption(), dialog.mnuExpand.Enabled()});
    if (chooseExpand) dialog.mnuExpand.UserClick();
  });
  const auto rightClick = [&](float x, float y) {
    tree.UserMouseClick(forms::vbRightButton, 0, x, y);
  };

  // On an expanded node, then on a collapsed one.
  tree.UserClickNode(customers, forms::vbRightButton);
  const auto point = tree.PointOf(items).value();
  rightClick(point.first, point.second);
  EXPECT_EQ(tree.SelectedItem(), &items);
  EXPECT_TRUE(dialog.cmdRemove.Enabled());
  // In the indentation before a node: the node 250 twips further right.
  rightClick(100, point.second);
  EXPECT_EQ(tree.SelectedItem(), &items);
  // On a blank part of the tree: nothing selected, Remove Table as it was.
  rightClick(4000, 4800);
  EXPECT_EQ(tree.SelectedItem(), nullptr);
  EXPECT_TRUE(dialog.cmdRemove.Enabled());

  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].caption, Text(153));
  EXPECT_TRUE(seen[0].enabled);
  EXPECT_EQ(seen[1].caption, Text(152));
  EXPECT_TRUE(seen[1].enabled);
  EXPECT_EQ(seen[3].caption, Text(152));
  EXPECT_FALSE(seen[3].enabled);
  const auto& popup = dialog.Popups().back();
  EXPECT_EQ(popup.menu, "mnuTreeview1");
  EXPECT_EQ(popup.defaultItem, "mnuExpand");
  EXPECT_EQ(popup.x, dialog.ctlTreeview.Left() + 4000);
  EXPECT_EQ(popup.y, dialog.ctlTreeview.Top() + 4800);

  // The default entry expands a collapsed node and collapses an expanded one.
  chooseExpand = true;
  tree.UserClickNode(items, forms::vbRightButton);
  EXPECT_TRUE(items.Expanded());
  EXPECT_EQ(FieldsHeader(), Text(239) + " Items");
  tree.UserClickNode(items, forms::vbRightButton);
  EXPECT_FALSE(items.Expanded());
}

TEST_F(frmMainTest, HelpOpensTheHelpFileAtTheHostsPage) {
  for (bool fromExcel : {false, true}) {
    SCOPED_TRACE(fromExcel ? "Excel" : "Word");
    fromExcel ? FromExcel() : FromWord();
    auto& dialog = Open();
    dialog.cmdHelp.UserClick();
    const auto& calls = machine().help().Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().context, fromExcel ? 102 : 2);
    EXPECT_NE(calls.back().file.find("hlpVantrel20.chm"), std::string::npos);
    dialog.cmdClose.UserClick();
  }
}

constexpr int kKeyEnter = 13;
constexpr int kKeyDelete = 46;

// --- The field lists --------------------------------------------------------------------------

class frmMainListsTest : public frmMainTest {
 protected:
  forms::ListItem& Chosen(long index) { return dialog->ListView2.ListItems().Item(Variant(index)); }
  Texts ChosenTexts() {
    Texts texts;
    for (auto* item : dialog->ListView2.ListItems().All()) texts.push_back(item->Text());
    return texts;
  }
  // Chooses the first n fields of the field list with the Select button.
  void ChooseFirst(int n) {
    dialog->ListView1.UserFocus();  // Select is enabled by the field list's focus
    for (int i = 0; i < n; ++i) dialog->cmdSelect.UserClick();
  }
  // Selects exactly these chosen fields (1-based), the last one clicked.
  void SelectChosen(std::initializer_list<long> rows) {
    bool first = true;
    for (long row : rows) {
      dialog->ListView2.UserClickItem(Chosen(row), forms::vbLeftButton,
                                      first ? 0 : forms::vbCtrlMask);
      first = false;
    }
  }
  Texts Markers() {
    Texts markers;
    for (auto* item : dialog->ListView2.ListItems().All()) markers.push_back(item->SubItems(1));
    return markers;
  }
};

// Every way of moving a field carries its key, icon, domain type and decimals; the chosen row
// gets its table in brackets and an Office field name; taking it back lists it again.
TEST_F(frmMainListsTest, FieldsMoveBothWaysWithTheirKeysTagsAndSubItems) {
  FromExcel();
  auto& dialog = Open();
  auto& fields = dialog.ListView1.ListItems();
  ASSERT_EQ(Fields().size(), 7u);
  struct Seen {
    std::string key, text, domain, digits;
    int icon;
  };
  std::vector<Seen> seen;
  for (auto* item : fields.All())
    seen.push_back({item->Key(), item->Text(), item->SubItems(1), item->SubItems(2), item->Icon()});

  dialog.ListView1.UserFocus();  // Select is enabled by the field list's focus
  dialog.cmdSelect.UserClick();  // the button
  dialog.ListView1.UserDblClickItem(*fields.Find(seen[1].key));  // a double-click
  dialog.ListView1.UserFocus();
  dialog.ListView1.UserPressKey(kKeyEnter);       // Enter on the next row
  dialog.ListView1.UserPressKey(' ');             // Space
  dialog.ListView1.UserDragTo(dialog.ListView2);  // drag and drop
  user.OnPopup("mnuListview1", [](forms::Form& form, forms::Menu&) {
    form.Controls<forms::Menu>("mnuSelect").UserClick();
  });
  auto* sixth = fields.Find(seen[5].key);
  const auto [x, y] = dialog.ListView1.PointOf(*sixth);
  dialog.ListView1.UserMouseClick(forms::vbRightButton, 0, x, y);  // the menu
  EXPECT_EQ(user.PopupMenus(), Texts{"mnuListview1"});

  ASSERT_EQ(dialog.ListView2.ListItems().Count(), 6);
  Texts tags;
  for (long i = 1; i <= 6; ++i) {
    const Seen& field = seen[static_cast<std::size_t>(i - 1)];
    auto& row = Chosen(i);
    EXPECT_EQ(row.Key(), field.key);
    EXPECT_EQ(row.Text(), field.text + " (Customers)");
    EXPECT_EQ(row.Icon(), field.icon);
    EXPECT_EQ(row.SubItems(1), "");
    EXPECT_EQ(row.SubItems(2), field.domain);
    EXPECT_EQ(row.SubItems(3), field.digits);
    tags.push_back(row.Tag().AsString());
  }
  std::sort(tags.begin(), tags.end());
  EXPECT_EQ(std::unique(tags.begin(), tags.end()), tags.end()) << "each field its own name";
  EXPECT_FALSE(tags.front().empty());
  EXPECT_EQ(Fields(), Texts{seen[6].text});
  EXPECT_TRUE(fields.Item(Variant(1L)).Selected()) << "the next row is ready for the next move";
  EXPECT_TRUE(dialog.cmdClearAll.Enabled());
  EXPECT_TRUE(dialog.cmdInsert.Enabled());

  // Nothing can be dragged out of the chosen fields.
  dialog.ListView2.SetOLEDragMode(forms::vbOLEDragAutomatic);
  dialog.ListView2.UserClickItem(Chosen(1));
  dialog.ListView2.UserDragTo(dialog.ListView1);
  EXPECT_EQ(dialog.ListView2.ListItems().Count(), 6);

  // Delete takes the selected chosen field back into the field list, as it was.
  dialog.ListView2.UserClickItem(Chosen(2));
  dialog.ListView2.UserPressKey(kKeyDelete);
  EXPECT_EQ(dialog.ListView2.ListItems().Count(), 5);
  auto* back = fields.Find(seen[1].key);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Text(), seen[1].text);
  EXPECT_EQ(back->SubItems(1), seen[1].domain);
  EXPECT_EQ(back->SubItems(2), seen[1].digits);
  EXPECT_TRUE(dialog.cmdUnselect.Enabled());

  dialog.cmdClearAll.UserClick();
  EXPECT_EQ(dialog.ListView2.ListItems().Count(), 0);
  EXPECT_EQ(Fields().size(), 7u);
  for (forms::Control* off : std::initializer_list<forms::Control*>{
           &dialog.cmdUnselect, &dialog.cmdClearAll, &dialog.cmdInsert, &dialog.optWrite,
           &dialog.optGroup})
    EXPECT_FALSE(off->Enabled()) << off->Name();
  EXPECT_TRUE(user.Boxes().empty());
}

TEST_F(frmMainListsTest, SelectAllMovesEveryFieldAndUnselectTakesTheFocusedRowWithoutSelection) {
  FromWord();
  auto& dialog = Open();
  const std::size_t count = Fields().size();
  dialog.cmdSelectAll.UserClick();
  EXPECT_EQ(static_cast<std::size_t>(dialog.ListView2.ListItems().Count()), count);
  EXPECT_TRUE(Fields().empty());
  dialog.ListView2.UserFocus();
  dialog.ListView1.UserFocus();
  EXPECT_FALSE(dialog.cmdSelectAll.Enabled());
  EXPECT_FALSE(dialog.cmdSelect.Enabled());

  // No row marked selected: the row holding the focus goes.
  dialog.ListView2.UserFocus();
  auto& focused = Chosen(3);
  dialog.ListView2.SetSelectedItem(&focused);
  focused.SetSelected(false);
  const std::string key = focused.Key();
  dialog.cmdUnselect.UserClick();
  EXPECT_EQ(dialog.ListView2.ListItems().Find(key), nullptr);
  EXPECT_EQ(Fields().size(), 1u);
  EXPECT_TRUE(dialog.cmdSelectAll.Enabled());
}

// Write goes in front of the markers and Group by at the end, on the selected rows only; the
// boxes show all (ticked), none (clear) or some (grey) of the selection.
TEST_F(frmMainListsTest, TheAttributeBoxesWorkOnTheSelectedChosenFields) {
  FromExcel();
  auto& dialog = Open();
  ChooseFirst(4);
  const std::string write = Text(213), group = Text(214);
  Chosen(2).SetSubItems(1, write);
  Chosen(3).SetSubItems(1, "x");
  Chosen(4).SetSubItems(1, group);

  SelectChosen({1, 2, 3});
  EXPECT_TRUE(dialog.optWrite.Enabled());
  EXPECT_EQ(dialog.optWrite.Value(), forms::vbGrayed);
  EXPECT_EQ(dialog.optGroup.Value(), forms::vbUnchecked);
  dialog.optWrite.UserClick();  // grey -> clear: no selected field keeps Write
  ASSERT_EQ(dialog.optWrite.Value(), forms::vbUnchecked);
  EXPECT_EQ(Markers(), (Texts{"", "", "x", group}));
  dialog.optWrite.UserClick();  // ticked: Write in front, once
  ASSERT_EQ(dialog.optWrite.Value(), forms::vbChecked);
  EXPECT_EQ(Markers(), (Texts{write, write, write + "x", group}));
  dialog.optGroup.UserClick();
  EXPECT_EQ(Markers(), (Texts{write + group, write + group, write + "x" + group, group}));

  SelectChosen({3});
  dialog.optGroup.UserClick();  // untick
  EXPECT_EQ(Markers(), (Texts{write + group, write + group, write + "x", group}));

  // The boxes follow the selection, and setting them from it changes no row.
  SelectChosen({3, 4});
  EXPECT_EQ(dialog.optWrite.Value(), forms::vbGrayed);
  EXPECT_EQ(dialog.optGroup.Value(), forms::vbGrayed);
  SelectChosen({1, 2});
  EXPECT_EQ(dialog.optWrite.Value(), forms::vbChecked);
  EXPECT_EQ(dialog.optGroup.Value(), forms::vbChecked);
  SelectChosen({4});
  EXPECT_EQ(dialog.optWrite.Value(), forms::vbUnchecked);
  EXPECT_EQ(dialog.optGroup.Value(), forms::vbChecked);
  EXPECT_EQ(Markers(), (Texts{write + group, write + group, write + "x", group}));
}

TEST_F(frmMainListsTest, TheInstallationValueTwoKeepsWriteDisabled) {
  for (const std::string value : {"2", "1"}) {
    auto& registry = machine().registry();
    registry.CreateKey(platform::system::Hive::CurrentUser, "Software\\Qarn\\Kelvane");
    registry.SetValue(platform::system::Hive::CurrentUser, "Software\\Qarn\\Kelvane",
                      "ZO VIRIV AZAVE ZOZIDORU VUZOVADA",
                      platform::system::RegistryValue::String(value));
    FromExcel();
    auto& dialog = Open();
    ChooseFirst(1);
    dialog.ListView2.UserFocus();
    EXPECT_EQ(dialog.optWrite.Enabled(), value != "2") << value;
    EXPECT_TRUE(dialog.optGroup.Enabled());
    dialog.Unload();
  }
}

// Go to makes every table on the way bold and selects the field's own table, not bold; Enter on a
// selection of different fields takes them away instead.
TEST_F(frmMainListsTest, GoToShowsTheFieldsTableAndEnterOnSeveralFieldsUnselects) {
  FromExcel();
  auto& dialog = Open();
  Node& customers = NodeAt("SACUSCUS$ 1|");
  Node* orders = customers.Child();
  while (orders && orders->Text() != "Sales orders") orders = orders->Next();
  ASSERT_NE(orders, nullptr);
  dialog.TreeView1.UserToggleNode(*orders);
  ChooseFirst(1);
  dialog.TreeView1.UserClickNode(customers);
  ChooseFirst(2);

  SelectChosen({1});
  dialog.ListView2.UserPressKey(kKeyEnter);
  EXPECT_EQ(dialog.TreeView1.SelectedItem(), orders);
  EXPECT_TRUE(customers.Bold());
  EXPECT_FALSE(orders->Bold());
  EXPECT_EQ(FieldsHeader(), Text(239) + " Customers") << "the field list stays";

  user.OnPopup("mnuListview2", [](forms::Form&, forms::Menu&) {});
  SelectChosen({2, 3});
  const auto [x, y] = dialog.ListView2.PointOf(Chosen(3));
  dialog.ListView2.UserMouseClick(forms::vbRightButton, 0, x, y);
  EXPECT_FALSE(dialog.mnuPath.Enabled());
  EXPECT_FALSE(dialog.mnuProperties.Enabled());
  dialog.ListView2.UserPressKey(kKeyEnter);
  EXPECT_EQ(ChosenTexts().size(), 1u);
}

TEST_F(frmMainListsTest, EachHeaderClickSortsTheOtherWay) {
  FromExcel();
  auto& dialog = Open();
  auto& header = dialog.ListView1.ColumnHeaders().Item(1L);
  dialog.ListView1.UserClickColumn(header);
  EXPECT_EQ(dialog.ListView1.SortOrder(), forms::lvwDescending);
  EXPECT_EQ(header.Icon().AsString(), "Descending");
  EXPECT_TRUE(dialog.ListView1.Sorted());
  EXPECT_EQ(Fields().front(), "Sales employee");
  dialog.ListView1.UserClickColumn(header);
  EXPECT_EQ(header.Icon().AsString(), "Ascending");
  EXPECT_EQ(Fields().back(), "Sales employee");

  ChooseFirst(2);
  Chosen(1).SetSubItems(1, "b");
  Chosen(2).SetSubItems(1, "a");
  auto& markers = dialog.ListView2.ColumnHeaders().Item(2L);
  dialog.ListView2.UserClickColumn(markers);
  EXPECT_EQ(dialog.ListView2.SortKey(), 1);
  EXPECT_EQ(Markers(), (Texts{"b", "a"})) << "descending first";
  EXPECT_TRUE(dialog.ListView2.ColumnHeaders().Item(1L).Icon().IsEmpty());
}

// Find Table is modeless and works on this dialog's tree; Options and Add Table are modal.
TEST_F(frmMainListsTest, TheButtonsOpenTheCompanionDialogs) {
  FromExcel();
  auto& dialog = Open();
  user.OnModal("frmOptions", [](forms::Form& form) { form.Unload(); });
  dialog.cmdOptions.UserClick();
  user.OnModal("frmAdd", [](forms::Form& form) { form.Unload(); });
  dialog.cmdAdd.UserClick();
  EXPECT_EQ(user.ModalForms(), (Texts{"frmOptions", "frmAdd"}));
  EXPECT_EQ(FieldsHeader(), Text(239) + " Customers") << "the fields are listed again";

  dialog.cmdFind.UserClick();
  auto find = forms::DefaultInstance<frmFind>(*process);
  EXPECT_TRUE(find->Visible());
  EXPECT_EQ(find->MainForm.lock().get(), &dialog);
  find->Unload();
  EXPECT_TRUE(user.Boxes().empty());
}

// --- The insert location ----------------------------------------------------------------------

class frmMainLocationTest : public frmMainListsTest {
 protected:
  // A row group of Items at rows 10 to 12, away from the start location C5.
  void ItemsGroupBelow() {
    book->Names()->Add("QarnGroup0", Variant("=Sheet1!$10:$12"));
    book->Names()->Add("ItemCode", Variant("=Sheet1!$C$11"));
  }
  // Two customer fields and one item field chosen.
  void ChooseCustomersAndItems() {
    ChooseFirst(2);
    dialog->TreeView1.UserClickNode(NodeAt("STITMITM$ 1|"));
    ChooseFirst(1);
  }
  void Leave(const std::string& location) {
    dialog->txtLocation.UserFocus();
    dialog->txtLocation.SetText(location);
    dialog->TreeView1.UserFocus();
  }
  std::string GroupTable() { return process->State<writer::WriterState>().GroupTable; }
};

TEST_F(frmMainLocationTest, MovingIntoAnotherTablesGroupAsksBeforeFieldsGo) {
  ItemsGroupBelow();
  FromExcel();
  auto& dialog = Open();
  ChooseCustomersAndItems();
  const Texts before = ChosenTexts();
  const std::string expected =
      platform::automation::Replace(platform::automation::Replace(Text(216), "'%s'", "Items"), "%t",
                                    "\r  " + before[0] + ", " + before[1]) +
      "\r\r" + Text(219) + "\r" + Text(217) + "\r" + Text(218);

  user.WillAnswer(forms::vbNo);
  Leave("Sheet1!$C$11");
  ASSERT_EQ(user.Boxes().size(), 1u);
  EXPECT_EQ(user.Boxes()[0].prompt, expected);
  EXPECT_EQ(user.Boxes()[0].buttonSet, forms::vbYesNo);
  EXPECT_EQ(user.Boxes()[0].icon, forms::vbExclamation);
  EXPECT_EQ(user.Boxes()[0].title, Text(135));
  EXPECT_EQ(dialog.txtLocation.Text(), "Sheet1!$C$5");
  EXPECT_TRUE(dialog.txtLocation.HasFocus());
  EXPECT_EQ(GroupTable(), "");
  EXPECT_EQ(ChosenTexts(), before);
  EXPECT_EQ(Roots(), (Texts{"Customers [1]", "Items [1]"}));

  user.WillAnswer(forms::vbYes);
  Leave("Sheet1!$D$12");
  EXPECT_EQ(ChosenTexts(), Texts{before[2]});
  EXPECT_EQ(GroupTable(), "STITMITM");
  EXPECT_EQ(dialog.LastLocation, "Sheet1!$D$12");
  EXPECT_EQ(Roots(), (Texts{"Customers [1] grey", "Items [1]"}));
  EXPECT_EQ(dialog.TreeView1.SelectedItem(), &NodeAt("STITMITM$ 1|"));

  // Within the same group: no question. Out of every group: all roots usable, node kept.
  Leave("Sheet1!$A$10");
  Leave("Sheet1!$A$1");
  EXPECT_EQ(user.Boxes().size(), 2u);
  EXPECT_EQ(GroupTable(), "");
  EXPECT_EQ(Roots(), (Texts{"Customers [1]", "Items [1]"}));
  EXPECT_EQ(dialog.TreeView1.SelectedItem(), &NodeAt("STITMITM$ 1|"));
  EXPECT_EQ(dialog.LastLocation, "Sheet1!$A$1");
}

TEST_F(frmMainLocationTest, AYesThatEmptiesTheChosenFieldsDisablesTheirButtons) {
  ItemsGroupBelow();
  FromExcel();
  auto& dialog = Open();
  ChooseFirst(1);
  user.WillAnswer(forms::vbYes);
  Leave("Sheet1!$C$11");
  EXPECT_EQ(dialog.ListView2.ListItems().Count(), 0);
  EXPECT_FALSE(dialog.cmdUnselect.Enabled());
  EXPECT_FALSE(dialog.cmdClearAll.Enabled());
  EXPECT_FALSE(dialog.cmdInsert.Enabled());
}

TEST_F(frmMainLocationTest, ALocationThatNamesNoCellIsRefused) {
  FromExcel();
  auto& dialog = Open();
  for (const std::string bad : {"C7", "NoSheet!$C$7", "Sheet1!$C$0"}) {
    user.WillAnswer(forms::vbOK);
    Leave(bad);
    EXPECT_EQ(dialog.txtLocation.Text(), "Sheet1!$C$5") << bad;
    EXPECT_TRUE(dialog.txtLocation.HasFocus()) << bad;
    EXPECT_EQ(context().ExcelSheet, "Sheet1") << bad;
    EXPECT_EQ(context().ExcelCell, (std::array<std::int32_t, 2>{5, 3})) << bad;
  }
  EXPECT_EQ(user.Boxes().size(), 3u);
}

TEST_F(frmMainLocationTest, TheCellPickerMinimisesAndChecksThePickedCell) {
  ItemsGroupBelow();
  FromExcel();
  auto& dialog = Open();
  ChooseFirst(1);
  int stateDuringPick = -1;
  excelFixture.addIn().Script("GetReferenceCell",
                              [&](platform::excel::Application&, std::vector<Variant>& arguments) {
                                EXPECT_EQ(arguments.at(0).AsString(), "Sheet1!$C$5");
                                stateDuringPick = dialog.WindowState();
                                return Variant("Sheet1!$B$10");
                              });
  user.WillAnswer(forms::vbNo);
  dialog.cmdCellSelect.UserClick();
  EXPECT_EQ(stateDuringPick, forms::vbMinimized);
  EXPECT_EQ(dialog.WindowState(), forms::vbNormal);
  EXPECT_EQ(user.Boxes().size(), 1u);
  EXPECT_EQ(dialog.txtLocation.Text(), "Sheet1!$C$5");
  EXPECT_TRUE(dialog.TreeView1.HasFocus()) << "after the picker the tree has the focus";
}

// --- Insert -----------------------------------------------------------------------------------

class frmMainInsertTest : public frmMainListsTest {
 protected:
  void UsageProperties() {
    auto properties = book->CustomDocumentProperties();
    properties->Add("UseFromExcel", false, 2, Variant(false));
    properties->Add("UseFromQarn", false, 2, Variant(false));
  }
  std::size_t PropertyWrites() {
    return erp.log().CallsOf(ProcedureClass::MappingManager, 126).size();
  }
  // A Word document to insert into, kept where the Word members keep it.
  void WithWordDocument() {
    context().WordApplication = word.StartWord();
    context().WordDocument = context().WordApplication->Documents()->Add();
  }
  // Chooses the field under this key by a double-click in the field list.
  void ChooseKey(const std::string& key) {
    auto* item = dialog->ListView1.ListItems().Find(key);
    ASSERT_NE(item, nullptr) << key;
    dialog->ListView1.UserDblClickItem(*item);
  }
  Texts ChosenTags() {
    Texts tags;
    for (auto* item : dialog->ListView2.ListItems().All())
      tags.push_back(platform::automation::CStr(item->Tag()));
    return tags;
  }
  // The procedures the ERP was asked to run, in order.
  Texts Procedures() {
    Texts names;
    for (const auto& entry : erp.log().entries())
      if (entry.step == erpsim::Step::Call) names.push_back(entry.member);
    return names;
  }
  // The properties of the last property write whose Office names pass `keep`, as "name column
  // direction".
  Texts SavedProperties(const std::function<bool(const std::string&)>& keep) {
    const auto writes = erp.log().CallsOf(ProcedureClass::MappingManager, 126);
    if (writes.empty()) return {};
    // The template's name, then the lists of groups, sequences, names, columns, directions and
    // group-by flags.
    const auto& lists = writes.back().arguments;
    Texts saved;
    for (std::size_t i = 0; i < lists.at(3).rows.size(); ++i) {
      const std::string name = platform::automation::CStr(lists.at(3).rows[i]);
      if (keep(name))
        saved.push_back(name + " " + platform::automation::CStr(lists.at(4).rows[i]) + " " +
                        platform::automation::CStr(lists.at(5).rows[i]));
    }
    return saved;
  }
  bool IsWorkbookName(const std::string& name) {
    for (const auto& defined : book->Names()->Items())
      if (defined->Name() == name) return true;
    return false;
  }
  // The new fields of a table occurrence of the model, as "name column direction".
  Texts NewModelFields(const std::string& keyPath) {
    Texts fields;
    auto node = tree().GetTableNode(keyPath);
    if (!node || !node->PropertyChildCollection()) return fields;
    for (const auto& field : *node->PropertyChildCollection())
      if (!field->FromQarn)
        fields.push_back(field->OfficeFieldName + " " + field->QarnFieldName + " " +
                         std::to_string(field->Direction));
    return fields;
  }
  bool BookHasProperty(const std::string& name) {
    try {
      book->CustomDocumentProperties()->Item(name);
      return true;
    } catch (const platform::automation::AutomationError&) {
      return false;
    }
  }
};

constexpr const char* kCustomers = "SACUSCUS$ 1|";
constexpr const char* kCreditLimit = "SACUSCUS$ 1|SACUSCUSLIMIT|";
constexpr const char* kCustomerName = "SACUSCUS$ 1|SACUSCUSNAME|";

// Insert writes the chosen fields as named cells, mirrors the options in the workbook, saves the
// mapping and closes the dialog, running the add-in macro in its own step and as it unloads.
TEST_F(frmMainInsertTest, InsertWritesTheFieldsSavesTheMappingAndCloses) {
  FromExcel();
  UsageProperties();
  auto& dialog = Open();
  ChooseFirst(2);
  const std::string first = platform::automation::CStr(Chosen(1).Tag());
  const std::string second = platform::automation::CStr(Chosen(2).Tag());
  excelFixture.addIn().ClearRuns();
  dialog.cmdInsert.UserClick();

  EXPECT_FALSE(dialog.IsLoaded());
  for (const auto& name : {first, second})
    EXPECT_EQ(book->Names()->Item(name)->RefersToRange()->Worksheet()->Name(), "Sheet1") << name;
  // The template's options, as the header read left them.
  EXPECT_EQ(book->CustomDocumentProperties()->Item("UseFromExcel")->Value().AsBool(),
            context().UseFromClient);
  EXPECT_EQ(book->CustomDocumentProperties()->Item("UseFromQarn")->Value().AsBool(),
            context().LinkToSendToMenu);
  EXPECT_TRUE(context().UseFromClient || context().LinkToSendToMenu) << "the demo sets one";
  EXPECT_EQ(PropertyWrites(), 1u);
  EXPECT_EQ(excelFixture.addIn().RunsOf("ResetMWBStartedProperties").size(), 2u);
  EXPECT_EQ(Pointer(), forms::vbDefault);
}

// A workbook without the usage properties stops the insert before anything is written or saved:
// the error goes to the user under the Insert caption and the dialog closes.
TEST_F(frmMainInsertTest, AMissingUsagePropertyStopsBeforeWritingAndSaving) {
  FromExcel();
  auto& dialog = Open();
  ChooseFirst(1);
  const std::string name = platform::automation::CStr(Chosen(1).Tag());
  user.WillAnswer(forms::vbOK, Text(118) + " ");
  dialog.cmdInsert.UserClick();

  EXPECT_FALSE(dialog.IsLoaded());
  EXPECT_THROW(book->Names()->Item(name), platform::automation::AutomationError);
  EXPECT_EQ(PropertyWrites(), 0u);
  EXPECT_TRUE(user.AllUsed());
}

// The road in its order: the key fields of the table written back are read from the ERP and the
// missing one is added after the question; the mapping is saved with it (groups, then
// properties); only then is the add-in reset, in Insert's own step and again as the dialog
// unloads. A field written back makes the workbook's write-back flag True.
TEST_F(frmMainInsertTest, InsertChecksTheKeysSavesAndThenResetsTheAddIn) {
  FromExcel();
  UsageProperties();
  auto& dialog = Open();
  ChooseKey(kCreditLimit);
  SelectChosen({1});
  dialog.optWrite.UserClick();
  ASSERT_EQ(Markers(), Texts{Text(213)});
  // Each reset notes how many procedures the ERP had run and whether the dialog still counted
  // as open (its Unload handling ends that first).
  struct Reset {
    std::size_t procedures;
    bool dialogOpen;
  };
  std::vector<Reset> resets;
  excelFixture.addIn().Script(
      "ResetMWBStartedProperties", [&](platform::excel::Application&, std::vector<Variant>&) {
        resets.push_back({Procedures().size(), context().StartedFromMainForm});
        return Variant();
      });
  excelFixture.addIn().ClearRuns();
  erp.log().Clear();
  user.WillAnswer(forms::vbOK, " Customer number (Customers)");
  dialog.cmdInsert.UserClick();

  EXPECT_FALSE(dialog.IsLoaded());
  EXPECT_EQ(Procedures(), (Texts{"ReadTableFields", "ReadDictionaryEntries", "WriteTemplateGroups",
                                 "WriteTemplateProperties"}));
  ASSERT_EQ(resets.size(), 2u);
  EXPECT_EQ(resets[0].procedures, 4u) << "after the save";
  EXPECT_TRUE(resets[0].dialogOpen) << "Insert's own step";
  EXPECT_EQ(resets[1].procedures, 4u);
  EXPECT_FALSE(resets[1].dialogOpen) << "as the dialog unloads";
  EXPECT_EQ(excelFixture.addIn().RunNames(),
            (Texts{"AddInCode.ResetMWBStartedProperties", "AddInCode.ResetMWBStartedProperties"}));

  // The key field went in first, read only; both were saved under the Names written for them.
  const Texts saved =
      SavedProperties([&](const std::string& name) { return IsWorkbookName(name); });
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[0].substr(saved[0].find(' ')), " SACUSCUSCUSTNO 1");
  EXPECT_EQ(saved[1].substr(saved[1].find(' ')), " SACUSCUSLIMIT 3");
  EXPECT_TRUE(book->CustomDocumentProperties()->Item("WriteToQarn")->Value().AsBool());
  EXPECT_EQ(Pointer(), forms::vbDefault);
  EXPECT_TRUE(user.AllUsed());
}

// Cancel on the key-field question ends Insert and leaves everything as it was: the dialog open
// with its chosen fields, the pointer normal, nothing in the model, the workbook or the ERP, and
// the add-in not told.
TEST_F(frmMainInsertTest, ARefusedKeyFieldCheckKeepsTheDialogAndWritesNothing) {
  FromExcel();
  UsageProperties();
  auto& dialog = Open();
  ChooseKey(kCustomerName);
  ChooseKey(kCreditLimit);
  SelectChosen({2});
  dialog.optWrite.UserClick();
  const Texts chosen = ChosenTexts(), markers = Markers(), tags = ChosenTags();
  excelFixture.addIn().ClearRuns();
  erp.log().Clear();
  user.WillAnswer(forms::vbCancel, " Customer number (Customers)");
  dialog.cmdInsert.UserClick();

  EXPECT_TRUE(dialog.IsLoaded());
  EXPECT_EQ(Pointer(), forms::vbDefault);
  EXPECT_EQ(ChosenTexts(), chosen);
  EXPECT_EQ(Markers(), markers);
  EXPECT_EQ(ChosenTags(), tags);
  EXPECT_TRUE(dialog.cmdInsert.Enabled());
  EXPECT_EQ(Procedures(), (Texts{"ReadTableFields", "ReadDictionaryEntries"})) << "reads only";
  EXPECT_TRUE(NewModelFields(kCustomers).empty());
  EXPECT_EQ(book->Names()->Count(), 0);
  EXPECT_FALSE(BookHasProperty("WriteToQarn"));
  EXPECT_FALSE(book->CustomDocumentProperties()->Item("UseFromExcel")->Value().AsBool());
  EXPECT_FALSE(book->CustomDocumentProperties()->Item("UseFromQarn")->Value().AsBool());
  EXPECT_TRUE(excelFixture.addIn().runs().empty());
  EXPECT_TRUE(user.AllUsed());
}

// Insert and Close take the Find Table dialog with them; the window's close box closes the field
// selection dialog alone.
TEST_F(frmMainInsertTest, FindTableClosesWithInsertAndCloseButNotWithTheCloseBox) {
  struct Case {
    const char* what;
    std::function<void(frmMain&)> close;
    bool findStaysOpen;
  };
  const Case cases[] = {
      {"Insert", [](frmMain& main) { main.cmdInsert.UserClick(); }, false},
      {"Close", [](frmMain& main) { main.cmdClose.UserClick(); }, false},
      {"the close box", [](frmMain& main) { main.UserClose(); }, true},
  };
  FromWord();
  WithWordDocument();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto& dialog = Open();
    ChooseFirst(1);
    dialog.cmdFind.UserClick();
    auto find = forms::DefaultInstance<frmFind>(*process);
    ASSERT_TRUE(find->IsLoaded());
    c.close(dialog);
    EXPECT_FALSE(dialog.IsLoaded());
    EXPECT_EQ(find->IsLoaded(), c.findStaysOpen);
    find->Unload();
  }
  EXPECT_TRUE(user.Boxes().empty());
}

// In Word, Insert parses no location, checks no key fields and touches no workbook (this process
// served Excel before and still holds its objects); the chosen fields reach the model, the
// document and the ERP in the order of the list, read only, and the dialog closes.
TEST_F(frmMainInsertTest, WordInsertsInListOrderWithoutTheExcelSteps) {
  context().ExcelApplication = excel;
  context().ExcelWorkbook = book;
  context().ExcelSheet = "Sheet2";
  FromWord();
  WithWordDocument();
  auto& dialog = Open();
  dialog.txtLocation.SetText("Sheet1!$A$1");
  Texts keys;
  for (auto* item : dialog.ListView1.ListItems().All()) keys.push_back(item->Key());
  ASSERT_GE(keys.size(), 3u);
  for (const auto& key : {keys[2], keys[0], keys[1]}) ChooseKey(key);
  Chosen(1).SetSubItems(1, Text(213));  // a Write marker means nothing in Word
  const Texts tags = ChosenTags();
  const long propertiesBefore = book->CustomDocumentProperties()->Count();
  excelFixture.addIn().ClearRuns();
  erp.log().Clear();
  dialog.cmdInsert.UserClick();

  EXPECT_FALSE(dialog.IsLoaded());
  EXPECT_TRUE(user.Boxes().empty());
  EXPECT_EQ(context().ExcelSheet, "Sheet2") << "no location parsed";
  EXPECT_EQ(Procedures(), (Texts{"WriteTemplateGroups", "WriteTemplateProperties"}));
  EXPECT_EQ(book->CustomDocumentProperties()->Count(), propertiesBefore);
  EXPECT_TRUE(excelFixture.addIn().runs().empty());

  const std::string root = keys[0].substr(0, 12);
  const auto column = [&](const std::string& key) { return key.substr(12, key.size() - 13); };
  const Texts expected{tags[0] + " " + column(keys[2]) + " 1",
                       tags[1] + " " + column(keys[0]) + " 1",
                       tags[2] + " " + column(keys[1]) + " 1"};
  EXPECT_EQ(NewModelFields(root), expected);
  Texts inDocument;
  for (const auto& field : context().WordDocument->FormFields()->Items())
    inDocument.push_back(field->Name());
  EXPECT_EQ(inDocument, tags);
  const auto isChosen = [&](const std::string& name) {
    return std::find(tags.begin(), tags.end(), name) != tags.end();
  };
  EXPECT_EQ(SavedProperties(isChosen), expected);
}

// An error in Insert's steps is shown as the Insert caption, a blank and the error's text, under
// no title of the dialog's own; the add-in is reset, the dialog closes, the Find Table dialog
// stays open, and what was done before the error stays done.
TEST_F(frmMainInsertTest, AnErrorIsShownUnderTheInsertCaptionAndClosesTheDialog) {
  struct Case {
    const char* what;
    // Makes the insert fail; returns the error's text.
    std::function<std::string()> arrange;
    bool written;        // the fields reached the workbook and the ERP
    std::size_t resets;  // runs of the add-in's macro
  };
  const Case cases[] = {
      {"the location's sheet renamed in the meantime",
       [&] {
         book->Worksheets()->Item("Sheet1")->SetName("Customers");
         try {
           book->Worksheets()->Item("Sheet1");
         } catch (const platform::automation::AutomationError& error) {
           return error.description();
         }
         ADD_FAILURE() << "the sheet is still there";
         return std::string();
       },
       false, 2},
      {"the add-in failing in Insert's own step",
       [&] {
         auto failed = std::make_shared<bool>(false);
         excelFixture.addIn().Script("ResetMWBStartedProperties", [failed](
                                                                      platform::excel::Application&,
                                                                      std::vector<Variant>&) {
           if (!*failed) {
             *failed = true;
             throw platform::automation::AutomationError(1004, "AddInCode", "The add-in is busy");
           }
           return Variant();
         });
         return std::string("The add-in is busy");
       },
       true, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FromExcel();
    UsageProperties();
    auto& dialog = Open();
    ChooseKey(kCreditLimit);
    const std::string name = ChosenTags().at(0);
    dialog.cmdFind.UserClick();
    auto find = forms::DefaultInstance<frmFind>(*process);
    const std::string description = c.arrange();
    excelFixture.addIn().ClearRuns();
    erp.log().Clear();
    const std::size_t boxes = user.Boxes().size();
    user.WillAnswer(forms::vbOK);
    dialog.cmdInsert.UserClick();

    ASSERT_EQ(user.Boxes().size(), boxes + 1);
    const auto& box = user.Boxes().back();
    EXPECT_EQ(box.prompt, Text(118) + " " + description);
    EXPECT_EQ(box.buttonSet, forms::vbOKOnly);
    EXPECT_EQ(box.title, "Marrowby") << "the program's title";
    EXPECT_FALSE(dialog.IsLoaded());
    EXPECT_TRUE(find->IsLoaded());
    EXPECT_EQ(Pointer(), forms::vbDefault);
    EXPECT_EQ(excelFixture.addIn().RunsOf("ResetMWBStartedProperties").size(), c.resets);
    EXPECT_EQ(IsWorkbookName(name), c.written);
    EXPECT_EQ(PropertyWrites(), c.written ? 1u : 0u);
    find->Unload();
    // The next case starts on a fresh workbook.
    book = excel->Workbooks()->Add();
    excelFixture.addIn().Script(
        "ResetMWBStartedProperties",
        [](platform::excel::Application&, std::vector<Variant>&) { return Variant(); });
  }
}

}  // namespace
}  // namespace designer::select
