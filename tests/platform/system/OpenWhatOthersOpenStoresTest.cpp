// Programs that start at once on one new home share its machine database: each starts, or gets
// an error it can handle; none ends through an error nobody catches. And what SQLite refuses
// reaches the caller as one of the runtime's errors, named by what went wrong.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/automation/AutomationError.h"
#include "platform/system/Machine.h"
#include "platform/system/Registry.h"
#include "platform/system/Settings.h"
#include "platform/system/Sqlite.h"
#include "platform/system/SqliteError.h"
#include "tests/support/TestMachine.h"

namespace platform::system {
namespace {

// How a program's start ended.
enum Outcome { kStarted = 0, kHandledError = 1, kOtherError = 2 };

// A program's start on the home: its machine, a setting and a registry value of its own.
int StartProgram(const std::filesystem::path& folder, int number) {
  try {
    Machine machine(testing_support::TestMachineOptions(folder));
    const std::string name = "Program" + std::to_string(number);
    machine.settings().SaveSetting("Kelvane", "Started", name, "yes");
    machine.registry().SetValue(Hive::CurrentUser, "Software\\Kelvane\\" + name, "Run",
                                RegistryValue::Dword(1));
    return machine.settings().GetSetting("Kelvane", "Started", name, "") == "yes" ? kStarted
                                                                                  : kOtherError;
  } catch (const automation::AutomationError&) {
    return kHandledError;
  } catch (...) {
    return kOtherError;
  }
}

TEST(OpenWhatOthersOpenStores, ProgramsStartingAtOnceOnANewHomeEachStartOrGetAnError) {
  constexpr int kRounds = 6, kPrograms = 4;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    testing_support::TemporaryFolder folder;
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    std::vector<pid_t> programs;
    for (int p = 0; p < kPrograms; ++p) {
      const pid_t child = ::fork();
      if (child == 0) {
        // Every program waits at the gate; closing it starts them all at once.
        ::close(gate[1]);
        char byte;
        while (::read(gate[0], &byte, 1) > 0) {
        }
        ::_exit(StartProgram(folder.path(), p));
      }
      programs.push_back(child);
    }
    ::close(gate[0]);
    ::close(gate[1]);
    int started = 0;
    for (const pid_t program : programs) {
      int status = 0;
      ::waitpid(program, &status, 0);
      ASSERT_TRUE(WIFEXITED(status)) << "a program ended by signal " << WTERMSIG(status);
      EXPECT_NE(WEXITSTATUS(status), kOtherError);
      if (WEXITSTATUS(status) == kStarted) ++started;
    }
    // Taking turns is enough here: every program started, and each one's setting is kept.
    EXPECT_EQ(started, kPrograms);
    Machine after(testing_support::TestMachineOptions(folder.path()));
    EXPECT_EQ(after.settings().GetAllSettings("Kelvane", "Started").size(),
              static_cast<std::size_t>(kPrograms));
  }
}

TEST(OpenWhatOthersOpenStores, WhatSqliteRefusesIsAnErrorOfTheRuntimeNamedByItsKind) {
  testing_support::TemporaryFolder folder;
  const std::filesystem::path path = folder.path() / "store.db";
  SqliteDatabase db(path.string());
  db.Execute("CREATE TABLE t (x INTEGER)");
  SqliteDatabase holder(path.string());
  holder.Execute("BEGIN IMMEDIATE");
  db.SetBusyTimeout(std::chrono::milliseconds(50));
  const std::filesystem::path notADatabase = folder.path() / "text.db";
  {
    std::ofstream text(notADatabase);
    text << "This is no database, but a text someone left here.";
  }
  const struct {
    std::string name;
    std::function<void()> step;
    long number;
  } cases[] = {
      {"another program holds it", [&] { SqliteWriteTransaction write(db); },
       automation::err::kPermissionDenied},
      {"a file that is no database",
       [&] { SqliteDatabase(notADatabase.string()).Execute("SELECT * FROM t"); },
       57},  // device I/O error
      {"a folder that cannot hold one",
       [&] { SqliteDatabase((folder.path() / "missing" / "x.db").string()); },
       automation::err::kPathFileAccessError},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.step();
      ADD_FAILURE() << "nothing raised";
    } catch (const automation::AutomationError& error) {
      EXPECT_EQ(error.number(), c.number) << error.description();
      EXPECT_NE(error.description().find(".db"), std::string::npos) << error.description();
    }
  }
  holder.Execute("COMMIT");
}

}  // namespace
}  // namespace platform::system
