// Number format codes: how a cell's value shows through its code (what Range.Text gives), which
// codes show dates, and the codes in the user's own notation (NumberFormatLocal).
//
// Codes are Excel's: sections separated by ";" (positive; negative; zero; text), "General", "@",
// digit placeholders 0 # ?, the decimal point ".", the thousands separator ",", "%", exponents
// "E+00", quoted and escaped literals, and the date and time codes y m d h s with "AM/PM" and
// "A/P" (letters in any case; "m" after an hour or before seconds is minutes). The decimal and
// thousands separators and the AM/PM designators shown are the user's regional ones.
#pragma once

#include <string>
#include <string_view>

#include "platform/automation/Conversions.h"
#include "platform/excel/SheetModel.h"

namespace platform::excel {

std::string FormatCellText(const CellValue& value, std::string_view code,
                           const automation::LocaleInfo& locale);
// A number as the General format shows it.
std::string FormatGeneral(double number, const automation::LocaleInfo& locale);

// Whether the code shows a number as a date or a time.
bool IsDateFormat(std::string_view code);

// The code with the user's decimal and thousands separators in place of "." and "," (outside
// literals), and back.
std::string LocalFormatCode(std::string_view code, const automation::LocaleInfo& locale);
std::string FormatCodeFromLocal(std::string_view local, const automation::LocaleInfo& locale);

// An Excel code for a regional date or time picture: "M/d/yyyy" gives "m/d/yyyy",
// "h:mm:ss tt" gives "h:mm:ss AM/PM", "HH:mm" gives "hh:mm".
std::string DateFormatFromPicture(std::string_view picture);

}  // namespace platform::excel
