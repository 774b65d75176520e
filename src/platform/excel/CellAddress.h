// Cell areas and their A1 addresses: column letters, "$C$5", "$C$5:$D$7", whole rows "$5:$7",
// whole columns "$C:$D", several areas joined with ",", and sheet names quoted where Excel quotes
// them ("'Sheet 1'!$A$1"). Rows and columns count from 1.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/office/CellReferenceNames.h"

namespace platform::excel {

inline constexpr long kMaxRows = office::kSheetRows;
inline constexpr long kMaxColumns = office::kSheetColumns;

struct Area {
  long top = 1, left = 1, bottom = 1, right = 1;

  static Area Cell(long row, long column) { return {row, column, row, column}; }
  static Area Rows(long first, long last) { return {first, 1, last, kMaxColumns}; }
  static Area Columns(long first, long last) { return {1, first, kMaxRows, last}; }

  long RowCount() const { return bottom - top + 1; }
  long ColumnCount() const { return right - left + 1; }
  bool IsWholeRows() const { return left == 1 && right == kMaxColumns; }
  bool IsWholeColumns() const { return top == 1 && bottom == kMaxRows; }
  bool Contains(long row, long column) const {
    return row >= top && row <= bottom && column >= left && column <= right;
  }
  bool operator==(const Area&) const = default;
};

// Whether a row and column lie on the sheet.
bool IsOnSheet(long row, long column);
bool IsOnSheet(const Area& area);

// "A" = 1 ... "XFD" = 16384; letters in any case. nullopt for anything else.
std::optional<long> ColumnNumber(std::string_view letters);
std::string ColumnLetters(long column);
// The same letters written at the end of `out`, without a text of their own.
void AppendColumnLetters(std::string& out, long column);

// Which rows and columns of an area's address are fixed ("$"): those of its first cell (top,
// left) and of its last (bottom, right).
struct AreaAnchors {
  bool top = true, left = true, bottom = true, right = true;
  bool operator==(const AreaAnchors&) const = default;
};

// One area as Excel writes it: "$C$5", "$C$5:$D$7", "$5:$7", "$C:$D" (without "$" where the row
// or column is relative).
std::string FormatArea(const Area& area, bool rowAbsolute = true, bool columnAbsolute = true);
std::string FormatArea(const Area& area, const AreaAnchors& anchors);
std::string FormatAreas(const std::vector<Area>& areas, bool rowAbsolute = true,
                        bool columnAbsolute = true);
// One area by its corner cells, as a part's element that names cells writes it (a merge, a
// link, a table's range, a list of areas): whole rows "A8:XFD8" and whole columns "E1:E1048576",
// which such an element cannot take as "8:8" or "E:E" the way a formula can. Relative unless
// `anchors` say otherwise.
std::string FormatCellArea(const Area& area,
                           const AreaAnchors& anchors = {false, false, false, false});
// R1C1 form: "R5C3", "R5C3:R7C4", "R5:R7", "C3:C4".
std::string FormatAreaR1C1(const Area& area);

// Areas of an A1 address without sheet ("A1", "$C$5:D7", "5:7", "C:C", "A1,B2:C3"); nullopt when
// the text is not one.
std::optional<std::vector<Area>> ParseAreas(std::string_view text);
// The same, with each area's anchors as written ("$G1:H$10").
std::optional<std::vector<Area>> ParseAreas(std::string_view text,
                                            std::vector<AreaAnchors>& anchors);

struct SheetAddress {
  std::optional<std::string> sheet;  // the sheet name, unquoted
  std::string areas;                 // the address after "!"
};
// Splits "'Sheet 1'!$A$1" or "Sheet1!A1" into the sheet name and the rest; a text without "!"
// has no sheet. nullopt for a malformed quoted name.
std::optional<SheetAddress> SplitSheet(std::string_view text);

// The sheet name as a reference writes it: quoted ("'Sheet 1'", with "'" doubled) when it holds
// anything but letters, digits, "_" and ".", starts with a digit or reads as a cell reference.
std::string QuoteSheetName(std::string_view name);

// Lengths count UTF-16 code units, as Excel does (a character outside the basic plane is two);
// a name is cut to them with automation::LeftUtf16. A name must be UTF-8 throughout (Excel holds
// no other), since the file writes it as it stands.
inline constexpr std::size_t kMaxSheetName = 31;
inline constexpr std::size_t kMaxDefinedName = 255;
// Excel's rules for a sheet name: 1 to kMaxSheetName characters, none of : \ / ? * [ ], not
// starting or ending with "'".
bool IsValidSheetName(std::string_view name);
// What Excel says (1004) to a sheet name it does not allow or another sheet has.
inline constexpr const char* kSheetNameRefusedText =
    "Cannot rename a sheet to the same name as another sheet, or to a name that is not valid.";
// Excel's rules for a defined name: starts with a letter, "_" or "\", then letters, digits, "_",
// ".", "\" or "?", at most kMaxDefinedName characters, and not a cell reference
// (ReadsAsCellReference).
bool IsValidDefinedName(std::string_view name);

}  // namespace platform::excel
