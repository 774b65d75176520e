#include "platform/ooxml/PartStream.h"

#include "platform/ooxml/Compressor.h"

namespace platform::ooxml {

PartStream::PartStream(Compressor& compressor) : compressor_(compressor) {
  // Room for a chunk and the row that passes it.
  text_.reserve(kChunk + kChunk / 4);
}

void PartStream::Deflate() {
  if (!started_) compressor_.Start();
  started_ = true;
  compressor_.Feed(text_, entry_.data);
  entry_.crc = ExtendCrc(entry_.crc, text_);
  entry_.size += text_.size();
  text_.clear();
}

PackedEntry PartStream::Finish() {
  // A part that never passed a chunk is packed whole, as any other part.
  if (!started_) return Pack(compressor_, text_);
  Deflate();
  compressor_.Finish(entry_.data);
  if (entry_.data.size() >= entry_.size) {
    // Deflate did not make it smaller: stored, as a part packed whole would be.
    entry_.data = Unpack(entry_);
    entry_.stored = true;
  }
  return std::move(entry_);
}

}  // namespace platform::ooxml
