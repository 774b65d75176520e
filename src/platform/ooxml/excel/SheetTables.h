// A sheet's tables as their parts stand for its record (see KeptPartTexts.h): where each stands,
// its header and totals rows and its columns, which structural edits of the sheet ask after,
// and the names formulas know it by.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "platform/excel/CellAddress.h"
#include "platform/excel/Reference.h"
#include "platform/excel/TableColumns.h"
#include "platform/ooxml/excel/KeptParts.h"

namespace platform::ooxml::excel {

struct SheetTable {
  std::string part;
  std::string name;      // as it stands: the name a copy took, else the one it was read with
  std::string original;  // the name it was read with
  std::optional<platform::excel::Area> area;  // nullopt when its range reads as none
  long headerRows = 1, totalsRows = 0;
  std::vector<std::string> columns;  // their names, left to right
};

// The sheet's tables; one that cannot be read, or has no name, is none of ours.
std::vector<SheetTable> ReadTables(const KeptSheet& sheet);

// The columns of the sheet's tables that the edit deletes: whole columns deleted, or cells
// shifted left across all of a table's rows (the tables are read only for such an edit). A table
// whose columns do not match its range is left out.
std::vector<platform::excel::DeletedTableColumns> DeletedColumns(
    const KeptSheet& sheet, const platform::excel::SheetEdit& edit);

// The table of a part (its root element) named `to`, as Excel names a table renamed or copied:
// its name, the name formulas know it by, and its columns' formulas (calculated, totals) where
// they named it by the name it had.
void NameTable(pugi::xml_node table, std::string_view to);

// A table's part after the columns of `renamed.table` took new names: with `own` (the part is
// that table's) its columns named so, and its columns' formulas (calculated, totals) naming a
// renamed column by its new name, unqualified ones ("[@Qty]") only with `own`. Nullopt when
// nothing changes.
std::optional<std::string> RenameColumnsInTablePart(
    const std::string& text, const std::string& part,
    const platform::excel::RenamedTableColumns& renamed, bool own);

}  // namespace platform::ooxml::excel
