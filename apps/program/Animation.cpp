// Filecopy.avi: the animation the progress windows play while documents are made. A small
// uncompressed AVI (RIFF) of a few frames: a sheet of paper moving from one folder to another.
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ProgramFolder.h"

namespace program {
namespace {

constexpr std::uint32_t kWidth = 32;
constexpr std::uint32_t kHeight = 16;
constexpr std::uint32_t kFrames = 8;
constexpr std::uint32_t kFrameBytes = kWidth * kHeight * 3;  // rows of 96 bytes, no padding

class Bytes {
 public:
  void U8(std::uint32_t v) { Raw(v, 1); }
  void U16(std::uint32_t v) { Raw(v, 2); }
  void U32(std::uint32_t v) { Raw(v, 4); }
  void Tag(const char (&tag)[5]) { data_.insert(data_.end(), tag, tag + 4); }
  void Append(const std::vector<char>& more) {
    data_.insert(data_.end(), more.begin(), more.end());
  }
  // A chunk: tag, size, contents (padded to an even size).
  void Chunk(const char (&tag)[5], const Bytes& contents) {
    Tag(tag);
    U32(static_cast<std::uint32_t>(contents.data_.size()));
    Append(contents.data_);
    if (contents.data_.size() % 2) data_.push_back(0);
  }
  // A list: "LIST" (or "RIFF"), size, kind, chunks.
  void List(const char (&outer)[5], const char (&kind)[5], const Bytes& chunks) {
    Bytes body;
    body.Tag(kind);
    body.Append(chunks.data_);
    Tag(outer);
    U32(static_cast<std::uint32_t>(body.data_.size()));
    Append(body.data_);
  }
  const std::vector<char>& data() const { return data_; }

 private:
  void Raw(std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) data_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  }
  std::vector<char> data_;
};

// One frame, bottom row first (BGR): two folders and the sheet between them at step `frame`.
Bytes Frame(std::uint32_t frame) {
  Bytes pixels;
  for (std::uint32_t y = 0; y < kHeight; ++y)
    for (std::uint32_t x = 0; x < kWidth; ++x) {
      const bool folder = y < 6 && (x < 6 || x >= kWidth - 6);
      const std::uint32_t sheetX = 6 + frame * (kWidth - 16) / (kFrames - 1);
      const bool sheet = y >= 4 && y < 12 && x >= sheetX && x < sheetX + 4;
      const std::uint32_t colour = sheet ? 0xFFFFFF : folder ? 0x00C0FF : 0xC0C0C0;
      pixels.U8(colour & 0xFF);
      pixels.U8((colour >> 8) & 0xFF);
      pixels.U8(colour >> 16);
    }
  return pixels;
}

Bytes MainHeader() {
  Bytes h;
  h.U32(125000);  // microseconds per frame
  h.U32(kFrameBytes * 8);
  h.U32(0);
  h.U32(0x10);  // AVIF_HASINDEX
  h.U32(kFrames);
  h.U32(0);
  h.U32(1);
  h.U32(kFrameBytes);
  h.U32(kWidth);
  h.U32(kHeight);
  for (int i = 0; i < 4; ++i) h.U32(0);
  return h;
}

Bytes StreamHeader() {
  Bytes h;
  h.Tag("vids");
  h.Tag("DIB ");
  h.U32(0);
  h.U16(0);
  h.U16(0);
  h.U32(0);
  h.U32(1);  // scale
  h.U32(8);  // rate: 8 frames a second
  h.U32(0);
  h.U32(kFrames);
  h.U32(kFrameBytes);
  h.U32(0xFFFFFFFF);
  h.U32(0);
  h.U16(0);
  h.U16(0);
  h.U16(kWidth);
  h.U16(kHeight);
  return h;
}

Bytes StreamFormat() {
  Bytes f;
  f.U32(40);
  f.U32(kWidth);
  f.U32(kHeight);
  f.U16(1);
  f.U16(24);
  f.U32(0);  // BI_RGB
  f.U32(kFrameBytes);
  for (int i = 0; i < 4; ++i) f.U32(0);
  return f;
}

}  // namespace

void WriteAnimation(const std::filesystem::path& file) {
  Bytes stream;
  stream.Chunk("strh", StreamHeader());
  stream.Chunk("strf", StreamFormat());
  Bytes headers;
  headers.Chunk("avih", MainHeader());
  headers.List("LIST", "strl", stream);
  Bytes frames, index;
  std::uint32_t offset = 4;
  for (std::uint32_t i = 0; i < kFrames; ++i) {
    frames.Chunk("00db", Frame(i));
    index.Tag("00db");
    index.U32(0x10);  // AVIIF_KEYFRAME
    index.U32(offset);
    index.U32(kFrameBytes);
    offset += 8 + kFrameBytes;
  }
  Bytes body;
  body.List("LIST", "hdrl", headers);
  body.List("LIST", "movi", frames);
  body.Chunk("idx1", index);
  Bytes avi;
  avi.List("RIFF", "AVI ", body);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(avi.data().data(), static_cast<std::streamsize>(avi.data().size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace program
