// Excel keeps a merged area whole: cells shifted (inserted or deleted) through part of one are
// refused, before anything moves. A shift reaches a merge that stands in the shifted block's
// columns (rows, for a shift left or right) at or past the block's first row (column); the block
// must then span all of the merge's columns, so that the merge moves, grows or shrinks whole
// (see AdjustArea). Whole rows and columns span every merge and always go through.
#pragma once

#include <string>

#include "platform/excel/Reference.h"
#include "platform/ooxml/excel/KeptParts.h"

namespace platform::ooxml::excel {

// Excel's words for such a shift.
inline constexpr const char* kMergeCutRefusal = "Cannot change part of a merged cell.";

// Whether the shift reaches part of the merged area only.
bool CutsMerge(const platform::excel::Area& merged, const platform::excel::SheetEdit& edit);

// kMergeCutRefusal when the edit cuts one of the sheet's merged areas; empty when none.
std::string MergeRefusal(const KeptSheet& sheet, const platform::excel::SheetEdit& edit);

}  // namespace platform::ooxml::excel
