#include "platform/automation/Text.h"

#include <utf8proc.h>

#include <algorithm>

namespace platform::automation {

namespace {

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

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

}  // namespace

std::string FoldCase(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) {
    if (static_cast<unsigned char>(c) >= 0x80) return FoldUtf8(text);
    c = AsciiLower(c);
  }
  return folded;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (IsAscii(a) && IsAscii(b))
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
             return AsciiLower(x) == AsciiLower(y);
           });
  return FoldCase(a) == FoldCase(b);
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
