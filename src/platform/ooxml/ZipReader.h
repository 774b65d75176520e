// A zip archive read from bytes in memory, checked against the package limits before anything is
// unpacked: the entry count, every name (nothing that would leave the package), and sizes that
// deflate cannot produce. No size is capped beyond that: what an entry may claim is bounded by
// the file's own size through deflate's ratio, and what a reader builds from it by the model
// limit (ModelLimits.h). Deflated entries are unpacked only on request, whole or a piece at a
// time (EntryStream), never past their declared size; stored ones are checked at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct zip;
struct zip_file;
struct inflate_state;

namespace platform::ooxml {

struct ZipEntry {
  std::string name;  // as stored
  std::uint64_t size = 0;
  std::uint64_t compressedSize = 0;
  bool stored = false;  // kept without compression
  bool folder = false;  // a folder entry ("media/"): not a part
  // For copying the entry as it is: its checksum and time (when the archive gives one).
  std::uint32_t crc = 0;
  std::optional<std::time_t> modified;
};

// An entry unpacked into a buffer of its size that was not cleared first: unpacking fills it.
class UnpackedEntry {
 public:
  explicit UnpackedEntry(std::size_t size)
      : data_(std::make_unique_for_overwrite<char[]>(size ? size : 1)), size_(size) {}
  char* data() { return data_.get(); }
  std::string_view view() const { return {data_.get(), size_}; }

 private:
  std::unique_ptr<char[]> data_;
  std::size_t size_;
};

class ZipReader {
 public:
  class EntryStream;

  // `bytes` must outlive the reader. Anything that is not a sound archive within the limits
  // raises kFileCorrupt.
  explicit ZipReader(std::string_view bytes);
  ~ZipReader();
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;

  const std::vector<ZipEntry>& entries() const { return entries_; }
  // Unpacks an entry into `destination`, which has room for its size; a checksum or a length
  // that does not match raises kFileCorrupt.
  void Unpack(std::size_t index, char* destination) const;
  std::string Unpack(std::size_t index) const;
  UnpackedEntry UnpackUncleared(std::size_t index) const;
  // Reads an entry through without keeping it, to see that it is sound.
  void Check(std::size_t index) const;
  // Whether an entry's data gives the checksum its headers state. An entry read whole before is
  // known to; another is read through when first asked. Data that cannot be unpacked to its
  // stated size raises kFileCorrupt naming the entry.
  bool ChecksumHolds(std::size_t index) const;
  // An entry's data, whatever checksum its headers state (to write anew one whose checksum is
  // wrong); kFileCorrupt as ChecksumHolds.
  std::string UnpackDespiteChecksum(std::size_t index) const;
  // An entry to read through a piece at a time, never held whole.
  EntryStream Stream(std::size_t index) const;

  // The libzip archive, for copying entries as they are stored.
  zip* archive() const { return archive_; }

 private:
  enum class Checksum : std::uint8_t { Unknown, Holds, Wrong };
  template <class Into>
  void ReadWhole(std::size_t index, Into&& into) const;

  zip* archive_ = nullptr;
  std::vector<ZipEntry> entries_;
  // What is known of each entry's checksum. The reader is used from one thread at a time, as
  // libzip's archive is.
  mutable std::vector<Checksum> checksums_;
};

// An entry read a piece at a time, checked as a whole unpack is: a piece past its declared size,
// an end before it or a checksum that does not hold raises kFileCorrupt naming the entry. A
// deflated entry is unpacked here as it is read (the fast inflate the compressor's library
// gives), from its packed bytes. It must not outlive its reader.
class ZipReader::EntryStream {
 public:
  EntryStream(EntryStream&&) noexcept;
  ~EntryStream();
  // Fills `into` with up to `size` bytes of the entry, and gives how many; 0 once the whole entry
  // was read and found sound.
  std::size_t Read(char* into, std::size_t size);
  std::uint64_t size() const { return entry_->size; }

 private:
  friend class ZipReader;
  EntryStream(const ZipReader& reader, std::size_t index);

  // Unpacks into `into` from the packed bytes, reading more of them as needed; 0 at the end.
  std::size_t Inflate(char* into, std::size_t size);
  void Finish();

  const ZipReader* reader_;
  std::size_t index_;
  const ZipEntry* entry_;
  zip_file* file_ = nullptr;  // the entry's data as stored: packed when deflated
  std::unique_ptr<inflate_state> inflate_;
  std::unique_ptr<unsigned char[]> packed_;  // the packed bytes read and not yet unpacked
  bool packedEnded_ = false;
  std::uint64_t done_ = 0;
  bool ended_ = false;
};

// An entry name fit for an error text: control bytes shown as "?", long names shortened.
std::string PrintableName(std::string_view name);

}  // namespace platform::ooxml
