// Only the exact "1" of a component value counts, and the designer value is asked first.
#include "language/InstalledComponents.h"

#include <optional>

#include "language/GlossendState.h"
#include "tests/language/GlossendFixture.h"

namespace language::modGeneral {
namespace {

using GlossendLanguageComponents = GlossendTest;
using platform::system::Hive;

// Each case writes one application's designer and end-user values under the product key, runs
// DetermineInstalledComponents and checks both flags. The designer value is weighed first: "1"
// there sets only the designer flag, even when the end-user value is also "1".
TEST_F(GlossendLanguageComponents, TheDesignerFirstThenTheEndUserOnlyAnExactOneCounting) {
  const struct {
    const char* application;
    // A nullopt value is only deleted and never written, so the key holds no value of that name
    // for the case.
    std::optional<std::string> designer, endUser;  // nullopt: the value is missing
    bool designerSet, endUserSet;
  } cases[] = {
      {"WD", "1", "1", true, false},
      {"XL", "1", std::nullopt, true, false},
      {"XL", "3", "1", false, true},
      {"WD", std::nullopt, "1", false, true},
      {"WD", "0", "0", false, false},
      {"XL", "2", "2", false, false},
      {"WD", "", "", false, false},
      {"XL", " 1", "1 ", false, false},
      {"WD", std::nullopt, std::nullopt, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.application << " " << c.designer.value_or("<missing>")
                                    << " " << c.endUser.value_or("<missing>"));
    const bool word = std::string_view(c.application) == "WD";
    // The value is deleted before it is written so that nothing is left from an earlier case, as
    // every case shares one registry.
    const auto set = [&](std::string_view name, const std::optional<std::string>& value) {
      m->registry().DeleteValue(Hive::CurrentUser, common::kProductKey, name);
      if (value)
        m->registry().SetValue(Hive::CurrentUser, common::kProductKey, name,
                               platform::system::RegistryValue::String(*value));
    };
    set(word ? kWordDesignerValue : kExcelDesignerValue, c.designer);
    set(word ? kWordEndUserValue : kExcelEndUserValue, c.endUser);
    // The other application's values say the opposite: they must not be read.
    set(word ? kExcelDesignerValue : kWordDesignerValue, "1");
    set(word ? kExcelEndUserValue : kWordEndUserValue, "1");

    // Glossend() hands back the same process in every round, so the state is shared. A later case
    // expects false where an earlier one left true, so the call must overwrite both flags each
    // time.
    DetermineInstalledComponents(Glossend(), c.application);
    const auto& state = Glossend().State<GlossendState>();
    EXPECT_EQ(state.DesignerInstalled, c.designerSet);
    EXPECT_EQ(state.EndUserInstalled, c.endUserSet);
  }
}

}  // namespace
}  // namespace language::modGeneral
