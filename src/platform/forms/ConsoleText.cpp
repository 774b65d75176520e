#include "platform/forms/ConsoleText.h"

#include <cstdio>

namespace platform::forms {

std::string ConsoleText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  char escape[8];
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\r') {
      // Swallows the LF of a CR LF pair, so "a\r\nb" gives "a\nb" rather than two line breaks.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += '\n';
    } else if (c == '\n' || c == '\t') {
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F) {
      std::snprintf(escape, sizeof escape, "\\x%02X", c);
      out += escape;
    } else if (c == 0xC2 && i + 1 < text.size() &&
               static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
      // The C1 controls in UTF-8: some terminals obey them as they obey ESC sequences.
      std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned char>(text[++i]));
      out += escape;
    } else {
      // All other bytes, including UTF-8 lead and continuation bytes outside the C1 range, pass
      // through unchanged.
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace platform::forms
