// Reading one worksheet part into a SheetModel. The cells (sheetData), which make up nearly all of
// a large sheet, are walked with the scanner; the rest of the part is small and read as a tree.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "platform/excel/SheetModel.h"
#include "platform/excel/Shortcuts.h"
#include "platform/ooxml/ModelLimits.h"
#include "platform/ooxml/PartSource.h"
#include "platform/ooxml/excel/KeptParts.h"
#include "platform/ooxml/excel/SharedStrings.h"

namespace platform::ooxml::excel {

struct SheetSources {
  const SharedStringTable& sharedStrings;
  const std::vector<platform::excel::StyleId>& styles;
  // The workbook's account: every cell is charged before it is kept.
  ModelBudget& budget;
  // Which shortcuts the read takes (Shortcuts.h).
  const platform::excel::Shortcuts& shortcuts;
};

// Fills the sheet (cells, rows, columns, code name, selection, validations) and `kept` with the
// rest, the part read a piece at a time as it is unpacked (SheetDataStream.h). A part that is not
// a sound worksheet raises kFileCorrupt.
void ReadSheet(PartSource& part, std::string_view partName, const SheetSources& sources,
               platform::excel::SheetModel& sheet, KeptSheet& kept);

// The selection a <sheetViews> shows: that of its first view's active pane; none when it gives
// none that reads.
struct ViewSelection {
  std::vector<platform::excel::Area> areas;
  long row = 0, column = 0;  // the active cell
};
std::optional<ViewSelection> ReadViewSelection(const pugi::xml_node& views);

// "B12" as (row, column); false when the text is not a cell reference on the sheet.
bool ParseCellReference(std::string_view text, long& row, long& column);

// Validations are put on every cell they cover up to this many cells a sheet; those past it are
// kept as the file wrote them.
inline constexpr long long kMaxValidationCells = 65536;

}  // namespace platform::ooxml::excel
