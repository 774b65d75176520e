// A refusal by the ERP changes nothing: a publish, copy, unpublish or delete that the ERP refuses
// with its message leaves every table and the desktop's files as they were, where the same call
// without the refusal would have changed them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "erpsim/DemoCompany.h"
#include "erpsim/Faults.h"
#include "platform/automation/ClassRegistry.h"
#include "platform/automation/DispatchObject.h"
#include "platform/bridge/BridgeClasses.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Machine.h"
#include "tests/support/ErpFixture.h"
#include "tests/support/TestMachine.h"

namespace erpsim {
namespace {

using platform::automation::CallByName;
using platform::automation::ObjectRef;
using platform::automation::Variant;
using platform::bridge::ProcedureClass;
using Lines = std::vector<std::string>;

constexpr const char* kFolder = "C:\\Templates";
constexpr const char* kCopies = "C:\\Copies";

class DialogGuardsErpTest : public ::testing::Test {
 protected:
  DialogGuardsErpTest() {
    machine().files().CreateFolders(kFolder);
    machine().files().CreateFolders(kCopies);
    for (std::string_view name : {kDemoWordTemplate, kDemoExcelTemplate}) {
      machine().files().WriteFile(std::string(kFolder) + "\\" + std::string(name), "contents");
      erp.database()
          .Prepare("UPDATE templates SET directory = ? WHERE name = ?")
          .Bind(1, kFolder)
          .Bind(2, name)
          .Run();
    }
    // The Word template published, so that it can be copied and unpublished from the ERP's copy.
    Call(109, {Variant(std::string(kDemoWordTemplate)), Variant("Orders")});
  }

  platform::system::Machine& machine() { return m.machine(); }
  // A TemplateManager procedure with the context, as every caller makes it.
  void Call(long id, std::vector<Variant> args) {
    const auto& info = platform::bridge::ClassInfo(ProcedureClass::TemplateManager);
    ObjectRef manager = machine().classes().CreateObject(std::string(info.clsid));
    std::vector<Variant> context{Variant(std::string(kDemoContextString))};
    manager->InvokeId(info.setContext, context);
    manager->InvokeId(id, args);
  }
  // Every row of every table, and the files of the two folders.
  Lines Snapshot() {
    Lines lines;
    auto& db = erp.database();
    auto tables = db.Prepare(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
        "ORDER BY name");
    while (tables.Step()) {
      const std::string table = tables.Text(0);
      auto columns = db.Prepare(
          "SELECT group_concat('quote(' || name || ')', ' || ''|'' || ') FROM "
          "pragma_table_info(?)");
      columns.Bind(1, table);
      columns.Step();
      auto rows = db.Prepare("SELECT " + columns.Text(0) + " FROM \"" + table + "\" ORDER BY 1");
      while (rows.Step()) lines.push_back(table + ": " + rows.Text(0));
    }
    for (const char* folder : {kFolder, kCopies})
      for (const auto& file : machine().files().ListFiles(folder)) lines.push_back(file);
    return lines;
  }

  testing_support::TestMachine m;
  testing_support::ErpFixture erp{m.machine()};
};

TEST_F(DialogGuardsErpTest, ARefusedWriteChangesNothing) {
  struct Case {
    const char* what;
    long id;
    std::vector<Variant> args;
  };
  const std::string word(kDemoWordTemplate), excel(kDemoExcelTemplate);
  const Case cases[] = {
      {"publish", 109, {Variant(excel), Variant("Customers")}},
      {"copy",
       138,
       {Variant(word), Variant("Copy"), Variant(std::string(kCopies)), Variant("Copy.dot")}},
      {"unpublish", 123, {Variant(word), Variant(std::string(kCopies))}},
      {"delete", 128, {Variant(word)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Lines before = Snapshot();
    erp.faults().FailNext(ProcedureClass::TemplateManager, c.id,
                          Fault::MessageOutput("Refused by the ERP."));
    Call(c.id, c.args);
    EXPECT_EQ(Snapshot(), before);
  }
  // The same calls go through without the refusal: each would have changed something.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " without refusal");
    const Lines before = Snapshot();
    Call(c.id, c.args);
    EXPECT_NE(Snapshot(), before);
  }
}

}  // namespace
}  // namespace erpsim
