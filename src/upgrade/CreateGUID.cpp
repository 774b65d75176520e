/*
 * Builds a 32-digit GUID name from the text the machine's GUID service gives. The text is parsed
 * into its four fields and written again as plain upper-case hexadecimal. Any text that is not in
 * the braced registry form gives "".
 */
#include "upgrade/CreateGUID.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>

#include "platform/system/Machine.h"

namespace upgrade::modCreateGUID {
namespace {

// The four fields of a GUID as stored. data4 holds the last eight bytes in their stored order.
struct Guid {
  std::uint32_t data1 = 0;
  std::uint16_t data2 = 0;
  std::uint16_t data3 = 0;
  std::uint8_t data4[8] = {};
};

// The number that the hexadecimal digits spell, all of them.
std::optional<std::uint64_t> HexValue(std::string_view digits) {
  // Every digit must be read. A sign, a "0x" prefix, an empty string or any character that is not
  // hexadecimal gives no value.
  std::uint64_t value = 0;
  const char* end = digits.data() + digits.size();
  const auto [stop, error] = std::from_chars(digits.data(), end, value, 16);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// The fields of the registry form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", in which the last
// field's bytes stand in their stored order.
std::optional<Guid> ParseGuid(std::string_view text) {
  // 38 characters means the braces, 32 digits and four dashes. The dashes sit at 9, 14, 19 and 24.
  if (text.size() != 38 || text.front() != '{' || text.back() != '}' || text[9] != '-' ||
      text[14] != '-' || text[19] != '-' || text[24] != '-')
    return std::nullopt;
  Guid guid;
  const auto d1 = HexValue(text.substr(1, 8)), d2 = HexValue(text.substr(10, 4)),
             d3 = HexValue(text.substr(15, 4));
  if (!d1 || !d2 || !d3) return std::nullopt;
  // Each field is 8, 4 or 4 digits long, so the casts lose nothing.
  guid.data1 = static_cast<std::uint32_t>(*d1);
  guid.data2 = static_cast<std::uint16_t>(*d2);
  guid.data3 = static_cast<std::uint16_t>(*d3);
  // These are the offsets of the eight byte pairs. Two pairs come from the fourth group (20 and
  // 22), after which the dash at 24 is skipped and six pairs come from the fifth group (25 to 35).
  constexpr std::size_t kByteAt[8] = {20, 22, 25, 27, 29, 31, 33, 35};
  for (int i = 0; i < 8; ++i) {
    const auto byte = HexValue(text.substr(kByteAt[i], 2));
    if (!byte) return std::nullopt;
    guid.data4[i] = static_cast<std::uint8_t>(*byte);
  }
  return guid;
}

}  // namespace

std::string CreateGUID(platform::system::Machine& machine) {
  const auto guid = ParseGuid(machine.guids().CoCreateGuid());
  if (!guid) return {};
  // 32 digits and the terminating zero.
  char text[33];
  // The 16 digits of the first three fields come first. For
  // "{00000001-0002-0003-0405-060708090A0B}" these are "0000000100020003".
  std::snprintf(text, sizeof text, "%08X%04X%04X", static_cast<unsigned>(guid->data1),
                static_cast<unsigned>(guid->data2), static_cast<unsigned>(guid->data3));
  for (int i = 0; i < 8; ++i)
    std::snprintf(text + 16 + 2 * i, 3, "%02X", static_cast<unsigned>(guid->data4[i]));
  return text;
}

}  // namespace upgrade::modCreateGUID
