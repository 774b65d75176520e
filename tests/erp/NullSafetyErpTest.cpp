// What goes wrong inside the ERP reaches the designer as a bridge error it shows, and a save
// whose counts cannot travel sends nothing at all.
#include <filesystem>
#include <memory>

#include "common/TextLoader.h"
#include "erp/QarnMapping.h"
#include "erp/QarnSave.h"
#include "erp/QarnTemplate.h"
#include "erpsim/Server.h"
#include "model/Nodes.h"
#include "platform/bridge/ErpClient.h"
#include "platform/system/Sqlite.h"
#include "tests/erp/QarnTestProcess.h"
#include "tests/support/Errors.h"

namespace erp {
namespace {

constexpr auto MM = platform::bridge::ProcedureClass::MappingManager;

class NullSafetyErpTest : public ErpTestProcess {
 protected:
  // The ERP on a database file of its own, so that another connection can lock it.
  std::shared_ptr<erpsim::Server> ErpOnFile() {
    path = (m.root() / "erp-on-file.db").string();
    auto server = erpsim::Server::Open(path);
    platform::bridge::ErpClient::Install(m.machine(), server);
    // A busy database answers at once rather than after the usual wait.
    server->database().Execute("PRAGMA busy_timeout = 0");
    return server;
  }
  void OpenExcelDemo() {
    auto& context = process->State<model::DesignerContext>();
    context.TemplateName = std::string(erpsim::kDemoExcelTemplate);
    context.HostKind = model::kExcel;
  }
  // The boxes shown: each a bridge error's description under the ERP error title.
  void ExpectBridgeErrorsShown(std::size_t atLeast) {
    ASSERT_GE(user->boxes.size(), atLeast);
    for (const auto& box : user->boxes) {
      EXPECT_EQ(box.title, common::GetResourceString(*process, kTextBridgeErrorTitle));
      EXPECT_NE(box.prompt.find("failed"), std::string::npos) << box.prompt;
    }
  }

  std::string path;
};

TEST_F(NullSafetyErpTest, ALockedDatabaseDuringALoadIsABridgeError) {
  auto server = ErpOnFile();
  ASSERT_TRUE(DIVereve::EnsureErpSession(*process));
  OpenExcelDemo();
  ASSERT_TRUE(Qarn::ReadTemplateHeader(*process));

  platform::system::SqliteDatabase other(path);
  other.Execute("BEGIN EXCLUSIVE");
  Qarn::LoadTemplateForSelection(*process, {});
  other.Execute("ROLLBACK");

  ExpectBridgeErrorsShown(1);
  EXPECT_NE(user->boxes[0].prompt.find("locked"), std::string::npos) << user->boxes[0].prompt;
}

TEST_F(NullSafetyErpTest, AReadOnlyDatabaseReadsButRefusesTheSaveAsABridgeError) {
  ASSERT_TRUE(DIVereve::EnsureErpSession(*process));
  OpenExcelDemo();
  erp.database().Execute("PRAGMA query_only = ON");
  ASSERT_TRUE(Qarn::ReadTemplateHeader(*process));
  Qarn::LoadTemplateForSelection(*process, {});
  EXPECT_TRUE(user->boxes.empty()) << "a load only reads";
  ASSERT_GT(process->State<model::Tree>().TableNodes().Count(), 0);

  Qarn::SaveTemplateStructure(*process, true, true, false);
  ExpectBridgeErrorsShown(2);  // the groups and the properties, each refused on its own
}

TEST_F(NullSafetyErpTest, ASaveWithAFamilyTooLargeToCountSendsNothing) {
  ASSERT_TRUE(DIVereve::EnsureErpSession(*process));
  OpenExcelDemo();
  ASSERT_TRUE(Qarn::ReadTemplateHeader(*process));
  Qarn::LoadTemplateForFilter(*process, "", {});
  // The last family sent, the filters, one row beyond what 16 bits count.
  auto root = *process->State<model::Tree>().TableNodes().begin();
  ASSERT_NE(root->PropertyChildCollection(), nullptr);
  auto field = *root->PropertyChildCollection()->begin();
  if (!field->ConstraintCollection)
    field->ConstraintCollection = std::make_shared<model::NodeCollection<model::PropertyFilter>>();
  for (long i = 0; i < 32768; ++i)
    field->ConstraintCollection->Add(std::make_shared<model::PropertyFilter>());
  erp.log().Clear();

  EXPECT_EQ(testing_support::ErrorNumberOf(
                [&] { Qarn::SaveTemplateStructure(*process, true, true, true); }),
            platform::automation::err::kOverflow);
  EXPECT_TRUE(erp.log().CallsOf(MM, 114).empty());
  EXPECT_TRUE(erp.log().CallsOf(MM, 126).empty());
  EXPECT_TRUE(erp.log().CallsOf(MM, 154).empty());
}

}  // namespace
}  // namespace erp
