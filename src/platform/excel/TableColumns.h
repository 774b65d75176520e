// The columns of a table that a structural edit deletes, as the edited sheet's file record tells
// them (the model knows no tables; the file that holds them does), so that every formula naming
// one of them can read "#REF!" as Excel writes it.
#pragma once

#include <string>
#include <vector>

#include "platform/excel/CellAddress.h"

namespace platform::excel {

// A table of the edited sheet that loses columns to the edit: its name as formulas write it, its
// columns' names left to right as they stood before the edit, which of them go, and the cells it
// covers after the edit (whose formulas name its columns without its name, "[@Qty]").
struct DeletedTableColumns {
  std::string table;
  std::vector<std::string> columns;
  std::vector<bool> deleted;  // one for each of `columns`
  Area after{0, 0, -1, -1};   // none, until told
};

}  // namespace platform::excel
