// The filter value texts and the checks of typed values, by the field's domain alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "designer/filter/FilterTexts.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Collection.h"
#include "tests/support/Errors.h"

namespace designer::filter {
namespace {

using platform::automation::Variant;

// Builds a field with only the attributes the filter texts read; every other member keeps its
// default.
model::FilterNode Field(std::string type, std::int32_t size = 0, std::int32_t adjustment = 0,
                        std::int32_t conversion = 0, std::string illegal = {}) {
  model::FilterNode field;
  field.QarnType = std::move(type);
  field.QarnSize = size;
  field.QarnAdjustment = adjustment;
  field.QarnConversion = conversion;
  field.QarnIllegalCharacters = std::move(illegal);
  return field;
}

TEST(FilterTextsTest, FixedValuesAreStoredByTheFieldsType) {
  struct Case {
    model::FilterNode field;
    std::string typed;
    std::string stored;
  };
  // Adjustment 114 puts all the free size in front: 5 - 2 = 3 spaces before "AB". With 99 the
  // padding is half the free size, rounded half to even: size 6 gives 2, 5 gives 1.5 to 2, 7 gives
  // 2.5 to 2, 4 gives 1, 3 gives 0.5 to 0. Conversion 117 upper-cases and 108 lower-cases. A value
  // longer than the size gets no padding. Non-string types come back as typed, unquoted.
  const Case cases[] = {
      // Right: all the free size in front; centred: half of it, halves to even.
      {Field("string", 5, 114, 117), "ab", "'   AB'"},
      {Field("string", 6, 99, 117), "ab", "'  AB'"},
      {Field("string", 5, 99, 117), "ab", "'  AB'"},
      {Field("string", 7, 99, 117), "ab", "'  AB'"},
      {Field("string", 4, 99, 117), "ab", "' AB'"},
      {Field("string", 3, 99, 117), "ab", "'AB'"},
      {Field("string", 1, 114, 0), "ab", "'ab'"},
      {Field("string", 5, 0, 117), "ab", "'AB'"},
      // Characters, not bytes, fill the size.
      {Field("string", 5, 114, 117),
       "\xC3\xA4"
       "b",
       "'   \xC3\x84"
       "B'"},
      {Field("string", 5, 108, 108), "AB", "'ab'"},
      {Field("string", 5, 1, 0), "ab", ""},
      // A quote stays inside the literal; the padding counts the value's own characters.
      {Field("string", 8, 114, 0), "O'Neil", "'  O''Neil'"},
      {Field("string", 8, 0, 0), "'; x", "'''; x'"},
      {Field("long"), "12", "12"},
      {Field("enum"), " 1", " 1"},
      {Field("date"), "31-12-2024", "31-12-2024"},
  };
  // Several cases type the same text, so the trace adds size and adjustment to tell them apart.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed + " " + std::to_string(c.field.QarnSize) + " " +
                 std::to_string(c.field.QarnAdjustment));
    EXPECT_EQ(FixedValueFilter(c.field, c.typed), c.stored);
  }
  // Only the text before the first bar is kept, even when more bars follow.
  EXPECT_EQ(BeforeBar("12|34"), "12");
  EXPECT_EQ(BeforeBar("QarnFiltersOnThisCell2|x|y"), "QarnFiltersOnThisCell2");
  // True gives 1 (And) and false gives 2 (Or), the codes the stored filters use.
  EXPECT_EQ(AndOrConstraintOf(true), 1);
  EXPECT_EQ(AndOrConstraintOf(false), 2);
}

TEST(FilterTextsTest, CheckFieldValueAcceptsOrPutsTheLastValueBack) {
  platform::automation::LocaleInfo comma;
  comma.decimal = ",";
  comma.thousand = ".";
  struct Case {
    model::FilterNode field;
    platform::automation::LocaleInfo locale;
    std::string typed;
    bool accepted;
    std::string shown;  // the value afterwards
  };
  // A refused value is put back as the type's last value: 12 for a long, "last" for a string, and
  // 1.25 shown with the locale's comma for a double. A long refuses letters and more characters
  // than its size, yet accepts "2.5".
  const Case cases[] = {
      {Field("long", 6), {}, "12a", false, "12"},
      {Field("long", 3), {}, "1234", false, "12"},
      {Field("long", 6), {}, "2.5", true, "2.5"},
      {Field("string", 5, 0, 0, "0123456789"), {}, "ab1", false, "last"},
      // Illegal characters count in their own case only.
      {Field("string", 5, 0, 0, "x"), {}, "aXb", true, "aXb"},
      {Field("double", 9), comma, "3,5", true, "3,5"},
      {Field("double", 9), comma, "3;5", false, "1,25"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field.QarnType + " " + c.typed);
    // Reset for each case, because an accepted value overwrites the type's last value.
    std::int32_t lastLong = 12;
    double lastDouble = 1.25;
    std::string lastText = "last";
    std::string value = c.typed;
    EXPECT_EQ(CheckFieldValue(c.field, c.locale, value, {lastLong, lastDouble, lastText}),
              c.accepted);
    EXPECT_EQ(value, c.shown);
  }
  // What was accepted becomes the type's last value.
  std::int32_t lastLong = 0;
  double lastDouble = 0;
  std::string lastText;
  std::string value = "2.5";
  // The accepted "2.5" leaves 2 as the long's last value.
  CheckFieldValue(Field("long", 6), {}, value, {lastLong, lastDouble, lastText});
  EXPECT_EQ(lastLong, 2);
  value = "3,5";
  // Read with the comma locale, "3,5" becomes 3.5.
  CheckFieldValue(Field("double", 9), comma, value, {lastLong, lastDouble, lastText});
  EXPECT_EQ(lastDouble, 3.5);
  value = "abc";
  CheckFieldValue(Field("string", 9), {}, value, {lastLong, lastDouble, lastText});
  EXPECT_EQ(lastText, "abc");
}

TEST(FilterTextsTest, FindEnumerateIndexComparesTheConstantsAsNumbers) {
  auto field = Field("enum");
  // A field with no enumerates collection finds nothing.
  EXPECT_EQ(FindEnumerateIndex(field, 1), -1);
  field.QarnEnumerates = std::make_shared<platform::automation::Collection>();
  // Each item's text holds its constant after the bar, here with a leading space; the search
  // compares it as a number and returns the item's zero-based position.
  field.QarnEnumerates->Add(Variant("Open| 1"), " 0");
  field.QarnEnumerates->Add(Variant("Closed| 2"), " 1");
  field.QarnEnumerates->Add(Variant("Lost|-1"), " 2");
  EXPECT_EQ(FindEnumerateIndex(field, 1), 0);
  EXPECT_EQ(FindEnumerateIndex(field, -1), 2);
  EXPECT_EQ(FindEnumerateIndex(field, 3), -1);
  // Since 3 matches no earlier item, the search reaches this text constant and raises a type
  // mismatch.
  field.QarnEnumerates->Add(Variant("Odd|x"), " 3");
  EXPECT_EQ(testing_support::ErrorNumberOf([&] { FindEnumerateIndex(field, 3); }),
            platform::automation::err::kTypeMismatch);
}

}  // namespace
}  // namespace designer::filter
