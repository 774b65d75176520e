// Every write of the simulated ERP is all or nothing and waits its turn: a fault in any statement
// of a procedure leaves the database (and the desktop's files) as they were and the retry
// succeeds, a writer that finds the database busy waits out the busy timeout before it says so,
// many writers at once all get through, and the ERP refuses the file names the desktop refuses.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "erpsim/DemoCompany.h"
#include "erpsim/ErpDatabase.h"
#include "erpsim/Server.h"
#include "erpsim/Templates.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/DispatchObject.h"
#include "platform/bridge/BridgeClasses.h"
#include "platform/bridge/InputList.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Registry.h"
#include "platform/system/Settings.h"
#include "platform/system/Sqlite.h"
#include "tests/support/TestMachine.h"

namespace erpsim {
namespace {

namespace automation = platform::automation;
namespace bridge = platform::bridge;
using automation::Variant;
using bridge::ProcedureClass;
using platform::system::SqliteDatabase;
using ::testing::HasSubstr;

// The demo Excel and Word template names, held as std::string so they can be joined into paths and
// keys and wrapped in Variant.
const std::string kExcel(kDemoExcelTemplate);
const std::string kWord(kDemoWordTemplate);

// An input list of the bridge with its rows.
Variant List(std::string_view name, std::vector<Variant> rows) {
  // The name must be one the bridge knows, since the class found is dereferenced without a check.
  const auto* info = bridge::FindInputListClass(name);
  auto list = std::make_shared<bridge::InputList>(*info);
  for (Variant& row : rows) {
    // Each row goes in through the class's Add method, one argument per call, so the list keeps
    // the rows in the order given.
    std::vector<Variant> args{row};
    list->Invoke(bridge::AddMethodOf(*info), automation::CallKind::Method, args);
  }
  // The caller gets an object Variant that shares the list rather than a copy of its rows.
  return Variant(automation::ObjectRef(list));
}

// A procedure called as a deliverable calls it: a new object given the demo company's context.
Variant Call(Server& server, ProcedureClass cls, long dispatch, std::vector<Variant> args) {
  // A fresh manager per call means no state carries over between calls; the context has to be set
  // before the procedure's dispatch runs.
  const bridge::ManagerRef ref{server.CreateManager(cls), 1};
  std::vector<Variant> context{Variant(std::string(kDemoContextString))};
  server.Invoke(ref, bridge::ClassInfo(cls).setContext, context);
  return server.Invoke(ref, dispatch, args);
}

// Reads the named member of the result object and converts it to text, so an empty message reads
// as "".
std::string Output(const Variant& result, std::string_view member) {
  return automation::CStr(automation::CallByName(result.AsObject(), member));
}

// The workbook save of the demo customers: the four renamed to "<prefix> 1" ... "<prefix> 4".
Variant SaveCustomers(Server& server, const std::string& prefix) {
  // Keys first and then names, field by field: with prefix "B" the list is 1001..1004 followed by
  // "B 1".."B 4", matching the two references CustomerNumber then CustomerName.
  std::vector<Variant> values{Variant("1001"), Variant("1002"), Variant("1003"), Variant("1004")};
  for (int i = 1; i <= 4; ++i) values.emplace_back(prefix + " " + std::to_string(i));
  return Call(server, ProcedureClass::MappingManager, 133,
              {Variant(kExcel), Variant(40L), List("InputList_tnumberoffields", {Variant(2L)}),
               List("InputList_tnumberofrecords", {Variant(4L)}),
               List("InputList_treferences", {Variant("CustomerNumber"), Variant("CustomerName")}),
               List("InputList_tqarnvalue", values),
               List("InputList_tdestroy", std::vector<Variant>(9, Variant(0L)))});
}

// The demo customers' names, in key order.
std::vector<std::string> CustomerNames(SqliteDatabase& db) {
  // Ordered by record_id so that position i holds customer i + 1; the load test compares names by
  // position.
  auto query = db.Prepare(
      "SELECT value FROM record_values WHERE table_code = 'SACUSCUS' AND field = 'SACUSCUSNAME' "
      "ORDER BY record_id");
  std::vector<std::string> names;
  while (query.Step()) names.push_back(query.Text(0));
  return names;
}

// Every row of every table, as text: what "nothing changed" compares.
std::string Contents(SqliteDatabase& db) {
  // Table names are sorted so that two snapshots of the same data give the same text; SQLite's own
  // sqlite_ tables are left out.
  std::vector<std::string> tables;
  auto names = db.Prepare(
      "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
      "ORDER BY name");
  while (names.Step()) tables.push_back(names.Text(0));
  std::string all;
  for (const auto& table : tables) {
    // The table name is double-quoted so names that are SQL keywords still work as identifiers.
    auto rows = db.Prepare("SELECT * FROM \"" + table + "\"");
    all += table + ":\n";
    while (rows.Step()) {
      // Every column is rendered as text and ended with "|", so two snapshots can be compared as
      // plain strings.
      for (int c = 0; c < rows.ColumnCount(); ++c) all += rows.Text(c) + "|";
      all += "\n";
    }
  }
  return all;
}

// A demo company in memory whose desktop is a map of files: what the ERP reads, writes and
// removes there.
struct ErpWithFiles {
  // The file hooks capture this, so the object has to stay where it was made for as long as the
  // server may call them.
  ErpWithFiles() : server(Server::Open(kInMemory)) {
    server->SetFileReader([this](const std::string& path) -> std::optional<std::string> {
      const auto found = files.find(path);
      return found == files.end() ? std::nullopt : std::optional(found->second);
    });
    server->SetFileWriter([this](const std::string& path, const std::string& contents) {
      // emplace leaves an existing entry untouched and returns false, so the writer reports
      // failure instead of overwriting a file already there.
      return files.emplace(path, contents).second;
    });
    server->SetFileRemover([this](const std::string& path) { files.erase(path); });
    // Each demo template's file is seeded at the directory its templates row names; a template
    // without a row gets no file.
    for (const auto& name : {kExcel, kWord}) {
      auto query = server->database().Prepare("SELECT directory FROM templates WHERE name = ?");
      query.Bind(1, name);
      if (query.Step()) files[InFolderOf(query.Text(0), name)] = "the file of " + name;
    }
  }
  static std::string InFolderOf(const std::string& folder, const std::string& name) {
    // An empty folder yields the bare name; otherwise the parts are joined with a backslash, so
    // "C:\Copies" and "Half.xlt" give "C:\Copies\Half.xlt".
    return folder.empty() ? name : folder + "\\" + name;
  }

  std::shared_ptr<Server> server;
  std::map<std::string, std::string> files;
};

struct FaultCase {
  std::string name;
  std::string fault;  // when the injected trigger fires: "<BEFORE|AFTER> <op> ON <table>"
  // Runs before the snapshot is taken, so whatever it writes counts as the state the fault must
  // leave intact.
  std::function<void(Server&)> prepare;
  std::function<Variant(Server&)> call;
  std::string message;  // the message output that is "" when the call succeeded; none: ""
};

// Copies the Excel demo template as "Half.xlt" into C:\Copies, which writes rows to several tables
// and a file to the desktop.
Variant Copy(Server& server) {
  return Call(server, ProcedureClass::TemplateManager, 138,
              {Variant(kExcel), Variant("Half copy"), Variant("C:\\Copies"), Variant("Half.xlt")});
}
// Sends two filter cells, position 0 carrying the given value and position 1 carrying "x", so a
// fault can be aimed at the second insert alone.
Variant FilterValues(Server& server, const std::string& value) {
  return Call(
      server, ProcedureClass::FilterUpdateManager, 114,
      {Variant(kExcel), List("FilterUpdateList", {Variant("QarnFiltersOnThisCell0|" + value),
                                                  Variant("QarnFiltersOnThisCell1|x")})});
}
// Publishes the Word demo template under "Orders"; the unpublish case uses it as its preparation.
Variant Publish(Server& server) {
  return Call(server, ProcedureClass::TemplateManager, 109, {Variant(kWord), Variant("Orders")});
}

TEST(ErpAtomic, AFaultInAnyStatementOfAProcedureChangesNothingAndTheRetrySucceeds) {
  // The preparation for cases that need nothing in place first.
  const auto none = [](Server&) {};
  // Each fault is chosen to fire after earlier statements of the same procedure have already
  // written, so only a rollback of the whole procedure leaves the snapshot equal; the WHEN clauses
  // let the first rows through and abort at a later one.
  const FaultCase cases[] = {
      {"copy: the record", "BEFORE INSERT ON templates", none, Copy, "errMessCopy"},
      {"copy: the groups", "BEFORE INSERT ON template_groups", none, Copy, "errMessCopy"},
      {"copy: the properties", "BEFORE INSERT ON template_properties", none, Copy, "errMessCopy"},
      {"copy: the filters", "BEFORE INSERT ON template_filters", none, Copy, "errMessCopy"},
      {"filter values: the old ones removed", "BEFORE DELETE ON template_filter_values",
       [](Server& s) { FilterValues(s, "first"); },
       [](Server& s) { return FilterValues(s, "second"); }, "getOermes"},
      {"filter values: the second one added",
       "BEFORE INSERT ON template_filter_values WHEN NEW.position = 1", none,
       [](Server& s) { return FilterValues(s, "first"); }, "getOermes"},
      {"property deleted: its filters", "BEFORE DELETE ON template_filters", none,
       [](Server& s) {
         return Call(s, ProcedureClass::MappingManager, 131,
                     {Variant(kExcel), Variant("CustomerGroup")});
       },
       "getOermesdelete"},
      {"property deleted: the property", "BEFORE DELETE ON template_properties", none,
       [](Server& s) {
         return Call(s, ProcedureClass::MappingManager, 131,
                     {Variant(kExcel), Variant("CustomerGroup")});
       },
       "getOermesdelete"},
      {"converted: the template marked read-only", "BEFORE UPDATE ON templates", none,
       [](Server& s) {
         // The fault hits the update that marks the template read-only.
         return Call(s, ProcedureClass::TemplateManager, 102, {Variant(kExcel), Variant(2L)});
       },
       "errMessConv"},
      {"records saved: the third customer", "BEFORE UPDATE ON record_values WHEN NEW.value = 'B 3'",
       none, [](Server& s) { return SaveCustomers(s, "B"); }, ""},
      {"unpublished: the record after the file", "BEFORE UPDATE ON templates",
       [](Server& s) { Publish(s); },
       [](Server& s) {
         // The fault on the templates update comes after the file has been written to C:\Back, so
         // that file must be gone again afterwards.
         return Call(s, ProcedureClass::TemplateManager, 123,
                     {Variant(kWord), Variant("C:\\Back")});
       },
       "errMessUnpub"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh in-memory ERP per case, so no case sees another's rows or files.
    ErpWithFiles erp;
    c.prepare(*erp.server);
    SqliteDatabase& db = erp.server->database();
    const std::string before = Contents(db);
    const auto filesBefore = erp.files;
    // A TEMP trigger lives only on this connection; RAISE(ABORT) fails the statement it fires in,
    // and the procedure must pass that failure to the caller as an AutomationError.
    db.Execute("CREATE TEMP TRIGGER fault " + c.fault +
               " BEGIN SELECT RAISE(ABORT, 'injected fault'); END");
    try {
      c.call(*erp.server);
      // Reached only when the call returned normally despite the trigger.
      ADD_FAILURE() << "the fault did not reach the caller";
    } catch (const automation::AutomationError& error) {
      EXPECT_THAT(error.description(), HasSubstr("injected fault"));
    }
    EXPECT_EQ(Contents(db), before) << "rows changed";
    EXPECT_EQ(erp.files, filesBefore) << "a file written stayed";

    // The retry runs on the same server and data, so it proves the aborted attempt left nothing
    // behind that blocks a second run.
    db.Execute("DROP TRIGGER temp.fault");
    const Variant retried = c.call(*erp.server);
    // Cases with no message output, such as the record save, check only that the retry changed the
    // database.
    if (!c.message.empty()) {
      EXPECT_EQ(Output(retried, c.message), "");
    }
    // Guards against a case whose call never writes at all, which would make the unchanged
    // snapshot above prove nothing.
    EXPECT_NE(Contents(db), before) << "the retry wrote nothing";
  }
}

// Names the desktop cannot make or delete a file under: the ERP registers no template by them.
TEST(ErpAtomic, NamesTheDesktopRefusesAreRefusedByTheErpsCopyAndNewTemplate) {
  // Reserved device names with and without an extension, names of only dots and blanks, a trailing
  // dot or blank, and a DEL control character.
  const std::string names[] = {"CON.dot", "con", "NUL.dot", "LPT1.dot", "COM1.xlt",
                               "...",     ". .", "x.dot.",  "x.dot ",   "x\x7f.dot"};
  ErpWithFiles erp;
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    // The platform's own check must refuse each name too, so the ERP and the desktop agree.
    EXPECT_FALSE(platform::system::IsPlainFileName(name));
    const Variant copied =
        Call(*erp.server, ProcedureClass::TemplateManager, 138,
             {Variant(kExcel), Variant("Copy"), Variant("C:\\Copies"), Variant(name)});
    EXPECT_THAT(Output(copied, "errMessCopy"), HasSubstr("not a template file name"));
    // The same name is then tried for a new template, whose refusal appears in a different message
    // member.
    const Variant made = Call(*erp.server, ProcedureClass::MappingManager, 102,
                              {Variant(name), Variant("New"), Variant("C:\\Templates"), Variant(""),
                               Variant(2L), Variant(2L)});
    EXPECT_THAT(Output(made, "getOmess"), HasSubstr("not a template file name"));
    EXPECT_FALSE(TemplateExists(erp.server->database(), name));
  }
  // Neither path may have written a file under a refused name.
  EXPECT_EQ(erp.files.count("C:\\Copies\\CON.dot"), 0u);
  // A plain name goes through with the same arguments, so the refusals above are not failures of
  // the call as a whole.
  const Variant good = Call(*erp.server, ProcedureClass::MappingManager, 102,
                            {Variant("Good.xlt"), Variant("New"), Variant("C:\\Templates"),
                             Variant(""), Variant(2L), Variant(2L)});
  EXPECT_EQ(Output(good, "getOmess"), "");
}

// A second program holds the write lock of erp.db and of machine.db: a write waits the whole busy
// timeout before it says the database is busy, and goes through once the lock is let go.
TEST(ErpAtomic, AWriterWaitsOutTheBusyTimeoutBeforeItSaysBusyAndGetsThroughAfterwards) {
  using Clock = std::chrono::steady_clock;
  // A short busy timeout, shared by both writers, keeps the waiting measurable without slowing the
  // test much.
  constexpr auto kTimeout = std::chrono::milliseconds(300);
  testing_support::TemporaryFolder folder;
  const std::string erpPath = (folder.path() / "erp.db").string();
  const std::string machinePath = (folder.path() / "machine.db").string();
  auto server = Server::Open(erpPath);
  server->database().SetBusyTimeout(kTimeout);
  SqliteDatabase machineDb(machinePath);
  platform::system::Registry registry(machineDb);
  platform::system::Settings settings(registry);
  machineDb.SetBusyTimeout(kTimeout);

  // Separate connections stand in for the second program; BEGIN IMMEDIATE takes the write lock at
  // once, so every write from the other connections has to wait.
  SqliteDatabase erpHolder(erpPath), machineHolder(machinePath);
  erpHolder.Execute("BEGIN IMMEDIATE");
  machineHolder.Execute("BEGIN IMMEDIATE");
  const struct {
    std::string name;
    std::function<void()> write;
  } writes[] = {{"a save of records", [&] { SaveCustomers(*server, "Waited"); }},
                {"a setting of the machine",
                 [&] { settings.SaveSetting("Kelvane", "Atomic", "Key", "waited"); }}};
  for (const auto& w : writes) {
    SCOPED_TRACE(w.name);
    const auto start = Clock::now();
    // The record save reports an AutomationError, while the setting may surface a std::exception;
    // either way SQLite's "locked" has to appear in the message.
    try {
      w.write();
      ADD_FAILURE() << "written while another held the lock";
    } catch (const automation::AutomationError& error) {
      EXPECT_THAT(error.description(), HasSubstr("locked"));
    } catch (const std::exception& error) {
      EXPECT_THAT(error.what(), HasSubstr("locked"));
    }
    // The refusal must come only after the full timeout has run, not at the first busy answer.
    EXPECT_GE(Clock::now() - start, kTimeout) << "refused before the timeout";
  }
  // Committing the empty transactions releases both locks.
  erpHolder.Execute("COMMIT");
  machineHolder.Execute("COMMIT");
  for (const auto& w : writes) EXPECT_NO_THROW(w.write()) << w.name;
  // Reading the value back shows the setting really reached machine.db.
  EXPECT_EQ(settings.GetSetting("Kelvane", "Atomic", "Key", ""), "waited");
}

// integrity_check returns a single "ok" row for a sound file; otherwise its first row is the first
// problem found, and "" is returned if there is no row at all.
std::string IntegrityOf(SqliteDatabase& db) {
  auto check = db.Prepare("PRAGMA integrity_check");
  return check.Step() ? check.Text(0) : "";
}

// Fifty programs at once against one erp.db and one machine.db: record saves, publications and
// settings, each program on connections of its own. Every one gets through, the files stay whole
// and the customers carry the names of one save, all four of them.
TEST(ErpAtomic, FiftyWritersAtOnceAllGetThroughAndTheLastSaveStandsWhole) {
  constexpr int kWriters = 50;
  testing_support::TemporaryFolder folder;
  const std::string erpPath = (folder.path() / "erp.db").string();
  const std::string machinePath = (folder.path() / "machine.db").string();
  auto erpDb = OpenErpDatabase(erpPath);
  SqliteDatabase machineDb(machinePath);
  platform::system::Registry registry(machineDb);

  // One slot per writer, so threads never write to shared state; "" means the writer got through.
  std::vector<std::string> failures(kWriters);
  std::vector<std::thread> writers;
  for (int i = 0; i < kWriters; ++i)
    writers.emplace_back([&, i] {
      try {
        // Each thread opens its own server, and so its own connections, the way a separate program
        // would.
        auto server = Server::Open(erpPath);
        // Every path reads as "x", so a publication never fails for lack of a template file.
        server->SetFileReader([](const std::string&) { return std::optional<std::string>("x"); });
        // Even-numbered writers save customers and odd-numbered ones publish, 25 of each.
        if (i % 2 == 0) {
          const Variant saved = SaveCustomers(*server, "Save " + std::to_string(i));
          // A save can return normally and still refuse records; a non-zero count of error
          // messages counts as a failure.
          const auto refused = automation::CallByName(saved.AsObject(), "getTerrormessages");
          if (automation::CLng(
                  automation::CallByName(refused.AsObject(), "sizeString_terrormessages")) != 0)
            failures[i] = "refused";
        } else {
          Publish(*server);
        }
        // The setting also goes through a connection of the thread's own, not through the test's
        // machineDb.
        SqliteDatabase db(machinePath);
        platform::system::Registry ownRegistry(db);
        platform::system::Settings(ownRegistry)
            .SaveSetting("Kelvane", "Load", "Writer " + std::to_string(i), std::to_string(i));
      } catch (const automation::AutomationError& error) {
        failures[i] = error.description();
      } catch (const std::exception& error) {
        failures[i] = error.what();
      }
    });
  // All writers are joined before any result is read.
  for (auto& writer : writers) writer.join();

  for (int i = 0; i < kWriters; ++i) EXPECT_EQ(failures[i], "") << "writer " << i;
  EXPECT_EQ(IntegrityOf(*erpDb), "ok");
  EXPECT_EQ(IntegrityOf(machineDb), "ok");
  const auto names = CustomerNames(*erpDb);
  ASSERT_EQ(names.size(), 4u);
  // The prefix is everything before the last blank: "Save 12 3" gives "Save 12", and then all four
  // names must be "Save 12 1" to "Save 12 4", which a mix of two saves could not satisfy.
  const std::string save = names[0].substr(0, names[0].rfind(' '));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(names[i], save + " " + std::to_string(i + 1));
  // Each writer stores its own key, so exactly one setting per writer must be found.
  EXPECT_EQ(platform::system::Settings(registry).GetAllSettings("Kelvane", "Load").size(),
            static_cast<std::size_t>(kWriters));
}

}  // namespace
}  // namespace erpsim
