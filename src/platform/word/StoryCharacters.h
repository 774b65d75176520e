// The characters of a story that carry structure, as Word keeps them in its character stream.
//
// A story is one stream of characters. A paragraph ends in a paragraph mark. A table is a run of
// rows; each cell's content ends in an end-of-cell mark and each row in an end-of-row mark, one
// position each; Range.Text shows either mark as "\r" followed by chr(7), so a cell's text ends in
// a two-character end-of-cell mark. A field is its begin mark, its code, a separator, its result
// and its end mark; Range.Text shows only the result. Every story ends in a paragraph mark that no
// edit removes.
#pragma once

#include <string>
#include <string_view>

namespace platform::word {

inline constexpr char kParagraphMark = '\r';
inline constexpr char kCellEndMark = '\x07';
inline constexpr char kRowEndMark = '\x1e';
inline constexpr char kFieldBegin = '\x13';
inline constexpr char kFieldSeparator = '\x14';
inline constexpr char kFieldEnd = '\x15';
// Stands for an object the model keeps as its file wrote it (a picture, a drawing, a hyperlink):
// one position, its content in the character's format.
inline constexpr char kObjectMark = '\x01';

// How Range.Text shows an end-of-cell or end-of-row mark.
inline constexpr std::string_view kEndOfCellText = "\r\x07";

// Marks a paragraph, cell or row: where a paragraph ends.
inline bool EndsParagraph(char c) {
  return c == kParagraphMark || c == kCellEndMark || c == kRowEndMark;
}

// Text handed in by a caller, made fit for the stream: "\r\n" and a lone "\n" become paragraph
// marks, and the structure characters above are dropped, so typed text can neither open a field
// nor break a table, nor make an object.
std::string TypedText(std::string_view text);

}  // namespace platform::word
