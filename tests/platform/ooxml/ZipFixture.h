// Zip archives written byte by byte, as another program (or a damaged disk) might leave them, and
// read back the same way: the tests need entries the package layer would never write.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ooxml_testing {

struct RawEntry {
  std::string name;
  std::string data;  // unpacked
  bool deflate = true;
  int level = 9;  // zlib's level: not the package writer's, so a recompressed entry shows
  // Overrides that make the headers lie.
  std::optional<std::uint64_t> declaredSize;
  std::optional<std::uint32_t> crc;
  std::optional<std::uint16_t> method;
  std::uint16_t flags = 0;
  // Written as a streaming writer does: the data descriptor flag set, the local header giving
  // the size but a checksum and compressed size of 0, the true values after the data.
  bool dataDescriptor = false;
  // The central directory places the entry's local header here instead of where it is.
  std::optional<std::uint32_t> offset;
  // The extra field of both headers.
  std::string extra;
  // The entry's bytes as stored, taken as they are instead of packing `data` (a crafted stream);
  // its size and checksum are then declaredSize's and crc's.
  std::optional<std::string> packed;
  // As a writer gives an entry past 4 GiB: both headers' size fields marked and the sizes in a
  // zip64 extra field, a data descriptor's sizes 8 bytes wide.
  bool zip64 = false;
};

// End record overrides.
struct RawArchiveOptions {
  std::optional<std::uint16_t> claimedEntries;
  bool zip64ClaimedEntries = false;  // a zip64 end record claiming a billion entries
  // The directory given by a zip64 end record, the end record's fields all marked.
  bool zip64End = false;
};

std::string BuildZip(const std::vector<RawEntry>& entries, const RawArchiveOptions& options = {});

// An entry as stored in an archive: what the package writer must keep for untouched parts.
struct StoredEntry {
  std::string name;
  std::uint16_t method = 0;
  std::uint32_t crc = 0;
  std::string compressed;
};
// The entries in central directory order (archives without comments, as both sides write them),
// zip64 records read where the fields are marked.
std::vector<StoredEntry> ReadStoredEntries(std::string_view zip);

// The entries of an archive with their data unpacked (deflated ones deflated again on building).
std::vector<RawEntry> UnpackedEntries(std::string_view zip);

// The parts of two archives that differ, by name (both lists in the same order), unpacked.
std::vector<std::string> DifferingParts(std::string_view zip, std::string_view expected);

// An extra field giving an entry's name in UTF-8 beside the name its headers hold, tied to that
// name by its checksum, as archivers write for names outside ASCII.
std::string UnicodePathExtra(std::string_view name, std::string_view unicodeName);

// A package saved in the usual form rewritten as the Strict form would have it: its namespaces
// and relationship types replaced by their Strict names, the main part's root marked strict and
// a workbook's borders' left and right edges named start and end; `edit` may change each part's
// text further (by part name) before the archive is built.
std::string InStrictForm(std::string_view zip,
                         const std::function<void(const std::string&, std::string&)>& edit = {});

// The parts of a small word-processing package as another suite writes it: content types with
// defaults and overrides, package and document relationships, a document, styles, a header, an
// image (stored) and custom properties.
std::vector<RawEntry> ForeignDocumentEntries();

// A password-protected document or workbook: a compound file holding an encrypted package, as
// far as its header and directory go.
std::string EncryptedOfficeFile();

// The stored entry of that name, or null.
const StoredEntry* FindStoredEntry(const std::vector<StoredEntry>& entries, std::string_view name);

}  // namespace ooxml_testing
