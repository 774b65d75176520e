// Excel field cells: how one chosen field is written into a row group of the template.
//
// A group-by field gets a whole row of its own above the group's label row: its label in the insert
// location's column, its data cell in the column to the right. Any other field takes three cells
// of the label, data and closing rows at the cursor's column, pushing what stands there one column
// to the right: its label above its data cell and an empty cell below. The label cell shows the
// field's text before its table's "(", with a note saying whether the field is only read from the
// ERP or also written back (and, for group-by fields, that records are grouped by it); the data
// cell carries the workbook Name that is the field's Office field name, a fill that tells read-only
// fields from written-back ones, and a number format by the field's domain type.
//
// The active cell is the cursor between fields: after a group-by field it stands one row further
// down, after another field on the next label position to the right.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace model {
class PropertyNode;
}
namespace platform::excel {
class DefinedName;
class Range;
}  // namespace platform::excel
namespace platform::system {
class Process;
}

namespace designer::writer {

// The workbook property that tells the Excel menu library that some field is written back.
inline constexpr std::string_view kWriteToQarn = "WriteToQarn";

// Writes `field` at the cursor. For a root table's first field (`first` True, then cleared) the
// cursor goes to the insert location when `inGroup` (the location lies in the existing group
// `group`), otherwise a new group is made below `group` (CreateGroupName) and replaces it; a
// failure there is passed over. A failure while writing the field is shown as "SetExcelField    "
// and its description, under the program's title, and the field is not counted; otherwise
// InsertedFieldCount goes up by one. `count` is not used.
void SetExcelField(platform::system::Process& process, const model::PropertyNode& field,
                   bool& first, std::int32_t count, bool inGroup,
                   std::shared_ptr<platform::excel::DefinedName>& group);

// A label cell: bold, thin borders of colour 16 on its four edges and none across, fill 19, and
// its note's box 130 x 50 points. Errors pass to the caller.
void FormatLabelCell(platform::excel::Range& cell);
// A data cell: borders as a label cell's; no fill when the field is written back, else fill 15.
// Errors pass to the caller.
void FormatDataCell(platform::excel::Range& cell, bool writtenBack);

// Raises the workbook's Boolean property "WriteToQarn" to `flag`, adding it when missing; a
// property that is True already stays True. Never fails.
void UpdateWriteFlagProperty(platform::system::Process& process, bool flag);
// Gives the workbook's properties "UseFromExcel" and "UseFromQarn" the designer context's
// UseFromClient and LinkToSendToMenu. A property the workbook lacks is not added (the Excel menu
// library makes them on its workbooks); each setting that fails is passed over. Never fails.
void SetUseFromProperties(platform::system::Process& process);

// The number format of a data cell for an ERP domain type (trimmed, compared exactly): "@" for
// texts and enumerations, 0 for whole numbers, "0." and `digitsAfter` zeros for decimals, the
// regional date or date-and-time format, else "General".
std::string DataCellFormat(platform::system::Process& process, const std::string& domainType,
                           std::int32_t digitsAfter);

}  // namespace designer::writer
