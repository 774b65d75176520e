#include "platform/ooxml/PartStream.h"

#include "platform/ooxml/Compressor.h"

namespace platform::ooxml {

PartStream::PartStream(Compressor& compressor) : compressor_(compressor) {
  // Room for a chunk and the row that passes it.
  text_.reserve(kChunk + kChunk / 4);
}

void PartStream::Deflate(bool rest) {
  if (!started_) compressor_.Start();
  started_ = true;
  const std::string_view text = text_;
  std::size_t fed = 0;
  for (; text.size() - fed >= kChunk; fed += kChunk)
    compressor_.Feed(text.substr(fed, kChunk), entry_.blocks);
  if (rest && fed < text.size()) {
    compressor_.Feed(text.substr(fed), entry_.blocks);
    fed = text.size();
  }
  entry_.crc = ExtendCrc(entry_.crc, text.substr(0, fed));
  entry_.size += fed;
  text_.erase(0, fed);
}

PackedEntry PartStream::Finish() {
  // A part that never passed a chunk is packed whole, as any other part.
  if (!started_) return Pack(compressor_, text_);
  Deflate(true);
  compressor_.Finish(entry_.blocks);
  if (PackedSize(entry_) >= entry_.size) {
    // Deflate did not make it smaller: stored, as a part packed whole would be.
    entry_.blocks = {Unpack(entry_)};
    entry_.stored = true;
  }
  return std::move(entry_);
}

}  // namespace platform::ooxml
