// The compound file: a small file system inside one file (storages holding streams and other
// storages), the container an office file encrypted with a password is kept in.
//
// Reading takes sectors of 512 or 4096 bytes, the sector chains of the allocation table (its
// sectors listed in the header and in chained extension sectors), and the mini stream that holds
// streams under 4096 bytes. Writing makes the 512-byte form, with the same mini stream. A sector
// belongs to one chain and a mini sector to one stream: a file where two chains claim one (two
// entries naming the same chain, a chain that loops back on itself) is refused as damaged. So a
// damaged file cannot loop, and nothing is copied out of the file twice: the streams read never
// add up to more than the file, whatever its entries claim.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ooxml {

struct CompoundEntry {
  // The names from the root, joined by "/" (a name cannot hold one): "EncryptionInfo",
  // "\x06DataSpaces/Version". Names are kept as ASCII; another character is refused.
  std::string path;
  bool storage = false;
  std::string data;  // a stream's bytes
};

// The storages and streams of a compound file, each storage before what it holds; kFileCorrupt
// when the bytes are not a sound compound file. `bytesRead`, when given, counts the bytes copied
// out of the file's sectors (the allocation table, the directory, the streams), refused or not:
// never more than the file's size.
std::vector<CompoundEntry> ReadCompoundFile(std::string_view bytes,
                                            std::size_t* bytesRead = nullptr);

// A compound file holding these (a storage is made for any path that needs one).
std::string WriteCompoundFile(const std::vector<CompoundEntry>& entries);

}  // namespace platform::ooxml
