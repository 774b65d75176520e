#include "platform/automation/Text.h"

#include <gtest/gtest.h>

namespace platform::automation {
namespace {

TEST(Text, ReplaceTakesEveryOccurrenceOnceFromTheLeft) {
  struct Case {
    const char* text;
    const char* find;
    const char* with;
    const char* expected;
  } cases[] = {
      {"\"%s\" was not found.", "%s", "Orders", "\"Orders\" was not found."},
      {"%s and %s", "%s", "%s%s", "%s%s and %s%s"},  // what was put in is not searched again
      {"aaa", "aa", "b", "ba"},
      {"no marker", "%s", "x", "no marker"},
      {"keep", "", "x", "keep"},
      {"%S", "%s", "x", "%S"},  // compared exactly
  };
  for (const auto& c : cases) EXPECT_EQ(Replace(c.text, c.find, c.with), c.expected) << c.text;
}

}  // namespace
}  // namespace platform::automation
