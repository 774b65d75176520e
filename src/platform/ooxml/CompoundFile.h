// The compound file: a small file system inside one file (storages holding streams and other
// storages), the container an office file encrypted with a password is kept in.
//
// Reading takes sectors of 512 or 4096 bytes, the sector chains of the allocation table (its
// sectors listed in the header and in chained extension sectors), and the mini stream that holds
// streams under 4096 bytes. Writing makes the 512-byte form, with the same mini stream. Every
// chain is followed at most as far as the file has sectors, so a damaged file cannot loop.
#pragma once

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
// when the bytes are not a sound compound file.
std::vector<CompoundEntry> ReadCompoundFile(std::string_view bytes);

// A compound file holding these (a storage is made for any path that needs one).
std::string WriteCompoundFile(const std::vector<CompoundEntry>& entries);

}  // namespace platform::ooxml
