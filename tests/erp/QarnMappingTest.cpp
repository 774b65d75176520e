/*
 * Tests how the mapping reads fill the process's staging arrays and how the loads build the model
 * tree from a template's stored mapping on the demo ERP. Some tests edit the ERP's database
 * directly, through Execute or prepared statements, to give the reads padded or oversized input.
 * Shown turns a staging array into "Type:value" texts for comparison. The loads report progress
 * through the callback that Progress records. A load into a model that already holds its roots
 * raises, so the tests empty the model between loads.
 */
#include "erp/QarnMapping.h"

#include "erp/QarnTemplate.h"
#include "model/KeyPath.h"
#include "model/StagingArrays.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "tests/erp/QarnTestProcess.h"

namespace erp {
namespace {

using erpsim::Fault;
using model::ChildKey;
using model::RootKey;
using platform::automation::AutomationError;
using platform::automation::Variant;
using platform::bridge::ProcedureClass;
using Texts = std::vector<std::string>;

constexpr auto MM = ProcedureClass::MappingManager;

class QarnMappingTest : public QarnTestProcess {
 protected:
  // The staging arrays are process state shared by all reads, and each read replaces only the
  // family it fills.
  model::StagingArrays& rows() { return process->State<model::StagingArrays>(); }
  // A staging array as texts ("Long:3", "String:x", "Empty").
  static Texts Shown(const Variant& array) {
    Texts shown;
    for (const auto& element : array.AsArray().Elements())
      shown.push_back(platform::automation::TypeName(element) + ":" +
                      platform::automation::CStr(element));
    return shown;
  }
  std::vector<int> progress;
  // Each value passed to the callback is appended, so a test compares the whole sequence of
  // progress steps.
  Qarn::LoadProgress Progress() {
    return [this](int value) { progress.push_back(value); };
  }
  // Binds `text` to the first parameter of `sql` and runs the statement once against the ERP's
  // database.
  void Execute(std::string_view sql, std::string_view text) {
    auto statement = erp.database().Prepare(sql);
    statement.Bind(1, text);
    statement.Run();
  }
};

// These are the Fullpath keys of the tree's nodes; kOrders and kLines nest under kCustomers, so a
// lookup walks the chain level by level.
const std::string kCustomers = RootKey("SACUSCUS");
const std::string kOrders = ChildKey(kCustomers, "SAORDHDR by customer", 4);
const std::string kLines = ChildKey(kOrders, "SAORDLIN by order", 4);
const std::string kEmployee = ChildKey(kCustomers, "SACUSCUSEMPNO refers to PEEMPEMP", 5);

TEST_F(QarnMappingTest, GroupsAreReadTypedAndTrimmedAndAChainForOneGroup) {
  OpenExcelDemo();
  // Pads the condition of group 3 with blanks, so the check of the third condition below shows
  // that the read trims it.
  Execute(
      "UPDATE template_groups SET condition = '  ' || condition || ' ' WHERE group_id = 3 "
      "AND template = ?",
      erpsim::kDemoExcelTemplate);
  Qarn::ReadTemplateGroups(*process, 0);
  // Group 0 asks for every group of the template.
  EXPECT_EQ(ArgumentsOf(MM, 105), (Texts{"\"Customer Overview.xlt\"", "0"}));
  EXPECT_EQ(Shown(rows().GroupIds), (Texts{"Long:1", "Long:2", "Long:3", "Long:4", "Long:5"}));
  EXPECT_EQ(Shown(rows().GroupConditions)[2], "String:SAORDHDR by customer");
  EXPECT_EQ(Shown(rows().GroupTableDescriptions)[1], "String:Sales employees");

  // A group number reads only that group's chain, root first: 1, 3 and 4 for group 4.
  Qarn::ReadTemplateGroups(*process, 4);
  EXPECT_EQ(Shown(rows().GroupIds), (Texts{"Long:1", "Long:3", "Long:4"})) << "root first";
  EXPECT_TRUE(Prompts().empty());
}

TEST_F(QarnMappingTest, AReadThatGetsNoRowsOrFailsKeepsItsFamily) {
  OpenExcelDemo();
  Qarn::ReadTemplateProperties(*process);
  const Texts loaded = Shown(rows().PropReferences);
  ASSERT_EQ(loaded.size(), 10u);

  // A template without property rows leaves the earlier family in place instead of emptying it.
  Open("Unknown.xlt", model::kExcel);
  Qarn::ReadTemplateProperties(*process);
  EXPECT_EQ(Shown(rows().PropReferences), loaded);

  OpenWordDemo();
  erp.faults().FailNext(MM, 149, Fault::Bridge("Mapping locked"));
  ExpectBox("Mapping locked");
  Qarn::ReadTemplateProperties(*process);
  EXPECT_EQ(Prompts(), Texts{"Mapping locked"});
  // The bridge's failure is shown under the ERP error title.
  EXPECT_EQ(Title(0), "ERP error");
  EXPECT_EQ(Shown(rows().PropReferences), loaded);

  // 40,000 rows do not fit the 16-bit count.
  auto insert = erp.database().Prepare(
      "INSERT INTO template_properties (template, group_id, sequence, reference, qarn_column) "
      "VALUES (?, 9, ?, 'F' || ?2, 'SACUSCUSNAME')");
  // 40,000 rows exceed 32,767, so the count overflows and is shown under the routine's own title,
  // "Insert Qarn Fields", while the earlier family again stays.
  for (std::int64_t i = 1; i <= 40000; ++i) {
    insert.Reset();
    insert.Bind(1, erpsim::kDemoWordTemplate).Bind(2, i).Run();
  }
  ExpectBox("Overflow");
  Qarn::ReadTemplateProperties(*process);
  EXPECT_EQ(Prompts(), Texts{"Overflow"});
  EXPECT_EQ(Title(0), "Insert Qarn Fields");
  EXPECT_EQ(Shown(rows().PropReferences), loaded);
}

TEST_F(QarnMappingTest, OnePropertyByItsReference) {
  OpenExcelDemo();
  // One property row is read by its reference, and each family holds that single row.
  Qarn::ReadPropertyByReference(*process, "orderdate");
  EXPECT_EQ(Shown(rows().PropGroupIds), Texts{"Long:3"});
  EXPECT_EQ(Shown(rows().PropSequences), Texts{"Long:2"});
  EXPECT_EQ(Shown(rows().PropReferences), Texts{"String:orderdate"});
  EXPECT_EQ(Shown(rows().PropColumns), Texts{"String:SAORDHDRDATE"});
  EXPECT_EQ(Shown(rows().PropDescriptions), Texts{"String:Order date"});
  EXPECT_EQ(Shown(rows().PropSpare), Texts{"Empty:"});

  // An unknown reference still gives one row, of defaults: group 0 and an empty column, not an
  // empty family.
  Qarn::ReadPropertyByReference(*process, "Nowhere");
  EXPECT_EQ(Shown(rows().PropGroupIds), Texts{"Long:0"});
  EXPECT_EQ(Shown(rows().PropColumns), Texts{"String:"});
}

TEST_F(QarnMappingTest, TheSelectionLoadBuildsTheStoredMapping) {
  OpenExcelDemo();
  ASSERT_TRUE(Qarn::ReadTemplateHeader(*process));
  Qarn::LoadTemplateForSelection(*process, Progress());
  // The selection load reports two steps, 25 and 50.
  EXPECT_EQ(progress, (std::vector{25, 50}));
  EXPECT_TRUE(Prompts().empty());

  std::vector<std::string> roots;
  for (const auto& root : tree().TableNodes()) roots.push_back(root->Fullpath);
  EXPECT_EQ(roots, (Texts{kCustomers, RootKey("STITMITM")}));
  const auto customers = tree().GetTableNode(kCustomers);
  // A reference child is found under the key ChildKey built with the reference's text, and it
  // holds the table it refers to.
  const auto employee = customers->GetTableChild(kEmployee);
  ASSERT_TRUE(employee);
  EXPECT_EQ(employee->QarnTable, "PEEMPEMP");
  const auto lines = customers->GetTableChild(kOrders)->GetTableChild(kLines);
  ASSERT_TRUE(lines);
  const auto quantity = lines->GetPropertyChild("LineQuantity");
  ASSERT_TRUE(quantity);
  EXPECT_EQ(quantity->QarnFieldName, "SAORDLINQTY");
  EXPECT_EQ(quantity->Description, "Quantity (Sales order lines)");
  EXPECT_EQ(customers->GetPropertyChild("CustomerNumber")->Direction, 3);
  EXPECT_TRUE(customers->GetPropertyChild("CustomerGroup")->Groupby);
  EXPECT_EQ(tree().GetRootNode("STITMITM")->Description, "Items");
  // MaxGroupId is the highest of the five group ids read.
  EXPECT_EQ(context().MaxGroupId, 5);
  // One registered name for each of the ten properties.
  EXPECT_EQ(rows().RegisteredNames->Count(), 10);

  // A second load in the same process meets its own roots; a dialog starts from an empty model.
  try {
    // The earlier load's roots are still in the model, so this load raises 513.
    Qarn::LoadTemplateForWizard(*process);
    ADD_FAILURE() << "no error";
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), 513);
  }
  // Emptying the model also clears the staging arrays, which is why GroupIds is no longer an
  // array.
  model::EmptyTemplateModel(*process);
  EXPECT_FALSE(rows().GroupIds.IsArray());
  Qarn::LoadTemplateForWizard(*process);
  EXPECT_EQ(tree().TableNodes().Count(), 2);
}

TEST_F(QarnMappingTest, InWordTheHeadersRootIsNotDescribedAgain) {
  OpenWordDemo();
  ASSERT_TRUE(Qarn::ReadTemplateHeader(*process));
  Qarn::LoadTemplateForWizard(*process);
  // In Word, no call 125 is made for the header's root, yet the root and its reference child are
  // still built.
  EXPECT_TRUE(erp.log().CallsOf(MM, 125).empty());
  EXPECT_EQ(tree().RootNodes().Count(), 1);
  const auto orders = tree().GetTableNode(RootKey("SAORDHDR"));
  ASSERT_TRUE(orders);
  EXPECT_TRUE(
      orders->GetTableChild(ChildKey(RootKey("SAORDHDR"), "SAORDHDRCUSTNO refers to SACUSCUS", 2)));
}

TEST_F(QarnMappingTest, TheFilterEditorsLoads) {
  OpenExcelDemo();
  Qarn::LoadTemplateForFilter(*process, "", Progress());
  // The filter load with no reference reports four steps and sends "" to call 115 for every
  // filter.
  EXPECT_EQ(progress, (std::vector{20, 30, 40, 50}));
  EXPECT_EQ(ArgumentsOf(MM, 115), (Texts{"\"Customer Overview.xlt\"", "\"\""}));
  const auto group = tree().GetTableNode(kCustomers)->GetPropertyChild("CustomerGroup");
  ASSERT_TRUE(group->ConstraintCollection);
  EXPECT_EQ(group->ConstraintCollection->Count(), 2);
  // Index 2 is the second filter; FilterType 10 is what this filter reads back in Excel.
  EXPECT_EQ(group->ConstraintCollection->At(2)->FilterType, 10) << "a cell value in Excel";

  // One field with a group: its row, its chain and every filter of the template.
  model::EmptyTemplateModel(*process);
  // The log and the progress list are cleared so the second load's arguments and steps are read on
  // their own.
  erp.log().Clear();
  progress.clear();
  Qarn::LoadTemplateForFilter(*process, "OrderDate", Progress());
  // A field with a group skips the first step, reads groups with group 3, still asks call 115 for
  // every filter, and makes no call 149.
  EXPECT_EQ(progress, (std::vector{30, 40, 50}));
  EXPECT_EQ(ArgumentsOf(MM, 105)[1], "3");
  EXPECT_EQ(ArgumentsOf(MM, 115)[1], "\"\"");
  EXPECT_TRUE(erp.log().CallsOf(MM, 149).empty());
  const auto customers = tree().GetTableNode(kCustomers);
  // Customers gets no property children, since only the field's own chain is built.
  EXPECT_EQ(customers->PropertyChildCollection(), nullptr);
  const auto date = customers->GetTableChild(kOrders)->GetPropertyChild("OrderDate");
  ASSERT_TRUE(date);
  ASSERT_TRUE(date->ConstraintCollection);
  EXPECT_EQ(date->ConstraintCollection->At(1)->Filter, "01-01-2024");

  // A reference the template does not map: everything, and that reference's filters.
  model::EmptyTemplateModel(*process);
  erp.log().Clear();
  // An unknown reference loads every group, giving both roots again, and sends that reference to
  // call 115.
  Qarn::LoadTemplateForFilter(*process, "Nowhere", {});
  EXPECT_EQ(ArgumentsOf(MM, 115)[1], "\"Nowhere\"");
  EXPECT_EQ(tree().TableNodes().Count(), 2);
}

TEST_F(QarnMappingTest, AFieldsPropertiesDialogLoadsItsGroupChainOnly) {
  OpenExcelDemo();
  Qarn::LoadTemplateGroupForField(*process, "LineQuantity");
  // The properties dialog's load asks for no filters and builds one root with the field's chain
  // only.
  EXPECT_TRUE(erp.log().CallsOf(MM, 115).empty());
  EXPECT_EQ(tree().TableNodes().Count(), 1);
  const auto orders = tree().GetTableNode(kCustomers)->GetTableChild(kOrders);
  EXPECT_EQ(orders->PropertyChildCollection(), nullptr);
  EXPECT_TRUE(orders->GetTableChild(kLines)->GetPropertyChild("LineQuantity"));
}

}  // namespace
}  // namespace erp
