// Builds a zip archive in memory, straight into the bytes it returns: entries copied from a read
// archive exactly as they were stored, new entries deflated through a kept Compressor as they are
// added (tiny ones stored, as the format allows), and entries packed ahead (see PackedEntry.h).
// Entries keep the order they were added in; new entries are dated 1980-01-01 as Office dates them,
// so the same package always gives the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ooxml/PackedEntry.h"

namespace platform::ooxml {

class ZipReader;

class ZipWriter {
 public:
  explicit ZipWriter(Compressor& compressor) : compressor_(compressor) {}
  ZipWriter(const ZipWriter&) = delete;
  ZipWriter& operator=(const ZipWriter&) = delete;

  // Sets aside room for an archive of about `bytes`, so that a large one is not grown and copied
  // again and again as its entries are added.
  void Reserve(std::size_t bytes) { out_.reserve(bytes); }
  // Copies an entry without unpacking it: the same compressed bytes, method, checksum and time.
  void CopyStored(const ZipReader& reader, std::size_t index);
  // Adds an entry; the bytes are compressed at once and need not stay alive.
  void Add(std::string_view name, std::string_view bytes);
  // Adds an entry packed ahead, as it is.
  void AddPacked(std::string_view name, const PackedEntry& entry);
  // Writes the central directory and hands the archive over; the writer is spent afterwards.
  std::string Finish();

 private:
  struct Central {
    std::string name;
    std::uint16_t method, time, date;
    std::uint32_t crc, compressedSize, size, offset;
  };
  // Appends a local header with room for sizes filled in by Complete.
  std::size_t Begin(std::string_view name, std::uint16_t method, std::uint16_t time,
                    std::uint16_t date, std::uint32_t crc, std::uint64_t size);
  void Complete(std::size_t header, std::uint64_t compressedSize);

  Compressor& compressor_;
  std::string out_;
  std::vector<Central> entries_;
};

}  // namespace platform::ooxml
