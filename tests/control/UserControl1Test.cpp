/*
 * Tests the joiner through its dispatch interface in four parts: a table of actions each run on a
 * fresh host, the stored appearance properties, user clicks on the option buttons, and a table of
 * refused calls. Each fresh-instance case checks the selection and Enabled read back, the Clicks
 * the host got, the properties reported as changed, and whether a user click on Or still selects
 * it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/control/JoinerFixture.h"

namespace control::testing {
namespace {

using automation::CBool;
using automation::CInt;
using automation::CLng;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
namespace id = dispid;

// An automation object that is not a StdFont, used for setting Font to the wrong kind of object.
class NotAFont : public automation::Object {};

// One row of the fresh-instance table: act runs on element 0, and the remaining fields give the
// expected And and Or selection, what Enabled reads, whether the buttons take a user click, the
// Click count and the changed-property names in order.
struct Case {
  const char* name;
  std::function<void(forms::ObjectControl&)> act;
  bool andSelected, orSelected, enabledReads, buttonsEnabled;
  int clicks;
  std::vector<std::string> reported;
};

// Each case on a fresh instance: what the host reads back, whether the user can still click the
// buttons, how many Clicks reached the host and which properties the container was told of.
TEST_F(UserControl1Test, BehaviourOfFreshInstances) {
  // The Click count follows each Put of true: Or then And gives 2, while And twice gives 1 because
  // the second Put changes nothing, and a Put of false gives none. Clearing Or leaves And
  // selected. Each Enabled Put is reported to the container, even a repeat. Selection Puts, the
  // public variable and Refresh report nothing.
  const Case cases[] = {
      {"new instance", [](auto&) {}, false, false, false, true, 0, {}},
      {"Enabled false",
       [](auto& c) { Put(c, id::kEnabled, Variant(false)); },
       false,
       false,
       false,
       false,
       0,
       {"Enabled"}},
      {"Enabled false then true",
       [](auto& c) {
         Put(c, id::kEnabled, Variant(false));
         Put(c, id::kEnabled, Variant(true));
       },
       false,
       false,
       true,
       true,
       0,
       {"Enabled", "Enabled"}},
      {"Or selected, then And",
       [](auto& c) {
         Put(c, id::kOrSelectedValue, Variant(true));
         Put(c, id::kAndSelectedValue, Variant(true));
       },
       true,
       false,
       false,
       true,
       2,
       {}},
      {"And selected again",
       [](auto& c) {
         Put(c, id::kAndSelectedValue, Variant(true));
         Put(c, id::kAndSelectedValue, Variant(true));
       },
       true,
       false,
       false,
       true,
       1,
       {}},
      {"both setters false",
       [](auto& c) {
         Put(c, id::kAndSelectedValue, Variant(false));
         Put(c, id::kOrSelectedValue, Variant(false));
       },
       false,
       false,
       false,
       true,
       0,
       {}},
      {"And selected, then cleared",
       [](auto& c) {
         Put(c, id::kAndSelectedValue, Variant(true));
         Put(c, id::kAndSelectedValue, Variant(false));
       },
       false,
       false,
       false,
       true,
       1,
       {}},
      {"Or cleared leaves And",
       [](auto& c) {
         Put(c, id::kAndSelectedValue, Variant(true));
         Put(c, id::kOrSelectedValue, Variant(false));
       },
       true,
       false,
       false,
       true,
       1,
       {}},
      {"stored properties",
       [](auto& c) {
         Put(c, id::kBackColor, Variant(255));
         Put(c, id::kForeColor, Variant(7));
         Put(c, id::kBackStyle, Variant(1));
         Put(c, id::kBorderStyle, Variant(1));
         std::vector<Variant> font{Variant(std::make_shared<forms::StdFont>())};
         c.InvokeId(id::kFont, font, CallKind::PropertySet);
       },
       false,
       false,
       false,
       true,
       0,
       {"BackColor", "ForeColor", "BackStyle", "BorderStyle", "Font"}},
      {"public variables and Refresh",
       [](auto& c) {
         std::vector<Variant> object{Variant(std::make_shared<forms::StdFont>())};
         c.InvokeId(id::kObjLocalID, object, CallKind::PropertySet);
         c.InvokeId(id::kRefresh);
       },
       false,
       false,
       false,
       true,
       0,
       {}},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    auto host = Host();
    auto& c = host->ctlConjunctor(0);
    tc.act(c);
    EXPECT_EQ(CBool(c.InvokeId(id::kAndSelected)), tc.andSelected);
    EXPECT_EQ(CBool(c.InvokeId(id::kOrSelected)), tc.orSelected);
    // A fresh instance reads Enabled as false, yet its buttons take clicks. Only an explicit Put
    // of false disables them.
    EXPECT_EQ(CBool(Call(c, id::kEnabled, CallKind::PropertyGet)), tc.enabledReads);
    EXPECT_EQ(host->clicks.size(), static_cast<std::size_t>(tc.clicks));
    EXPECT_THAT(c.ChangedProperties(), ElementsAreArray(tc.reported));
    // The user's click on Or, which selects it only where the buttons are enabled.
    const bool orBefore = CBool(c.InvokeId(id::kOrSelected));
    Button(c, "myOr").UserClick();
    EXPECT_EQ(CBool(c.InvokeId(id::kOrSelected)), tc.buttonsEnabled || orBefore);
  }
}

// The control keeps and returns BackColor and BorderStyle without recolouring either option
// button. The lowercase name "backcolor" reaches the same member as the dispatch id.
TEST_F(UserControl1Test, StoredPropertiesReadBackWithoutChangingTheButtons) {
  auto host = Host();
  auto& c = host->ctlConjunctor(0);
  const long buttonColour = Button(c, "myAnd").BackColor();
  Put(c, id::kBackColor, Variant(255));
  Put(c, id::kBorderStyle, Variant(1));
  EXPECT_EQ(CLng(Call(c, id::kBackColor, CallKind::PropertyGet)), 255);
  EXPECT_EQ(CInt(Call(c, id::kBorderStyle, CallKind::PropertyGet)), 1);
  EXPECT_EQ(Button(c, "myAnd").BackColor(), buttonColour);
  EXPECT_EQ(Button(c, "myOr").BackColor(), buttonColour);
  // The same members answer by name.
  EXPECT_EQ(CLng(c.Invoke("backcolor", CallKind::PropertyGet)), 255);
}

// On element 1, each user click gives one Click with index 1, and choosing Or clears And. The
// surface's width and the buttons' caption and position are pinned.
TEST_F(UserControl1Test, UserClicksSelectOneButtonAndReachTheHostOnce) {
  auto host = Host();
  auto& second = host->ctlConjunctor.Load(1);
  second.SetVisible(true);
  Button(second, "myAnd").UserClick();
  EXPECT_THAT(host->clicks, ElementsAre(1));
  Button(second, "myOr").UserClick();
  EXPECT_THAT(host->clicks, ElementsAre(1, 1));
  EXPECT_TRUE(CBool(second.InvokeId(id::kOrSelected)));
  EXPECT_FALSE(CBool(second.InvokeId(id::kAndSelected)));
  // The first row is its own instance: untouched.
  EXPECT_FALSE(CBool(host->ctlConjunctor(0).InvokeId(id::kOrSelected)));
  const auto& surface = Joiner(second).Surface();
  EXPECT_EQ(surface.Width(), 2010);
  EXPECT_EQ(surface.Controls<forms::OptionButton>("myAnd").Caption(), "And");
  EXPECT_EQ(surface.Controls<forms::OptionButton>("myOr").Left(), 1080);
}

// One refused call: the dispatch id, how it is called, the single argument passed and the error
// number expected.
struct BadCall {
  const char* name;
  long member;
  CallKind kind;
  Variant value;
  long error;
};

// A call the control refuses raises the runtime's error and changes nothing.
TEST_F(UserControl1Test, RefusesUnknownMembersWrongKindsAndValuesThatDoNotConvert) {
  // An unknown id, or a known member called with a kind it does not support, gives
  // kMemberNotSupported. The unsupported kinds are a get of a put-only member, a Let of the
  // object-valued Font, and a put called as a method. A value of the wrong type for a supported
  // member and kind gives kTypeMismatch.
  const BadCall calls[] = {
      {"unknown id", 0x12345, CallKind::Method, Variant(), automation::err::kMemberNotSupported},
      {"get of a put-only member", id::kAndSelectedValue, CallKind::PropertyGet, Variant(),
       automation::err::kMemberNotSupported},
      {"let of the font", id::kFont, CallKind::PropertyLet, Variant(1),
       automation::err::kMemberNotSupported},
      {"put of the selection called as a method", id::kOrSelectedValue, CallKind::Method,
       Variant(true), automation::err::kMemberNotSupported},
      {"BackColor of a word", id::kBackColor, CallKind::PropertyLet, Variant("red"),
       automation::err::kTypeMismatch},
      {"Enabled of a word", id::kEnabled, CallKind::PropertyLet, Variant("maybe"),
       automation::err::kTypeMismatch},
      {"AndSelectedValue of a word", id::kAndSelectedValue, CallKind::PropertyLet, Variant("yes"),
       automation::err::kTypeMismatch},
      {"a font that is not one", id::kFont, CallKind::PropertySet,
       Variant(std::make_shared<NotAFont>()), automation::err::kTypeMismatch},
      {"a public variable set to a number", id::kObjLocalID, CallKind::PropertySet, Variant(5),
       automation::err::kTypeMismatch},
  };
  for (const BadCall& bad : calls) {
    SCOPED_TRACE(bad.name);
    auto host = Host();
    auto& c = host->ctlConjunctor(0);
    // The font is captured before the call so that the check afterwards can show the control still
    // holds the same font object.
    const auto font = Joiner(c).Font();
    std::vector<Variant> args{bad.value};
    EXPECT_EQ(testing_support::ErrorNumberOf([&] { c.InvokeId(bad.member, args, bad.kind); }),
              bad.error);
    // After every refusal the control must still be at its fresh defaults, with no property
    // reported and no Click raised.
    EXPECT_EQ(Joiner(c).BackColor(), 0);
    EXPECT_FALSE(Joiner(c).Enabled());
    EXPECT_FALSE(Joiner(c).AndSelected());
    EXPECT_EQ(Joiner(c).Font(), font);
    EXPECT_TRUE(Joiner(c).LoaderObjects().localID == nullptr);
    EXPECT_TRUE(c.ChangedProperties().empty());
    EXPECT_TRUE(host->clicks.empty());
  }
}

}  // namespace
}  // namespace control::testing
