/*
 * Exercises the registry helpers, SetHelpFile and the topmost-window helpers on the simulated
 * machine. Every registry read and write goes through GetRegistryValue or SetRegistryValue with a
 * type code and a default. The help-file test shows that the choice is made per process and then
 * kept. The topmost test reads back the SetWindowPos calls that the machine records.
 */
#include "common/RegistryValues.h"

#include <gtest/gtest.h>

#include "common/HelpFile.h"
#include "common/TopMost.h"
#include "platform/automation/AutomationError.h"
#include "platform/resources/ResourceServer.h"
#include "tests/support/TestMachine.h"

namespace common {
namespace {

using platform::automation::Variant;
using platform::system::Hive;

TEST(RegistryValues, TypesLimitsAndDefaults) {
  testing_support::TestMachine m;
  auto& machine = m.machine();
  const Variant dflt("dflt");
  const std::string key = "Software\\Qarn\\Kelvane";
  // A missing key is never created and reads as the default.
  SetRegistryValue(machine, HKEY_CURRENT_USER, key, "UILANGUAGE", kRegSz, Variant("20"));
  EXPECT_FALSE(machine.registry().KeyExists(Hive::CurrentUser, key));
  EXPECT_EQ(
      GetRegistryValue(machine, HKEY_CURRENT_USER, key, "UILANGUAGE", kRegSz, dflt).AsString(),
      "dflt");

  machine.registry().CreateKey(Hive::CurrentUser, key);
  SetRegistryValue(machine, HKEY_CURRENT_USER, key, "UILANGUAGE", kRegSz, Variant("20"));
  EXPECT_EQ(
      GetRegistryValue(machine, HKEY_CURRENT_USER, key, "UILANGUAGE", kRegSz, dflt).AsString(),
      "20");
  EXPECT_EQ(GetRegistryValue(machine, HKEY_CURRENT_USER, key, "missing", kRegSz, dflt).AsString(),
            "dflt");

  // 1023 characters round-trip and 1024 read back as the default, so the string limit lies between
  // the two.
  const std::string longest(1023, 'a'), tooLong(1024, 'a');
  SetRegistryValue(machine, HKEY_CURRENT_USER, key, "Long", kRegSz, Variant(longest));
  EXPECT_EQ(GetRegistryValue(machine, HKEY_CURRENT_USER, key, "Long", kRegSz, dflt).AsString(),
            longest);
  SetRegistryValue(machine, HKEY_CURRENT_USER, key, "Long", kRegSz, Variant(tooLong));
  EXPECT_EQ(GetRegistryValue(machine, HKEY_CURRENT_USER, key, "Long", kRegSz, dflt).AsString(),
            "dflt");

  SetRegistryValue(machine, HKEY_CURRENT_USER, key, "Count", kRegDword, Variant(std::int32_t{7}));
  EXPECT_EQ(*GetRegistryValue(machine, HKEY_CURRENT_USER, key, "Count", kRegDword, dflt)
                 .Get<std::int32_t>(),
            7);

  // A binary value goes in as a one-based array of 16-bit integers, one per byte (9, 0, 255). It
  // reads back with the same length of 3, and element 2 holds 255, the third byte written, so the
  // array read back starts at index 0.
  platform::automation::Array bytes(1, 3);
  bytes(1) = Variant(std::int16_t{9});
  bytes(2) = Variant(std::int16_t{0});
  bytes(3) = Variant(std::int16_t{255});
  SetRegistryValue(machine, HKEY_CURRENT_USER, key, "Blob", kRegBinary, Variant(bytes));
  const Variant read = GetRegistryValue(machine, HKEY_CURRENT_USER, key, "Blob", kRegBinary, dflt);
  ASSERT_TRUE(read.IsArray());
  EXPECT_EQ(read.AsArray().UBound() - read.AsArray().LBound() + 1, 3);
  EXPECT_EQ(*read.AsArray()(2).Get<std::int16_t>(), 255);

  try {
    // An unsupported type code on a read raises automation error 1001 rather than returning the
    // default.
    GetRegistryValue(machine, HKEY_CURRENT_USER, key, "UILANGUAGE", 2, dflt);
    FAIL() << "type 2 must raise";
  } catch (const platform::automation::AutomationError& e) {
    EXPECT_EQ(e.number(), 1001);
    EXPECT_EQ(e.description(), "Unsupported value type");
  }
  // Another type writes nothing and raises nothing.
  SetRegistryValue(machine, HKEY_CURRENT_USER, key, "Other", 2, Variant("x"));
  EXPECT_FALSE(machine.registry().QueryValue(Hive::CurrentUser, key, "Other"));
}

// With no language-30 file present, the language-20 file is chosen. A second call in the same
// process keeps that choice even after the 30 file appears. Only a newly started process picks up
// the 30 file.
TEST(HelpFile, ChosenOnceByLanguage) {
  testing_support::TestMachine m;
  platform::resources::Install(m.machine());
  platform::resources::SetUserLanguageCode(m.machine(), "30");
  auto p = m->StartProcess({.exeName = "Glossend"});
  SetHelpFile(*p);
  EXPECT_EQ(p->app().helpFile, "C:\\Program Files\\Kelvane\\help\\hlpVantrel20.chm");

  const std::string help = "C:\\Program Files\\Kelvane\\help";
  m->files().CreateFolders(help);
  m->files().WriteFile(help + "\\hlpVantrel30.chm", "");
  SetHelpFile(*p);
  EXPECT_EQ(p->app().helpFile, "C:\\Program Files\\Kelvane\\help\\hlpVantrel20.chm") << "kept";
  auto q = m->StartProcess({.exeName = "Rewendle"});
  SetHelpFile(*q);
  EXPECT_EQ(q->app().helpFile, "C:\\Program Files\\Kelvane\\help\\hlpVantrel30.chm");
}

TEST(TopMost, CallsAreRecorded) {
  testing_support::TestMachine m;
  // Each of the four helpers makes one SetWindowPos call, recorded in order. The test pins the
  // insert-after handle of the first two calls, the flags of three of them and the window's
  // topmost state after SetTopMost.
  const long hWnd = m->windows().Create("ThunderFormDC", "Field properties");
  SetTopMost(m.machine(), hWnd);
  EXPECT_TRUE(m->windows().Find(hWnd)->topmost);
  ResetTopMost(m.machine(), hWnd);
  MakeTopmostAtOrigin(m.machine(), hWnd);
  MakeTopmostNoActivate(m.machine(), hWnd);
  const auto& calls = m->windows().SetWindowPosCalls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].insertAfter, platform::system::HWND_TOPMOST);
  EXPECT_EQ(calls[0].flags, 3u);
  EXPECT_EQ(calls[1].insertAfter, platform::system::HWND_NOTOPMOST);
  EXPECT_EQ(calls[2].flags, 1u);
  EXPECT_EQ(calls[3].flags, 0x13u);
}

}  // namespace
}  // namespace common
