// ERP date texts (day/month/year) put into the order of the user's short-date format.
#include "exchange/records/modConvertDate.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/automation/AutomationError.h"
#include "platform/system/Locale.h"
#include "tests/exchange/records/RecordsFixture.h"
#include "tests/support/Errors.h"

namespace exchange::records::modConvertDate {
namespace {

namespace automation = platform::automation;
namespace lctype = platform::system::lctype;
using testing_support::ErrorNumberOf;

class ConvertErpDateTest : public RecordsFixture {};

struct ReorderCase {
  std::string_view format;
  std::string_view separator;
  std::string_view text;
  std::int16_t withTime;
  std::string_view expected;
};

constexpr ReorderCase kReorderCases[] = {
    {"M/d/yyyy", "/", "31/12/2003", 0, "12/31/2003"},
    {"M/d/yyyy", "/", "31/12/2003 23:59:59", 1, "12/31/2003 23:59:59"},
    {"dd.MM.yyyy", ".", "31/12/2003", 0, "31/12/2003"},
    {"dd.MM.yyyy", ".", "31/12/2003 23:59:59", 1, "31/12/2003 23:59:59"},
    {"yyyy-MM-dd", "-", "31/12/2003", 0, "2003-12-31"},
    {"yyyy-MM-dd", "-", "31/12/2003 08:15:00", 1, "2003-12-31 08:15:00"},
    {"yyyy-dd-MM", "-", "31/12/2003", 0, "2003-31-12"},
    {"M/d/yyyy", "/", "1/2/03", 0, "2/1/03"},
    // Day and month equal: the rearranged date is the ERP's, yet the time is appended once.
    {"M/d/yyyy", "/", "1/1/2003 10:00:00", 1, "1/1/2003 10:00:00"},
    // A date-time without its time: one blank when the order changed, nothing when it did not.
    {"M/d/yyyy", "/", "31/12/2003", 1, "12/31/2003 "},
    {"M/d/yyyy", "/", "1/1/2003", 1, "1/1/2003"},
    // Keys of no known order, letter case counting.
    {"m/d/yyyy", "/", "31/12/2003", 0, "31/12/2003"},
    {"d-yyyy-M", "-", "31/12/2003", 0, "31/12/2003"},
    // A separator of several characters leaves no letter at the start of the later parts.
    {"dd. MM. yyyy", ". ", "31/12/2003", 0, "31/12/2003"},
    {"M/d/yyyy", "", "31/12/2003", 0, "31/12/2003"},
};

TEST_F(ConvertErpDateTest, ReorderDatePartsFollowsTheShortDateFormat) {
  for (const auto& c : kReorderCases) {
    SCOPED_TRACE(std::string(c.format) + " " + std::string(c.text));
    EXPECT_EQ(ReorderDateParts(c.format, c.separator, c.text, c.withTime), c.expected);
  }
}

TEST_F(ConvertErpDateTest, ACutOfNegativeLengthRaises5) {
  struct Case {
    std::string_view format, separator, text;
  };
  constexpr Case kCases[] = {
      {"M/d/yyyy", "/", "2003-12-31"},  // no "/" in the text
      {"M/d/yyyy", "/", "31/12"},       // one "/"
      {"yyyyMMdd", "/", "31/12/2003"},  // no separator in the format
      {"M/dyyyy", "/", "31/12/2003"},   // one
      {"", "", "31/12/2003"},           // the format of a failed locale query
      {"M/d/yyyy", "", "2003-12-31"},   // the text is cut whatever the separator
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.format) + " " + std::string(c.text));
    EXPECT_EQ(ErrorNumberOf([&] { ReorderDateParts(c.format, c.separator, c.text, 0); }),
              automation::err::kInvalidProcedureCall);
  }
}

TEST_F(ConvertErpDateTest, TheUsersSettingsAreReadOnEveryCall) {
  EXPECT_EQ(ConvertErpDate(machine(), "31/12/2003 23:59:59", 1), "12/31/2003 23:59:59");
  locale().SetValue("sShortDate", "yyyy-MM-dd");
  locale().SetValue("sDate", "-");
  EXPECT_EQ(ConvertErpDate(machine(), "31/12/2003", 0), "2003-12-31");
  UseDottedSettings();
  EXPECT_EQ(ConvertErpDate(machine(), "31/12/2003", 0), "31/12/2003");
  locale().SetValue("sDate", "");
  EXPECT_EQ(ConvertErpDate(machine(), "31/12/2003", 0), "31/12/2003")
      << "an empty separator leaves the text as it is";
}

TEST_F(ConvertErpDateTest, GetLocaleStringAsksForTheSizeFirst) {
  const auto lcid = locale().GetUserDefaultLCID();
  EXPECT_EQ(GetLocaleString(locale(), lcid, lctype::LOCALE_SSHORTDATE), "M/d/yyyy");
  EXPECT_EQ(locale().GetLocaleInfoA(lcid, lctype::LOCALE_SSHORTDATE, nullptr, 0), 9)
      << "the size counts the terminating zero";
  char small[4];
  EXPECT_EQ(locale().GetLocaleInfoA(lcid, lctype::LOCALE_SSHORTDATE, small, 4), 0);
  EXPECT_EQ(GetLocaleString(locale(), lcid, 0x9999), "") << "an item Windows does not know";
  locale().SetValue("sDate", "");
  EXPECT_EQ(GetLocaleString(locale(), lcid, lctype::LOCALE_SDATE), "");
}

}  // namespace
}  // namespace exchange::records::modConvertDate
