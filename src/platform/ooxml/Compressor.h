// One deflate stream kept for every entry of every package a process saves: opening a stream sets
// aside a few hundred kilobytes that the C library would give back and fault in again for each
// part. The Machine keeps one (see CreateFor); a writer without one makes its own for the save.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

struct z_stream_s;

namespace platform::system {
class Machine;
}

namespace platform::ooxml {

// Deflate level for new entries: the fastest. On the XML of a large sheet it gives a file about a
// tenth larger than the default level, in a sixth of the time.
inline constexpr int kCompressionLevel = 1;

class Compressor {
 public:
  // `level`: zlib's 1 (fastest) to 9 (smallest); saves use kCompressionLevel.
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
  // piece in order, then Finish. The bytes are those Deflate gives for the pieces joined, however
  // they are cut (nothing is flushed before the end). The stream is the part's until Finish.
  void Start();
  void Feed(std::string_view piece, std::string& out);
  void Finish(std::string& out);

 private:
  // Runs deflate over `bytes` with zlib's flush mode, appending what it produces.
  void Run(std::string_view bytes, int flush, std::string& out);

  std::unique_ptr<z_stream_s> stream_;
  // Deflate writes here and the output is appended from here: the archive's string grows only by
  // what was produced, never cleared ahead for the worst case.
  static constexpr std::size_t kChunk = 256 * 1024;
  std::unique_ptr<std::array<char, kChunk>> chunk_;
};

}  // namespace platform::ooxml
