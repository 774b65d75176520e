/*
 * Covers the dictionary tree form. Each added node carries one placeholder child until it is first
 * expanded. On expansion, the node's related tables are read from the ERP once and added as
 * children, whose keys are the parent key plus one "name$ kind|" segment. The kind digit and image
 * come from the host, the document mode, the root image and the node's depth. A child with the
 * same name as the segment the node was reached by is left out, and a key already present is
 * skipped. Other tests cover ParseLastSegment and ListNodeFields, which fills the three-column
 * field list with per-host icons and skips fields already chosen.
 */
#include "model/DictionaryTree.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "erp/DIVereve.h"
#include "model/DesignerContext.h"
#include "model/KeyPath.h"
#include "platform/forms/Forms.h"
#include "platform/resources/ResourceServer.h"
#include "tests/support/ErpFixture.h"
#include "tests/support/ScriptedUser.h"
#include "tests/support/TestMachine.h"

namespace model {
namespace {

using platform::automation::Variant;
using platform::bridge::ProcedureClass;
using platform::forms::ListView;
using platform::forms::Node;
using Texts = std::vector<std::string>;

// A form with what the dictionary procedures reach: the tree, the field list with its three
// columns and the chosen-field list.
class frmDictionary : public platform::forms::Form {
 public:
  explicit frmDictionary(platform::system::Process& process) : Form(process, "frmDictionary") {
    // Report view with three columns, so SubItems(1) and SubItems(2) hold each field's type and
    // decimals.
    ListView1.SetView(platform::forms::lvwReport);
    for (const char* column : {"Field", "Type", "Decimals"})
      ListView1.ColumnHeaders().Add(std::nullopt, {}, column);
  }
  platform::forms::TreeView& TreeView1 = Add<platform::forms::TreeView>("TreeView1");
  ListView& ListView1 = Add<ListView>("ListView1");
  ListView& ListView2 = Add<ListView>("ListView2");
};

class DictionaryTreeTest : public ::testing::Test {
 protected:
  DictionaryTreeTest() {
    platform::resources::Install(m.machine());
    m.InstallLanguageLibraries();
    process = m->StartProcess({.exeName = "Marrowby"});
    // The session is opened and the ERP log cleared here, so DictionaryReads counts only the reads
    // each test causes.
    EXPECT_TRUE(erp::DIVereve::EnsureErpSession(*process));
    erp.log().Clear();
    form = platform::forms::New<frmDictionary>(*process);
  }

  void Host(std::int16_t hostKind, bool multiDocument) {
    auto& context = process->State<DesignerContext>();
    context.HostKind = hostKind;
    context.MultiDocument = multiDocument;
  }
  Node& Root(const std::string& table, std::string text, int image) {
    AddTreeNodeWithPlaceholder(tree(), image, std::move(text), RootKey(table),
                               platform::forms::tvwLast, nullptr);
    return tree().Nodes().Item(RootKey(table));
  }
  Node& NodeAt(const std::string& key) { return tree().Nodes().Item(key); }
  // The node's children as "text: segment [image]", each checked to carry its placeholder.
  Texts Children(const Node& node) {
    Texts children;
    for (Node* child = node.Child(); child; child = child->Next()) {
      children.push_back(child->Text() + ": " + child->Key().substr(node.Key().size()) + " [" +
                         std::to_string(child->Image()) + "]");
      // An unexpanded child must hold exactly one child, the placeholder, which has an empty key
      // and image 0.
      EXPECT_EQ(child->Children(), 1) << child->Key();
      if (Node* placeholder = child->Child()) {
        EXPECT_EQ(placeholder->Text(), kPlaceholderText);
        EXPECT_EQ(placeholder->Key(), "");
        EXPECT_EQ(placeholder->Image(), 0);
      }
    }
    return children;
  }
  // Counts the dictionary read calls in the ERP log. Each expansion that reaches the ERP adds one.
  std::size_t DictionaryReads() {
    return erp.log().CallsOf(ProcedureClass::MappingManager, 119).size();
  }
  platform::forms::TreeView& tree() { return form->TreeView1; }
  ListView& fields() { return form->ListView1; }
  // The field list's rows as "text [icon/small icon] type decimals".
  Texts Rows() {
    Texts rows;
    for (auto* item : fields().ListItems().All())
      rows.push_back(item->Text() + " [" + std::to_string(item->Icon()) + "/" +
                     std::to_string(item->SmallIcon()) + "] " + item->SubItems(1) + " " +
                     item->SubItems(2));
    return rows;
  }
  const platform::forms::ColumnHeader& Header() { return fields().ColumnHeaders().Item(1L); }

  testing_support::TestMachine m;
  testing_support::ErpFixture erp{m.machine()};
  testing_support::ScriptedUser& user = testing_support::ScriptedUser::InstallOn(m.machine());
  std::shared_ptr<platform::system::Process> process;
  std::shared_ptr<frmDictionary> form;
};

TEST_F(DictionaryTreeTest, ANewNodeCarriesOnlyItsPlaceholder) {
  Node& root = Root("SACUSCUS", "Customers", 1);
  ASSERT_EQ(root.Children(), 1);
  EXPECT_EQ(root.Child()->Text(), "dummy!%*()\xc2\xa3$");
  EXPECT_EQ(root.Image(), 1);
  EXPECT_EQ(root.Parent(), nullptr);

  // A second node under a key already in the tree fails and adds no placeholder.
  const long count = tree().Nodes().Count();
  // "sacuscus$ 1|" differs from the root's key only in letter case and is refused as already
  // present. No node and no placeholder are added.
  EXPECT_THROW(AddTreeNodeWithPlaceholder(tree(), 4, "Again", "sacuscus$ 1|",
                                          platform::forms::tvwLast, nullptr),
               platform::automation::AutomationError);
  EXPECT_EQ(tree().Nodes().Count(), count);
  EXPECT_EQ(DictionaryReads(), 0u) << "nothing is read before the node is expanded";
}

struct Expansion {
  const char* what;
  std::int16_t host;
  bool multiDocument;
  const char* root;
  int rootImage;
  Texts below;  // segments to expand below the root, in order
  Texts children;
};

class ExpansionTest : public DictionaryTreeTest, public ::testing::WithParamInterface<Expansion> {};

// The row kinds become kind digits by the node they are read below: references "0", one-row
// relations "2" and many-row relations "3"; fields "1" get no node.
TEST_P(ExpansionTest, RowKindsBecomeKindDigitsAndImages) {
  // Expands the root, then each listed segment in turn, so the count of reads is one per
  // expansion.
  const Expansion& e = GetParam();
  Host(e.host, e.multiDocument);
  Node* node = &Root(e.root, "Root", e.rootImage);
  ExpandOnDemand(tree(), *node);
  for (const auto& segment : e.below) {
    node = &NodeAt(node->Key() + segment);
    ExpandOnDemand(tree(), *node);
  }
  EXPECT_EQ(Children(*node), e.children);
  EXPECT_EQ(DictionaryReads(), e.below.size() + 1);
}

// References take 2 when not repeating and 5 when repeating, and one-row relations take 3 and 6.
// Many-row relations take 4 in both. Every image equals its kind digit.
const Texts kOrderNotRepeating = {
    "Customer: SAORDHDRCUSTNO refers to SACUSCUS$ 2| [2]",
    "Sales employee: SAORDHDREMPNO refers to PEEMPEMP$ 2| [2]",
    "Order lines: SAORDLIN by order$ 4| [4]",
    "Delivery address: SACUSADR by delivery address$ 3| [3]",
};
const Texts kOrderRepeating = {
    "Customer: SAORDHDRCUSTNO refers to SACUSCUS$ 5| [5]",
    "Sales employee: SAORDHDREMPNO refers to PEEMPEMP$ 5| [5]",
    "Order lines: SAORDLIN by order$ 4| [4]",
    "Delivery address: SACUSADR by delivery address$ 6| [6]",
};

// In Word, a root with image 1 in one-document-per-record mode lists children that are not
// repeating. One document for all, or a root with image 4, makes them repeating. An Excel root is
// not repeating even for one document for all, but its children become repeating below a kind-4
// relation. Below a kind-2 reference in Word the children stay not repeating.
INSTANTIATE_TEST_SUITE_P(
    DictionaryTree, ExpansionTest,
    ::testing::Values(
        Expansion{"WordMainTableOneDocumentPerRecord",
                  kWord,
                  true,
                  "SAORDHDR",
                  1,
                  {},
                  kOrderNotRepeating},
        Expansion{
            "WordMainTableOneDocumentForAll", kWord, false, "SAORDHDR", 1, {}, kOrderRepeating},
        Expansion{"WordOtherRoot", kWord, true, "SAORDHDR", 4, {}, kOrderRepeating},
        Expansion{"ExcelRoot", kExcel, false, "SAORDHDR", 1, {}, kOrderNotRepeating},
        Expansion{"ExcelBelowARelatedTable",
                  kExcel,
                  false,
                  "SACUSCUS",
                  1,
                  {"SAORDHDR by customer$ 4|"},
                  kOrderRepeating},
        Expansion{"WordBelowAReference",
                  kWord,
                  true,
                  "SAORDHDR",
                  1,
                  {"SAORDHDRCUSTNO refers to SACUSCUS$ 2|"},
                  {"Sales employee: SACUSCUSEMPNO refers to PEEMPEMP$ 2| [2]",
                   "Addresses: SACUSADR by customer$ 4| [4]",
                   "Sales orders: SAORDHDR by customer$ 4| [4]"}},
        Expansion{"ExcelReferenceBelowARelatedTableAndDeeper",
                  kExcel,
                  false,
                  "SAORDHDR",
                  1,
                  {"SAORDLIN by order$ 4|", "SAORDLINITEM refers to STITMITM$ 5|"},
                  {"Order lines: SAORDLIN by item$ 4| [4]"}}),
    [](const auto& info) { return std::string(info.param.what); });

// A root lists all its rows. Below each reached node, the row whose name equals the segment it was
// reached by is missing: the order's reference to its employee, and the employee's salary
// relation.
TEST_F(DictionaryTreeTest, TheWayBackToTheParentIsLeftOut) {
  Host(kExcel, false);
  // Below the orders an employee took, the reference from the order to its employee leads back.
  Node& employee = Root("PEEMPEMP", "Sales employees", 1);
  ExpandOnDemand(tree(), employee);
  EXPECT_EQ(Children(employee),
            (Texts{"Customers: SACUSCUS by sales employee$ 4| [4]",
                   "Salary: PEEMPPAYEMPNO refers to PEEMPEMP$ 3| [3]",
                   "Sales orders taken: SAORDHDREMPNO refers to PEEMPEMP$ 4| [4]"}))
      << "roots leave nothing out";
  Node& orders = NodeAt(employee.Key() + "SAORDHDREMPNO refers to PEEMPEMP$ 4|");
  ExpandOnDemand(tree(), orders);
  EXPECT_EQ(Children(orders), (Texts{"Customer: SAORDHDRCUSTNO refers to SACUSCUS$ 5| [5]",
                                     "Order lines: SAORDLIN by order$ 4| [4]",
                                     "Delivery address: SACUSADR by delivery address$ 6| [6]"}));

  // Below a salary's reference to its employee, the employee's one salary leads back.
  Node& salary = Root("PEEMPPAY", "Salaries", 1);
  ExpandOnDemand(tree(), salary);
  Node& paidTo = NodeAt(salary.Key() + "PEEMPPAYEMPNO refers to PEEMPEMP$ 2|");
  ExpandOnDemand(tree(), paidTo);
  EXPECT_EQ(Children(paidTo),
            (Texts{"Customers: SACUSCUS by sales employee$ 4| [4]",
                   "Sales orders taken: SAORDHDREMPNO refers to PEEMPEMP$ 4| [4]"}));
}

TEST_F(DictionaryTreeTest, ADuplicateKeyDropsOnlyItsOwnRow) {
  // The dictionary lists the order lines twice, in letters of another case, before the others.
  erp.database()
      .Prepare(
          "INSERT INTO related_tables (parent_table, name, child_table, row_kind, description, "
          "position) VALUES ('SAORDHDR', 'SAORDLIN BY ORDER', 'SAORDLIN', '3', 'Lines', 0)")
      .Run();
  Host(kWord, true);
  Node& orders = Root("SAORDHDR", "Sales orders", 1);
  ExpandOnDemand(tree(), orders);
  EXPECT_EQ(Children(orders), (Texts{"Customer: SAORDHDRCUSTNO refers to SACUSCUS$ 2| [2]",
                                     "Sales employee: SAORDHDREMPNO refers to PEEMPEMP$ 2| [2]",
                                     "Lines: SAORDLIN BY ORDER$ 4| [4]",
                                     "Delivery address: SACUSADR by delivery address$ 3| [3]"}));
}

// Collapsing and expanding again reuses the children without a new read. A table with no related
// tables loses its placeholder, and a later expansion does not read it again. A failing read shows
// its own box, and afterwards the node has no children and is not read again.
TEST_F(DictionaryTreeTest, ANodeIsReadFromTheErpOnlyAtItsFirstExpansion) {
  Host(kExcel, false);
  Node& customers = Root("SACUSCUS", "Customers", 1);
  ExpandOnDemand(tree(), customers);
  const Texts children = Children(customers);
  ASSERT_EQ(children.size(), 3u);
  customers.SetExpanded(false);
  ExpandOnDemand(tree(), customers);
  EXPECT_EQ(DictionaryReads(), 1u);
  EXPECT_EQ(Children(customers), children);

  // A table without related tables loses its expand sign, and is not read again either.
  Node& addresses = NodeAt(customers.Key() + "SACUSADR by customer$ 4|");
  ExpandOnDemand(tree(), addresses);
  EXPECT_EQ(addresses.Children(), 0);
  ExpandOnDemand(tree(), addresses);
  EXPECT_EQ(DictionaryReads(), 2u);

  // A failing read is shown by the read itself; the node stays without children for good.
  Node& orders = NodeAt(customers.Key() + "SAORDHDR by customer$ 4|");
  // The next dictionary read fails, and the scripted user answers the box that carries "offline".
  erp.faults().FailNext(ProcedureClass::MappingManager, 119, erpsim::Fault::Bridge("offline"));
  user.WillAnswer(platform::forms::vbOK, "offline");
  ExpandOnDemand(tree(), orders);
  EXPECT_EQ(orders.Children(), 0);
  ExpandOnDemand(tree(), orders);
  EXPECT_EQ(DictionaryReads(), 3u);
}

TEST(ParseLastSegment, GivesTheDictionaryNameAndKindOfTheLastSegment) {
  struct Case {
    std::string key;
    std::string name;
    int kind;
  };
  const std::string customers = RootKey("SACUSCUS");
  // The root gives its table and kind 1. A reference or relation gives the first word of its name
  // and its kind digit. A name with no blank keeps the "$" in its result. Empty or unformatted
  // keys give kind 0 and must return.
  for (const auto& c : {
           Case{customers, "SACUSCUS", 1},
           Case{ChildKey(customers, "SACUSCUSEMPNO refers to PEEMPEMP", 2), "SACUSCUSEMPNO", 2},
           Case{ChildKey(customers, "SAORDHDR by customer", 4), "SAORDHDR", 4},
           Case{ChildKey(ChildKey(customers, "SAORDHDR by customer", 4),
                         "SAORDHDRCUSTNO refers to SACUSCUS", 5),
                "SAORDHDRCUSTNO", 5},
           Case{ChildKey(customers, "SACUSADR", 3), "SACUSADR$", 3},  // no blank in the name
           Case{"", "", 0},                                           // and no hang on odd keys
           Case{"SACUSCUS", "SACUSCUS", 0},
       }) {
    const LastSegment last = ParseLastSegment(c.key);
    EXPECT_EQ(last.name, c.name) << c.key;
    EXPECT_EQ(last.kind, c.kind) << c.key;
  }
}

struct FieldIcons {
  const char* what;
  std::int16_t host;
  bool multiDocument;
  int rootImage;
  Texts rows;
};

class FieldIconTest : public DictionaryTreeTest,
                      public ::testing::WithParamInterface<FieldIcons> {};

// The order lines' key fields are the ones the dictionary marks.
TEST_P(FieldIconTest, IconsTellRepeatingAndMarkedFields) {
  // The header names the node and shows the ascending icon. Each row's icons depend on the host,
  // the mode and the root image. The first row, keyed as the root key plus field name, ends up
  // selected.
  const FieldIcons& f = GetParam();
  Host(f.host, f.multiDocument);
  Node& lines = Root("SAORDLIN", "Sales order lines", f.rootImage);
  ListNodeFields(*form, &lines);
  EXPECT_EQ(Header().Text(), "Fields of Sales order lines");
  EXPECT_EQ(Header().Icon().AsString(), "Ascending");
  EXPECT_EQ(Rows(), f.rows);
  ASSERT_NE(fields().SelectedItem(), nullptr);
  EXPECT_EQ(fields().SelectedItem()->Key(), "SAORDLIN$ 1|SAORDLINORDERNO|");
  EXPECT_EQ(fields().SelectedItem()->Index(), 1);
}

// The two key fields take markedIcon and the marker prefix, and the other four take icon. Types
// and decimals come as the dictionary lists them.
Texts LineFields(const char* marked, int markedIcon, int icon) {
  const std::string m = std::to_string(markedIcon), i = std::to_string(icon);
  return {std::string(marked) + "Order number [" + m + "/" + m + "] long 0",
          std::string(marked) + "Line number [" + m + "/" + m + "] long 0",
          "Item code [" + i + "/" + i + "] string 0",
          "Quantity [" + i + "/" + i + "] double 3",
          "Unit price [" + i + "/" + i + "] double 2",
          "Delivery date [" + i + "/" + i + "] date 0"};
}

// In Word, a root with image 1 in one-document-per-record mode gives 7, while one document for all
// or a root with image 4 gives 8, with no marking. Excel prefixes the key fields with a blank and
// gives them 9 where others get 7, or 10 where others get 8 when repeating.
INSTANTIATE_TEST_SUITE_P(
    DictionaryTree, FieldIconTest,
    ::testing::Values(FieldIcons{"WordOneDocumentPerRecord", kWord, true, 1, LineFields("", 7, 7)},
                      FieldIcons{"WordOneDocumentForAll", kWord, false, 1, LineFields("", 8, 8)},
                      FieldIcons{"WordOtherRoot", kWord, true, 4, LineFields("", 8, 8)},
                      FieldIcons{"Excel", kExcel, true, 1, LineFields(" ", 9, 7)},
                      FieldIcons{"ExcelRepeating", kExcel, false, 4, LineFields(" ", 10, 8)}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(DictionaryTreeTest, ChosenFieldsAreNotListedAgain) {
  Host(kWord, true);
  Node& items = Root("STITMITM", "Items", 1);
  // The chosen key is in lower case yet still hides the description row, so the comparison ignores
  // letter case. The remaining rows renumber, and Unit becomes item 2.
  form->ListView2.ListItems().Add(std::nullopt, "stitmitm$ 1|STITMITMDESC|", "Item description");
  ListNodeFields(*form, &items);
  EXPECT_EQ(Rows(), (Texts{"Item code [7/7] string 0", "Unit [7/7] enum 0",
                           "Sales price [7/7] double 2", "Quantity in stock [7/7] double 3"}));
  EXPECT_EQ(fields().ListItems().Item(Variant(2L)).Key(), "STITMITM$ 1|STITMITMUNIT|");

  // Every field chosen: the list is emptied and nothing is selected; the header still follows the
  // node, with the icon of the list's sort order.
  for (const char* field : {"ITEM", "UNIT", "PRICE", "STOCK"})
    form->ListView2.ListItems().Add(std::nullopt,
                                    FieldKey(items.Key(), "STITMITM" + std::string(field)));
  fields().SetSortOrder(platform::forms::lvwDescending);
  // Listing the salaries first and then the items shows that the items' empty result replaces the
  // salaries' rows rather than leaving them in the list.
  Node& salaries = Root("PEEMPPAY", "Salaries", 1);
  ListNodeFields(*form, &salaries);
  ListNodeFields(*form, &items);
  EXPECT_EQ(Rows(), Texts{});
  EXPECT_EQ(fields().SelectedItem(), nullptr);
  EXPECT_EQ(Header().Text(), "Fields of Items");
  EXPECT_EQ(Header().Icon().AsString(), "Descending");
}

TEST_F(DictionaryTreeTest, WithoutANodeNothingIsTouchedAndAFailedReadLeavesTheListEmpty) {
  Host(kExcel, false);
  Node& items = Root("STITMITM", "Items", 1);
  ListNodeFields(*form, &items);
  ASSERT_EQ(fields().ListItems().Count(), 5);
  // A null node changes neither the rows nor the header, and it causes no read.
  ListNodeFields(*form, nullptr);
  EXPECT_EQ(fields().ListItems().Count(), 5);
  EXPECT_EQ(Header().Text(), "Fields of Items");
  EXPECT_EQ(DictionaryReads(), 1u);

  Node& salaries = Root("PEEMPPAY", "Salaries", 1);
  // The failed read empties the list, yet the header already names the new node.
  erp.faults().FailNext(ProcedureClass::MappingManager, 119, erpsim::Fault::Bridge("offline"));
  user.WillAnswer(platform::forms::vbOK, "offline");
  ListNodeFields(*form, &salaries);
  EXPECT_EQ(fields().ListItems().Count(), 0);
  EXPECT_EQ(Header().Text(), "Fields of Salaries");
}

}  // namespace
}  // namespace model
