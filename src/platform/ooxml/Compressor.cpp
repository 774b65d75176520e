#include "platform/ooxml/Compressor.h"

#include <zlib.h>

#include "platform/automation/AutomationError.h"
#include "platform/ooxml/PackageErrors.h"

namespace platform::ooxml {
namespace {

// A raw stream, without zlib's header and checksum: the zip entry carries its own.
constexpr int kRawWindowBits = -15;
constexpr int kMemoryLevel = 8;

[[noreturn]] void RaiseCompressError(const char* what) {
  automation::Raise(automation::err::kPathFileAccessError, std::string(kErrorSource),
                    std::string("The package could not be written (") + what + ")");
}

}  // namespace

Compressor::Compressor()
    : stream_(std::make_unique<z_stream>()),
      chunk_(std::make_unique_for_overwrite<std::array<char, kChunk>>()) {
  if (deflateInit2(stream_.get(), kCompressionLevel, Z_DEFLATED, kRawWindowBits, kMemoryLevel,
                   Z_DEFAULT_STRATEGY) != Z_OK)
    RaiseCompressError("no memory for the compressor");
}

Compressor::~Compressor() {
  deflateEnd(stream_.get());
}

std::size_t Compressor::Deflate(std::string_view bytes, std::string& out) {
  z_stream& stream = *stream_;
  if (deflateReset(&stream) != Z_OK) RaiseCompressError("compressor state");
  const std::size_t start = out.size();
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  int status = Z_OK;
  while (status == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(chunk_->data());
    stream.avail_out = static_cast<uInt>(chunk_->size());
    status = deflate(&stream, Z_FINISH);
    if (status != Z_OK && status != Z_STREAM_END) RaiseCompressError("deflate");
    out.append(chunk_->data(), chunk_->size() - stream.avail_out);
  }
  return out.size() - start;
}

}  // namespace platform::ooxml
