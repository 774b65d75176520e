// Names that stay inside their folder, registry keys without regard to case, a home the paths
// cannot split, and database errors that say which database.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/automation/AutomationError.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Machine.h"
#include "platform/system/Sqlite.h"
#include "tests/support/TestMachine.h"

namespace platform::system {
namespace {
namespace fs = std::filesystem;

// CONSOLE and COM10 pass while CON, Com1 and LPT9 fail, so a device is matched on the whole name
// before any extension. Dots count as a problem only when the name is nothing but dots.
TEST(HardeningPaths, OutsideNamesStayInsideTheirFolder) {
  const std::string folder = "C:\\Users\\user\\Templates";
  for (const char* good : {"Quote.dot", "Order 2024 (final).xlt", ".hidden", "a..b.dot",
                           "CONSOLE.dot", "COM10.dot", "Ünïcode.dot"})
    EXPECT_EQ(JoinOutsideName(folder, good), folder + "\\" + good) << good;
  // Each refused name carries a reason that labels the failure, so a name that gets through shows
  // which rule let it pass.
  struct Case {
    std::string name;
    const char* why;
  } bad[] = {
      {"", "empty"},
      {"..", "parent"},
      {"...", "only dots"},
      {"..\\..\\x.dot", "climbs"},
      {"sub/x.dot", "separator"},
      {"sub\\x.dot", "separator"},
      {"\\x.dot", "rooted"},
      {"C:x.dot", "drive"},
      {"C:\\x.dot", "drive"},
      {"CON", "device"},
      {"nul.txt", "device with an extension"},
      {"Com1.dot", "device"},
      {"LPT9", "device"},
      {"a\nb.dot", "control character"},
      {std::string("a\0b", 3), "zero"},
      {"a\x7f.dot", "delete"},
      {"a*.dot", "wildcard"},
      {"a?.dot", "wildcard"},
      {"a|b", "pipe"},
      {"a\"b", "quote"},
      {"a<b>", "angle brackets"},
  };
  // Every refused name must raise AutomationError with number 52 and exactly this description. An
  // exception of another type escapes the catch and fails the test.
  for (const auto& c : bad) {
    try {
      JoinOutsideName(folder, c.name);
      ADD_FAILURE() << c.why << ": accepted";
    } catch (const automation::AutomationError& error) {
      EXPECT_EQ(error.number(), 52) << c.why;
      EXPECT_EQ(error.description(), "Bad file name or number");
    }
  }
}

// Keys are created and addressed under spellings that differ only in letter case, and all of them
// must reach the same key.
TEST(HardeningSystem, DeleteKeyTakesSubkeysOfAnyCase) {
  testing_support::TestMachine m;
  Registry& reg = m->registry();
  reg.CreateKey(Hive::CurrentUser, "Software\\Qarn\\Kelvane\\Sub");
  reg.CreateKey(Hive::CurrentUser, "SOFTWARE\\QARN\\KELVANE\\Other\\Deep");
  // This sibling's name starts with the deleted key's name, so it checks that deletion stops at
  // whole key names.
  reg.CreateKey(Hive::CurrentUser, "Software\\Qarn\\Kelvane 5");
  reg.SetValue(Hive::CurrentUser, "software\\qarn\\kelvane\\sub", "Value",
               RegistryValue::String("x"));
  // A third spelling must delete both subtrees built under the other two, while the sibling
  // survives as the only subkey left.
  EXPECT_TRUE(reg.DeleteKey(Hive::CurrentUser, "software\\QARN\\kelvane"));
  EXPECT_TRUE(reg.SubKeys(Hive::CurrentUser, "Software\\Qarn") ==
              std::vector<std::string>{"Kelvane 5"});
  EXPECT_FALSE(reg.KeyExists(Hive::CurrentUser, "Software\\Qarn\\Kelvane\\Other\\Deep"));
  // The value set through a lower-case path goes with its key.
  EXPECT_FALSE(reg.QueryValue(Hive::CurrentUser, "Software\\Qarn\\Kelvane\\Sub", "Value"));
}

// A backslash in the home could be split as a separator by the drive paths built on it.
// FromEnvironment must refuse it with invalid_argument naming both the value and the variable.
TEST(HardeningSystem, AHomeWithABackslashIsRefusedWithAMessage) {
  testing_support::TemporaryFolder folder;
  const std::string home = (folder.path() / "my\\home").string();
  ::setenv("KELVANE_HOME", home.c_str(), 1);
  try {
    Machine::FromEnvironment(folder.path() / "program");
    ADD_FAILURE() << "accepted";
  } catch (const std::invalid_argument& error) {
    EXPECT_NE(std::string(error.what()).find(home), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find("KELVANE_HOME"), std::string::npos);
  }
  ::unsetenv("KELVANE_HOME");
  // The refusal must come before anything is created at the home path.
  EXPECT_FALSE(fs::exists(home));
}

// Execute and Prepare on a missing table must both throw runtime_error whose message holds the
// database file's full path.
TEST(HardeningSystem, DatabaseErrorsNameTheFile) {
  testing_support::TestMachine m;
  const fs::path file = m->home() / "machine.db";
  SqliteDatabase db(file.string());
  // The unary plus turns each captureless lambda into a plain function pointer, so both have one
  // type and fit one initializer list.
  for (auto fail : {+[](SqliteDatabase& d) { d.Execute("SELECT * FROM nowhere"); },
                    +[](SqliteDatabase& d) { d.Prepare("SELECT * FROM nowhere"); }}) {
    try {
      fail(db);
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace platform::system
