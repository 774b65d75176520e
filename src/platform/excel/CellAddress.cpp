/*
 * Parses and writes A1 addresses of cell areas, and checks sheet and defined names. Parsing splits
 * the text at commas, each area at its colon, and each end into a column from ColumnNumber and a
 * row from RowNumber. Every row and column is checked against the sheet's limits, and a range's
 * corners are put in order together with their anchors. Writing goes the other way, from an Area
 * and its AreaAnchors to column letters and row numbers with "$" where fixed.
 */
#include "platform/excel/CellAddress.h"

#include <cctype>
#include <cstdlib>

#include "platform/automation/Text.h"

namespace platform::excel {
namespace {

bool IsAsciiLetter(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool IsDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}
// Letters beyond ASCII (UTF-8 bytes) count as letters in names, as Excel allows them.
bool IsNameLetter(char c) {
  return IsAsciiLetter(c) || static_cast<unsigned char>(c) >= 0x80;
}

std::optional<long> RowNumber(std::string_view digits) {
  // At most seven digits, so atol cannot overflow before the range check; a leading zero is
  // accepted, so "05" reads as row 5.
  if (digits.empty() || digits.size() > 7) return std::nullopt;
  for (char c : digits)
    if (!IsDigit(c)) return std::nullopt;
  const long row = std::atol(std::string(digits).c_str());
  if (row < 1 || row > kMaxRows) return std::nullopt;
  return row;
}

struct Part {
  std::optional<long> row, column;
  bool rowFixed = false, columnFixed = false;
};

// One end of a range: "$C$5", "C5", "$5", "C".
std::optional<Part> ParsePart(std::string_view text) {
  Part part;
  std::size_t i = 0;
  // Whether a "$" stands at `i`, stepping over it.
  auto dollar = [&] { return i < text.size() && text[i] == '$' && ++i; };
  bool fixed = dollar();
  std::size_t letters = i;
  while (letters < text.size() && IsAsciiLetter(text[letters])) ++letters;
  if (letters > i) {
    part.column = ColumnNumber(text.substr(i, letters - i));
    if (!part.column) return std::nullopt;
    part.columnFixed = fixed;
    i = letters;
    // A "$" after the letters belongs to the row, as in "C$5".
    fixed = dollar();
  }
  // "$5": the "$" belongs to the row.
  part.rowFixed = fixed;
  if (i < text.size()) {
    part.row = RowNumber(text.substr(i));
    if (!part.row) return std::nullopt;
  }
  // A text with neither letters nor digits, the empty text or a lone "$" included, is no part.
  if (!part.row && !part.column) return std::nullopt;
  return part;
}

std::optional<Area> ParseOneArea(std::string_view text, AreaAnchors& anchors) {
  const auto colon = text.find(':');
  if (colon == std::string_view::npos) {
    const auto part = ParsePart(text);
    // A lone end must name a cell, so "5" or "C" without a colon is refused; its anchors serve
    // both corners.
    if (!part || !part->row || !part->column) return std::nullopt;
    anchors = {part->rowFixed, part->columnFixed, part->rowFixed, part->columnFixed};
    return Area::Cell(*part->row, *part->column);
  }
  const auto a = ParsePart(text.substr(0, colon));
  const auto b = ParsePart(text.substr(colon + 1));
  if (!a || !b) return std::nullopt;
  anchors = {a->rowFixed, a->columnFixed, b->rowFixed, b->columnFixed};
  Area area;
  if (a->row && a->column && b->row && b->column) {
    area = {*a->row, *a->column, *b->row, *b->column};
  } else if (a->row && !a->column && b->row && !b->column) {
    area = Area::Rows(*a->row, *b->row);
  } else if (!a->row && a->column && !b->row && b->column) {
    area = Area::Columns(*a->column, *b->column);
  } else {
    return std::nullopt;
  }
  // Corners written in reverse are put in order with their anchors: "D7:$C$5" gives top 5 and left
  // 3, with top and left fixed and bottom and right relative.
  if (area.top > area.bottom) {
    std::swap(area.top, area.bottom);
    std::swap(anchors.top, anchors.bottom);
  }
  if (area.left > area.right) {
    std::swap(area.left, area.right);
    std::swap(anchors.left, anchors.right);
  }
  return area;
}

std::string RowText(bool fixed, long row) {
  return (fixed ? "$" : "") + std::to_string(row);
}
std::string ColumnText(bool fixed, long column) {
  return (fixed ? "$" : "") + ColumnLetters(column);
}

}  // namespace

bool IsOnSheet(long row, long column) {
  return row >= 1 && row <= kMaxRows && column >= 1 && column <= kMaxColumns;
}

bool IsOnSheet(const Area& area) {
  // Both corners must lie on the sheet and be in order, so a reversed area counts as off the
  // sheet.
  return IsOnSheet(area.top, area.left) && IsOnSheet(area.bottom, area.right) &&
         area.top <= area.bottom && area.left <= area.right;
}

std::optional<long> ColumnNumber(std::string_view letters) {
  if (letters.empty() || letters.size() > 3) return std::nullopt;
  long n = 0;
  for (char c : letters) {
    if (!IsAsciiLetter(c)) return std::nullopt;
    // Bijective base 26 with A as 1: "AA" is 26 + 1 = 27, and "XFD" is 24 * 676 + 6 * 26 + 4 =
    // 16384.
    n = n * 26 + (std::toupper(static_cast<unsigned char>(c)) - 'A' + 1);
  }
  if (n > kMaxColumns) return std::nullopt;
  return n;
}

std::string ColumnLetters(long column) {
  std::string letters;
  AppendColumnLetters(letters, column);
  return letters;
}

void AppendColumnLetters(std::string& out, long column) {
  char letters[8];  // a long's column has at most seven letters
  std::size_t n = 0;
  // Letters come least significant first from column - 1, then are written reversed. For 28: 27 %
  // 26 = 1 gives "B", then column 27 / 26 = 1 gives "A", so "AB". A column of 0 or less writes
  // nothing.
  for (; column > 0 && n < sizeof letters; column = (column - 1) / 26)
    letters[n++] = static_cast<char>('A' + (column - 1) % 26);
  while (n > 0) out += letters[--n];
}

std::string FormatArea(const Area& area, bool rowAbsolute, bool columnAbsolute) {
  return FormatArea(area, AreaAnchors{rowAbsolute, columnAbsolute, rowAbsolute, columnAbsolute});
}

std::string FormatArea(const Area& area, const AreaAnchors& anchors) {
  // Whole rows are tested first, so an area covering the whole sheet is written as its rows.
  if (area.IsWholeRows())
    return RowText(anchors.top, area.top) + ":" + RowText(anchors.bottom, area.bottom);
  if (area.IsWholeColumns())
    return ColumnText(anchors.left, area.left) + ":" + ColumnText(anchors.right, area.right);
  return FormatCellArea(area, anchors);
}

std::string FormatCellArea(const Area& area, const AreaAnchors& anchors) {
  std::string text = ColumnText(anchors.left, area.left) + RowText(anchors.top, area.top);
  // A single cell writes one corner only: "C5", not "C5:C5".
  if (area.top != area.bottom || area.left != area.right)
    text += ":" + ColumnText(anchors.right, area.right) + RowText(anchors.bottom, area.bottom);
  return text;
}

std::string FormatAreas(const std::vector<Area>& areas, bool rowAbsolute, bool columnAbsolute) {
  std::string text;
  for (const Area& area : areas) {
    if (!text.empty()) text += ",";
    text += FormatArea(area, rowAbsolute, columnAbsolute);
  }
  return text;
}

std::string FormatAreaR1C1(const Area& area) {
  auto rows = [](long a, long b) {
    return "R" + std::to_string(a) + (a == b ? "" : ":R" + std::to_string(b));
  };
  auto columns = [](long a, long b) {
    return "C" + std::to_string(a) + (a == b ? "" : ":C" + std::to_string(b));
  };
  if (area.IsWholeRows()) return rows(area.top, area.bottom);
  if (area.IsWholeColumns()) return columns(area.left, area.right);
  // A cell area is written by its corners, with only one corner for a single cell, as in "R5C3".
  std::string text = "R" + std::to_string(area.top) + "C" + std::to_string(area.left);
  if (area.top != area.bottom || area.left != area.right)
    text += ":R" + std::to_string(area.bottom) + "C" + std::to_string(area.right);
  return text;
}

std::optional<std::vector<Area>> ParseAreas(std::string_view text) {
  std::vector<AreaAnchors> anchors;
  return ParseAreas(text, anchors);
}

std::optional<std::vector<Area>> ParseAreas(std::string_view text,
                                            std::vector<AreaAnchors>& anchors) {
  std::vector<Area> areas;
  while (true) {
    const auto comma = text.find(',');
    // Each area gets its anchors entry even when it fails, and entries already in the vector stay.
    // An empty piece, as in "A1," or "A1,,B2", fails the whole text.
    auto area = ParseOneArea(text.substr(0, comma), anchors.emplace_back());
    if (!area) return std::nullopt;
    areas.push_back(*area);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return areas;
}

std::optional<SheetAddress> SplitSheet(std::string_view text) {
  // Quoted name: a doubled "'" reads as one, and the closing quote must be followed directly by
  // "!". So "'It''s'!A1" gives "It's" and "A1".
  if (!text.empty() && text.front() == '\'') {
    std::string name;
    std::size_t i = 1;
    while (true) {
      if (i >= text.size()) return std::nullopt;
      if (text[i] == '\'') {
        if (i + 1 < text.size() && text[i + 1] == '\'') {
          name += '\'';
          i += 2;
          continue;
        }
        break;
      }
      name += text[i++];
    }
    if (i + 1 >= text.size() || text[i + 1] != '!') return std::nullopt;
    return SheetAddress{name, std::string(text.substr(i + 2))};
  }
  // Unquoted, the last "!" splits, so any "!" before it stays in the name.
  const auto bang = text.rfind('!');
  if (bang == std::string_view::npos) return SheetAddress{std::nullopt, std::string(text)};
  return SheetAddress{std::string(text.substr(0, bang)), std::string(text.substr(bang + 1))};
}

std::string QuoteSheetName(std::string_view name) {
  // An empty name is never plain and comes out as "''".
  bool plain = !name.empty() && !IsDigit(name.front()) && !office::ReadsAsCellReference(name);
  for (char c : name)
    if (!(IsNameLetter(c) || IsDigit(c) || c == '_' || c == '.')) plain = false;
  if (plain) return std::string(name);
  std::string quoted = "'";
  for (char c : name) {
    // Each "'" is doubled, which SplitSheet undoes: "It's" becomes "'It''s'".
    if (c == '\'') quoted += '\'';
    quoted += c;
  }
  return quoted + "'";
}

bool IsValidSheetName(std::string_view name) {
  if (name.empty() || automation::Utf16Length(name) > kMaxSheetName || !automation::IsUtf8(name))
    return false;
  if (name.front() == '\'' || name.back() == '\'') return false;
  for (char c : name)
    if (c == ':' || c == '\\' || c == '/' || c == '?' || c == '*' || c == '[' || c == ']')
      return false;
  return true;
}

bool IsValidDefinedName(std::string_view name) {
  if (name.empty() || automation::Utf16Length(name) > kMaxDefinedName || !automation::IsUtf8(name))
    return false;
  const char first = name.front();
  // Only a letter, "_" or "\" may come first; digits, "." and "?" may only follow.
  if (!(IsNameLetter(first) || first == '_' || first == '\\')) return false;
  for (char c : name)
    if (!(IsNameLetter(c) || IsDigit(c) || c == '_' || c == '.' || c == '\\' || c == '?'))
      return false;
  // Checked last, because a name such as "A1" passes the character rules yet reads as a cell.
  return !office::ReadsAsCellReference(name);
}

}  // namespace platform::excel
