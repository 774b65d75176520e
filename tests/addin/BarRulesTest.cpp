// How Knobwork finds and makes bars and controls: the built-in main menus by Id, the first of two
// controls of one caption, the permanence of what it adds, and the shortened OnAction texts.
#include <gtest/gtest.h>

#include <string>

#include "addin/BarRules.h"
#include "addin/Captions.h"
#include "addin/General.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarControl.h"
#include "platform/office/CommandBarControls.h"
#include "platform/office/CommandBarRecords.h"
#include "platform/office/CommandBars.h"
#include "tests/addin/ContactFixture.h"

namespace addin {
namespace {

namespace office = platform::office;

class KnobworkContactBarsTest : public ContactFixture {
 protected:
  // The Contact is made first because State() goes through Knobwork(), which throws until a
  // Contact's process exists. Setting ExcelApp then points the library's members at this test's
  // Excel.
  KnobworkContactBarsTest() {
    contact = NewContact();
    State().ExcelApp = excel;
  }

  std::shared_ptr<platform::excel::Application> excel = excelFixture.CreateExcel();
  platform::automation::ObjectRef contact;
};

TEST_F(KnobworkContactBarsTest, TheMainMenusAreFoundByTheirIds) {
  std::int32_t file = 0, insert = 0, tools = 0;
  GetMainMenuIndexes(Knobwork(), file, insert, tools);
  EXPECT_EQ(file, 1);
  EXPECT_EQ(insert, 4);
  EXPECT_EQ(tools, 6);

  Bar(Knobwork(), kWorksheetMenuBar)->FindControl(Variant(), Variant(kToolsMenuId))->Delete();
  file = insert = tools = 0;
  // With the Tools menu deleted, GetMainMenuIndexes throws after it has already written file as 1
  // and insert as 4. The checks below show the indexes are written one at a time, and the one that
  // failed keeps the caller's 0.
  EXPECT_THROW(GetMainMenuIndexes(Knobwork(), file, insert, tools),
               platform::automation::AutomationError);
  EXPECT_EQ(file, 1);
  EXPECT_EQ(insert, 4);
  EXPECT_EQ(tools, 0) << "the caller's value";
}

TEST_F(KnobworkContactBarsTest, OfTwoControlsWithOneCaptionTheFirstIsUsed) {
  const auto bar = Bar(Knobwork(), kCellBar);
  for (const char* tag : {"first", "second"}) {
    const auto twin = AddControl(*bar->Controls(), office::msoControlButton, 2);
    twin->SetCaption("&Twin");
    twin->SetTag(tag);
  }
  // Both twins are added at position 2, so "second" pushes "first" to position 3 and comes first
  // in the bar. Deleting the control that was found then leaves "first" as the one found.
  EXPECT_EQ(Control(*Bar(Knobwork(), "cell"), "&Twin")->Tag(), "second");
  Control(*bar, "&Twin")->Delete();
  EXPECT_EQ(Control(*bar, "&Twin")->Tag(), "first");
  EXPECT_THROW(Control(*bar, "Twin"), platform::automation::AutomationError)
      << "the \"&\" is part of the caption";
}

TEST_F(KnobworkContactBarsTest, WhatKnobworkAddsStaysInTheUsersBars) {
  const auto entry =
      AddControl(*Bar(Knobwork(), kFileBar)->Controls(), office::msoControlButton, 1);
  entry->SetCaption("Kelvane entry");
  const auto bar = ExcelBars(Knobwork())->Add(Variant("Kelvane bar"));
  AddControl(*bar->Controls(), office::msoControlPopup)->SetCaption("Kelvane menu");
  // Quitting this Excel and starting another tests permanence. The entry, the bar and its popup
  // must still be there in the next Excel's bars, which a temporary control would not be.
  excel->Quit();

  const auto next = excelFixture.CreateExcel();
  contact = NewContact();  // the library went with the last Excel
  State().ExcelApp = next;
  const auto menuBar = Bar(Knobwork(), kWorksheetMenuBar);
  const auto fileMenu = office::AsPopup(menuBar->FindControl(Variant(), Variant(kFileMenuId)));
  EXPECT_EQ(fileMenu->Controls()->Item(1)->Caption(), "Kelvane entry");
  EXPECT_EQ(Control(*Bar(Knobwork(), "Kelvane bar"), "Kelvane menu")->Type(),
            office::msoControlPopup);
}

TEST_F(KnobworkContactBarsTest, OnActionsAreShortenedToTheTextAfterTheFirstBang) {
  const struct {
    std::string_view onAction;
    long type;
    std::string_view shortened;
  } cases[] = {
      {"QarnBaseAddin.xla!AddInCode.SaveToQarn", office::msoControlButton, "AddInCode.SaveToQarn"},
      {"a!b!c", office::msoControlButton, "b!c"},
      {"AddInCode.Publish", office::msoControlButton, "AddInCode.Publish"},
      {"", office::msoControlButton, ""},
      {"QarnBaseAddin.xla!AddInCode.Menu", office::msoControlPopup, "AddInCode.Menu"},
  };
  const auto bar = ExcelBars(Knobwork())->Add(Variant("Runtime"));
  // Controls are added in case order, so control i+1 of the bar holds case i. Each OnAction is cut
  // after its first "!", so "a!b!c" gives "b!c". A text with no "!", or an empty one, stays as it
  // is, and the popup is shortened like the buttons.
  for (const auto& c : cases)
    AddControl(*bar->Controls(), c.type)->SetOnAction(std::string(c.onAction));
  ShortenOnActions(*bar);
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(bar->Controls()->Item(static_cast<long>(i + 1))->OnAction(), cases[i].shortened);
}

}  // namespace
}  // namespace addin
