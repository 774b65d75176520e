/*
 * Tests how the joiner reads its property bag when the host loads and what SaveProperties writes
 * back. An empty bag gives the defaults and writes nothing. Changed values, the font and the And
 * and Or object slots round-trip. Enabled from the bag is stored without disabling the buttons,
 * and a value that does not convert fails the load.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/control/JoinerFixture.h"

namespace control::testing {
namespace {

using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// An empty automation object, used only for its identity: the test checks that the And and Or
// slots come back as the very objects that were stored.
class Slot : public automation::Object {};

forms::Font Tahoma() {
  forms::Font font;
  font.Name = "Tahoma";
  font.Size = 8;
  return font;
}

// With no bag, every value is zero or false, the font is the container's, and no resource library
// is loaded. Saving writes no key because every value is still at its default.
TEST_F(UserControl1Test, PropertyBagEmptyGivesTheDefaultsAndAnInstanceAtThemWritesNoKey) {
  auto host = Host();
  auto& c = host->ctlConjunctor(0);
  auto& joiner = Joiner(c);
  EXPECT_EQ(joiner.BackColor(), 0);
  EXPECT_EQ(joiner.ForeColor(), 0);
  EXPECT_FALSE(joiner.Enabled());
  EXPECT_EQ(joiner.BackStyle(), 0);
  EXPECT_EQ(joiner.BorderStyle(), 0);
  ASSERT_TRUE(joiner.Font());
  EXPECT_EQ(joiner.Font()->font, host->Font());  // the container's ambient font
  EXPECT_FALSE(joiner.AndSelected());
  EXPECT_FALSE(joiner.LoaderObjects().resourceDll);
  EXPECT_THAT(c.SaveProperties().Names(), IsEmpty());
}

TEST_F(UserControl1Test, PropertyBagChangedValuesAndTheSlotsRoundTrip) {
  auto andSlot = std::make_shared<Slot>();
  auto orSlot = std::make_shared<Slot>();
  forms::PropertyBag saved;
  saved.WriteProperty("BackColor", Variant(255), Variant(0));
  saved.WriteProperty("ForeColor", Variant(7), Variant(0));
  saved.WriteProperty("Enabled", Variant(true), Variant(false));
  saved.WriteProperty("Font", Variant(std::make_shared<forms::StdFont>(Tahoma())));
  saved.WriteProperty("BackStyle", Variant(std::int16_t{1}), Variant(0));
  saved.WriteProperty("BorderStyle", Variant(std::int16_t{1}), Variant(0));
  saved.WriteProperty("And", Variant(andSlot), Variant::Nothing());
  saved.WriteProperty("Or", Variant(orSlot), Variant::Nothing());

  auto host = Host(saved);
  auto& c = host->ctlConjunctor(0);
  auto& joiner = Joiner(c);
  EXPECT_EQ(joiner.BackColor(), 255);
  EXPECT_TRUE(joiner.Enabled());
  EXPECT_EQ(joiner.Font()->font, Tahoma());
  // Reading the bag touches neither the buttons' selection nor their enabled state.
  EXPECT_FALSE(joiner.AndSelected());
  EXPECT_FALSE(joiner.OrSelected());
  // Toggling Enabled and selecting And after the load must not drop any key from the next save.
  // All eight names come back, and the slots still hold the same objects.
  Put(c, dispid::kEnabled, Variant(false));
  Put(c, dispid::kEnabled, Variant(true));
  Put(c, dispid::kAndSelectedValue, Variant(true));

  const forms::PropertyBag& written = c.SaveProperties();
  EXPECT_THAT(written.Names(), UnorderedElementsAre("BackColor", "ForeColor", "Enabled", "Font",
                                                    "BackStyle", "BorderStyle", "And", "Or"));
  EXPECT_EQ(written.ReadProperty("And").AsObject(), andSlot);
  EXPECT_EQ(written.ReadProperty("Or").AsObject(), orSlot);
  EXPECT_EQ(automation::CLng(written.ReadProperty("BackColor")), 255);
  EXPECT_EQ(automation::CInt(written.ReadProperty("BorderStyle")), 1);
}

// Enabled read from the bag is stored, not applied: the buttons stay as the design made them.
TEST_F(UserControl1Test, PropertyBagEnabledFalseLeavesTheButtonsClickable) {
  forms::PropertyBag saved;
  saved.WriteProperty("Enabled", Variant(false), Variant(true));
  saved.WriteProperty("ForeColor", Variant(7), Variant(0));
  auto host = Host(saved);
  auto& c = host->ctlConjunctor(0);
  EXPECT_FALSE(automation::CBool(Call(c, dispid::kEnabled, CallKind::PropertyGet)));
  EXPECT_EQ(automation::CLng(Call(c, dispid::kForeColor, CallKind::PropertyGet)), 7);
  // A user click, not a Put, so the result depends on the button's own enabled state.
  Button(c, "myAnd").UserClick();
  EXPECT_TRUE(automation::CBool(c.InvokeId(dispid::kAndSelected)));
}

// A value the control cannot take fails the container's load with the runtime's error.
TEST_F(UserControl1Test, PropertyBagValueThatDoesNotConvertFailsTheLoad) {
  forms::PropertyBag saved;
  saved.WriteProperty("BackColor", Variant("crimson"), Variant(0));
  auto form = forms::New<frmJoinerHost>(*process, saved);
  // Load is called directly. The conversion error comes out of it, and the form is not counted as
  // loaded.
  EXPECT_EQ(testing_support::ErrorNumberOf([&] { form->Load(); }), automation::err::kTypeMismatch);
  EXPECT_FALSE(form->IsLoaded());
}

}  // namespace
}  // namespace control::testing
