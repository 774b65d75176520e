// A part as a zip entry holds it: deflated (or stored, when that is smaller), with the checksum
// and size its headers give. A new part becomes one when the package is saved, or ahead of the
// save when it was streamed through the compressor as it was written (see PartStream.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ooxml {

class Compressor;

// Below this size a part is stored: deflate's own overhead would eat what it saves.
inline constexpr std::size_t kStoreBelow = 128;

// A part deflated as it is written keeps its bytes in blocks of this size, filled one after the
// other: what it holds is never moved to make room, and no more room is held than one block's.
// The first block grows as a text does, so that a small part (most of them) takes what it needs.
inline constexpr std::size_t kPackedBlock = 256 * 1024;

struct PackedEntry {
  // The entry's bytes, the blocks one after the other: the raw deflate stream, or the part itself
  // when stored.
  std::vector<std::string> blocks;
  bool stored = false;
  std::uint32_t crc = 0;   // CRC-32 of the part
  std::uint64_t size = 0;  // of the part
};

// The size of the entry's bytes.
std::uint64_t PackedSize(const PackedEntry& entry);
// Appends to the last block until it holds kPackedBlock bytes, then to new blocks of that size.
void AppendInBlocks(std::vector<std::string>& blocks, std::string_view bytes);

// The entry of a part held whole: stored when tiny or when deflate would not make it smaller.
PackedEntry Pack(Compressor& compressor, std::string_view bytes);
// The part's bytes back.
std::string Unpack(const PackedEntry& entry);
// The CRC-32 of bytes that follow those whose CRC-32 is `crc` (0 for none).
std::uint32_t ExtendCrc(std::uint32_t crc, std::string_view bytes);

}  // namespace platform::ooxml
