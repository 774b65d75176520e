// A part as a zip entry holds it: deflated (or stored, when that is smaller), with the checksum
// and size its headers give. A new part becomes one when the package is saved, or ahead of the
// save when it was streamed through the compressor as it was written (see PartStream.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::ooxml {

class Compressor;

// Below this size a part is stored: deflate's own overhead would eat what it saves.
inline constexpr std::size_t kStoreBelow = 128;

struct PackedEntry {
  std::string data;  // the entry's bytes: the raw deflate stream, or the part itself when stored
  bool stored = false;
  std::uint32_t crc = 0;   // CRC-32 of the part
  std::uint64_t size = 0;  // of the part
};

// The entry of a part held whole: stored when tiny or when deflate would not make it smaller.
PackedEntry Pack(Compressor& compressor, std::string_view bytes);
// The part's bytes back.
std::string Unpack(const PackedEntry& entry);
// The CRC-32 of bytes that follow those whose CRC-32 is `crc` (0 for none).
std::uint32_t ExtendCrc(std::uint32_t crc, std::string_view bytes);

}  // namespace platform::ooxml
