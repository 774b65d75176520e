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

#include "platform/ooxml/Compressor.h"
#include "platform/ooxml/PackedEntry.h"

namespace platform::ooxml {

class PartStream {
 public:
  explicit PartStream(Compressor& compressor);
  PartStream(const PartStream&) = delete;
  PartStream& operator=(const PartStream&) = delete;

  // Where the writer appends the part's bytes.
  std::string& text() { return text_; }
  // Deflates what text() holds once it passes a chunk, a chunk at a time, and keeps the rest.
  void Spill() {
    if (text_.size() >= kChunk) Deflate(false);
  }
  // The part's entry; the stream is spent afterwards.
  PackedEntry Finish();

  // What goes through deflate at a time: a few times deflate's window, small enough to stay in
  // the processor's cache; the pieces a whole part is deflated in, so that the bytes are the same.
  static constexpr std::size_t kChunk = kDeflatePiece;

 private:
  // Every whole chunk of text(), and with `rest` what is left after them.
  void Deflate(bool rest);

  Compressor& compressor_;
  std::string text_;
  PackedEntry entry_;
  bool started_ = false;
};

}  // namespace platform::ooxml
