// The captions Knobwork writes into Excel: which language's library they come from, and what
// follows when none can be had. The language libraries are small ones of the test's own.
#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "addin/BarRules.h"
#include "addin/General.h"
#include "common/RegistryValues.h"
#include "platform/automation/AutomationError.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarControl.h"
#include "platform/office/CommandBarControls.h"
#include "platform/office/CommandBarRecords.h"
#include "platform/office/CommandBars.h"
#include "tests/addin/ContactFixture.h"

namespace addin {
namespace {

namespace office = platform::office;
using platform::system::Hive;

constexpr std::string_view kLang = ContactFixture::kLangFolder;

class KnobworkContactPrestowTextTest : public ContactFixture {
 protected:
  KnobworkContactPrestowTextTest() {
    machine().files().WriteFile(Library("20"), kEnglish);
    machine().files().WriteFile(Library("30"), kDutch);
    // As the text loaders leave it: both registered, English last.
    RegisterLanguage("30");
    RegisterLanguage("20");
    machine().registry().CreateKey(Hive::CurrentUser, common::kProductKey);
  }

  static constexpr const char* kEnglish =
      "GetPrestow 1 Kelvane New\nGetPrestow 11 New Template\nGetKnobwork 250 Test Workbook\n";
  static constexpr const char* kDutch =
      "GetPrestow 1 Kelvane Nieuw\nGetPrestow 11 Nieuwe sjabloon\nGetKnobwork 250 Testwerkmap\n";

  static std::string Library(std::string_view code) {
    return std::string(kLang) + "reszdl" + std::string(code) + ".dll";
  }
  void SetValue(std::string_view name, std::optional<std::string_view> code) {
    if (code)
      machine().registry().SetValue(Hive::CurrentUser, common::kProductKey, name,
                                    platform::system::RegistryValue::String(*code));
    else
      machine().registry().DeleteValue(Hive::CurrentUser, common::kProductKey, name);
  }
  // The language the switch put the menus in, and the user's.
  void SetLanguages(std::optional<std::string_view> switched,
                    std::optional<std::string_view> users) {
    SetValue("UILANGUAGE OFFICE", switched);
    SetValue("UILANGUAGE", users);
  }
  // A library freshly loaded: no caption server made yet.
  std::shared_ptr<platform::system::Process> FreshLibrary() {
    platform::system::App app;
    app.exeName = std::string(knobwork::kExeName);
    return machine().StartProcess(std::move(app));
  }
};

// The menus' language while its library is there, else the user's, else English; whichever
// library a program registered last.
TEST_F(KnobworkContactPrestowTextTest, TheCaptionsAreInTheMenusLanguageElseTheUsers) {
  using Code = std::optional<std::string_view>;
  const struct {
    std::string_view name;
    Code switched, users;
    bool dutchLibrary;
    std::string_view registeredLast;
    bool dutch;  // the captions in Dutch, else in English
  } cases[] = {
      {"switched to Dutch, an English user", "30", "20", true, "20", true},
      {"switched to English, a Dutch user", "20", "30", true, "30", false},
      {"never switched, a Dutch user", std::nullopt, "30", true, "20", true},
      {"never switched, no language recorded", std::nullopt, std::nullopt, true, "30", false},
      {"empty values", "", "", true, "30", false},
      {"switched to Dutch, its library gone", "30", "20", false, "30", false},
      {"switched to a code that is no language code", "..", "30", true, "20", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetLanguages(c.switched, c.users);
    RegisterLanguage(c.registeredLast);
    if (!c.dutchLibrary) machine().files().DeleteFile(Library("30"));
    const auto library = FreshLibrary();
    const std::vector<std::string> captions =
        c.dutch ? std::vector<std::string>{"Kelvane Nieuw", "Testwerkmap"}
                : std::vector<std::string>{"Kelvane New", "Test Workbook"};
    EXPECT_EQ(LoadPrestowText(*library, 1), captions[0]);
    EXPECT_EQ(KnobworkCaption(*library, 250), captions[1]);
    machine().files().WriteFile(Library("30"), kDutch);
    RegisterLanguage(c.registeredLast == "20" ? "30" : "20");
    EXPECT_EQ(LoadPrestowText(*library, 1), captions[0])
        << "the language stays while the values do, whatever is registered";
  }
  EXPECT_EQ(machine().ShellCommands().size(), 2u + 2 * std::size(cases))
      << "nothing registered by the captions";
}

// A library that outlives the switch answers in the language switched to, as one loaded afresh
// does, also after a program registered the user's library again; controls are found under the
// menus' captions and the user's.
TEST_F(KnobworkContactPrestowTextTest, ALibraryThatOutlivesALanguageSwitchAnswersInTheNewOne) {
  SetLanguages("20", "20");
  const auto outliving = FreshLibrary();
  EXPECT_EQ(LoadPrestowText(*outliving, 1), "Kelvane New");
  const struct {
    const char* code;
    const char* caption;
    std::vector<std::string> captions;
  } switches[] = {{"30", "Kelvane Nieuw", {"Kelvane Nieuw", "Kelvane New"}},
                  {"20", "Kelvane New", {"Kelvane New"}}};
  for (const auto& to : switches) {
    SCOPED_TRACE(to.code);
    RegisterLanguage(to.code);
    SetValue("UILANGUAGE OFFICE", to.code);
    RegisterLanguage("20");  // a program's first text
    EXPECT_EQ(LoadPrestowText(*outliving, 1), to.caption);
    EXPECT_EQ(LoadPrestowText(*FreshLibrary(), 1), to.caption);
    EXPECT_EQ(PrestowCaptions(*outliving, 1), to.captions);
  }
}

TEST_F(KnobworkContactPrestowTextTest, WithoutAServerEveryCaptionIsEmptyAndFindsNothing) {
  SetLanguages("30", "30");
  for (const char* code : {"20", "30"}) machine().files().DeleteFile(Library(code));
  const auto contact = NewContact();
  State().ExcelApp = excelFixture.CreateExcel();
  // A bar of the add-in whose name and first control's caption are empty texts would be found by
  // a lookup that took the empty caption for a name.
  const auto bar = ExcelBars(Knobwork())->Add(Variant("Kelvane New"));
  bar->Controls()->Add(Variant(office::msoControlButton));
  ASSERT_EQ(bar->Controls()->Item("")->Index(), 1) << "Office finds the blank control by \"\"";

  EXPECT_EQ(LoadPrestowText(Knobwork(), 1), "");
  EXPECT_TRUE(PrestowCaptions(Knobwork(), 1).empty());
  EXPECT_THROW(PrestowBar(Knobwork(), 1), platform::automation::AutomationError);
  EXPECT_THROW(Control(*bar, LoadPrestowText(Knobwork(), 11)),
               platform::automation::AutomationError);
  EXPECT_NO_THROW(Typed(contact).QarnStandalone(State().ExcelApp));

  machine().files().WriteFile(Library("20"), kEnglish);
  EXPECT_EQ(LoadPrestowText(Knobwork(), 1), "Kelvane New") << "the next caption tries again";
  EXPECT_EQ(PrestowBar(Knobwork(), 1)->Name(), "Kelvane New");
}

// A library that cannot be loaded (missing, empty, or holding no line of texts) is passed over
// for the next language; one that holds some texts serves them, and English the rest.
using EveryReaderOpensCaptions = KnobworkContactPrestowTextTest;

TEST_F(EveryReaderOpensCaptions, ALibraryThatCannotBeLoadedGivesWayToTheUsersLanguage) {
  using Code = std::optional<std::string_view>;
  // A library left so: its contents, or missing.
  struct Left {
    std::string_view code;
    std::optional<std::string> contents;
  };
  const std::string damaged("\x7f\x00\xfe\xff\n\x01\xc3\n", 8);
  const struct {
    std::string_view name;
    Code switched, users;
    std::vector<Left> broken;
    std::vector<std::string> captions;  // of Prestow 1 and Knobwork 250, "" for none
    std::vector<std::string> found;     // the captions Prestow 1 is found by
  } cases[] = {
      {"switched to Dutch, its library empty",
       "30",
       "20",
       {{"30", ""}},
       {"Kelvane New", "Test Workbook"},
       {"Kelvane New"}},
      {"switched to Dutch, its library damaged",
       "30",
       "20",
       {{"30", damaged}},
       {"Kelvane New", "Test Workbook"},
       {"Kelvane New"}},
      {"switched to English, its library damaged, a Dutch user",
       "20",
       "30",
       {{"20", damaged}},
       {"Kelvane Nieuw", "Testwerkmap"},
       {"Kelvane Nieuw"}},
      {"switched to English, its library empty, a Dutch user",
       "20",
       "30",
       {{"20", ""}},
       {"Kelvane Nieuw", "Testwerkmap"},
       {"Kelvane Nieuw"}},
      {"switched to Dutch and a Dutch user, the Dutch library damaged",
       "30",
       "30",
       {{"30", damaged}},
       {"Kelvane New", "Test Workbook"},
       {"Kelvane New"}},
      {"switched to Dutch, its library cut short",
       "30",
       "20",
       {{"30", "GetPrestow 1 Kelvane Nieuw\nGetKnob"}},
       {"Kelvane Nieuw", "Test Workbook"},
       {"Kelvane Nieuw", "Kelvane New"}},
      {"the Dutch library missing, the English one damaged",
       "30",
       "20",
       {{"30", std::nullopt}, {"20", damaged}},
       {"", ""},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetLanguages(c.switched, c.users);
    for (const Left& left : c.broken) {
      if (left.contents)
        machine().files().WriteFile(Library(left.code), *left.contents);
      else
        machine().files().DeleteFile(Library(left.code));
    }
    const auto library = FreshLibrary();
    EXPECT_EQ(LoadPrestowText(*library, 1), c.captions[0]);
    EXPECT_EQ(KnobworkCaption(*library, 250), c.captions[1]);
    EXPECT_EQ(PrestowCaptions(*library, 1), c.found);
    machine().files().WriteFile(Library("20"), kEnglish);
    machine().files().WriteFile(Library("30"), kDutch);
  }
}

}  // namespace
}  // namespace addin
