// What a cell keeps when a value is written to it, and what reading it gives back, as Excel
// converts: numbers are kept as numbers and dates as numbers with a date format; a text is read as
// a number, a logical value or a date in the user's regional settings when it is one (unless the
// cell's format is "@" or the text starts with an apostrophe); an empty text empties the cell.
// Reading a number gives a Date when the cell's format shows dates.
#pragma once

#include <optional>
#include <string>

#include "platform/automation/Conversions.h"
#include "platform/automation/Variant.h"
#include "platform/excel/SheetModel.h"

namespace platform::excel {

struct CellEntry {
  CellValue value;
  // The format Excel gives a cell in General format for this entry (a date format for a date).
  std::optional<std::string> format;
};

// 13 for an object or array value.
CellEntry ToCellEntry(const automation::Variant& value, bool textFormat,
                      const automation::LocaleInfo& locale);
automation::Variant FromCellValue(const CellValue& value, bool dateFormat);

}  // namespace platform::excel
