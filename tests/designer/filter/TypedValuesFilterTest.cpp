// What the designer types as a filter value is stored as typed or refused with a message: a value
// holding "|" (which the stored filter text would cut) is refused when the box is left or OK is
// pressed, and a key the field refuses leaves the value and its selection for the next key.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/system/Beep.h"
#include "tests/designer/filter/FilterRowsFixture.h"
#include "tests/designer/filter/StoredFilters.h"

namespace designer::filter {
namespace {

namespace forms = platform::forms;
using platform::bridge::ProcedureClass;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr long kWriteTemplateFilters = 154;
constexpr const char* kRefused = "\"|\" cannot be used in a filter value";

class TypedValuesFilterTest : public FilterRowsTest {
 protected:
  bool Written() {
    return !erp.log().CallsOf(ProcedureClass::MappingManager, kWriteTemplateFilters).empty();
  }
  // The user answers the refusal; it must be the one box shown.
  void ExpectRefusal(std::size_t& boxes, const std::string& value) {
    ASSERT_EQ(user.Boxes().size(), ++boxes);
    EXPECT_THAT(user.Boxes().back().prompt, HasSubstr(kRefused));
    EXPECT_THAT(user.Boxes().back().prompt, HasSubstr(value));
    EXPECT_EQ(user.Boxes().back().icon, forms::vbExclamation);
  }
};

TEST_P(TypedValuesFilterTest, AValueHoldingTheSeparatorIsRefusedAndNothingIsStoredUntilRemoved) {
  for (const std::string value : {"a|b", "|", "a|"}) {
    SCOPED_TRACE(value);
    auto& editor = Open();
    Click("Name");
    Operator(0, 1);
    Type(0, value);
    auto& box = editor.ctlField(0);
    erp.log().Clear();
    std::size_t boxes = user.Boxes().size();

    // Leaving the box for OK: refused, the focus stays in the box.
    user.WillAnswer(forms::vbOK, kRefused);
    editor.cmdOK.UserClick();
    ExpectRefusal(boxes, value);
    EXPECT_EQ(editor.ActiveControl(), &box);
    // Enter presses OK without leaving the box: refused as well.
    user.WillAnswer(forms::vbOK, kRefused);
    box.UserPressKey(forms::vbKeyReturn);
    ExpectRefusal(boxes, value);
    EXPECT_TRUE(editor.IsLoaded());
    EXPECT_FALSE(Written());

    box.SetText("ab");
    editor.cmdOK.UserClick();
    EXPECT_FALSE(editor.IsLoaded());
    EXPECT_THAT(StoredFilters(erp.database(), TemplateName()), Contains(HasSubstr("'ab'")));
    EXPECT_EQ(user.Boxes().size(), boxes);
    Sql("DELETE FROM template_filters");
  }
}

TEST_P(TypedValuesFilterTest, ARefusedKeyOverASelectedNumberLeavesItSelectedForTheNextKey) {
  auto& editor = Open();
  Click("Number");
  Operator(0, 1);
  Type(0, "5000");
  auto& box = editor.ctlField(0);
  box.SetSelStart(0);
  box.SetSelLength(4);

  Type(0, "-");
  EXPECT_EQ(box.Text(), "5000");
  EXPECT_EQ(box.SelStart(), 0);
  EXPECT_EQ(box.SelLength(), 4);
  EXPECT_EQ(machine().Service<platform::system::Speaker>().beeps, 1);
  Type(0, "0");

  EXPECT_EQ(box.Text(), "0");
  EXPECT_THAT(Filters("Number"), ElementsAre("1 1 0"));
}

INSTANTIATE_TEST_SUITE_P(Hosts, TypedValuesFilterTest, ::testing::Values(1, 2), HostName);

}  // namespace
}  // namespace designer::filter
