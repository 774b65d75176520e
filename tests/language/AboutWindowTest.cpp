// The About window as Glossend shows it: the product's and the program's versions and a row for
// each installed part, from the values the installation leaves.
#include "common/AboutWindow.h"

#include "language/GlossendWindows.h"
#include "tests/language/GlossendFixture.h"

namespace language {
namespace {

namespace forms = platform::forms;
using platform::system::Hive;

using GlossendAbout = GlossendTest;

// The registry values carry over from case to case, because nothing resets them; the second case
// relies on the first case's "1"s.
TEST_F(GlossendAbout, TheRowsShowTheVersionsAndTheInstalledParts) {
  const struct {
    const char* name;
    std::vector<std::pair<const char*, const char*>> values;  // "" deletes
    // The first component row shows Installed in every case; the later four follow the four values
    // in order, and only "1" gives Installed, while "0", "3" and an absent value give Not
    // installed.
    std::vector<std::string> components;                      // rows 6 to 10
  } cases[] = {
      {"all four values 1",
       {{"MS WORD TOOLS END USER", "1"},
        {"MS WORD TOOLS TEMPLATE DESIGNER", "1"},
        {"MS EXCEL TOOLS END USER", "1"},
        {"ZO VIRIV AZAVE ZOZIDORU VUZOVADA", "1"}},
       {"Installed", "Installed", "Installed", "Installed", "Installed"}},
      {"the Excel designer value 3",
       {{"ZO VIRIV AZAVE ZOZIDORU VUZOVADA", "3"}},
       {"Installed", "Installed", "Installed", "Installed", "Not installed"}},
      {"the Word end-user value absent, the others 0",
       {{"MS WORD TOOLS END USER", ""},
        {"MS WORD TOOLS TEMPLATE DESIGNER", "0"},
        {"MS EXCEL TOOLS END USER", "0"},
        {"ZO VIRIV AZAVE ZOZIDORU VUZOVADA", "0"}},
       {"Installed", "Not installed", "Not installed", "Not installed", "Not installed"}},
  };
  // Written once before the loop; row 1 shows it unchanged.
  m->registry().SetValue(Hive::CurrentUser, common::kProductKey, "VERSION",
                         platform::system::RegistryValue::String("5.0"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& [name, value] : c.values)
      if (*value)
        m->registry().SetValue(Hive::CurrentUser, common::kProductKey, name,
                               platform::system::RegistryValue::String(value));
      else
        m->registry().DeleteValue(Hive::CurrentUser, common::kProductKey, name);
    // A new process for each case, so the window reads the values as the case left them.
    auto glossend = m->StartProcess({.exeName = "Glossend"});
    auto about = forms::New<common::frmAbout>(*glossend, kAboutProgramText);
    about->Show();
    const auto rows = about->lvAbout.ListItems().All();
    // Rows 0 to 3 are the product, its version, the program version and a blank row, row 4 is a
    // bold heading, and rows 5 to 9 are the components.
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[0]->Text(), "Kelvane");
    EXPECT_TRUE(rows[0]->Bold());
    EXPECT_EQ(rows[1]->Text(), "   Version");
    EXPECT_EQ(rows[1]->SubItems(1), "5.0");
    EXPECT_EQ(rows[2]->Text(), "   Language Switch");
    EXPECT_EQ(rows[2]->SubItems(1), "5.00");
    EXPECT_EQ(rows[3]->Text(), "");
    EXPECT_TRUE(rows[4]->Bold());
    std::vector<std::string> components;
    for (std::size_t row = 5; row < 10; ++row) components.push_back(rows[row]->SubItems(1));
    EXPECT_EQ(components, c.components);
    EXPECT_EQ(about->Caption(), "About Kelvane");
    // Clicking OK must unload the window.
    about->cmdOK.UserClick();
    EXPECT_FALSE(about->IsLoaded());
  }
}

}  // namespace
}  // namespace language
