#include <gtest/gtest.h>

#include "platform/system/Machine.h"
#include "tests/support/TestMachine.h"

namespace platform::system {
namespace {

// The settings are kept after the first read; every way the registry can change them must reach
// the next reader, as Windows' settings-change broadcast does.
TEST(PlatformSpeedLocale, SeesAChangedSetting) {
  testing_support::TestMachine test;
  Locale& locale = test->locale();
  Registry& registry = test->registry();
  EXPECT_EQ(locale.Info().decimal, ".");
  EXPECT_EQ(locale.GetUserDefaultLCID(), 0x409u);

  locale.SetValue("sDecimal", ",");
  EXPECT_EQ(locale.Info().decimal, ",");

  // Written straight into the registry, in another letter case, as a settings dialog would.
  registry.SetValue(Hive::CurrentUser, "control panel\\INTERNATIONAL", "SDECIMAL",
                    RegistryValue::String(";"));
  EXPECT_EQ(locale.Value("sDecimal"), ";");
  EXPECT_EQ(locale.Info().decimal, ";");

  registry.SetValue(Hive::CurrentUser, "Control Panel\\International", "Locale",
                    RegistryValue::String("00000407"));
  EXPECT_EQ(locale.GetUserDefaultLCID(), 0x407u);
  EXPECT_EQ(locale.GetLocaleInfoA(0x407, lctype::LOCALE_ILANGUAGE), "0407");

  ASSERT_TRUE(registry.DeleteValue(Hive::CurrentUser, "Control Panel\\International", "sDecimal"));
  EXPECT_EQ(locale.Info().decimal, ".");

  // Deleting a parent takes the key with it: back to the defaults.
  ASSERT_TRUE(registry.DeleteKey(Hive::CurrentUser, "Control Panel"));
  EXPECT_EQ(locale.GetUserDefaultLCID(), 0x409u);

  // A write elsewhere changes nothing the locale keeps.
  locale.SetValue("sThousand", "'");
  registry.CreateKey(Hive::CurrentUser, "Control Panel\\Desktop");
  registry.SetValue(Hive::CurrentUser, "Control Panel\\Desktop", "sThousand",
                    RegistryValue::String("x"));
  EXPECT_EQ(locale.Info().thousand, "'");
}

}  // namespace
}  // namespace platform::system
