// The bar captions: which resource server LoadPrestowText takes, and what follows when none can
// be made. The language libraries are small ones of the test's own.
#include <gtest/gtest.h>

#include <optional>
#include <utility>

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
    machine().files().WriteFile(std::string(kLang) + "reszdl20.dll",
                                "GetPrestow 1 Kelvane New\nGetPrestow 11 New Template\n");
    machine().files().WriteFile(std::string(kLang) + "reszdl30.dll",
                                "GetPrestow 1 Kelvane Nieuw\nGetPrestow 11 Nieuwe sjabloon\n");
    // As the text loaders leave it: both registered, English last.
    RegisterLanguage("30");
    RegisterLanguage("20");
    machine().registry().CreateKey(Hive::CurrentUser, common::kProductKey);
  }

  void SetUiLanguage(std::optional<std::string_view> code) {
    if (code)
      machine().registry().SetValue(Hive::CurrentUser, common::kProductKey, "UILANGUAGE",
                                    platform::system::RegistryValue::String(*code));
    else
      machine().registry().DeleteValue(Hive::CurrentUser, common::kProductKey, "UILANGUAGE");
  }
  // A library freshly loaded: no caption server made yet.
  std::shared_ptr<platform::system::Process> FreshLibrary() {
    platform::system::App app;
    app.exeName = std::string(knobwork::kExeName);
    return machine().StartProcess(std::move(app));
  }
};

TEST_F(KnobworkContactPrestowTextTest,
       TheCaptionsComeFromTheRecordedLanguageWhenItsLibraryIsThere) {
  const struct {
    std::string_view name;
    std::optional<std::string_view> uiLanguage;
    bool secondLanguageLibrary;
    std::string_view caption;
  } cases[] = {
      {"the recorded language", "30", true, "Kelvane Nieuw"},
      {"no language recorded", std::nullopt, true, "Kelvane New"},
      {"an empty language", "", true, "Kelvane New"},
      {"the recorded language's library gone", "30", false, "Kelvane New"},
      {"a code that is no language code", "..", true, "Kelvane New"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUiLanguage(c.uiLanguage);
    const std::string library = std::string(kLang) + "reszdl30.dll";
    const std::string kept = machine().files().ReadFile(library);
    if (!c.secondLanguageLibrary) machine().files().DeleteFile(library);
    const auto library30 = FreshLibrary();
    EXPECT_EQ(LoadPrestowText(*library30, 1), c.caption);
    machine().files().WriteFile(library, kept);
    EXPECT_EQ(LoadPrestowText(*library30, 1), c.caption) << "the server is kept";
  }
  EXPECT_EQ(machine().ShellCommands().size(), 2u) << "nothing registered by the captions";
}

// The language switch registers the library of the language it switches to and records that
// language ("UILANGUAGE OFFICE"): a library that outlives the switch answers with its captions, as
// one loaded afresh does.
TEST_F(KnobworkContactPrestowTextTest, ALibraryThatOutlivesALanguageSwitchAnswersInTheNewOne) {
  const auto outliving = FreshLibrary();
  EXPECT_EQ(LoadPrestowText(*outliving, 1), "Kelvane New");
  for (const auto& [code, caption] :
       {std::pair{"30", "Kelvane Nieuw"}, std::pair{"20", "Kelvane New"}}) {
    SCOPED_TRACE(code);
    RegisterLanguage(code);
    machine().registry().SetValue(Hive::CurrentUser, common::kProductKey, "UILANGUAGE OFFICE",
                                  platform::system::RegistryValue::String(code));
    EXPECT_EQ(LoadPrestowText(*outliving, 1), caption);
    EXPECT_EQ(LoadPrestowText(*FreshLibrary(), 1), caption);
  }
}

TEST_F(KnobworkContactPrestowTextTest, WithoutAServerEveryCaptionIsEmptyAndFindsNothing) {
  machine().classes().Unregister("reszdl20.Resources");
  SetUiLanguage("30");
  machine().files().DeleteFile(std::string(kLang) + "reszdl30.dll");
  const auto contact = NewContact();
  State().ExcelApp = excelFixture.CreateExcel();
  // A bar of the add-in whose name and first control's caption are empty texts would be found by
  // a lookup that took the empty caption for a name.
  const auto bar = ExcelBars(Knobwork())->Add(Variant("Kelvane New"));
  bar->Controls()->Add(Variant(office::msoControlButton));
  ASSERT_EQ(bar->Controls()->Item("")->Index(), 1) << "Office finds the blank control by \"\"";

  EXPECT_EQ(LoadPrestowText(Knobwork(), 1), "");
  EXPECT_THROW(PrestowBar(Knobwork(), 1), platform::automation::AutomationError);
  EXPECT_THROW(Control(*bar, LoadPrestowText(Knobwork(), 11)),
               platform::automation::AutomationError);
  EXPECT_NO_THROW(Typed(contact).QarnStandalone(State().ExcelApp));

  RegisterLanguage("20");
  EXPECT_EQ(LoadPrestowText(Knobwork(), 1), "Kelvane New") << "the next caption tries again";
  EXPECT_EQ(PrestowBar(Knobwork(), 1)->Name(), "Kelvane New");
}

}  // namespace
}  // namespace addin
