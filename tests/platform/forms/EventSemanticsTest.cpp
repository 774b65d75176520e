/*
 * Tests which events the runtime raises when code or the user changes a control's value. The
 * frmEvents form logs each event as a line of text. Table-driven cases each build a fresh fixture
 * and form, load it, act and compare the whole log, so an extra or a missing event fails the case.
 * Further tests cover option button groups by container, nested handlers, user actions, and
 * refused values with their error numbers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/automation/AutomationError.h"
#include "tests/platform/forms/FormsTestSupport.h"

namespace platform::forms::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Every kind of control that raises events when code sets its properties, with its events
// logged.
class frmEvents : public Form {
 public:
  // Handlers log the value read during the event, so the log shows the value just set.
  explicit frmEvents(system::Process& process) : Form(process, "frmEvents") {
    chk.Click = [this] { log.push_back("chk Click " + std::to_string(chk.Value())); };
    optA.Click = [this] { log.push_back("optA Click"); };
    optB.Click = [this] { log.push_back("optB Click"); };
    optC.SetContainer(&fra);
    optC.Click = [this] { log.push_back("optC Click"); };
    cbo.Click = [this] { log.push_back("cbo Click " + std::to_string(cbo.ListIndex())); };
    cbo.Change = [this] { log.push_back("cbo Change " + cbo.Text()); };
    lst.Click = [this] { log.push_back("lst Click " + std::to_string(lst.ListIndex())); };
    txt.Change = [this] { log.push_back("txt Change " + txt.Text()); };
    tvw.NodeClick = [this](Node& node) { log.push_back("tvw NodeClick " + node.Key()); };
    tvw.Expand = [this](Node& node) { log.push_back("tvw Expand " + node.Key()); };
    tvw.Collapse = [this](Node& node) { log.push_back("tvw Collapse " + node.Key()); };
    dtp.Change = [this] { log.push_back("dtp Change"); };
    tab.Click = [this] { log.push_back("tab Click " + tab.SelectedItem()->Key()); };
    cmd.Click = [this] { log.push_back("cmd Click"); };
    // Both lists get three items, so valid list indexes run from 0 to 2.
    for (const char* text : {"one", "two", "three"}) {
      cbo.AddItem(text);
      lst.AddItem(text);
    }
    tab.Tabs().Add({}, "first", "First");
    tab.Tabs().Add({}, "second", "Second");
  }
  Frame& fra = Add<Frame>("fra");
  CheckBox& chk = Add<CheckBox>("chk");
  OptionButton& optA = Add<OptionButton>("optA");
  OptionButton& optB = Add<OptionButton>("optB");
  OptionButton& optC = Add<OptionButton>("optC");
  ComboBox& cbo = Add<ComboBox>("cbo");
  ListBox& lst = Add<ListBox>("lst");
  TextBox& txt = Add<TextBox>("txt");
  TreeView& tvw = Add<TreeView>("tvw");
  DTPicker& dtp = Add<DTPicker>("dtp");
  TabStrip& tab = Add<TabStrip>("tab");
  CommandButton& cmd = Add<CommandButton>("cmd");
  ProgressBar& prg = Add<ProgressBar>("prg");
  std::vector<std::string> log;
};

TEST(EventSemantics, CodeThatSetsPropertiesRaisesThePackagesEvents) {
  struct Case {
    const char* what;
    std::function<void(frmEvents&)> act;
    std::vector<std::string> events;
  } cases[] = {
      {"check box value changes", [](frmEvents& f) { f.chk.SetValue(vbChecked); }, {"chk Click 1"}},
      {"check box to grey", [](frmEvents& f) { f.chk.SetValue(vbGrayed); }, {"chk Click 2"}},
      {"check box value unchanged", [](frmEvents& f) { f.chk.SetValue(vbUnchecked); }, {}},
      {"option becomes true", [](frmEvents& f) { f.optA.SetValue(true); }, {"optA Click"}},
      {"option already true",
       [](frmEvents& f) {
         // The log is cleared between the two calls, so only the second SetValue(true) is checked;
         // it changes nothing and raises nothing.
         f.optA.SetValue(true);
         f.log.clear();
         f.optA.SetValue(true);
       },
       {}},
      {"option set false",
       [](frmEvents& f) {
         // Clearing an option from code raises no Click; only becoming true does.
         f.optA.SetValue(true);
         f.log.clear();
         f.optA.SetValue(false);
       },
       {}},
      {"list index", [](frmEvents& f) { f.lst.SetListIndex(1); }, {"lst Click 1"}},
      {"list index unchanged",
       [](frmEvents& f) {
         f.lst.SetListIndex(1);
         f.log.clear();
         f.lst.SetListIndex(1);
       },
       {}},
      {"combo list index", [](frmEvents& f) { f.cbo.SetListIndex(2); }, {"cbo Click 2"}},
      {"combo text", [](frmEvents& f) { f.cbo.SetText("typed"); }, {"cbo Change typed"}},
      {"combo same text",
       [](frmEvents& f) {
         f.cbo.SetText("x");
         f.log.clear();
         f.cbo.SetText("x");
       },
       {}},
      {"text box text", [](frmEvents& f) { f.txt.SetText("abc"); }, {"txt Change abc"}},
      {"text box same text", [](frmEvents& f) { f.txt.SetText(""); }, {}},
      {"tree selected item",
       [](frmEvents& f) { f.tvw.SetSelectedItem(&f.tvw.Nodes().Add({}, tvwNext, "a", "A")); },
       {}},
      {"node expanded",
       [](frmEvents& f) {
         // Only the change to expanded raises Expand and only the change back raises Collapse. The
         // repeated true in between raises nothing.
         Node& a = f.tvw.Nodes().Add({}, tvwNext, "a", "A");
         f.tvw.Nodes().Add("a", tvwChild, "a1", "A1");
         a.SetExpanded(true);
         a.SetExpanded(true);
         a.SetExpanded(false);
       },
       {"tvw Expand a", "tvw Collapse a"}},
      {"childless node stays collapsed",
       [](frmEvents& f) { f.tvw.Nodes().Add({}, tvwNext, "a", "A").SetExpanded(true); },
       {}},
      {"date picker value",
       [](frmEvents& f) { f.dtp.SetValue(automation::Date::FromCivil(2025, 3, 1)); },
       {}},
      {"date picker day", [](frmEvents& f) { f.dtp.SetDay(15); }, {}},
      {"tab strip choice",
       [](frmEvents& f) { f.tab.SetSelectedItem(f.tab.Tabs()("second")); },
       {"tab Click second"}},
      {"button value", [](frmEvents& f) { f.cmd.SetValue(true); }, {"cmd Click"}},
  };
  // Each case gets its own process and form, so state from one case cannot carry into the next.
  for (auto& c : cases) {
    FormsFixture fixture;
    auto form = New<frmEvents>(*fixture.process);
    form->Load();
    c.act(*form);
    EXPECT_EQ(form->log, c.events) << c.what;
  }
}

TEST(EventSemantics, OptionButtonsOfOneContainerExcludeEachOther) {
  FormsFixture f;
  auto form = New<frmEvents>(*f.process);
  // optA and optB share the form as container, so setting optB clears optA, which raises no Click
  // of its own. optC in the frame stays set.
  form->optA.SetValue(true);
  form->optC.SetValue(true);  // in the frame: a group of its own
  form->optB.SetValue(true);
  EXPECT_FALSE(form->optA.Value());
  EXPECT_TRUE(form->optB.Value());
  EXPECT_TRUE(form->optC.Value());
  EXPECT_THAT(form->log, ElementsAre("optA Click", "optC Click", "optB Click"));
}

TEST(EventSemantics, HandlersNestAndSeeTheNewValue) {
  FormsFixture f;
  auto form = New<frmEvents>(*f.process);
  // A click handler that sets another box whose click handler reacts: all synchronous.
  form->chk.Click = [&] {
    // The handler reads the value already set. Its nested SetText then raises txt Change before
    // the handler's last line runs.
    form->log.push_back("chk " + std::to_string(form->chk.Value()));
    form->txt.SetText("from chk");
    form->log.push_back("chk done");
  };
  form->chk.SetValue(vbChecked);
  EXPECT_THAT(form->log, ElementsAre("chk 1", "txt Change from chk", "chk done"));
}

TEST(EventSemantics, TheUsersActionsRaiseTheirEvents) {
  FormsFixture f;
  auto form = New<frmEvents>(*f.process);
  form->Show();
  form->chk.SetValue(vbGrayed);
  form->log.clear();
  form->chk.UserClick();  // grey -> clear
  form->chk.UserClick();  // clear -> ticked
  form->optB.UserClick();
  form->lst.UserSelect(2);
  // Typing raises Change after each character, hence "a" and then "ab".
  form->txt.UserType("ab");
  // A date set by the user raises Change, unlike a date set from code in the table above.
  form->dtp.UserSetValue(automation::Date::FromCivil(2024, 2, 29));
  Node& a = form->tvw.Nodes().Add({}, tvwNext, "a", "A");
  // A user click on a node both raises NodeClick and selects the node.
  form->tvw.UserClickNode(a);
  EXPECT_THAT(form->log,
              ElementsAre("chk Click 0", "chk Click 1", "optB Click", "lst Click 2", "txt Change a",
                          "txt Change ab", "dtp Change", "tvw NodeClick a"));
  EXPECT_EQ(form->tvw.SelectedItem(), &a);
}

TEST(EventSemantics, ValuesOutsideTheirRangeAreRefused) {
  FormsFixture f;
  auto form = New<frmEvents>(*f.process);
  EXPECT_EQ(form->dtp.Value(), automation::Date::FromCivil(2026, 1, 5));  // today, on the clock
  struct Case {
    const char* what;
    std::function<void()> act;
    long error;
  } cases[] = {
      {"check box 3", [&] { form->chk.SetValue(3); }, err::kInvalidPropertyValue},
      {"list index past the end", [&] { form->lst.SetListIndex(3); }, err::kInvalidPropertyValue},
      {"drop-down list text not in the list",
       [&] {
         // Only the drop-down list style refuses text that is not in its list, and it reports the
         // refusal as read-only rather than as an invalid value.
         form->cbo.SetStyle(vbComboDropdownList);
         form->cbo.SetText("four");
       },
       err::kPropertyReadOnly},
      {"progress past Max", [&] { form->prg.SetValue(100.5f); }, err::kInvalidPropertyValue},
      {"31 February",
       [&] {
         form->dtp.SetValue(automation::Date::FromCivil(2025, 2, 1));
         // Day 31 in February is refused as a whole, so the day stays 1, as checked below.
         form->dtp.SetDay(31);
       },
       err::kInvalidPropertyValue},
  };
  // ADD_FAILURE marks a case that returned without raising; otherwise the error number must match
  // the case.
  for (auto& c : cases) {
    try {
      c.act();
      ADD_FAILURE() << "no error: " << c.what;
    } catch (const automation::AutomationError& e) {
      EXPECT_EQ(e.number(), c.error) << c.what;
    }
  }
  EXPECT_EQ(form->dtp.Day(), 1);  // the refused part left the value alone
  // No refused value raised an event, not even on the check box or the list whose value was left
  // alone.
  EXPECT_THAT(form->log, IsEmpty());
}

}  // namespace
}  // namespace platform::forms::testing
