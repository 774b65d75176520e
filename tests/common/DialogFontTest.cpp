/*
 * Tests ApplyDialogFont. When the UI font provider is installed, each control with a font takes
 * the face named in the registry at size 8, and UiFont reports the same face. When the provider
 * cannot be created, every control keeps the font it was designed with.
 */
#include "common/DialogFont.h"

#include <gtest/gtest.h>

#include "platform/forms/Forms.h"
#include "platform/resources/ResourceServer.h"
#include "platform/resources/UiFontProvider.h"
#include "tests/support/TestMachine.h"

namespace common {
namespace {

namespace forms = platform::forms;

// The Timer has no font, which gives the form one control the font pass must skip.
class frmSample : public forms::Form {
 public:
  explicit frmSample(platform::system::Process& p) : Form(p, "frmSample") {}
  forms::Label& lblName = Add<forms::Label>("lblName");
  forms::TextBox& txtName = Add<forms::TextBox>("txtName");
  forms::Timer& Timer1 = Add<forms::Timer>("Timer1");
};

TEST(DialogFont, EveryControlWithAFontGetsTheProvidersFont) {
  testing_support::TestMachine m;
  platform::resources::Install(m.machine());
  // The key is created before its Name value is written.
  m->registry().CreateKey(platform::system::Hive::CurrentUser, platform::resources::kUiFontKey);
  m->registry().SetValue(platform::system::Hive::CurrentUser, platform::resources::kUiFontKey,
                         "Name", platform::system::RegistryValue::String("Segoe UI"));
  auto process = m->StartProcess({.exeName = "Marrowby"});
  auto form = forms::New<frmSample>(*process);
  ApplyDialogFont(*form);
  EXPECT_EQ(form->lblName.Font().Name, "Segoe UI");
  EXPECT_EQ(form->txtName.Font().Name, "Segoe UI");
  EXPECT_FLOAT_EQ(form->txtName.Font().Size, 8);
  EXPECT_EQ(UiFont(*form).Name, "Segoe UI");
  form->Unload();
}

TEST(DialogFont, WithoutTheProviderTheDesignFontsStay) {
  testing_support::TestMachine m;  // nothing installed: the provider cannot be created
  auto process = m->StartProcess({.exeName = "Marrowby"});
  auto form = forms::New<frmSample>(*process);
  // The design font is copied before the call, so it can be compared with the font afterwards.
  const forms::Font design = form->lblName.Font();
  ApplyDialogFont(*form);
  EXPECT_EQ(form->lblName.Font(), design);
  form->Unload();
}

}  // namespace
}  // namespace common
