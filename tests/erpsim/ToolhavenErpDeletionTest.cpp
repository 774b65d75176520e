// The validator's deletion of field-list entries (MappingManager 145): by (group, sequence) pairs,
// each with its filters, all or nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "erpsim/DemoCompany.h"
#include "erpsim/Server.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/DispatchObject.h"
#include "platform/bridge/BridgeClasses.h"
#include "platform/bridge/BridgeError.h"
#include "tests/support/ErpFixture.h"
#include "tests/support/TestMachine.h"

namespace erpsim {
namespace {

using platform::automation::CallByName;
using platform::automation::CallKind;
using platform::automation::ObjectRef;
using platform::automation::Variant;
using platform::bridge::ProcedureClass;

class ToolhavenErpDeletionTest : public ::testing::Test {
 protected:
  ObjectRef Create(std::string_view clsid) { return m->classes().CreateObject(std::string(clsid)); }
  // Builds an input list of the named class, adding each row through that class's add method, in
  // order.
  ObjectRef List(std::string_view name, const std::vector<std::int32_t>& rows) {
    const auto* info = platform::bridge::FindInputListClass(name);
    ObjectRef list = Create(info->clsid);
    for (std::int32_t row : rows) {
      std::vector<Variant> args{Variant(row)};
      CallByName(list, platform::bridge::AddMethodOf(*info), CallKind::Method, args);
    }
    return list;
  }
  // The deletion as the validator sends it: no reset, no registration, only the context.
  std::string Delete(std::string_view templateName, const std::vector<std::int32_t>& groups,
                     const std::vector<std::int32_t>& sequences) {
    ObjectRef manager = Create(platform::bridge::ClassInfo(ProcedureClass::MappingManager).clsid);
    std::vector<Variant> context{Variant(std::string(kDemoContextString))};
    manager->InvokeId(121, context);
    std::vector<Variant> args{Variant(std::string(templateName)),
                              Variant(List("InputList_tgroup", groups)),
                              Variant(List("InputList_tsequence", sequences))};
    // Returns the deletion's message (getOermesdeltemp); an empty message means the deletion went
    // through.
    return CallByName(manager->InvokeId(145, args).AsObject(), "getOermesdeltemp").AsString();
  }
  // The table name is joined into the text because only values can be bound; the count is limited
  // to the demo Word template.
  long Count(std::string_view table) {
    auto query = erp.database().Prepare("SELECT COUNT(*) FROM " + std::string(table) +
                                        " WHERE template = ?");
    query.Bind(1, kDemoWordTemplate);
    query.Step();
    return static_cast<long>(query.Int(0));
  }

  testing_support::TestMachine m;
  testing_support::ErpFixture erp{m.machine()};
};

// The pairs are (1,2), (3,2) and (9,9). The first two delete two properties plus the one filter of
// (3,2), and the absent (9,9) is skipped without an error.
TEST_F(ToolhavenErpDeletionTest, ThePairsGoWithTheirFiltersAndAPairTheTemplateLacksIsPassedOver) {
  const long properties = Count("template_properties"), filters = Count("template_filters");
  // (3, 2) "Quantity" has a filter; (9, 9) is no entry of the template.
  EXPECT_EQ(Delete(kDemoWordTemplate, {1, 3, 9}, {2, 2, 9}), "");
  EXPECT_EQ(Count("template_properties"), properties - 2);
  EXPECT_EQ(Count("template_filters"), filters - 1);
}

// Two groups against one sequence is refused with the bridge error number, and the property count
// is unchanged.
TEST_F(ToolhavenErpDeletionTest, ListsOfDifferentLengthsAreRefusedAndNothingIsDeleted) {
  const long properties = Count("template_properties");
  try {
    Delete(kDemoWordTemplate, {1, 3}, {2});
    ADD_FAILURE() << "no error";
  } catch (const platform::automation::AutomationError& error) {
    EXPECT_EQ(error.number(), platform::bridge::kBridgeErrorNumber);
  }
  EXPECT_EQ(Count("template_properties"), properties);
}

// An unknown template does not throw: it returns a non-empty message.
TEST_F(ToolhavenErpDeletionTest, ATemplateTheErpDoesNotKeepIsAnsweredWithAMessage) {
  EXPECT_NE(Delete("No such template.dot", {1}, {1}), "");
}

}  // namespace
}  // namespace erpsim
