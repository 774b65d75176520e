#include <gtest/gtest.h>

#include "common/TextLoader.h"
#include "tests/control/JoinerFixture.h"

namespace control::testing {
namespace {

class UserControl1TextsTest : public UserControl1Test {
 protected:
  // The English library with a text of the control's own group, under the number the host's
  // group also has.
  void InstallLibraries() {
    test.InstallLanguageLibraries();
    const std::string library = machine().ProgramFolder() + "\\lang\\reszdl20.dll";
    machine().files().WriteFile(library,
                                machine().files().ReadFile(library) + "GetConjunctor 501 Joined\n");
  }
  std::string Text(forms::ObjectControl& c, long number) {
    return automation::CStr(
        Call(c, dispid::kGetResourceString, CallKind::Method, {Variant(number)}));
  }
};

TEST_F(UserControl1TextsTest, TextsComeFromTheControlsOwnGroupAndServer) {
  InstallLibraries();
  const std::string hostText = common::GetResourceString(*process, 501);
  ASSERT_FALSE(hostText.empty());
  ASSERT_NE(hostText, "Joined");
  auto host = Host();
  auto& c = host->ctlConjunctor(0);
  EXPECT_EQ(Text(c, 501), "Joined");
  // The loader keeps its server in the control's public variable and lets LocalID go.
  EXPECT_TRUE(Call(c, dispid::kObjResourceDll, CallKind::PropertyGet).AsObject());
  EXPECT_TRUE(Call(c, dispid::kObjLocalID, CallKind::PropertyGet).IsNothing());
  EXPECT_EQ(Text(c, 9999), "");
  EXPECT_EQ(common::GetResourceString(*process, 501), hostText);
}

TEST_F(UserControl1TextsTest, TextsWithoutAnyLibraryAreEmpty) {
  auto host = Host();
  auto& c = host->ctlConjunctor(0);
  EXPECT_EQ(Text(c, 501), "");
  EXPECT_TRUE(Call(c, dispid::kObjResourceDll, CallKind::PropertyGet).IsNothing());
  // A library installed later is found at the next text: the set-up runs again.
  InstallLibraries();
  EXPECT_EQ(Text(c, 501), "Joined");
}

}  // namespace
}  // namespace control::testing
