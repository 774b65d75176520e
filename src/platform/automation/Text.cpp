#include "platform/automation/Text.h"

#include <utf8proc.h>

#include <algorithm>

namespace platform::automation {

namespace {

char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Simple (one letter to one letter) folding: upper case first, so that letters with two small forms
// (the Greek final sigma) meet, then small, so that ASCII folds as it always has; "ß" stays itself.
utf8proc_int32_t FoldLetter(utf8proc_int32_t letter) {
  return utf8proc_tolower(utf8proc_toupper(letter));
}

// Every letter of a UTF-8 text through `map`; bytes that are not UTF-8 stay as they are.
template <class Map>
std::string MapLetters(std::string_view text, Map map) {
  std::string mapped;
  mapped.reserve(text.size());
  const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  const auto size = static_cast<utf8proc_ssize_t>(text.size());
  for (utf8proc_ssize_t at = 0; at < size;) {
    utf8proc_int32_t letter = 0;
    const utf8proc_ssize_t length = utf8proc_iterate(bytes + at, size - at, &letter);
    if (length <= 0) {
      mapped += text[static_cast<std::size_t>(at++)];
      continue;
    }
    utf8proc_uint8_t encoded[4];
    const utf8proc_ssize_t written = utf8proc_encode_char(map(letter), encoded);
    mapped.append(reinterpret_cast<const char*>(encoded), static_cast<std::size_t>(written));
    at += length;
  }
  return mapped;
}

std::string FoldUtf8(std::string_view text) {
  return MapLetters(text, FoldLetter);
}

// One character of a UTF-8 text: its bytes and its UTF-16 units.
struct Character {
  std::size_t bytes;
  std::size_t units;
};

bool IsContinuation(std::string_view text, std::size_t at) {
  return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
}

// The length of the sequence a lead byte begins; 1 for a byte that begins none.
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 1;
}

// A surrogate held as a sequence of its own (ED A0..BF ..): 1 for a high one, 2 for a low one.
int SurrogateAt(std::string_view text, std::size_t at) {
  if (at + 2 >= text.size() || static_cast<unsigned char>(text[at]) != 0xED) return 0;
  const auto second = static_cast<unsigned char>(text[at + 1]);
  return second >= 0xA0 && second <= 0xAF ? 1 : second >= 0xB0 && second <= 0xBF ? 2 : 0;
}

Character CharacterAt(std::string_view text, std::size_t at) {
  const std::size_t length = SequenceLength(static_cast<unsigned char>(text[at]));
  for (std::size_t i = 1; i < length; ++i)
    if (!IsContinuation(text, at + i)) return {1, 1};
  if (length == 4) return {4, 2};
  // The two halves of a pair held as two sequences are one character.
  if (SurrogateAt(text, at) == 1 && SurrogateAt(text, at + 3) == 2) return {6, 2};
  return {length, 1};
}

}  // namespace

std::string FoldCase(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) {
    if (static_cast<unsigned char>(c) >= 0x80) return FoldUtf8(text);
    c = AsciiLower(c);
  }
  return folded;
}

// One pass while both texts are ASCII: two ASCII characters that differ after an equal ASCII start
// make the folded texts differ there too, whatever follows. Only texts with another character
// before their first difference are folded whole.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    if (x >= 0x80 || y >= 0x80) return FoldCase(a) == FoldCase(b);
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  // One text is the start of the other: what the longer has beyond it folds to something.
  return a.size() == b.size();
}

std::string LCase(std::string_view text) {
  return MapLetters(text, [](utf8proc_int32_t letter) { return utf8proc_tolower(letter); });
}

std::string UCase(std::string_view text) {
  return MapLetters(text, [](utf8proc_int32_t letter) { return utf8proc_toupper(letter); });
}

long Len(std::string_view text) {
  // Every byte but the continuation bytes of a UTF-8 sequence begins a character.
  return static_cast<long>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

std::size_t Utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (std::size_t at = 0; at < text.size();) {
    const Character character = CharacterAt(text, at);
    units += character.units;
    at += character.bytes;
  }
  return units;
}

std::string_view LeftUtf16(std::string_view text, std::size_t units) {
  std::size_t at = 0;
  for (std::size_t taken = 0; at < text.size();) {
    const Character character = CharacterAt(text, at);
    if (taken + character.units > units) break;
    taken += character.units;
    at += character.bytes;
  }
  return text.substr(0, at);
}

bool IsUtf8(std::string_view text) {
  const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  const auto size = static_cast<utf8proc_ssize_t>(text.size());
  for (utf8proc_ssize_t at = 0; at < size;) {
    utf8proc_int32_t letter = 0;
    const utf8proc_ssize_t length = utf8proc_iterate(bytes + at, size - at, &letter);
    if (length <= 0) return false;
    at += length;
  }
  return true;
}

std::string Replace(std::string_view text, std::string_view find, std::string_view with) {
  if (find.empty()) return std::string(text);
  std::string result;
  std::size_t from = 0;
  for (auto at = text.find(find); at != std::string_view::npos; at = text.find(find, from)) {
    result.append(text.substr(from, at - from)).append(with);
    from = at + find.size();
  }
  return result.append(text.substr(from));
}

}  // namespace platform::automation
