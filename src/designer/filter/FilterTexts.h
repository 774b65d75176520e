// The filter value texts as the filter editor writes them into PropertyFilter.Filter, and the
// checks of what the user types, by the field's ERP domain (FilterNode). Nothing here touches the
// dialog or Office; the reference cells are in ReferenceCells.h.
//
// A fixed value: "long", "double", "date", "time" and "enum" keep the text handed over (a date as
// "dd-mm-yyyy", a time as "dd-mm-yyyy hh:mm:ss", an enumeration item's constant with its blank);
// "string" is converted (conversion 108 lower case, 117 upper case), padded by the adjustment (0
// or 108 left: none; 99 centred: half the free size in front, halves to even; 114 right: all of
// it in front) and enclosed in single quotes, every quote inside doubled so that the value stays
// one literal ('O''Neil'); another adjustment code gives "". Whatever the source, a text holding
// "|" is first cut before it. A cell value is "QarnFiltersOnThisCell" & n & "|" & the cell's value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/Nodes.h"
#include "platform/automation/Conversions.h"

namespace designer::filter {

// The Name prefix of a reference cell (Excel Name kind 4).
inline constexpr std::string_view kCellFilterPrefix = "QarnFiltersOnThisCell";

// What stands before the first "|" (all of it without one).
std::string BeforeBar(std::string_view text);

// Whether a typed value holds "|", which would end it in the stored filter text: such a value is
// refused, never cut.
bool HoldsFilterSeparator(std::string_view text);

// The stored text of a fixed value (already cut before its "|").
std::string FixedValueFilter(const model::FilterNode& field, const std::string& text);

// The value text of a picked date: "dd-mm-yyyy", with the time "dd-mm-yyyy hh:mm:ss" (hours 00
// to 23), each ":" being the user's time separator.
std::string DateValueText(platform::automation::Date date, bool withTime,
                          std::string_view timeSeparator);

// The date (and time) a stored value text names: day, month and year at characters 1-2, 4-5 and
// 7-10, then hour, minute and second at 12-13, 15-16 and 18-19 whatever separates them. Nothing
// when the text makes no valid date.
std::optional<platform::automation::Date> DateOfValueText(std::string_view text, bool withTime);

// What the typed-value box shows of a stored "string" value (blanks around it already trimmed):
// the text inside its quotes, a doubled quote as one, and without the blanks a centred or
// right-adjusted domain put in front. Nothing for a text shorter than two characters.
std::optional<std::string> ShownStringValue(const model::FilterNode& field,
                                            std::string_view filter);

// AndOrConstraint: 1 joins with And, 2 with Or.
std::int32_t AndOrConstraintOf(bool joinWithAnd);

// The last value of each type that a check accepted (or the typed-value box set when it got the
// focus).
struct LastAcceptedValues {
  std::int32_t& longValue;
  double& doubleValue;
  std::string& textValue;
};

// True when `value` fits the field: no longer than QarnSize, none of QarnIllegalCharacters
// (exact case), and for "long" and "double" a number by the regional settings (a "long" rounds
// halves to even); the converted value becomes the type's last accepted one. Otherwise false, and
// `value` becomes the type's last accepted value again (a number in the regional format).
bool CheckFieldValue(const model::FilterNode& field, const platform::automation::LocaleInfo& locale,
                     std::string& value, LastAcceptedValues last);

// The 0-based position of the first enumeration item whose constant (after "|") equals
// `constant`; -1 when none does or there are no items. 13 for an item whose constant is no
// number.
long FindEnumerateIndex(const model::FilterNode& field, std::int32_t constant);

}  // namespace designer::filter
