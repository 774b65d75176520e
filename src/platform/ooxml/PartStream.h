// A large part (the XML of a sheet of many rows) written straight into the compressor as it is
// produced, so that it is never held whole: the writer appends to text() and calls Spill() where
// it stands between pieces (after a row); a chunk at a time goes through deflate and the CRC-32,
// and only the deflated bytes are kept. The entry is the one packing the whole text would give
// (see PackedEntry.h), to the byte.
//
// The compressor is the stream's from construction until Finish: nothing else may deflate
// through it in between.
#pragma once

#include <string>

#include "platform/ooxml/PackedEntry.h"

namespace platform::ooxml {

class PartStream {
 public:
  explicit PartStream(Compressor& compressor);
  PartStream(const PartStream&) = delete;
  PartStream& operator=(const PartStream&) = delete;

  // Where the writer appends the part's bytes.
  std::string& text() { return text_; }
  // Deflates what text() holds once it passes a chunk, and empties it.
  void Spill() {
    if (text_.size() >= kChunk) Deflate();
  }
  // The part's entry; the stream is spent afterwards.
  PackedEntry Finish();

  // What text() gathers before it goes through deflate: a few times deflate's window, small
  // enough to stay in the processor's cache.
  static constexpr std::size_t kChunk = 256 * 1024;

 private:
  void Deflate();

  Compressor& compressor_;
  std::string text_;
  PackedEntry entry_;
  bool started_ = false;
};

}  // namespace platform::ooxml
