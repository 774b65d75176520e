// Builds a zip archive in memory: entries copied from a read archive exactly as they were stored,
// new entries deflated through a kept Compressor as they are added (tiny ones stored, as the format
// allows), and entries packed ahead (see PackedEntry.h). A large entry packed ahead is not copied:
// the archive refers to its data where it is held, and comes out in pieces (to be written one after
// the other) or joined into one block at the end.
// Entries keep the order they were added in; new entries are dated 1980-01-01 as Office dates them,
// so the same package always gives the same bytes.
// An archive of any size is written: zip64 records stand in where a size, an offset or the entry
// count does not fit its field (a part copied as stored that unpacks past 4 GiB, a package past
// 4 GiB), and only there, so an archive within the fields' reach has none.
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
  // Adds an entry packed ahead, as it is. When Refers(entry), its data must stay alive and
  // unchanged until the archive is handed over.
  void AddPacked(std::string_view name, const PackedEntry& entry);
  // Whether AddPacked refers to the entry's data rather than copying it.
  static bool Refers(const PackedEntry& entry) { return PackedSize(entry) >= kReferAtLeast; }

  // Writes the central directory and gives the archive as pieces in order: views of the writer's
  // own bytes and of the entries' data it refers to, valid while the writer and those entries
  // live. The writer takes no more entries afterwards.
  std::vector<std::string_view> FinishPieces();
  // The same joined into one block and handed over; the writer is spent afterwards.
  std::string Finish();

 private:
  struct Central {
    std::string name;
    std::uint16_t method, time, date;
    std::uint32_t crc;
    bool zip64;  // the entry needs zip64 records to be read
    std::uint64_t compressedSize, size, offset;
  };
  // Appends a local header, with a zip64 extra field when a size needs one.
  void Begin(std::string_view name, std::uint16_t method, std::uint16_t time, std::uint16_t date,
             std::uint32_t crc, std::uint64_t size, std::uint64_t compressedSize);
  // Appends an entry's central directory record, with a zip64 extra field giving the sizes and
  // the offset that need one.
  void PutCentral(const Central& entry);
  // Appends the end of the central directory: the zip64 end record and its locator first when
  // the count, the size or the offset needs them.
  void PutEnd(std::uint64_t count, std::uint64_t size, std::uint64_t offset);
  // Adds an entry, referring to its data (which must outlive the archive) or copying it.
  void Put(std::string_view name, const PackedEntry& entry, bool refer);

  // The archive's size so far, the data referred to included: where the next bytes go.
  std::uint64_t Offset() const { return out_.size() + referredSize_; }

  // Below this an entry's data is copied: a piece of its own would cost more than the copy.
  static constexpr std::size_t kReferAtLeast = 16 * 1024;

  // Data the archive refers to, standing in it before out_[at].
  struct Referred {
    std::size_t at;
    std::string_view data;
  };

  Compressor& compressor_;
  std::string out_;  // the archive's own bytes, without the data referred to
  std::vector<Referred> referred_;
  std::uint64_t referredSize_ = 0;
  std::vector<Central> entries_;
};

}  // namespace platform::ooxml
