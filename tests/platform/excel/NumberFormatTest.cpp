/*
 * Tests how a cell's Text is rendered from its value and NumberFormat, and how the machine's
 * regional settings change both that text and the local notation of formats. They also cover how
 * written values are converted on entry and how regional date pictures become Excel date formats.
 * Most tests go through the fixture's sheet and change the locale through machine. The last test
 * calls DateFormatFromPicture and IsDateFormat directly.
 */
#include "platform/excel/NumberFormat.h"

#include "tests/platform/excel/ExcelTestSupport.h"

namespace platform::excel {
namespace {

using automation::Date;
using automation::Variant;

struct TextCase {
  Variant value;
  Variant format;
  const char* text;
};

// Halves round away from zero: 12.5 under "0" shows 13 and -12.5 shows -13. A value that rounds to
// zero shows no sign. An integer 0 as the format renders like "0". "General" shows at most ten
// significant characters of digits, so 1/3 gives nine decimals and 123456789012 becomes
// 1.23457E+11. Booleans show TRUE and text passes through numeric formats unchanged.
TEST_F(ExcelTest, TextShowsTheValueThroughItsNumberFormat) {
  const Date jan5 = Date::FromCivil(2026, 1, 5, 14, 30, 5);
  const TextCase cases[] = {
      {Variant(12.5), Variant("@"), "12.5"},
      {Variant("007"), Variant("@"), "007"},
      {Variant(12.5), Variant(std::int32_t{0}), "13"},
      {Variant(-12.5), Variant("0"), "-13"},
      {Variant(3.14159), Variant("0.00"), "3.14"},
      {Variant(0.125), Variant("0.00"), "0.13"},
      {Variant(-0.001), Variant("0.00"), "0.00"},
      {Variant(5.0), Variant("0."), "5."},
      {Variant(1234567.891), Variant("#,##0.00"), "1,234,567.89"},
      {Variant(0.256), Variant("0%"), "26%"},
      {Variant(12345.0), Variant("0.00E+00"), "1.23E+04"},
      {Variant(-5.0), Variant("0;(0)"), "(5)"},
      {Variant(1234.5), Variant("General"), "1234.5"},
      {Variant(1.0 / 3.0), Variant("General"), "0.333333333"},
      {Variant(123456789012.0), Variant("General"), "1.23457E+11"},
      {Variant(0.00001), Variant("General"), "0.00001"},
      {Variant(true), Variant("0.00"), "TRUE"},
      {Variant("text"), Variant("0.00"), "text"},
      {Variant(jan5), Variant("MM/dd/yyyy"), "01/05/2026"},
      {Variant(jan5), Variant("dd.MM.yyyy"), "05.01.2026"},
      {Variant(jan5), Variant("MM/dd/yyyy hh:mm AM/PM"), "01/05/2026 02:30 PM"},
      {Variant(jan5), Variant("MM.dd.yyyy H:mm:ss"), "01.05.2026 14:30:05"},
      {Variant(jan5), Variant("d mmm yy h:mm"), "5 Jan 26 14:30"},
      {Variant(jan5), Variant("dddd"), "Monday"},
  };
  for (const TextCase& c : cases) {
    auto cell = sheet->Range("B2");
    // Each case clears B2, sets the format and only then writes the value, so the text reflects
    // that case's format alone.
    cell->Clear();
    cell->SetNumberFormat(c.format);
    cell->SetValue(c.value);
    EXPECT_EQ(cell->Text().AsString(), c.text) << automation::CStr(c.format);
  }
  // The last case's format stays on B2 after the loop.
  EXPECT_EQ(sheet->Range("B2")->NumberFormat().AsString(), "dddd");
}

// The separators are swapped in Text and in NumberFormatLocal. NumberFormat keeps the invariant
// notation, so setting the local "0,000" reads back as "0.000".
TEST_F(ExcelTest, RegionalSettingsShapeTextsAndLocalFormats) {
  auto& locale = machine->locale();
  locale.SetValue("sDecimal", ",");
  locale.SetValue("sThousand", ".");
  locale.SetValue("sShortDate", "dd.MM.yyyy");
  locale.SetValue("sDate", ".");
  locale.SetValue("s1159", "vorm.");
  locale.SetValue("s2359", "nachm.");

  auto cell = sheet->Range("A1");
  cell->SetNumberFormat(Variant("#,##0.00"));
  cell->SetValue(Variant(1234.5));
  EXPECT_EQ(cell->Text().AsString(), "1.234,50");
  EXPECT_EQ(cell->NumberFormatLocal().AsString(), "#.##0,00");
  cell->SetNumberFormatLocal(Variant("0,000"));
  EXPECT_EQ(cell->NumberFormat().AsString(), "0.000");
  cell->SetNumberFormat(Variant("hh:mm AM/PM"));
  cell->SetValue(Variant(Date::FromCivil(2026, 1, 5, 9, 5)));
  // s1159 stands in for AM in the rendered time.
  EXPECT_EQ(cell->Text().AsString(), "09:05 vorm.");
  // Date formats keep their "." through the local notation.
  cell->SetNumberFormat(Variant("dd.mm.yyyy"));
  // In a date format "." is a date separator, not a decimal point, so the local notation leaves it
  // alone.
  EXPECT_EQ(cell->NumberFormatLocal().AsString(), "dd.mm.yyyy");

  // Texts typed into cells are read in the regional settings.
  auto typed = sheet->Range("A2");
  // Typed text is parsed with the regional decimal, so "12,50" is stored as 12.5.
  typed->SetValue(Variant("12,50"));
  EXPECT_EQ(*typed->Value().Get<double>(), 12.5);
  typed->SetValue(Variant("05.01.2026"));
  EXPECT_EQ(typed->Value().AsDate(), Date::FromCivil(2026, 1, 5));
  EXPECT_EQ(typed->Text().AsString(), "05.01.2026");
  // A typed date also gives the cell the regional short date, written in Excel's lower-case
  // notation.
  EXPECT_EQ(typed->NumberFormat().AsString(), "dd.mm.yyyy");
}

// Text that reads as a number or a boolean is stored converted. A leading apostrophe keeps the
// text and is dropped. Integers are stored as Double. A Date reads back as a Date until the format
// turns to General, and then as a Double. "@" keeps "00123" as text.
TEST_F(ExcelTest, WrittenValuesKeepWhatExcelKeeps) {
  auto cell = sheet->Range("C3");
  cell->SetValue(Variant("12.50"));
  EXPECT_EQ(automation::TypeName(cell->Value()), "Double");
  cell->SetValue(Variant("true"));
  EXPECT_TRUE(cell->Value().AsBool());
  cell->SetValue(Variant("'0042"));
  EXPECT_EQ(cell->Value().AsString(), "0042");
  cell->SetValue(Variant(std::int32_t{7}));
  EXPECT_EQ(automation::TypeName(cell->Value()), "Double");
  cell->SetValue(Variant(Date::FromCivil(2026, 3, 1)));
  EXPECT_EQ(automation::TypeName(cell->Value()), "Date");
  // With no format set, a date shows as m/d/yyyy.
  EXPECT_EQ(cell->Text().AsString(), "3/1/2026");
  cell->SetNumberFormat(Variant("General"));
  EXPECT_EQ(automation::TypeName(cell->Value()), "Double");
  cell->SetValue(Variant(""));
  EXPECT_TRUE(cell->Value().IsEmpty());

  auto text = sheet->Range("C4");
  text->SetNumberFormat(Variant("@"));
  text->SetValue(Variant("00123"));
  EXPECT_EQ(text->Value().AsString(), "00123");
}

// Windows picture letters map to Excel ones: M becomes m, tt becomes AM/PM, HH becomes hh, and
// single-quoted literals become double-quoted. Elapsed hours "[h]" count as a date format. Digits,
// letters inside quotes and General do not.
TEST(NumberFormat, DateFormatsFromRegionalPictures) {
  EXPECT_EQ(DateFormatFromPicture("M/d/yyyy"), "m/d/yyyy");
  EXPECT_EQ(DateFormatFromPicture("h:mm:ss tt"), "h:mm:ss AM/PM");
  EXPECT_EQ(DateFormatFromPicture("HH:mm"), "hh:mm");
  EXPECT_EQ(DateFormatFromPicture("dd 'de' MMMM"), "dd \"de\" mmmm");
  EXPECT_TRUE(IsDateFormat("MM/dd/yyyy"));
  EXPECT_TRUE(IsDateFormat("[h]:mm"));
  EXPECT_FALSE(IsDateFormat("0.00"));
  EXPECT_FALSE(IsDateFormat("\"day\" 0"));
  EXPECT_FALSE(IsDateFormat("General"));
}

}  // namespace
}  // namespace platform::excel
