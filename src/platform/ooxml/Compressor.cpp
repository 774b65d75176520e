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

Compressor::Compressor(int level)
    : stream_(std::make_unique<z_stream>()),
      chunk_(std::make_unique_for_overwrite<std::array<char, kChunk>>()) {
  if (deflateInit2(stream_.get(), level, Z_DEFLATED, kRawWindowBits, kMemoryLevel,
                   Z_DEFAULT_STRATEGY) != Z_OK)
    RaiseCompressError("no memory for the compressor");
}

Compressor::~Compressor() {
  deflateEnd(stream_.get());
}

std::size_t Compressor::Deflate(std::string_view bytes, std::string& out) {
  const std::size_t start = out.size();
  Start();
  Run(bytes, Z_FINISH, out);
  return out.size() - start;
}

void Compressor::Start() {
  if (deflateReset(stream_.get()) != Z_OK) RaiseCompressError("compressor state");
}

void Compressor::Feed(std::string_view piece, std::string& out) {
  Run(piece, Z_NO_FLUSH, out);
}

void Compressor::Finish(std::string& out) {
  Run({}, Z_FINISH, out);
}

void Compressor::Run(std::string_view bytes, int flush, std::string& out) {
  z_stream& stream = *stream_;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  int status = Z_OK;
  // Until deflate has taken all the input (and, finishing, ended the stream) with room to spare.
  do {
    stream.next_out = reinterpret_cast<Bytef*>(chunk_->data());
    stream.avail_out = static_cast<uInt>(chunk_->size());
    status = deflate(&stream, flush);
    if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
      RaiseCompressError("deflate");
    out.append(chunk_->data(), chunk_->size() - stream.avail_out);
  } while (stream.avail_out == 0);
  if (stream.avail_in != 0 || (flush == Z_FINISH && status != Z_STREAM_END))
    RaiseCompressError("deflate");
}

}  // namespace platform::ooxml
