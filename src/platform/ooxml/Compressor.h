// One deflate stream kept for every entry of every package a process saves: opening a stream sets
// aside a few hundred kilobytes that the C library would give back and fault in again for each
// part. The Machine keeps one (see CreateFor); a writer without one makes its own for the save.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct isal_zstream;

namespace platform::system {
class Machine;
}

namespace platform::ooxml {

// The deflater's levels, 0 (fastest) to 3 (smallest). New entries take level 1: on the XML of a
// large sheet it gives a file a twentieth smaller than zlib's fastest level, six times as fast,
// and level 3 only a fiftieth smaller again, at half the speed.
inline constexpr int kFastestLevel = 0;
inline constexpr int kSmallestLevel = 3;
inline constexpr int kCompressionLevel = 1;

// The deflater is fed this much at a time, whether a part comes whole or streamed: where it ends
// its blocks follows the pieces it is fed, so the same pieces make the same bytes either way.
inline constexpr std::size_t kDeflatePiece = 256 * 1024;

class Compressor {
 public:
  // `level`: kFastestLevel to kSmallestLevel; saves use kCompressionLevel.
  explicit Compressor(int level = kCompressionLevel);
  ~Compressor();
  Compressor(const Compressor&) = delete;
  Compressor& operator=(const Compressor&) = delete;

  // The Machine's compressor, made on first use.
  static std::unique_ptr<Compressor> CreateFor(system::Machine&) {
    return std::make_unique<Compressor>();
  }

  // Appends the raw deflate stream of `bytes` (as a zip entry holds it) to `out` and returns its
  // length.
  std::size_t Deflate(std::string_view bytes, std::string& out);

  // The same stream made from pieces, for a part too large to hold whole: Start, then Feed each
  // piece in order, then Finish. The stream is the part's until Finish. Nothing is flushed before
  // the end; fed in pieces of kDeflatePiece (the last one shorter), the bytes are Deflate's. They
  // are appended in blocks (see AppendInBlocks in PackedEntry.h).
  void Start();
  void Feed(std::string_view piece, std::vector<std::string>& blocks);
  void Finish(std::vector<std::string>& blocks);

 private:
  // Runs the deflater over `bytes`, the last input of the stream when `last`, handing what it
  // produces to `append`.
  template <typename Append>
  void Run(std::string_view bytes, bool last, Append append);

  int level_;
  std::unique_ptr<isal_zstream> stream_;
  // The deflater's working memory for levels above the fastest.
  std::unique_ptr<unsigned char[]> levelBuffer_;
  // Deflate writes here and the output is appended from here: the archive's string grows only by
  // what was produced, never cleared ahead for the worst case.
  static constexpr std::size_t kChunk = 256 * 1024;
  std::unique_ptr<std::array<char, kChunk>> chunk_;
};

}  // namespace platform::ooxml
