#include "platform/ooxml/PackedEntry.h"

#include <zlib.h>

#include <algorithm>

#include "platform/ooxml/Compressor.h"
#include "platform/ooxml/PackageErrors.h"

namespace platform::ooxml {

PackedEntry Pack(Compressor& compressor, std::string_view bytes) {
  PackedEntry entry{{}, true, ExtendCrc(0, bytes), bytes.size()};
  if (bytes.size() >= kStoreBelow && compressor.Deflate(bytes, entry.data) < bytes.size()) {
    entry.stored = false;
    return entry;
  }
  entry.data.assign(bytes);
  return entry;
}

std::string Unpack(const PackedEntry& entry) {
  if (entry.stored) return entry.data;
  std::string bytes(entry.size, '\0');
  z_stream stream{};
  if (inflateInit2(&stream, -15) != Z_OK) RaiseCorrupt("no memory to unpack a part");
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(entry.data.data()));
  stream.avail_in = static_cast<uInt>(entry.data.size());
  stream.next_out = reinterpret_cast<Bytef*>(bytes.data());
  stream.avail_out = static_cast<uInt>(bytes.size());
  const int status = inflate(&stream, Z_FINISH);
  const bool whole = status == Z_STREAM_END && stream.total_out == entry.size;
  inflateEnd(&stream);
  if (!whole) RaiseCorrupt("a written part cannot be read back");
  return bytes;
}

std::uint32_t ExtendCrc(std::uint32_t crc, std::string_view bytes) {
  uLong value = crc;
  // zlib takes at most 4 GiB a call; parts are far smaller, but stay correct.
  constexpr std::size_t kPiece = 1u << 30;
  for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
    const std::size_t length = std::min(kPiece, bytes.size() - at);
    value =
        crc32(value, reinterpret_cast<const Bytef*>(bytes.data() + at), static_cast<uInt>(length));
  }
  return static_cast<std::uint32_t>(value);
}

}  // namespace platform::ooxml
