// Letter case as keys, Office names and file names compare it, in this one place: UTF-8 texts fold
// over Unicode ("Ä" and "ä", "Ø" and "ø", "Σ", "σ" and "ς" are one letter each), as the Basic
// runtime and Office compare without case. Bytes that are not UTF-8 compare exactly. The Basic
// runtime's LCase, UCase, Len and Replace. And lengths as Office counts them, with the one way a
// name or a text is cut to a length.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::automation {

// The text with every letter in its case-folded form: two texts that differ only in letter case
// fold to the same bytes, so the result serves as a hash key and as a sort key without case.
std::string FoldCase(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// The Basic runtime's LCase and UCase: every letter in its small or its capital form.
std::string LCase(std::string_view text);
std::string UCase(std::string_view text);
// Len: the number of characters of a UTF-8 text.
long Len(std::string_view text);

// The length Excel and Word measure names and texts by: UTF-16 code units, so a character outside
// the basic plane counts twice and any other character once, whatever its UTF-8 bytes.
std::size_t Utf16Length(std::string_view text);
// The longest beginning of `text` at most `units` UTF-16 units long that ends at a whole
// character: never inside a UTF-8 sequence, nor between the two halves of a surrogate pair held
// as two sequences. Every name or text cut to a length is cut here, so that what is cut stays
// UTF-8 and every file it reaches stays readable. A byte that starts no sequence is one unit.
std::string_view LeftUtf16(std::string_view text, std::size_t units);

// Whether the text is UTF-8 throughout: every byte belongs to the shortest sequence of a
// character (a surrogate held on its own is no character), as a file's XML must be.
bool IsUtf8(std::string_view text);

// Replace(text, find, with): every occurrence of find, left to right and compared exactly, replaced
// by with; an empty find leaves the text as it is.
std::string Replace(std::string_view text, std::string_view find, std::string_view with);

}  // namespace platform::automation
