/*
 * Scans a text for its first byte below 32 or equal to 127 and names it; bytes from 128 up, as in
 * UTF-8, pass.
 */
#include "platform/system/ControlCharacters.h"

namespace platform::system {

std::string FirstControlCharacter(std::string_view text) {
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= 32 && code != 127) continue;
    switch (code) {
      case 8:
        return "a backspace";
      case 9:
        return "a tab";
      case 10:
      case 13:
        return "a line break";
      case 27:
        return "an escape";
    }
    // Other codes, zero included, are named by their number.
    return "the control character " + std::to_string(code);
  }
  return {};
}

}  // namespace platform::system
