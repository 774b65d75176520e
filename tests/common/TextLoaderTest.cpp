/*
 * Tests how GetResourceString picks a language library from the user's language code and registers
 * it with a regsvr32 shell command. It also covers the fallback to code 20 when the library is
 * missing or the code is refused, the recording of the code under UILANGUAGE, and the keeping of
 * the server per process. The fixture installs the libraries and creates both product keys so that
 * the registry writes can land.
 */
#include "common/TextLoader.h"

#include <gtest/gtest.h>

#include "common/RegistryValues.h"
#include "platform/resources/ResourceServer.h"
#include "tests/support/TestMachine.h"

namespace common {
namespace {

using platform::system::Hive;
using platform::system::RegistryValue;

class TextLoaderTest : public ::testing::Test {
 protected:
  TextLoaderTest() {
    platform::resources::Install(m.machine());
    m.InstallLanguageLibraries();
    m->registry().CreateKey(Hive::CurrentUser, kProductKey);
    m->registry().CreateKey(Hive::CurrentUser, kProductKey5);
  }
  std::shared_ptr<platform::system::Process> Start(const char* exe) {
    return m->StartProcess({.exeName = exe});
  }
  std::string UiLanguage(std::string_view key = kProductKey) {
    auto v = m->registry().QueryValue(Hive::CurrentUser, key, "UILANGUAGE");
    return v ? v->AsString() : "<none>";
  }
  void SetUiLanguage(std::string_view code) {
    m->registry().SetValue(Hive::CurrentUser, kProductKey, "UILANGUAGE",
                           RegistryValue::String(code));
  }
  testing_support::TestMachine m;
};

// With UILANGUAGE already at 30 and a matching library present, the first text triggers exactly
// one regsvr32 command. Later texts reuse the same server and run no further command.
TEST_F(TextLoaderTest, RecordedCodeIsRegisteredAgainWithoutAFileTest) {
  SetUiLanguage("30");
  platform::resources::SetUserLanguageCode(m.machine(), "30");
  auto p = Start("Marrowby");
  EXPECT_EQ(GetResourceString(*p, 501), "ERP-fout");
  ASSERT_EQ(m->ShellCommands().size(), 1u);
  EXPECT_EQ(m->ShellCommands()[0],
            "regsvr32 /s \"C:\\Program Files\\Kelvane\\lang\\reszdl30.dll\"");
  EXPECT_EQ(GetResourceString(*p, 135), "Qarn-velden invoegen");
  EXPECT_EQ(m->ShellCommands().size(), 1u) << "the server is kept";
}

// Code 77 has no library, so the 20 library is registered instead and 20 is written back as
// UILANGUAGE.
TEST_F(TextLoaderTest, MissingLibraryFallsBackTo20AndRecordsIt) {
  platform::resources::SetUserLanguageCode(m.machine(), "77");
  auto p = Start("Marrowby");
  EXPECT_EQ(GetResourceString(*p, 501), "ERP error");
  EXPECT_EQ(m->ShellCommands().back(),
            "regsvr32 /s \"C:\\Program Files\\Kelvane\\lang\\reszdl20.dll\"");
  EXPECT_EQ(UiLanguage(), "20");
}

TEST_F(TextLoaderTest, UnsafeCodesFallBackTo20) {
  // A code with a quote, a dot-dot, an empty code and a three-digit code are all refused, and each
  // one gives the 20 library.
  for (const char* code : {"2\" & del", "..", "", "200"}) {
    platform::resources::SetUserLanguageCode(m.machine(), code);
    auto p = Start("Papermint");
    EXPECT_EQ(GetResourceString(*p, 501), "ERP error") << code;
    EXPECT_EQ(m->ShellCommands().back(),
              "regsvr32 /s \"C:\\Program Files\\Kelvane\\lang\\reszdl20.dll\"")
        << code;
  }
}

TEST_F(TextLoaderTest, WithoutAServerEveryTextIsEmptyAndSetUpIsTriedAgain) {
  // The program folder has a quote in it: the registration cannot be started.
  auto p = Start("Papermint");
  p->app().path = "C:\\Bad\"Folder";
  EXPECT_EQ(GetResourceString(*p, 501), "");
  EXPECT_EQ(GetResourceString(*p, 501), "");
  // Every failed call tries the set-up again, so two calls give two shell commands and both texts
  // are empty.
  EXPECT_EQ(m->ShellCommands().size(), 2u);
  // The designer's copy still creates the server from the registration made before.
  auto ok = Start("Cellbarrow");
  EXPECT_EQ(GetResourceString(*ok, 501), "ERP error");
  auto designer = Start("Marrowby");
  designer->app().path = "C:\\Bad\"Folder";
  EXPECT_EQ(GetResourceString(*designer, 135), "Insert Qarn Fields");
}

// Glossend writes UILANGUAGE under kProductKey5 and leaves kProductKey unwritten. The group lookup
// also accepts a lowercase executable name. Knobwork gets an empty text for 135 because that
// number belongs to another group.
TEST_F(TextLoaderTest, EachCopyUsesItsGroupAndKeys) {
  platform::resources::SetUserLanguageCode(m.machine(), "20");
  auto glossend = Start("Glossend");
  GetResourceString(*glossend, 1);
  EXPECT_EQ(UiLanguage(kProductKey5), "20") << "Glossend writes under the version key";
  EXPECT_EQ(UiLanguage(kProductKey), "<none>");
  EXPECT_EQ(TextGroupOf("Toolhaven").member, "GetUtilities");
  EXPECT_EQ(TextGroupOf("knobwork").readKey, kProductKey);
  EXPECT_EQ(GetResourceString(*Start("Knobwork"), 135), "") << "another group's number";
  EXPECT_EQ(GetResourceString(*Start("Knobwork"), 999999), "");
}

}  // namespace
}  // namespace common
