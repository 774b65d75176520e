// Letter case as keys, Office names and file names compare it, in this one place: UTF-8 texts fold
// over Unicode ("Ä" and "ä", "Ø" and "ø", "Σ", "σ" and "ς" are one letter each), as the Basic
// runtime and Office compare without case. Bytes that are not UTF-8 compare exactly. And the Basic
// runtime's LCase, UCase, Len and Replace.
#pragma once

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

// Replace(text, find, with): every occurrence of find, left to right and compared exactly, replaced
// by with; an empty find leaves the text as it is.
std::string Replace(std::string_view text, std::string_view find, std::string_view with);

}  // namespace platform::automation
