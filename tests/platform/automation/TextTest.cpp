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

// Texts cut as Office counts them: UTF-16 units, at a whole character. "\xC3\xA4" is "ä" (one unit
// in two bytes), "\xE2\x82\xAC" is "€" (one unit in three), "\xF0\x9F\x98\x80" an emoji (two units
// in four), "\xED\xA0\xBD\xED\xB8\x80" the same emoji held as its two surrogate halves.
TEST(EveryReaderOpensCuts, LeftUtf16EndsAtAWholeCharacter) {
  struct Case {
    const char* text;
    std::size_t units;
    const char* expected;
    std::size_t length;  // of the whole text
  } cases[] = {
      {"abc", 2, "ab", 3},
      {"abc", 5, "abc", 3},
      {"", 3, "", 0},
      {"a\xC3\xA4"
       "b",
       2, "a\xC3\xA4", 3},
      {"a\xC3\xA4"
       "b",
       1, "a", 3},
      {"\xE2\x82\xAC\xE2\x82\xAC", 1, "\xE2\x82\xAC", 2},
      {"a\xF0\x9F\x98\x80", 2, "a", 3},  // never between the halves of a pair
      {"a\xF0\x9F\x98\x80", 3, "a\xF0\x9F\x98\x80", 3},
      {"a\xED\xA0\xBD\xED\xB8\x80"
       "b",
       2, "a", 4},
      {"a\xED\xA0\xBD\xED\xB8\x80"
       "b",
       3, "a\xED\xA0\xBD\xED\xB8\x80", 4},
      {"\xED\xA0\xBDz", 1, "\xED\xA0\xBD", 2},  // a half on its own is one unit
      {"a\xC3", 1, "a", 2},                     // a byte that begins no sequence is one unit
      {"\x80\x80x", 2, "\x80\x80", 3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LeftUtf16(c.text, c.units), c.expected) << c.text << " to " << c.units;
    EXPECT_EQ(Utf16Length(c.text), c.length) << c.text;
  }
}

TEST(EveryReaderOpensCuts, IsUtf8TakesWholeShortestSequencesOnly) {
  struct Case {
    const char* text;
    bool utf8;
  } cases[] = {
      {"", true},
      {"\xC3\x9C"
       "bersicht M\xC3\xA4rz",
       true},
      {"\xF0\x9F\x98\x80", true},
      {"M\xC3", false},                     // cut inside a sequence
      {"\xA4rz", false},                    // what such a cut leaves
      {"\xED\xA0\xBD\xED\xB8\x80", false},  // a pair held as two surrogates
      {"\xC0\xAF", false},                  // a longer sequence than the character needs
      {"\xF4\x90\x80\x80", false},          // past the last character
  };
  for (const auto& c : cases) EXPECT_EQ(IsUtf8(c.text), c.utf8) << c.text;
}

}  // namespace
}  // namespace platform::automation
