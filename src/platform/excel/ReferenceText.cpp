/*
 * Reads the pieces of A1 formula text that name places, moves them, and writes one end back.
 * ReferencePartAt reads one end: an optional "$", letters, an optional "$" and digits. ReferenceAt
 * builds a whole reference from one or two such ends and asks EndsReference whether it may stop
 * there. MovePart shifts the ends that are not fixed, and AppendPart writes an end back out.
 * BracketsLength and QuotedLength measure bracketed or quoted runs so that a caller can step over
 * them.
 */
#include "platform/excel/ReferenceText.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "platform/excel/CellAddress.h"

namespace platform::excel::formula {

std::optional<ReferencePart> ReferencePartAt(std::string_view text, std::size_t& i) {
  ReferencePart part;
  bool fixed = i < text.size() && text[i] == '$';
  if (fixed) ++i;
  const std::size_t letters = i;
  // Letters past the third are still read, so that `i` ends past them and the check after the loop
  // refuses the run; "AB" gives 1*26+2 = 28.
  for (; i < text.size() && IsLetter(text[i]); ++i)
    if (i - letters < 3)
      part.column = part.column * 26 + ((text[i] & ~0x20) - 'A' + 1);  // a letter in capitals
  if (i - letters > 3 || part.column > kMaxColumns) return std::nullopt;
  // Only when letters were read did the first "$" fix the column; otherwise it stays in `fixed`
  // and fixes the row, as in "$2".
  if (i > letters) {
    part.fixedColumn = fixed;
    fixed = i < text.size() && text[i] == '$';
    if (fixed) ++i;
  }
  const std::size_t digits = i;
  // Once the number passes kMaxRows it stops growing, so a long run of digits cannot overflow and
  // is refused after the loop.
  for (; i < text.size() && IsDigit(text[i]); ++i)
    if (part.row <= kMaxRows) part.row = part.row * 10 + (text[i] - '0');
  if (i > digits) {
    if (part.row < 1 || part.row > kMaxRows) return std::nullopt;
    part.fixedRow = fixed;
  } else if (fixed || i == letters) {
    return std::nullopt;  // a "$" with nothing after it, or no part at all
  }
  return part;
}

bool EndsReference(std::string_view text, std::size_t i) {
  return i >= text.size() ||
         !(IsNameChar(text[i]) || text[i] == '(' || text[i] == '!' || text[i] == '[');
}

std::optional<ReferenceToken> ReferenceAt(std::string_view text, std::size_t at) {
  std::size_t i = at;
  const auto first = ReferencePartAt(text, i);
  if (!first) return std::nullopt;
  ReferenceToken ref{*first};
  // When the end after ":" is missing or of another kind, the colon is left unread and the token
  // is the first end alone, so "A1:B" reads as "A1" with length 2.
  if (i < text.size() && text[i] == ':') {
    std::size_t end = i + 1;
    const auto last = ReferencePartAt(text, end);
    // Both ends of the same kind: two cells, two columns or two rows.
    if (last && (last->column != 0) == (first->column != 0) &&
        (last->row != 0) == (first->row != 0) && EndsReference(text, end)) {
      ref.last = last;
      i = end;
    }
  }
  // A column or a row stands only as a range's end ("B:B", "2:2").
  const bool cell = first->column && first->row;
  // A lone "B" or "2" is refused here.
  if ((!cell && !ref.last) || !EndsReference(text, i)) return std::nullopt;
  ref.length = i - at;
  return ref;
}

// Ends that are absent (0) or fixed are not moved; row 5 moved by -5 becomes 0, and the call
// returns false with the part already changed.
bool MovePart(ReferencePart& part, long rows, long columns) {
  bool onSheet = true;
  if (part.row && !part.fixedRow) {
    part.row += rows;
    onSheet = part.row >= 1 && part.row <= kMaxRows;
  }
  if (part.column && !part.fixedColumn) {
    part.column += columns;
    onSheet = onSheet && part.column >= 1 && part.column <= kMaxColumns;
  }
  return onSheet;
}

void AppendPart(std::string& out, const ReferencePart& part) {
  if (part.column) {
    if (part.fixedColumn) out += '$';
    AppendColumnLetters(out, part.column);
  }
  if (part.row) {
    if (part.fixedRow) out += '$';
    // Room for any long written in decimal.
    char digits[24];
    out.append(digits, std::to_chars(digits, std::end(digits), part.row).ptr);
  }
}

std::size_t BracketsLength(std::string_view text, std::size_t at) {
  std::size_t i = at, depth = 0;
  for (; i < text.size(); ++i) {
    // A quote makes the loop skip the next character, so "'[" or "']" does not change the depth.
    if (text[i] == '\'')
      ++i;
    else if (text[i] == '[')
      ++depth;
    else if (text[i] == ']' && --depth == 0)
      break;
  }
  // An unclosed run reaches to the end of the text.
  return std::min(i + 1, text.size()) - at;
}

std::size_t QuotedLength(std::string_view text, std::size_t at) {
  const char quote = text[at];
  std::size_t end = at + 1;
  while (end < text.size()) {
    // A doubled quote stands for one quote inside the text and does not close it; an unclosed text
    // runs to the end.
    if (text[end] == quote && end + 1 < text.size() && text[end + 1] == quote)
      end += 2;
    else if (text[end] == quote)
      break;
    else
      ++end;
  }
  return std::min(end + 1, text.size()) - at;
}

}  // namespace platform::excel::formula
