/*
 * Checks the runtime's conversion functions: rounding in CInt and CLng, overflow and type errors,
 * Val's reading of a leading number, Boolean and string forms, and dates. Dates and numbers are
 * formatted and parsed through locale settings, which a LocaleInfo overrides field by field. Each
 * case pairs an input with the value or error number the runtime gives.
 */
#include "platform/automation/Conversions.h"

#include <gtest/gtest.h>

#include "platform/automation/AutomationError.h"

#include "tests/support/Errors.h"

namespace platform::automation {
namespace {

using testing_support::ErrorNumberOf;

TEST(Conversions, CIntAndCLngRoundHalfToEven) {
  struct Case {
    double in;
    int out;
  } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {2.6, 3}};
  // Ties round to the even neighbour: 0.5 and -0.5 give 0, 1.5 and 2.5 both give 2, and only 2.6,
  // which is not a tie, rounds up to 3.
  for (auto c : cases) {
    EXPECT_EQ(CInt(c.in), c.out) << c.in;
    EXPECT_EQ(CLng(c.in), c.out) << c.in;
  }
  // Text is parsed to a number first, so "3.5" rounds to its even neighbour 4; True converts to -1
  // and Empty to 0.
  EXPECT_EQ(CInt("3.5"), 4);
  EXPECT_EQ(CInt(true), -1);
  EXPECT_EQ(CInt(Variant()), 0);
}

TEST(Conversions, IntegerOverflowRaises6) {
  // The range is that of a 16-bit integer, -32768 to 32767, and rounding happens before the range
  // check.
  EXPECT_EQ(CInt(32767.0), 32767);
  EXPECT_EQ(CInt(-32768.0), -32768);
  EXPECT_EQ(ErrorNumberOf([] { CInt(32768.0); }), err::kOverflow);
  EXPECT_EQ(ErrorNumberOf([] { CInt(32767.5); }), err::kOverflow);  // rounds to 32768
  EXPECT_EQ(ErrorNumberOf([] { CLng(2147483648.0); }), err::kOverflow);
  EXPECT_EQ(ErrorNumberOf([] { CInt("abc"); }), err::kTypeMismatch);
  // Null gives its own error, distinct from the type mismatch of text that does not parse.
  EXPECT_EQ(ErrorNumberOf([] { CInt(Variant::Null()); }), err::kInvalidUseOfNull);
}

TEST(Conversions, ValReadsTheLeadingNumber) {
  struct Case {
    const char* in;
    double out;
  } cases[] = {{"12.5abc", 12.5}, {" 1 2", 12}, {"abc", 0},  {"", 0},    {"-3e2x", -300},
               {"&HFF", 255},     {"&O17", 15}, {".5", 0.5}, {"1,5", 1}, {"\t7\n", 7}};
  // Val skips whitespace even between digits (" 1 2" gives 12) and stops at the first character
  // that cannot continue a number. It reads &H and &O as hex and octal and gives 0 when nothing
  // numeric leads. The comma is not a decimal point, so "1,5" gives 1.
  for (auto c : cases) EXPECT_DOUBLE_EQ(Val(c.in), c.out) << c.in;
}

TEST(Conversions, CBoolOfText) {
  EXPECT_TRUE(CBool("True"));
  EXPECT_TRUE(CBool("TRUE"));
  EXPECT_FALSE(CBool("false"));
  EXPECT_FALSE(CBool("0"));
  // Numeric text converts through its number, and any nonzero value is True, so "-1" and 2.0 are
  // True; of words, only True and False in any case are accepted.
  EXPECT_TRUE(CBool("-1"));
  EXPECT_TRUE(CBool(2.0));
  EXPECT_EQ(ErrorNumberOf([] { CBool("yes"); }), err::kTypeMismatch);
}

TEST(Conversions, StrAndCStrOfNumbers) {
  // Str keeps a leading space where a non-negative number's sign would go; CStr adds none.
  EXPECT_EQ(Str(5), " 5");
  EXPECT_EQ(Str(-5), "-5");
  EXPECT_EQ(Str(0.25), " 0.25");
  EXPECT_EQ(CStr(1.5), "1.5");
  EXPECT_EQ(CStr(std::int32_t{42}), "42");
  EXPECT_EQ(CStr(true), "True");
  EXPECT_EQ(CStr(Variant()), "");
  EXPECT_EQ(CStr(0.1 + 0.2), "0.3");  // 15 significant digits, as the runtime shows it
  // Only the separators change here. The decimal comma is used both for formatting and for
  // parsing, and the period is read as a thousands separator, so "1.234,5" gives 1234.5.
  LocaleInfo german;
  german.decimal = ",";
  german.thousand = ".";
  EXPECT_EQ(CStr(1.5, german), "1,5");
  EXPECT_DOUBLE_EQ(CDbl("1.234,5", german), 1234.5);
}

TEST(Conversions, DatesThroughTheLocale) {
  const Date d = Date::FromCivil(2024, 3, 7, 14, 5, 9);
  EXPECT_EQ(CStr(d), "3/7/2024 2:05:09 PM");
  EXPECT_EQ(CStr(Date::FromCivil(2024, 3, 7)), "3/7/2024");
  EXPECT_EQ(CStr(Date{0.5}), "12:00:00 PM") << "the time alone on the zero date";
  EXPECT_EQ(CStr(Date{0}), "12:00:00 AM") << "midnight of the zero date is a time, not 12/30/1899";
  LocaleInfo dutch;
  dutch.shortDate = "dd.MM.yyyy";
  dutch.dateSeparator = ".";
  dutch.timeFormat = "HH:mm:ss";
  EXPECT_EQ(CStr(d, dutch), "07.03.2024 14:05:09");
  EXPECT_EQ(CDate("07.03.2024", dutch), Date::FromCivil(2024, 3, 7));
  EXPECT_EQ(CDate("3/7/2024 2:05:09 PM"), d);
  // February 30 does not exist, so the text is not taken as a date.
  EXPECT_EQ(ErrorNumberOf([] { CDate("2/30/2024"); }), err::kTypeMismatch);
  // Serial 0 is 30 December 1899, so 1 January 1900 is serial 2.
  EXPECT_EQ(Date::FromCivil(1899, 12, 30).serial, 0);
  EXPECT_EQ(Date::FromCivil(1900, 1, 1).serial, 2);
  // Month 14 of 2024 rolls over into February 2025.
  EXPECT_EQ(Date::FromCivil(2024, 14, 1), Date::FromCivil(2025, 2, 1));
}

TEST(Conversions, IsDateReadsWhatTheRuntimeTakesForADate) {
  LocaleInfo dutch;
  dutch.shortDate = "dd.MM.yyyy";
  dutch.dateSeparator = ".";
  struct Case {
    Variant value;
    bool english, dutchSettings;
  };
  // Both locales accept either order of day and month and a leading four-digit year. A bare number
  // is not a date, even one that is a valid serial, while a Date variant is.
  const Case cases[] = {
      {"12/31/2003", true, true},  // day and month the other way round
      {"31/12/2003", true, true},
      {"31.12.2003", true, true},
      {"2003-12-31", true, true},  // a year of four digits first
      {" 1/2/03 ", true, true},
      {"31/12/2003 23:59:59", true, true},
      {"23:59:59", true, true},
      {"2/30/2024", false, false},
      {"32/12/2003", false, false},
      {"12", false, false},
      {"abc", false, false},
      {"", false, false},
      {Variant(std::int32_t{37986}), false, false},
      {Variant(Date::FromCivil(2003, 12, 31)), true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CStr(c.value));
    EXPECT_EQ(IsDate(c.value), c.english);
    EXPECT_EQ(IsDate(c.value, dutch), c.dutchSettings);
  }
}

}  // namespace
}  // namespace platform::automation
