// The field-fetching bar and its File and "Cell" entries, made and removed on the add-in's call.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "addin/Captions.h"
#include "platform/forms/Clipboard.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarControl.h"
#include "platform/office/CommandBarControls.h"
#include "platform/office/CommandBars.h"
#include "tests/addin/ContactFixture.h"

namespace addin {
namespace {

namespace office = platform::office;
using ::testing::ElementsAre;

// The bar's name, looked up in CommandBars by the helpers and tests below.
constexpr std::string_view kBar = "Qarn Field Fetching";
constexpr std::string_view kCalcEntry = "Qarn Calculation Properties...";
constexpr std::string_view kLinkEntry = "Link Cell to Return to Qarn";

class KnobworkFieldFetchingTest : public ContactFixture {
 protected:
  // Language "20" is registered before the contact is made, so the add-in has a caption library
  // from the start; `excel` already exists here because members are initialised before the
  // constructor body runs.
  KnobworkFieldFetchingTest() {
    RegisterLanguage("20");
    contact = NewContact();
  }
  // Add and Remove both hand the add-in the fixture's current Excel application.
  void Add() { Call(contact, "QarnFieldFetchingRuntime", {Object(excel)}); }
  void Remove() { Call(contact, "RemoveQarnFieldFetchingRuntime", {Object(excel)}); }
  std::shared_ptr<office::CommandBarControls> Controls(std::string_view bar) {
    return excel->CommandBars()->Item(bar)->Controls();
  }
  // How often a caption stands on a bar.
  long CountOf(std::string_view bar, std::string_view caption) {
    long n = 0;
    // The comparison gives a bool, which adds 0 or 1, so duplicate entries each count: two
    // identical captions give 2.
    for (const auto& control : Controls(bar)->Items()) n += control->Caption() == caption;
    return n;
  }

  std::shared_ptr<platform::excel::Application> excel = excelFixture.CreateExcel();
  platform::automation::ObjectRef contact;
};

TEST_F(KnobworkFieldFetchingTest, TheBarAndItsEntriesAreMadeWithTheirFaces) {
  // The user's text goes on the clipboard first, so the checks after Add can show that Add
  // replaces it with the last button face it handled.
  platform::forms::Clipboard(machine().clipboard()).SetText("the user's text");
  Add();
  const auto properties = Controls(kFileBar)->Item("Propert&ies");
  const auto entry = Controls(kFileBar)->Item(kCalcEntry);
  // The calculation entry must sit directly after "Propert&ies".
  EXPECT_EQ(entry->Index(), properties->Index() + 1);
  EXPECT_FALSE(entry->BeginGroup());
  EXPECT_EQ(entry->OnAction(), "AddInCode.QarnSpreadsheetCalcProperties");

  const auto bar = excel->CommandBars()->Item(kBar);
  EXPECT_EQ(bar->Position(), office::msoBarRight);
  EXPECT_TRUE(bar->Visible());
  std::vector<std::string> buttons;
  // Each control becomes "[|]caption macro face", with "|" marking a group start; the link button
  // has no face, so its string ends in a space.
  for (const auto& control : bar->Controls()->Items())
    buttons.push_back((control->BeginGroup() ? "|" : "") + control->Caption() + " " +
                      control->OnAction() + " " + office::AsButton(control)->Face());
  EXPECT_THAT(buttons,
              ElementsAre("Link Cell to Return to Qarn AddInCode.LinkCellToReturnToQarn ",
                          "|Save Link and Return to Qarn AddInCode.SaveLinkAndReturnToQarn "
                          "Knobwork:FieldFetching7",
                          "Save and Link to Qarn AddInCode.SaveAndLinkToQarn "
                          "Knobwork:FieldFetching11",
                          "Return to Qarn AddInCode.ReturnToQarn Knobwork:FieldFetching12",
                          "Unlink from Qarn AddInCode.UnlinkFromQarn Knobwork:FieldFetching17"));
  const auto cell = Controls(kCellBar);
  // The link entry is expected to be the last control on the cell bar.
  const auto link = cell->Item(cell->Count());
  EXPECT_EQ(link->Caption(), kLinkEntry);
  EXPECT_TRUE(link->BeginGroup());
  EXPECT_EQ(platform::forms::Clipboard(machine().clipboard()).GetData(), "Knobwork:FieldFetching17")
      << "the clipboard is not kept";
  EXPECT_TRUE(platform::forms::Clipboard(machine().clipboard()).GetText().empty());
}

TEST_F(KnobworkFieldFetchingTest, WithoutTheFilePropertiesTheEntryGoesBeforePosition15) {
  // Deleting "Propert&ies" takes away the anchor, so the entry must fall back to index 15.
  Controls(kFileBar)->Item("Propert&ies")->Delete();
  Add();
  EXPECT_EQ(Controls(kFileBar)->Item(kCalcEntry)->Index(), 15);
}

TEST_F(KnobworkFieldFetchingTest,
       TwiceAddedOnceRemovedLeavesNothingAndRemovingNothingRaisesNothing) {
  // The count is taken before anything is made, so removing nothing can be checked to change
  // nothing.
  const long bars = excel->CommandBars()->Count();
  Remove();
  EXPECT_EQ(excel->CommandBars()->Count(), bars);
  // These two entry points are called bare; the test only needs them to raise no error.
  Call(contact, "QarnFieldFetching", {Object(excel)});
  Call(contact, "RemoveQarnFieldFetching", {Object(excel)});
  Add();
  Add();
  // A second Add duplicates the File and Cell entries, yet the bar still holds five buttons.
  EXPECT_EQ(CountOf(kFileBar, kCalcEntry), 2);
  EXPECT_EQ(CountOf(kCellBar, kLinkEntry), 2);
  EXPECT_EQ(Controls(kBar)->Count(), 5) << "the second bar could not be made, nor its buttons";
  // One Remove must clear both copies and the bar.
  Remove();
  EXPECT_FALSE(HasBar(*excel, kBar));
  EXPECT_EQ(CountOf(kFileBar, kCalcEntry), 0);
  EXPECT_EQ(CountOf(kCellBar, kLinkEntry), 0);
  EXPECT_EQ(excel->CommandBars()->Count(), bars);
}

TEST_F(KnobworkFieldFetchingTest, TheBarIsTheUsersAcrossExcelSessions) {
  Add();
  // Quitting and starting afresh checks that the bar and a single link entry persist for the user.
  excel->Quit();
  excel = excelFixture.CreateExcel();
  contact = NewContact();
  EXPECT_TRUE(HasBar(*excel, kBar));
  EXPECT_EQ(CountOf(kCellBar, kLinkEntry), 1);
}

}  // namespace
}  // namespace addin
