/*
 * Packs a part's bytes into a PackedEntry, deflated or stored, and unpacks one, with helpers that
 * total its blocks, append bytes in capped blocks and extend a CRC-32. Pack and Unpack agree
 * through the entry's stored flag, its unpacked size and its blocks read as one raw deflate
 * stream.
 */
#include "platform/ooxml/PackedEntry.h"

#include <zlib.h>

#include <algorithm>

#include "platform/ooxml/Compressor.h"
#include "platform/ooxml/PackageErrors.h"

namespace platform::ooxml {

PackedEntry Pack(Compressor& compressor, std::string_view bytes) {
  // The entry starts as stored, with the CRC and size of the input. It keeps the deflated data
  // only when the input is at least kStoreBelow bytes and deflating makes it smaller. Otherwise
  // the data is replaced by the bytes themselves.
  PackedEntry entry{{std::string()}, true, ExtendCrc(0, bytes), bytes.size()};
  std::string& data = entry.blocks.front();
  if (bytes.size() >= kStoreBelow && compressor.Deflate(bytes, data) < bytes.size()) {
    entry.stored = false;
    return entry;
  }
  data.assign(bytes);
  return entry;
}

std::uint64_t PackedSize(const PackedEntry& entry) {
  std::uint64_t size = 0;
  for (const std::string& block : entry.blocks) size += block.size();
  return size;
}

// The last block is filled up to kPackedBlock before another is opened. For example, a block 10
// bytes short taking 25 bytes gets 10, and a new block gets 15.
void AppendInBlocks(std::vector<std::string>& blocks, std::string_view bytes) {
  while (!bytes.empty()) {
    if (blocks.empty()) blocks.emplace_back();
    if (blocks.back().size() >= kPackedBlock) blocks.emplace_back().reserve(kPackedBlock);
    std::string& block = blocks.back();
    const std::size_t room = std::min(bytes.size(), kPackedBlock - block.size());
    block.append(bytes.substr(0, room));
    bytes.remove_prefix(room);
  }
}

std::string Unpack(const PackedEntry& entry) {
  if (entry.stored) {
    std::string bytes;
    bytes.reserve(entry.size);
    for (const std::string& block : entry.blocks) bytes += block;
    return bytes;
  }
  // The output is sized from the recorded size. The blocks must inflate, the last with Z_FINISH,
  // to the stream's end at exactly that size.
  std::string bytes(entry.size, '\0');
  z_stream stream{};
  if (inflateInit2(&stream, -15) != Z_OK) RaiseCorrupt("no memory to unpack a part");
  stream.next_out = reinterpret_cast<Bytef*>(bytes.data());
  stream.avail_out = static_cast<uInt>(bytes.size());
  int status = Z_OK;
  for (std::size_t i = 0; i < entry.blocks.size() && status == Z_OK; ++i) {
    const std::string& block = entry.blocks[i];
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(block.data()));
    stream.avail_in = static_cast<uInt>(block.size());
    status = inflate(&stream, i + 1 == entry.blocks.size() ? Z_FINISH : Z_NO_FLUSH);
  }
  const bool whole = status == Z_STREAM_END && stream.total_out == entry.size;
  inflateEnd(&stream);
  if (!whole) RaiseCorrupt("a written part cannot be read back");
  return bytes;
}

std::uint32_t ExtendCrc(std::uint32_t crc, std::string_view bytes) {
  uLong value = crc;
  // zlib takes at most 4 GiB a call; a part may be larger.
  constexpr std::size_t kPiece = 1u << 30;
  // Passing an earlier result as crc continues it over the bytes that follow.
  for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
    const std::size_t length = std::min(kPiece, bytes.size() - at);
    value =
        crc32(value, reinterpret_cast<const Bytef*>(bytes.data() + at), static_cast<uInt>(length));
  }
  return static_cast<std::uint32_t>(value);
}

}  // namespace platform::ooxml
