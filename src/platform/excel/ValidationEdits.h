// How cells inserted on a sheet take the validation of the cells around them. A validation's
// cells grow as any range does when cells are inserted inside it: the inserted cells take it
// where the cells before and after them along the shift both hold it. Cells inserted at its
// first row or column move it and take nothing; cells inserted right under or beside its last
// leave it as it was.
#pragma once

#include "platform/excel/Reference.h"
#include "platform/excel/SheetModel.h"

namespace platform::excel {

// After `area` was inserted with `shift` (Down or Right) and the cells behind it moved on.
void InheritValidations(SheetModel& sheet, const Area& area, Shift shift);

}  // namespace platform::excel
