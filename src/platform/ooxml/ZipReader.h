// A zip archive read from bytes in memory, checked against the package limits before anything is
// unpacked: the entry count, every name (nothing that would leave the package), every declared
// size and the sum of them, and sizes that deflate cannot produce. Deflated entries are unpacked
// only on request, never past their declared size; stored ones are checked at once.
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

// An entry name fit for an error text: control bytes shown as "?", long names shortened.
std::string PrintableName(std::string_view name);

}  // namespace platform::ooxml
