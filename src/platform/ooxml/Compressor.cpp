/*
 * Wraps the ISA-L deflater to produce raw deflate streams, either whole through Deflate or in
 * pieces through Start, Feed and Finish. The constructor allocates the stream state, the level's
 * working buffer and a fixed output chunk once. Start reinitialises that state for each stream,
 * and Run drives the deflater through the chunk, appending each output to a string or to blocks.
 */
#include "platform/ooxml/Compressor.h"

#include <isa-l/igzip_lib.h>

#include <cstdint>

#include "platform/automation/AutomationError.h"
#include "platform/ooxml/PackageErrors.h"
#include "platform/ooxml/PackedEntry.h"

namespace platform::ooxml {
namespace {

// Failures surface as a path or file access error carrying the package error source.
[[noreturn]] void RaiseCompressError(const char* what) {
  automation::Raise(automation::err::kPathFileAccessError, std::string(kErrorSource),
                    std::string("The package could not be written (") + what + ")");
}

// The working memory the deflater asks for at a level (its default size).
std::uint32_t LevelBufferSize(int level) {
  // Level 0, like any other unlisted level, gets 0 and so no working buffer.
  switch (level) {
    case 1:
      return ISAL_DEF_LVL1_DEFAULT;
    case 2:
      return ISAL_DEF_LVL2_DEFAULT;
    case 3:
      return ISAL_DEF_LVL3_DEFAULT;
    default:
      return 0;
  }
}

}  // namespace

Compressor::Compressor(int level)
    : level_(level),
      stream_(std::make_unique<isal_zstream>()),
      chunk_(std::make_unique_for_overwrite<std::array<char, kChunk>>()) {
  // Checked before anything is allocated for the level or Start runs.
  if (level < kFastestLevel || level > kSmallestLevel) RaiseCompressError("no such level");
  if (const std::uint32_t size = LevelBufferSize(level))
    levelBuffer_ = std::make_unique_for_overwrite<unsigned char[]>(size);
  Start();
}

Compressor::~Compressor() = default;

std::size_t Compressor::Deflate(std::string_view bytes, std::string& out) {
  const std::size_t start = out.size();
  const auto append = [&out](std::string_view produced) { out.append(produced); };
  // Resetting first discards whatever an unfinished Feed sequence left in the stream.
  Start();
  // Input goes in kDeflatePiece slices, as streamed parts are fed, so both paths give the same
  // bytes.
  for (std::size_t at = 0; at < bytes.size(); at += kDeflatePiece)
    Run(bytes.substr(at, kDeflatePiece), false, append);
  // An empty final call ends the stream and drains what the deflater still holds.
  Run({}, true, append);
  return out.size() - start;
}

// A raw stream, without a gzip or zlib wrapper: the zip entry carries its own checksum.
void Compressor::Start() {
  isal_zstream& stream = *stream_;
  isal_deflate_init(&stream);
  stream.level = static_cast<std::uint32_t>(level_);
  stream.level_buf = levelBuffer_.get();
  stream.level_buf_size = LevelBufferSize(level_);
  stream.gzip_flag = IGZIP_DEFLATE;
  stream.flush = NO_FLUSH;
}

void Compressor::Feed(std::string_view piece, std::vector<std::string>& blocks) {
  Run(piece, false, [&blocks](std::string_view produced) { AppendInBlocks(blocks, produced); });
}

void Compressor::Finish(std::vector<std::string>& blocks) {
  Run({}, true, [&blocks](std::string_view produced) { AppendInBlocks(blocks, produced); });
}

template <typename Append>
void Compressor::Run(std::string_view bytes, bool last, Append append) {
  isal_zstream& stream = *stream_;
  stream.next_in = reinterpret_cast<std::uint8_t*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<std::uint32_t>(bytes.size());
  stream.end_of_stream = last ? 1 : 0;
  // Until the deflater has taken all the input (and, at the end, ended the stream) with room to
  // spare.
  for (;;) {
    stream.next_out = reinterpret_cast<std::uint8_t*>(chunk_->data());
    stream.avail_out = static_cast<std::uint32_t>(chunk_->size());
    if (isal_deflate(&stream) != COMP_OK) RaiseCompressError("deflate");
    const std::size_t produced = chunk_->size() - stream.avail_out;
    append(std::string_view(chunk_->data(), produced));
    // A full chunk may mean more output is pending, so the deflater runs again into a fresh chunk.
    if (stream.avail_out == 0) continue;
    // Without `last`, free room means all input was taken; with it, the loop goes on until the
    // stream reaches its end state.
    if (!last || stream.internal_state.state == ZSTATE_END) break;
    // On the last call, room left with no output and no end state means no progress, which would
    // otherwise repeat forever.
    if (produced == 0) RaiseCompressError("deflate");
  }
  // All input must have been consumed by the time the loop stops.
  if (stream.avail_in != 0) RaiseCompressError("deflate");
}

}  // namespace platform::ooxml
