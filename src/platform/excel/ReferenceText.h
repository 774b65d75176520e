// The pieces of A1 formula text that name places: a reference's ends ("$B2", "$B", "2"), a
// whole reference ("A1:B$2", "$A:C", "3:$5") and where it may end, shared by the code that moves
// references of copied formulas and the code that makes them follow structural edits.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform::excel::formula {

// ASCII letters and digits, compared as they are rather than through the C library's classes
// (a call for each character of every formula an edit reads). A byte of a UTF-8 character (0x80
// and up) is never a letter or a digit, as in the "C" locale.
constexpr bool IsLetter(char c) {
  return static_cast<unsigned char>((static_cast<unsigned char>(c) | 0x20) - 'a') < 26;
}
constexpr bool IsDigit(char c) {
  return static_cast<unsigned char>(c - '0') < 10;
}

// Characters of a name or function name ("\" and "?" only ever appear in defined names), the
// bytes of UTF-8 characters among them.
constexpr bool IsNameChar(char c) {
  return IsLetter(c) || IsDigit(c) || c == '_' || c == '.' || c == '\\' || c == '?' ||
         static_cast<unsigned char>(c) >= 0x80;
}

// One end of a reference: a cell ("B$2"), a column ("$B") or a row ("2"); 0 for the part it
// lacks.
struct ReferencePart {
  bool fixedColumn = false, fixedRow = false;
  long column = 0, row = 0;
};

// The part at `i`, `i` moved past it; nullopt when there is none.
std::optional<ReferencePart> ReferencePartAt(std::string_view text, std::size_t& i);

// A reference: a cell ("$B2"), a range of cells ("A1:B$2"), of whole columns ("$A:C") or of
// whole rows ("3:$5"); its ends and its length.
struct ReferenceToken {
  ReferencePart first;
  std::optional<ReferencePart> last;
  std::size_t length = 0;
};

// Whether a reference may end before `i`: one followed by a name's character or "(" is part of a
// name or function ("LOG10(", "A1B"), one followed by "!" a sheet's name ("A:C!B1" between
// sheets A and C), one followed by "[" a table's name ("Tbl2[Qty]", "T1[[#This Row],[Qty]]"):
// a structured reference names its table's cells, whatever the table is called.
bool EndsReference(std::string_view text, std::size_t i);

// The reference at `at`; nullopt when there is none.
std::optional<ReferenceToken> ReferenceAt(std::string_view text, std::size_t at);

// The part moved by (rows, columns), its fixed row or column kept; false when it leaves the sheet.
bool MovePart(ReferencePart& part, long rows, long columns);

void AppendPart(std::string& out, const ReferencePart& part);

// The length of the bracketed part at `at` ("[1]" of a workbook, "Table1[[#This Row],[Col]]"):
// brackets nest, and "'" takes the character after it as it is.
std::size_t BracketsLength(std::string_view text, std::size_t at);

// The length of the quoted text at `at` (a text in double quotes or a sheet name in single
// quotes, its quote doubled inside), closing quote included.
std::size_t QuotedLength(std::string_view text, std::size_t at);

}  // namespace platform::excel::formula
