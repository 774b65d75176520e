// The command bar objects over a small set of bars: lookups, adding controls where asked,
// deleting, and what a deleted object does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/automation/AutomationError.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarControl.h"
#include "platform/office/CommandBarControls.h"
#include "platform/office/CommandBars.h"
#include "platform/office/OfficeErrors.h"
#include "tests/support/Errors.h"

namespace platform::office {
namespace {

using automation::Variant;
using testing_support::ErrorNumberOf;

// The error number that most refusals in these tests raise.
constexpr long kArgument = automation::err::kInvalidProcedureCall;

// Makes a control record whose id defaults to 1, and any other id marks it built-in: Button("A")
// is a custom control, while Button("&New", 18) is a built-in one.
CommandBarControlRecord Button(std::string caption, long id = 1) {
  CommandBarControlRecord control;
  control.caption = std::move(caption);
  control.id = id;
  control.builtIn = id != 1;
  return control;
}

// A menu bar whose "&File" menu is the named bar "File", and a toolbar with a pop-up.
std::vector<CommandBarRecord> SmallSet() {
  CommandBarRecord menuBar{.name = "Menu Bar", .builtIn = true, .type = msoBarTypeMenuBar};
  // The File menu names its bar "File" but holds no controls of its own; the three File controls
  // live only in the bar record built below.
  CommandBarControlRecord fileMenu = Button("&File", 30002);
  fileMenu.type = msoControlPopup;
  fileMenu.commandBar = "File";
  menuBar.controls = {fileMenu};
  CommandBarRecord file{.name = "File", .builtIn = true, .type = msoBarTypePopup};
  file.controls = {Button("&New", 18), Button("&Open", 23), Button("E&xit", 752)};
  // Left at its defaults, so unlike the other two bars it is not built-in, which is why it can be
  // deleted later.
  CommandBarRecord tools{.name = "Tools Bar"};
  // "More" keeps id 1, so it is custom. Its one control, "Inner" (id 77, tag "deep"), sits a level
  // below the bar's own controls.
  CommandBarControlRecord popup = Button("More");
  popup.type = msoControlPopup;
  CommandBarControlRecord inner = Button("Inner", 77);
  inner.tag = "deep";
  popup.controls = {inner};
  // The bar's own controls by Index are A=1, B=2, C=3 and More=4, so Count is 4.
  tools.controls = {Button("A"), Button("B"), Button("C"), popup};
  // By position this is Menu Bar=1, File=2 and Tools Bar=3; the tests rely on this through Item(3)
  // and Records()[1].
  return {menuBar, file, tools};
}

// Each test gets a fresh set. The scope value 7 is the one RemoveTemporary(7) takes later, and
// scope 8 stands for another owner.
class CommandBarsObjects : public ::testing::Test {
 protected:
  std::shared_ptr<CommandBarSet> set = std::make_shared<CommandBarSet>(SmallSet());
  CommandBars bars{CommandBarScope{set, 7, nullptr}};

  // Looks the bar up again on each call, so it reads through whatever `bars` holds at that moment.
  std::vector<std::string> Captions(const std::string& bar) {
    std::vector<std::string> captions;
    for (const auto& control : bars.Item(bar)->Controls()->Items())
      captions.push_back(control->Caption());
    return captions;
  }
};

// Before is 1-based and may run from 1 to Count+1, and leaving it out appends. With Count 4,
// Before 3 puts "new" at Index 3 and moves C to 4, while 0 or 6 is refused and leaves the list as
// it was.
TEST_F(CommandBarsObjects, AddPutsTheControlBeforeTheGivenPositionOrRefuses) {
  struct Case {
    Variant before;
    long error;
    std::vector<std::string> captions;  // in Index order afterwards
  };
  const std::vector<Case> cases = {
      {Variant(1), 0, {"new", "A", "B", "C", "More"}},
      {Variant(3), 0, {"A", "B", "new", "C", "More"}},
      {Variant(5), 0, {"A", "B", "C", "More", "new"}},  // Count + 1
      {Variant(), 0, {"A", "B", "C", "More", "new"}},   // appended
      {Variant(0), kArgument, {"A", "B", "C", "More"}},
      {Variant(6), kArgument, {"A", "B", "C", "More"}},  // Count + 2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.captions.size());
    // Every case starts from a fresh set. `bars` must be rebuilt as well, or it and Captions would
    // still see the previous set with its added control.
    set = std::make_shared<CommandBarSet>(SmallSet());
    bars = CommandBars(CommandBarScope{set, 7, nullptr});
    const auto controls = bars.Item("Tools Bar")->Controls();
    // A refused Add throws before SetCaption runs, so nothing gains the caption "new"; a
    // successful one yields error 0.
    EXPECT_EQ(ErrorNumberOf([&] {
                controls->Add(Variant(msoControlButton), {}, {}, c.before)->SetCaption("new");
              }),
              c.error);
    EXPECT_EQ(Captions("Tools Bar"), c.captions);
    // Indexes are renumbered after the insert, so each control's Index equals its position.
    for (long i = 1; i <= controls->Count(); ++i) EXPECT_EQ(controls->Item(i)->Index(), i);
  }
}

// Bar names and control captions match regardless of case, and a number means a 1-based position,
// so Item(4) is past the Count of 3. Adding a bar under an existing name in other letter case is
// refused, and Count stays 3.
TEST_F(CommandBarsObjects, LooksUpBarsByNameAndControlsByCaptionIgnoringCase) {
  EXPECT_EQ(bars.Item("tools bar")->Name(), "Tools Bar");
  EXPECT_EQ(bars.Item(3)->Name(), "Tools Bar");
  EXPECT_EQ(bars.Item("FILE")->Controls()->Item("e&XIT")->Id(), 752);
  // "&" is part of the caption.
  EXPECT_EQ(ErrorNumberOf([&] { bars.Item("File")->Controls()->Item("Exit"); }), kArgument);
  EXPECT_EQ(ErrorNumberOf([&] { bars.Item("Nope"); }), kArgument);
  EXPECT_EQ(ErrorNumberOf([&] { bars.Item(4); }), kArgument);
  EXPECT_EQ(ErrorNumberOf([&] { bars.Add(Variant("tools BAR")); }), kArgument);
  EXPECT_EQ(bars.Count(), 3);
}

// Once C is renamed "a", both "A" and "a" match A at Index 1 and C, and the first in order wins.
// So the tag lands on A, Delete removes A, and B, "a", More remain.
TEST_F(CommandBarsObjects, TheFirstControlWithACaptionIsTheOneFound) {
  const auto controls = bars.Item("Tools Bar")->Controls();
  controls->Item(3)->SetCaption("a");
  controls->Item("A")->SetTag("first");
  EXPECT_EQ(controls->Item(1)->Tag(), "first");
  controls->Item("a")->Delete();
  EXPECT_EQ(Captions("Tools Bar"), (std::vector<std::string>{"B", "a", "More"}));
}

// The calls pass type, id, tag, a visibility flag and a recursive flag in that order, and the
// first control in Index order that matches is returned.
TEST_F(CommandBarsObjects, FindControlTakesTheFirstMatchInOrder) {
  const auto toolsBar = bars.Item("Tools Bar");
  // Without the recursive flag only the bar's own controls are searched, so id 77 inside "More"
  // yields nothing.
  EXPECT_TRUE(toolsBar->FindControl({}, Variant(77)).IsNothing());  // inside a pop-up
  EXPECT_EQ(toolsBar->FindControl({}, Variant(77), {}, {}, Variant(true))->Tag(), "deep");
  EXPECT_EQ(toolsBar->FindControl({}, {}, Variant("deep"), {}, Variant(true))->Caption(), "Inner");
  EXPECT_EQ(toolsBar->FindControl(Variant(msoControlPopup))->Caption(), "More");
  // With no criteria every control matches, so the first one, A, is returned.
  EXPECT_EQ(toolsBar->FindControl()->Caption(), "A");
  toolsBar->Controls()->Item(1)->SetVisible(false);
  EXPECT_EQ(toolsBar->FindControl({}, {}, {}, Variant(true))->Caption(), "B");
  // Recursive search goes through a built-in menu into its bar.
  EXPECT_EQ(bars.Item("Menu Bar")->FindControl({}, Variant(23), {}, {}, Variant(true))->Caption(),
            "&Open");
}

// Adding through the menu with Before 2 lands at Index 2 of bar "File", and deleting through the
// bar lowers the menu's Count from 4 to 3.
TEST_F(CommandBarsObjects, AMenuAndItsNamedBarAreOneList) {
  const auto menu = AsPopup(bars.Item("Menu Bar")->Controls()->Item("&File"));
  menu->Controls()->Add({}, {}, {}, Variant(2))->SetCaption("Added");
  EXPECT_EQ(Captions("File"), (std::vector<std::string>{"&New", "Added", "&Open", "E&xit"}));
  EXPECT_EQ(menu->CommandBar()->Name(), "File");
  bars.Item("File")->Controls()->Item("added")->Delete();
  EXPECT_EQ(menu->Controls()->Count(), 3);
  // Written back, the menu names its bar and the bar holds the controls once.
  const auto records = set->Records();
  EXPECT_EQ(records[0].controls[0].commandBar, "File");
  EXPECT_TRUE(records[0].controls[0].controls.empty());
  EXPECT_EQ(CommandBarSet(records).Records(), records);
}

// Each use listed, a second Delete included, raises kObjectDeleted.
TEST_F(CommandBarsObjects, TheObjectOfADeletedBarOrControlRaisesOnEveryUse) {
  const auto controls = bars.Item("Tools Bar")->Controls();
  const auto b = controls->Item("B");
  b->Delete();
  for (const auto& use : std::vector<std::function<void()>>{
           [&] { b->Caption(); }, [&] { b->SetCaption("x"); }, [&] { b->Index(); },
           [&] { b->Parent(); }, [&] { b->Delete(); }})
    EXPECT_EQ(ErrorNumberOf(use), kObjectDeleted);
  // A deleted pop-up takes its controls with it.
  const auto popup = AsPopup(controls->Item("More"));
  // Taken before the pop-up is deleted, so it shows that a control inside a pop-up dies with it.
  const auto inner = popup->Controls()->Item(1);
  popup->Delete();
  EXPECT_EQ(ErrorNumberOf([&] { inner->Caption(); }), kObjectDeleted);
  EXPECT_EQ(ErrorNumberOf([&] { popup->Controls(); }), kObjectDeleted);
  // So does a deleted bar, whose objects raise too.
  const auto toolsBar = bars.Item("Tools Bar");
  const auto a = controls->Item("A");
  toolsBar->Delete();
  EXPECT_EQ(ErrorNumberOf([&] { toolsBar->Name(); }), kObjectDeleted);
  EXPECT_EQ(ErrorNumberOf([&] { controls->Count(); }), kObjectDeleted);
  EXPECT_EQ(ErrorNumberOf([&] { a->Enabled(); }), kObjectDeleted);
  EXPECT_EQ(bars.Count(), 2);
}

// A built-in bar refuses Delete with kMethodFailed. Deleting the menu control removes only the
// control, so bar "File" keeps its 3 controls.
TEST_F(CommandBarsObjects, BuiltInBarsCannotBeDeleted) {
  EXPECT_EQ(ErrorNumberOf([&] { bars.Item("File")->Delete(); }), kMethodFailed);
  // Deleting the File menu from the menu bar leaves the bar "File".
  bars.Item("Menu Bar")->Controls()->Item(1)->Delete();
  EXPECT_EQ(bars.Item("File")->Controls()->Count(), 3);
}

// The fourth Variant(true) given to a bar Add and the fifth given to a control Add make the item
// temporary. Temporary items never reach Records, while "kept" is written as the last control of
// File (Records()[1]).
TEST_F(CommandBarsObjects, NothingTemporaryLastsAndItGoesWithItsApplication) {
  CommandBars other{CommandBarScope{set, 8, nullptr}};
  bars.Add(Variant("Mine"), {}, {}, Variant(true))->Controls()->Add()->SetCaption("on mine");
  other.Add(Variant("Theirs"), {}, {}, Variant(true));
  const auto file = bars.Item("File")->Controls();
  file->Add({}, {}, {}, {}, Variant(true))->SetCaption("temporary");
  const auto kept = file->Add();
  kept->SetCaption("kept");
  for (const auto& record : set->Records()) {
    EXPECT_NE(record.name, "Mine");
    EXPECT_NE(record.name, "Theirs");
  }
  EXPECT_EQ(set->Records()[1].controls.back().caption, "kept");

  // Removes only the temporary items added under scope 7: "Mine" and the "temporary" control go,
  // while "Theirs", added under scope 8, stays.
  set->RemoveTemporary(7);
  EXPECT_EQ(ErrorNumberOf([&] { bars.Item("Mine"); }), kArgument);
  EXPECT_EQ(bars.Item("Theirs")->Name(), "Theirs");
  EXPECT_EQ(Captions("File"), (std::vector<std::string>{"&New", "&Open", "E&xit", "kept"}));
  // "kept" was at Index 5 behind "temporary", and it moves to 4 once that control is removed.
  EXPECT_EQ(kept->Index(), 4);
}

// Renaming "Tools Bar" to "file" is refused because it clashes with "File" regardless of case.
TEST_F(CommandBarsObjects, AddRefusesWhatOfficeRefuses) {
  EXPECT_EQ(ErrorNumberOf([&] { bars.Add(Variant("X"), Variant(9)); }), kArgument);
  EXPECT_EQ(ErrorNumberOf([&] { bars.Item(1)->Controls()->Add(Variant(2)); }), kArgument);
  EXPECT_EQ(ErrorNumberOf([&] { bars.Item(1)->Controls()->Add({}, Variant(99999)); }), kArgument);
  EXPECT_EQ(ErrorNumberOf([&] { bars.Item("Tools Bar")->SetName("file"); }), kArgument);
  // Added without a name, a bar is a hidden floating "Custom <n>"; by Id, a copy of the command.
  const auto custom = bars.Add();
  EXPECT_EQ(custom->Name(), "Custom 1");
  EXPECT_FALSE(custom->Visible());
  EXPECT_EQ(custom->Position(), msoBarFloating);
  // An Add by id copies built-in control 752 from File, so the copy takes the caption "E&xit" and
  // reports itself built-in.
  const auto copy = custom->Controls()->Add(Variant(msoControlButton), Variant(752));
  EXPECT_EQ(copy->Caption(), "E&xit");
  EXPECT_TRUE(copy->BuiltIn());
}

}  // namespace
}  // namespace platform::office
