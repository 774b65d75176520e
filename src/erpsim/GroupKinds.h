// The aggregation text of a template's groups. The designer's load tells a group's kind (the digit
// of its key path) from its condition, its repeating value and its aggregation text, while the
// dictionary tree gives it from the relation's row kind and whether the parent repeats. A one-row
// related table below repeating rows is kind 6 in the tree, but its condition begins with its own
// table code, which the load would read as kind 4, so a second design session would not find the
// group and add another one for the same relation. The ERP therefore marks such a group: after
// every write of a template's groups, each group whose relation the tree shows as kind 6 gets a
// non-empty aggregation text, every other group an empty one.
#pragma once

#include <string>
#include <string_view>

#include "platform/system/Sqlite.h"

namespace erpsim {

// The aggregation text of a one-row relation below repeating rows: for each parent record, its
// one related row.
inline constexpr std::string_view kOneRowAggregation = "first";

void MarkOneRowRelations(platform::system::SqliteDatabase& db, const std::string& templateName);

}  // namespace erpsim
