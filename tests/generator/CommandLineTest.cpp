// Cutting the command line's fields and reading its number fields.
#include "generator/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/automation/AutomationError.h"

namespace generator {
namespace {

using platform::automation::AutomationError;

// The fields cut one after the other until a cut fails; the error's number, 0 when none failed.
std::pair<std::vector<std::string>, long> CutAll(const std::string& text, int count) {
  std::vector<std::string> fields;
  std::int16_t position = 1;
  try {
    for (int i = 0; i < count; ++i) fields.push_back(CutField(text, position));
  } catch (const AutomationError& error) {
    return {fields, error.number()};
  }
  return {fields, 0};
}

TEST(CommandLineTest, FieldsAreCutAsTheyStandUpToTheirAt) {
  using Fields = std::vector<std::string>;
  EXPECT_EQ(CutAll("Qarn@ a b @@x@rest", 4), std::pair(Fields{"Qarn", " a b ", "", "x"}, 0L));
  EXPECT_EQ(CutAll("Qarn", 1), std::pair(Fields{}, 5L));
  EXPECT_EQ(CutAll("", 1), std::pair(Fields{}, 5L));
  EXPECT_EQ(CutAll("a@b", 2), std::pair(Fields{"a"}, 5L));
}

TEST(CommandLineTest, AnAtBeyondCharacter32766IsAnOverflow) {
  const std::string last = std::string(32765, 'x') + "@";  // "@" at 32,766
  EXPECT_EQ(CutAll(last, 1).second, 0);
  EXPECT_EQ(CutAll("x" + last, 1).second, 6);
  EXPECT_EQ(CutAll(std::string(40000, 'x') + "@", 1).second, 6);
  // The field after the last allowed "@" is cut from 32,767 on.
  EXPECT_EQ(CutAll(last + "y", 2).second, 5);
}

TEST(CommandLineTest, NumberFieldsReadWithAFullStopAndRoundHalfToEven) {
  const std::pair<std::string, std::int32_t> cases[] = {
      {"12", 12}, {"12.5", 12}, {"13.5", 14}, {" 1 2", 12}, {"x", 0},
      {"", 0},    {"3abc", 3},  {"-2.5", -2}, {"1,5", 1},   {"2147483647", 2147483647},
  };
  for (const auto& [field, value] : cases) EXPECT_EQ(ReadNumberField(field), value) << field;
  for (const char* field : {"99999999999", "2147483648"}) {
    try {
      ReadNumberField(field);
      ADD_FAILURE() << field;
    } catch (const AutomationError& error) {
      EXPECT_EQ(error.number(), 6) << field;
    }
  }
}

}  // namespace
}  // namespace generator
