// Excel row groups: blocks of whole rows of one sheet under a workbook Name "QarnGroup" & n, one
// per root table of an insert. A new group is three rows (label row, data row, closing row), each
// of the label and closing rows with a dashed top border; a group-by field adds a row of its own
// above the label row (ExcelFieldCells.h). The workbook fill and save server finds its groups by
// these Names later.
//
// All of these work on the designer context's Excel (model/DesignerContext.h): its active workbook
// and sheet, and its active cell, which is the cursor of an insert.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform::excel {
class DefinedName;
class Range;
}  // namespace platform::excel
namespace platform::system {
class Process;
}

namespace designer::writer {

inline constexpr std::string_view kGroupNamePrefix = "QarnGroup";

// "QarnGroup" followed by n in decimal.
std::string GroupName(std::int32_t n);

// Whether the insert location's row (ExcelSheet, ExcelCell) lies inside a row group of the active
// workbook; `group` becomes that group's Name. GroupTable becomes the table code of the root
// table one of whose fields has its Name inside the group ("" when none has): the first group
// holding both the location and such a field decides; failing that, the last group holding the
// location is given. Never fails: whatever cannot be read is passed over.
bool FindGroupAtLocation(platform::system::Process& process,
                         std::shared_ptr<platform::excel::DefinedName>& group);

// Makes a new group at the active cell and returns its Name. When this insert has written fields
// already (an earlier root's group ends at row `last`), an empty spacer row goes below that group
// and the new group starts beneath it. The group takes NextGroupNumber, passed over while a Name
// of that number exists (numbers used above a gap stay with their groups), and NextGroupNumber
// then goes up by one. Errors pass to the caller.
std::shared_ptr<platform::excel::DefinedName> CreateGroupName(platform::system::Process& process,
                                                              std::int32_t& last);

// Inserts n empty whole rows at the active cell's row, each without a fill pattern; the active
// cell keeps its address, so it then lies in the first inserted row. Errors pass to the caller.
void InsertRows(platform::system::Process& process, std::int32_t n);

// The dashed top line of a group row: top edge dashed, thin, automatic colour; the diagonals, the
// left, bottom and right edges and the inside vertical lines none; the inside horizontal lines as
// they were. Never fails: a border that cannot be set is left.
void FormatGroupTopBorder(platform::excel::Range& rows);

}  // namespace designer::writer
