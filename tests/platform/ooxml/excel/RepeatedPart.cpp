/*
 * Streams a head, then times copies of unit, then a tail through raw deflate into a PackedEntry's
 * blocks. The CRC-32 and uncompressed size are updated as the bytes go, so the whole part is never
 * built in memory. With times zero, only the head and tail are packed.
 */
#include "RepeatedPart.h"

#include <zlib.h>

#include <algorithm>
#include <string>

namespace ooxml_excel_testing {

platform::ooxml::PackedEntry RepeatedPart(std::string_view head, std::string_view unit,
                                          std::size_t times, std::string_view tail) {
  platform::ooxml::PackedEntry entry;
  z_stream stream{};
  // A run of one byte packs best, and fastest, as runs.
  const bool run = std::all_of(unit.begin(), unit.end(), [&](char c) { return c == unit.front(); });
  // Window bits of -15 give a raw stream with no zlib header or trailer, as zip entries store it.
  deflateInit2(&stream, 1, Z_DEFLATED, -15, 8, run ? Z_RLE : Z_DEFAULT_STRATEGY);
  std::string out(1 << 16, '\0');
  auto feed = [&](std::string_view bytes, int flush) {
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    // A full 64 KiB buffer after deflate means output may still be pending, so the loop drains it
    // again.
    do {
      stream.next_out = reinterpret_cast<Bytef*>(out.data());
      stream.avail_out = static_cast<uInt>(out.size());
      deflate(&stream, flush);
      platform::ooxml::AppendInBlocks(
          entry.blocks, std::string_view(out).substr(0, out.size() - stream.avail_out));
    } while (stream.avail_out == 0);
    entry.crc = static_cast<std::uint32_t>(crc32(
        entry.crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
    entry.size += bytes.size();
  };
  feed(head, Z_NO_FLUSH);
  // A mebibyte or so of units at a time.
  const std::size_t perPiece =
      std::max<std::size_t>(1, (1 << 20) / std::max<std::size_t>(1, unit.size()));
  std::string piece;
  // piece holds at most perPiece units, and the last feed takes only a prefix of it. For example,
  // times 5 with perPiece 2 feeds 2, 2 and then 1 unit.
  for (std::size_t i = 0; i < std::min(perPiece, times); ++i) piece += unit;
  for (std::size_t done = 0; done < times; done += perPiece)
    feed(std::string_view(piece).substr(0, std::min(perPiece, times - done) * unit.size()),
         Z_NO_FLUSH);
  feed(tail, Z_FINISH);
  deflateEnd(&stream);
  return entry;
}

}  // namespace ooxml_excel_testing
