// Knobwork's entries in the user's bars when a language library cannot be loaded: no member adds
// a control or bar that no caption names, and the removing members take away the entries an
// earlier run left where no caption finds them, and nothing else.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "addin/AddInContract.h"
#include "common/RegistryValues.h"
#include "platform/excel/Application.h"
#include "platform/excel/ExcelService.h"
#include "platform/office/CommandBarSet.h"
#include "tests/addin/DesignTimeFixture.h"
#include "tests/support/RuntimeWorkbooks.h"

namespace addin {
namespace {

namespace office = platform::office;

class EveryReaderOpensBars : public DesignTimeFixture {
 protected:
  static std::string Library(std::string_view code) {
    return std::string(kLangFolder) + "reszdl" + std::string(code) + ".dll";
  }
  // A library that is there but holds no line of texts.
  void Damage(std::string_view code) {
    machine().files().WriteFile(Library(code), std::string("\x7f\x00\xfe\xff\n\x01\xc3\n", 8));
  }
  // Every bar and control the user has, with its caption and macro, pop-ups' controls included.
  std::string Bars() {
    std::string text;
    for (const office::CommandBarRecord& bar : excel->service().commandBars()->Records()) {
      text += "\n" + bar.name + (bar.visible ? " (shown):" : ":");
      for (const office::CommandBarControlRecord& control : bar.controls) Add(text, control);
    }
    return text;
  }
  static void Add(std::string& text, const office::CommandBarControlRecord& control) {
    text += " [" + control.caption + "|" + control.onAction + (control.enabled ? "" : "|off");
    for (const office::CommandBarControlRecord& inner : control.controls) Add(text, inner);
    text += "]";
  }
};

TEST_F(EveryReaderOpensBars, WithNoLibraryToReadNoMemberAddsAControlOrBar) {
  Damage("20");
  Damage("30");
  OpenErpSession();
  TemplateWorkbook(true, true);
  const auto before = Bars();

  typed.NewQarnEntry(excel);
  typed.QarnStandalone(excel);
  testing_support::RuntimeWorkbook(*excel, {.templateName = "Customer Overview.xlt",
                                            .testFromTemplate = "C:\\Customer Overview.xlt"});
  typed.QarnStandaloneRuntime(excel);
  typed.QarnFieldFetchingRuntime(excel);
  EXPECT_EQ(Bars(), before) << "nothing added, nothing found to change";
}

// Each removing member takes away what an earlier run left of its entries that no caption finds:
// made without a caption, or captioned in Dutch while the menus are switched to Dutch and its
// library is gone. A control of another macro stays, and so does a second English set.
TEST_F(EveryReaderOpensBars, TheRemovingMembersTakeAwayTheEntriesNoCaptionFinds) {
  machine().files().DeleteFile(Library("30"));
  machine().registry().CreateKey(platform::system::Hive::CurrentUser, common::kProductKey);
  machine().registry().SetValue(platform::system::Hive::CurrentUser, common::kProductKey,
                                "UILANGUAGE OFFICE", platform::system::RegistryValue::String("30"));
  const std::function<std::shared_ptr<office::CommandBarControls>()> file = [&] {
    return NamedBar(kFileBar)->Controls();
  };
  const std::function<std::shared_ptr<office::CommandBarControls>()> cell = [&] {
    return NamedBar(kCellBar)->Controls();
  };
  const auto menu = [&](long id) {
    return std::function([this, id] { return Menu(id)->Controls(); });
  };
  const struct {
    const char* what;
    std::function<std::shared_ptr<office::CommandBarControls>()> controls;
    std::string_view macro;
    const char* caption;
    bool stays;
  } cases[] = {
      {"a new-workbook entry without a caption", file, onaction::kNewQarnSpreadsheet, "", false},
      {"a new-template entry without a caption", file, onaction::kNewQarnTemplate, "", false},
      {"a Dutch new-workbook entry", file, onaction::kNewQarnSpreadsheet, "Nieuwe Qarn-werkmap...",
       false},
      {"a second English set's entry", file, onaction::kNewQarnSpreadsheet, "New Qarn Workbook...",
       true},
      {"the English set's entry", file, onaction::kNewQarnSpreadsheet, "New Qarn Workbook...",
       false},
      {"a control of the user's without a caption", file, "Book1.xls!Mine", "", true},
      {"a filter entry without a caption", cell, onaction::kFilterQarnData, "", false},
      {"a template-properties entry without a caption", file, onaction::kQarnTemplateProperties, "",
       false},
      {"an insert entry without a caption", menu(kInsertMenuId), onaction::kInsertQarnFields, "",
       false},
      {"a save entry without a caption", menu(kDataMenuId), onaction::kSaveToQarn, "", false},
      {"a Dutch retrieve entry", menu(kDataMenuId), onaction::kRetrieveData,
       "Qarn-gegevens ophalen", false},
      {"a go-to-template entry without a caption", file, onaction::kGoToTemplate, "", false},
      {"a link-cell entry without a caption", cell, onaction::kLinkCellToReturnToQarn, "", false},
  };
  std::vector<ControlRef> added;
  // Added at the top, so the English set found first is the one added last.
  for (const auto& c : cases) {
    const auto control = AddControl(*c.controls(), office::msoControlButton, 1);
    control->SetCaption(c.caption);
    control->SetOnAction(std::string(c.macro));
    added.push_back(control);
  }

  // The system's Tools submenu an earlier run made without a caption, and a pop-up of the user's.
  const auto popupWith = [&](std::string_view macro) {
    const auto popup =
        office::AsPopup(AddControl(*Menu(kToolsMenuId)->Controls(), office::msoControlPopup));
    AddControl(*popup->Controls(), office::msoControlButton)->SetOnAction(std::string(macro));
    return popup;
  };
  const auto leftSubmenu = popupWith(onaction::kTestQarnTemplate);
  const auto usersPopup = popupWith("Book1.xls!Mine");

  typed.RemoveNewQarnEntry(excel);
  typed.RemoveQarnStandalone(excel);
  typed.RemoveQarnStandaloneRuntime(excel);
  typed.RemoveQarnFieldFetchingRuntime(excel);

  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    if (cases[i].stays)
      EXPECT_NO_THROW(added[i]->Caption());
    else
      EXPECT_THROW(added[i]->Caption(), platform::automation::AutomationError);
  }
  EXPECT_THROW(leftSubmenu->Caption(), platform::automation::AutomationError);
  EXPECT_NO_THROW(usersPopup->Caption());
}

}  // namespace
}  // namespace addin
