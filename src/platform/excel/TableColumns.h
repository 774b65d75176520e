// The columns of a table that a structural edit deletes, or that its header cells name anew, as
// the sheet's file record tells them (the model knows no tables; the file that holds them does),
// so that every formula naming one of them follows as Excel rewrites it.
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

// A table's header row as its sheet's record holds it: its name as formulas write it, the cells
// of its header row and of the whole table, its columns' names left to right.
struct TableHeader {
  std::string table;
  Area header;
  Area cells;
  std::vector<std::string> columns;
};

// A table whose columns take the names its header cells show: its name as formulas write it, its
// columns' names left to right before and after (as many of each).
struct RenamedTableColumns {
  std::string table;
  std::vector<std::string> from, to;
};

}  // namespace platform::excel
