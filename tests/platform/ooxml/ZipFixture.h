// Zip archives written byte by byte, as another program (or a damaged disk) might leave them, and
// read back the same way: the tests need entries the package layer would never write.
#pragma once

#include <cstdint>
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
};

// End record overrides.
struct RawArchiveOptions {
  std::optional<std::uint16_t> claimedEntries;
  bool zip64ClaimedEntries = false;  // a zip64 end record claiming a billion entries
};

std::string BuildZip(const std::vector<RawEntry>& entries, const RawArchiveOptions& options = {});

// An entry as stored in an archive: what the package writer must keep for untouched parts.
struct StoredEntry {
  std::string name;
  std::uint16_t method = 0;
  std::uint32_t crc = 0;
  std::string compressed;
};
// The entries in central directory order (archives without comments, as both sides write them).
std::vector<StoredEntry> ReadStoredEntries(std::string_view zip);

// The parts of a small word-processing package as another suite writes it: content types with
// defaults and overrides, package and document relationships, a document, styles, a header, an
// image (stored) and custom properties.
std::vector<RawEntry> ForeignDocumentEntries();

// A package saved as Strict Open XML: its main part (with that content type and XML) named by
// the Strict form's relationship.
std::string StrictPackage(const std::string& mainPart, const std::string& contentType,
                          const std::string& xml);

// A password-protected document or workbook: a compound file holding an encrypted package, as
// far as its header and directory go.
std::string EncryptedOfficeFile();

// The stored entry of that name, or null.
const StoredEntry* FindStoredEntry(const std::vector<StoredEntry>& entries, std::string_view name);

}  // namespace ooxml_testing
