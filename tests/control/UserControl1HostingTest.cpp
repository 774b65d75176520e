/*
 * Tests the joiner hosted in the fixture's frmJoinerHost, driven late bound by dispatch id. It
 * covers elements loaded at run time, the dialog font, the control's lifetime against the
 * process's forms, and loading while the library is unregistered.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/DialogFont.h"
#include "tests/control/JoinerFixture.h"

namespace control::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

// Element 1 is a separate object but still reads element 0's design bag, so its BackColor is 255.
// Each Put that selects a button reaches the host's Click with that element's own index.
TEST_F(UserControl1Test, HostingAnElementLoadedAtRunTimeIsItsOwnInstanceWithTheFirstBag) {
  forms::PropertyBag saved;
  saved.WriteProperty("BackColor", Variant(255), Variant(0));
  auto host = Host(saved);
  auto& first = host->ctlConjunctor(0);
  Put(first, dispid::kAndSelectedValue, Variant(true));
  auto& second = host->ctlConjunctor.Load(1);
  EXPECT_NE(second.Object(), first.Object());
  EXPECT_EQ(automation::CLng(Call(second, dispid::kBackColor, CallKind::PropertyGet)), 255);
  // The selection is the instance's own, never carried over.
  EXPECT_FALSE(automation::CBool(second.InvokeId(dispid::kAndSelected)));
  Put(second, dispid::kOrSelectedValue, Variant(true));
  EXPECT_THAT(host->clicks, ElementsAre(0, 1));
  EXPECT_TRUE(automation::CBool(first.InvokeId(dispid::kAndSelected)));
}

TEST_F(UserControl1Test, HostingTheDialogFontReachesTheControlsFont) {
  auto host = Host();
  host->ctlConjunctor.Load(1);
  // Applying the dialog font sets each element's Font, and the container is told Font changed. The
  // last check shows that this font differs from a default Font.
  common::ApplyDialogFont(*host);
  for (int index : {0, 1}) {
    auto& c = host->ctlConjunctor(index);
    auto font = Call(c, dispid::kFont, CallKind::PropertyGet).As<forms::StdFont>();
    EXPECT_EQ(font->font, common::UiFont(*host));
    EXPECT_THAT(c.ChangedProperties(), Contains("Font"));
  }
  EXPECT_NE(common::UiFont(*host), forms::Font());
}

// The control's surface runs in the host's process but is none of its forms: it keeps nothing
// alive and the host's unload takes the control with it.
TEST_F(UserControl1Test, HostingTheSurfaceIsNotAFormOfTheProcess) {
  auto host = Host();
  auto& c = host->ctlConjunctor(0);
  std::weak_ptr<automation::Object> joiner = c.Object();
  auto& forms = forms::FormsOf(*process);
  EXPECT_EQ(forms.Count(), 1);
  EXPECT_EQ(forms.ActiveForm(), host.get());
  // A click on the surface leaves the host as the active form. The library refuses to unload until
  // the host, the process's only form, is unloaded, which frees the joiner and ends the process.
  Button(c, "myOr").UserClick();
  EXPECT_EQ(forms.ActiveForm(), host.get());
  EXPECT_FALSE(conjunctor::CanUnloadNow(machine()));
  host->Unload();
  EXPECT_TRUE(joiner.expired());
  EXPECT_TRUE(conjunctor::CanUnloadNow(machine()));
  EXPECT_TRUE(process->ended());
}

TEST_F(UserControl1Test, HostingWithoutTheLibraryRegisteredTheFormFailsToLoad) {
  // Show raises kCannotCreateObject and nothing counts as loaded. After reinstalling, the same
  // form object loads, and its element reads Enabled false from the empty bag.
  conjunctor::Uninstall(machine());
  auto form = forms::New<frmJoinerHost>(*process, forms::PropertyBag());
  EXPECT_EQ(testing_support::ErrorNumberOf([&] { form->Show(); }),
            automation::err::kCannotCreateObject);
  EXPECT_FALSE(form->IsLoaded());
  EXPECT_EQ(forms::FormsOf(*process).Count(), 0);
  conjunctor::Install(machine());
  form->Show();
  EXPECT_TRUE(automation::CBool(
                  Call(form->ctlConjunctor(0), dispid::kEnabled, CallKind::PropertyGet)) == false);
}

}  // namespace
}  // namespace control::testing
