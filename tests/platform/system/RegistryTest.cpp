/*
 * Checks the emulated registry, the per-program settings store built over it, and the locale's
 * overrides. Values keep their type and their first-write order, key names match without regard to
 * case, and deleting a key takes its whole subtree. Registry data and settings outlive the machine
 * when a second one is reopened on the same home. Each test builds its own TestMachine, so no
 * state passes from one test to the next.
 */
#include "platform/system/Registry.h"

#include <gtest/gtest.h>

#include "platform/automation/AutomationError.h"
#include "tests/support/TestMachine.h"

namespace platform::system {
namespace {

TEST(Registry, ValuesRoundTripByType) {
  testing_support::TestMachine m;
  Registry& reg = m->registry();
  const std::string key = "Software\\Qarn\\Kelvane";
  // SetValue only opens a key and never creates one, so on a key that does not exist it fails, and
  // the two checks below confirm it left no key and no value behind.
  EXPECT_FALSE(reg.SetValue(Hive::CurrentUser, key, "UILANGUAGE", RegistryValue::String("20")))
      << "opening never creates";
  EXPECT_FALSE(reg.KeyExists(Hive::CurrentUser, key));
  EXPECT_FALSE(reg.QueryValue(Hive::CurrentUser, key, "UILANGUAGE"));

  reg.CreateKey(Hive::CurrentUser, key);
  // CreateKey makes every missing parent on the way, and key lookups ignore letter case, so the
  // parent is found under a differently cased path.
  EXPECT_TRUE(reg.KeyExists(Hive::CurrentUser, "SOFTWARE\\qarn"));
  const std::string text(1500, 'x');
  reg.SetValue(Hive::CurrentUser, key, "Text", RegistryValue::String(text));
  reg.SetValue(Hive::CurrentUser, key, "Count", RegistryValue::Dword(0xDEADBEEF));
  reg.SetValue(Hive::CurrentUser, key, "Blob", RegistryValue::Binary({0, 1, 2, 0}));
  reg.SetValue(Hive::CurrentUser, key, "Text", RegistryValue::String("again"));  // keeps its place

  // The lookup name differs in case from the stored "Text", and it returns the later write, so the
  // second SetValue replaced the value rather than adding one.
  EXPECT_EQ(reg.QueryValue(Hive::CurrentUser, key, "text")->AsString(), "again");
  EXPECT_EQ(reg.QueryValue(Hive::CurrentUser, key, "Count")->AsDword(), 0xDEADBEEF);
  EXPECT_EQ(reg.QueryValue(Hive::CurrentUser, key, "Blob")->data,
            (std::vector<std::uint8_t>{0, 1, 2, 0}));
  std::vector<std::string> names;
  for (auto& [name, value] : reg.Values(Hive::CurrentUser, key)) names.push_back(name);
  // Values lists names as first written and in their stored case, so rewriting "Text" did not move
  // it behind "Blob".
  EXPECT_EQ(names, (std::vector<std::string>{"Text", "Count", "Blob"}));

  reg.CreateKey(Hive::CurrentUser, key + "\\Sub\\Deeper");
  // SubKeys returns only direct children: creating Sub\Deeper under the key yields "Sub" but not
  // "Deeper".
  EXPECT_EQ(reg.SubKeys(Hive::CurrentUser, key), std::vector<std::string>{"Sub"});
  // Deleting a key removes its whole subtree but leaves its parent standing.
  EXPECT_TRUE(reg.DeleteKey(Hive::CurrentUser, key));
  EXPECT_FALSE(reg.KeyExists(Hive::CurrentUser, key + "\\Sub"));
  EXPECT_TRUE(reg.KeyExists(Hive::CurrentUser, "Software\\Qarn"));
}

TEST(Registry, PersistsAcrossMachinesOnOneHome) {
  testing_support::TestMachine m;
  m->registry().CreateKey(Hive::CurrentUser, "Software\\Qarn\\Kelvane 5");
  m->registry().SetValue(Hive::CurrentUser, "Software\\Qarn\\Kelvane 5", "Version",
                         RegistryValue::String("5.0"));
  m->settings().SaveSetting("Marrowby", "frmAdd", "SACUSTMAS", "Customers");
  m->settings().SaveSetting("Marrowby", "frmAdd", "SAORDHDR", "Orders");
  // Saving an existing setting again overwrites it in place, which is why only two settings come
  // back and the first holds the later text.
  m->settings().SaveSetting("Marrowby", "frmAdd", "SACUSTMAS", "Customer master");

  // Reopen starts a second machine on the same home, so everything it reads here must come back
  // from what the first one stored.
  auto second = m.Reopen();
  EXPECT_EQ(second->registry()
                .QueryValue(Hive::CurrentUser, "Software\\Qarn\\Kelvane 5", "Version")
                ->AsString(),
            "5.0");
  const auto all = second->settings().GetAllSettings("Marrowby", "frmAdd");
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], (std::pair<std::string, std::string>{"SACUSTMAS", "Customer master"}));
  EXPECT_EQ(second->settings().GetSetting("Marrowby", "frmAdd", "missing", "dflt"), "dflt");
  second->settings().DeleteSetting("Marrowby", "frmAdd", "SAORDHDR");
  // The first machine sees the delete made through the second.
  EXPECT_EQ(m->settings().GetAllSettings("Marrowby", "frmAdd").size(), 1u);
  // Deleting a setting that is already gone raises an automation error instead of doing nothing.
  EXPECT_THROW(m->settings().DeleteSetting("Marrowby", "frmAdd", "SAORDHDR"),
               automation::AutomationError);
}

TEST(Locale, DefaultsAndOverrides) {
  testing_support::TestMachine m;
  Locale& locale = m->locale();
  // With no override, the user's locale ID and its formats come from the built-in defaults.
  EXPECT_EQ(locale.GetUserDefaultLCID(), 1033u);
  EXPECT_EQ(locale.GetLocaleInfoA(1033, lctype::LOCALE_SSHORTDATE), "M/d/yyyy");
  EXPECT_EQ(locale.GetLocaleInfoA(1033, lctype::LOCALE_ILANGUAGE), "0409");
  EXPECT_EQ(locale.GetLocaleInfoA(1033, lctype::LOCALE_S1159), "AM");

  // Overrides are given as registry-style strings; the locale ID is hex text and reads back as the
  // number 0x413.
  locale.SetValue("Locale", "00000413");
  locale.SetValue("sShortDate", "d-M-yyyy");
  locale.SetValue("sDate", "-");
  locale.SetValue("sDecimal", ",");
  EXPECT_EQ(locale.GetUserDefaultLCID(), 0x413u);
  EXPECT_EQ(locale.GetLocaleInfoA(0x413, lctype::LOCALE_SDATE), "-");
  const auto info = locale.Info();
  EXPECT_EQ(info.shortDate, "d-M-yyyy");
  // Info carries the overridden decimal separator and short date pattern into conversions: 2.5
  // prints with a comma, and 7 March 2024 under d-M-yyyy gives 7-3-2024.
  EXPECT_EQ(automation::CStr(2.5, info), "2,5");
  EXPECT_EQ(automation::CStr(automation::Date::FromCivil(2024, 3, 7), info), "7-3-2024");
}

}  // namespace
}  // namespace platform::system
