/*
 * Finds where each entry of a zip archive lies, and refuses a directory that points outside the
 * archive or entries that overlap. CheckedEntryPlaces first refuses any candidate end record that
 * claims more than kMaxEntries entries. It then takes the last end record whose directory fits
 * before it, following a zip64 locator where that record's fields are saturated. It walks the
 * central headers in order, each PlaceAt moving the shared position to the next header, and
 * resolves each local header to the span from that header to the end of its data. Every read goes
 * through Bytes, which raises through RaiseCorrupt when a read runs past the end.
 */
#include "platform/ooxml/ZipLayout.h"

#include <algorithm>
#include <optional>

#include "platform/ooxml/PackageErrors.h"
#include "platform/ooxml/ZipReader.h"

namespace platform::ooxml {
namespace {

// Fixed part of the end record; a comment of up to kMaxCommentSize bytes may follow it, so its
// start is searched for in that window.
constexpr std::size_t kEndRecordSize = 22;
constexpr std::size_t kMaxCommentSize = 0xFFFF;
constexpr std::size_t kZip64LocatorSize = 20;
constexpr std::size_t kZip64EndRecordSize = 56;
constexpr std::uint16_t kZip64Extra = 0x0001;
// A 32-bit size or offset equal to this defers to the zip64 extra field or record.
constexpr std::uint32_t kZip64Marker = 0xFFFFFFFF;

// Bytes read little-endian, each read checked against the end of the archive.
class Bytes {
 public:
  explicit Bytes(std::string_view bytes) : bytes_(bytes) {}

  bool Has(std::uint64_t at, std::uint64_t width) const {
    // Neither side can overflow, since at + width is never formed; an `at` near 2^64 is refused
    // rather than wrapping.
    return at <= bytes_.size() && width <= bytes_.size() - at;
  }
  std::uint64_t Number(std::uint64_t at, std::size_t width) const {
    if (!Has(at, width)) RaiseCorrupt("the zip directory points past the end of the file");
    std::uint64_t value = 0;
    // The highest byte is read first and shifted down, so bytes 34 12 give 0x1234.
    for (std::size_t i = width; i-- > 0;)
      value = (value << 8) | static_cast<unsigned char>(bytes_[at + i]);
    return value;
  }
  bool Signature(std::uint64_t at, std::string_view signature) const {
    return Has(at, signature.size()) && bytes_.substr(at, signature.size()) == signature;
  }
  std::string_view Text(std::uint64_t at, std::uint64_t length) const {
    if (!Has(at, length)) RaiseCorrupt("the zip directory points past the end of the file");
    return bytes_.substr(at, length);
  }
  std::uint64_t size() const { return bytes_.size(); }

 private:
  std::string_view bytes_;
};

struct Directory {
  std::uint64_t offset = 0;
  std::uint64_t size = 0;
  std::uint64_t count = 0;
};

// The directory an end record at `at` describes, through its zip64 record where it defers to one.
Directory DirectoryOf(const Bytes& bytes, std::uint64_t at) {
  // End record fields: entry count at +10 (2 bytes), then directory size at +12 and offset at +16
  // (4 bytes each).
  Directory directory{bytes.Number(at + 16, 4), bytes.Number(at + 12, 4), bytes.Number(at + 10, 2)};
  const bool deferred = directory.offset == kZip64Marker || directory.size == kZip64Marker ||
                        directory.count == 0xFFFF;
  // Without a zip64 locator 20 bytes before the end record, the 32-bit values are kept as they
  // are, markers included. The locator's bytes 8 to 15 give the zip64 record's place.
  if (!deferred || at < kZip64LocatorSize || !bytes.Signature(at - kZip64LocatorSize, "PK\x06\x07"))
    return directory;
  const std::uint64_t record = bytes.Number(at - kZip64LocatorSize + 8, 8);
  if (!bytes.Has(record, kZip64EndRecordSize) || !bytes.Signature(record, "PK\x06\x06"))
    return directory;
  // The zip64 record holds the count at +32, the size at +40 and the offset at +48, 8 bytes each.
  return {bytes.Number(record + 48, 8), bytes.Number(record + 40, 8), bytes.Number(record + 32, 8)};
}

// Refuses an archive whose end record claims more entries than the limit before anything sets
// aside room for them. Every candidate end record counts, in case a comment holds a false one.
void CheckClaimedEntries(const Bytes& bytes) {
  if (bytes.size() < kEndRecordSize) return;
  const std::uint64_t last = bytes.size() - kEndRecordSize;
  // For example, a 100-byte file gives last 78 and first 0, so every position from 78 down to 0 is
  // tried.
  const std::uint64_t first = last > kMaxCommentSize ? last - kMaxCommentSize : 0;
  // Starting at last + 1 and decrementing inside the test covers `first` itself without wrapping
  // below zero when `first` is 0.
  for (std::uint64_t at = last + 1; at-- > first;)
    if (bytes.Signature(at, "PK\x05\x06") && DirectoryOf(bytes, at).count > kMaxEntries)
      RaiseCorrupt("more than " + std::to_string(kMaxEntries) + " entries");
}

// The last end record whose directory lies inside the archive and starts as a directory does.
std::optional<Directory> FindDirectory(const Bytes& bytes) {
  if (bytes.size() < kEndRecordSize) return std::nullopt;
  const std::uint64_t last = bytes.size() - kEndRecordSize;
  const std::uint64_t first = last > kMaxCommentSize ? last - kMaxCommentSize : 0;
  for (std::uint64_t at = last + 1; at-- > first;) {
    if (!bytes.Signature(at, "PK\x05\x06")) continue;
    const Directory directory = DirectoryOf(bytes, at);
    // The directory must end at or before the end record. One with no entries need not start with
    // a header signature.
    if (directory.offset <= at && directory.size <= at - directory.offset &&
        (directory.count == 0 || bytes.Signature(directory.offset, "PK\x01\x02")))
      return directory;
  }
  return std::nullopt;
}

// The values a zip64 extra field holds in place of the ones marked in the header.
void ReadZip64Extra(const Bytes& bytes, std::uint64_t at, std::uint64_t length,
                    std::uint64_t& compressedSize, std::uint64_t& offset, bool uncompressedMarked) {
  const std::uint64_t end = at + length;
  // Extra fields are walked as id, size and data, and only the first zip64 field is read.
  while (at + 4 <= end) {
    const std::uint64_t id = bytes.Number(at, 2), size = bytes.Number(at + 2, 2);
    std::uint64_t field = at + 4;
    if (id == kZip64Extra) {
      // The zip64 field stores uncompressed size, compressed size and offset in that order, each
      // only when its header field holds the marker, so a marked uncompressed size is skipped
      // over.
      if (uncompressedMarked) field += 8;
      if (compressedSize == kZip64Marker && field + 8 <= end) {
        compressedSize = bytes.Number(field, 8);
        field += 8;
      }
      if (offset == kZip64Marker && field + 8 <= end) offset = bytes.Number(field, 8);
      return;
    }
    at += 4 + size;
  }
}

EntryPlace PlaceAt(const Bytes& bytes, std::uint64_t& at) {
  if (!bytes.Signature(at, "PK\x01\x02")) RaiseCorrupt("the zip directory is damaged");
  // Central header fields: compressed size at +20, uncompressed size at +24, name, extra and
  // comment lengths at +28, +30 and +32, and local header offset at +42.
  std::uint64_t compressedSize = bytes.Number(at + 20, 4);
  const bool uncompressedMarked = bytes.Number(at + 24, 4) == kZip64Marker;
  const std::uint64_t nameLength = bytes.Number(at + 28, 2);
  const std::uint64_t extraLength = bytes.Number(at + 30, 2);
  const std::uint64_t commentLength = bytes.Number(at + 32, 2);
  std::uint64_t offset = bytes.Number(at + 42, 4);
  EntryPlace place;
  place.name = std::string(bytes.Text(at + kCentralHeaderSize, nameLength));
  ReadZip64Extra(bytes, at + kCentralHeaderSize + nameLength, extraLength, compressedSize, offset,
                 uncompressedMarked);
  // Moves `at` past this header's name, extra field and comment to the next central header.
  at += kCentralHeaderSize + nameLength + extraLength + commentLength;
  const std::string shown = PrintableName(place.name);
  if (!bytes.Has(offset, kLocalHeaderSize)) RaiseCorrupt(shown + " lies beyond the archive");
  if (!bytes.Signature(offset, "PK\x03\x04")) RaiseCorrupt(shown + " has no local header");
  const std::uint64_t data =
      offset + kLocalHeaderSize + bytes.Number(offset + 26, 2) + bytes.Number(offset + 28, 2);
  if (!bytes.Has(data, compressedSize)) RaiseCorrupt(shown + " lies beyond the archive");
  place.start = offset;
  place.end = data + compressedSize;
  place.compressedSize = compressedSize;
  return place;
}

}  // namespace

std::vector<EntryPlace> CheckedEntryPlaces(std::string_view file) {
  const Bytes bytes(file);
  CheckClaimedEntries(bytes);
  const std::optional<Directory> directory = FindDirectory(bytes);
  // An archive with no end record whose directory fits gives an empty list rather than an error.
  if (!directory) return {};
  std::vector<EntryPlace> places;
  // The count cannot exceed kMaxEntries here, since CheckClaimedEntries tested every end record
  // FindDirectory could choose.
  places.reserve(static_cast<std::size_t>(directory->count));
  std::uint64_t at = directory->offset;
  for (std::uint64_t i = 0; i < directory->count; ++i) {
    places.push_back(PlaceAt(bytes, at));
    // Each entry's data must end at or before the directory starts.
    if (places.back().end > directory->offset)
      RaiseCorrupt(PrintableName(places.back().name) + " lies beyond the archive");
  }
  std::vector<const EntryPlace*> byStart;
  for (const EntryPlace& place : places) byStart.push_back(&place);
  std::sort(byStart.begin(), byStart.end(),
            [](const EntryPlace* a, const EntryPlace* b) { return a->start < b->start; });
  // Once the spans are sorted by start, any overlap shows between neighbours: entries at [0,50)
  // and [40,90) are refused.
  for (std::size_t i = 1; i < byStart.size(); ++i)
    if (byStart[i]->start < byStart[i - 1]->end)
      RaiseCorrupt(PrintableName(byStart[i]->name) + " overlaps " +
                   PrintableName(byStart[i - 1]->name));
  return places;
}

}  // namespace platform::ooxml
