// Where an archive's entries lie, read from its central directory, and the check that they are
// laid out soundly.
//
// Readers trust the central directory: an entry written with a data descriptor may leave its
// local header's checksum and sizes at zero, or give some of them and not others, and every
// reader opens it from what the directory says. The directory must still describe a sound
// archive: each entry's local header where the directory puts it, its data inside the archive
// before the directory, and no two entries sharing bytes (the way a small file claims to unpack
// into far more than it holds).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ooxml {

// The fixed parts of an entry's local header and of its central directory record; the name and
// any extra field follow each.
inline constexpr std::size_t kLocalHeaderSize = 30;
inline constexpr std::size_t kCentralHeaderSize = 46;

struct EntryPlace {
  std::string name;         // as the central directory stores it
  std::uint64_t start = 0;  // the local header
  std::uint64_t end = 0;    // past the entry's compressed data
  std::uint64_t compressedSize = 0;
};

// The entries the archive's central directory lists, in its order; kFileCorrupt when an end
// record claims more entries than the limit (any of them, in case a comment holds a false one),
// or an entry lies outside the archive, has no local header where it should, or shares bytes with
// another.
// An archive whose directory cannot be found gives none (the zip library then says why).
std::vector<EntryPlace> CheckedEntryPlaces(std::string_view bytes);

}  // namespace platform::ooxml
