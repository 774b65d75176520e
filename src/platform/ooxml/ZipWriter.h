// Builds a zip archive in memory: entries copied from a read archive exactly as they were stored,
// and new entries deflated. Entries keep the order they were added in; new entries are dated
// 1980-01-01 as Office dates them, so the same package always gives the same bytes.
#pragma once

#include <string>
#include <string_view>

struct zip;
struct zip_source;

namespace platform::ooxml {

class ZipReader;

// Deflate level for new entries: the fastest. On the XML of a large sheet it gives a file about a
// tenth larger than the default level, in a sixth of the time.
inline constexpr int kCompressionLevel = 1;

class ZipWriter {
 public:
  ZipWriter();
  ~ZipWriter();
  ZipWriter(const ZipWriter&) = delete;
  ZipWriter& operator=(const ZipWriter&) = delete;

  // Copies an entry without unpacking it: the same compressed bytes, method, checksum and time.
  // The reader must stay open until Finish.
  void CopyStored(const ZipReader& reader, std::size_t index);
  // Adds an entry; `bytes` must stay alive until Finish.
  void Add(std::string_view name, std::string_view bytes);
  // Writes the archive and returns its bytes; the writer is spent afterwards.
  std::string Finish();

 private:
  void Added(long long index, zip_source* source);

  zip* archive_ = nullptr;
  zip_source* output_ = nullptr;
};

}  // namespace platform::ooxml
