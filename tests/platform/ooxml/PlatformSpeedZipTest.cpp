#include <gtest/gtest.h>

#include <random>

#include "platform/ooxml/Compressor.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/PartStream.h"
#include "platform/ooxml/ZipReader.h"
#include "platform/ooxml/ZipWriter.h"

namespace platform::ooxml {
namespace {

std::string Noise(std::size_t size) {
  std::mt19937 random(7);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

Package Sample(const std::string& text) {
  Package package;
  package.WritePart("word/document.xml", "<w>" + text + "</w>", "application/xml");
  package.WritePart("word/big.xml", std::string(5000, 'x') + text, "application/xml");
  package.WritePart("media/noise.bin", Noise(2000), "application/octet-stream");
  return package;
}

const ZipEntry& EntryNamed(const ZipReader& reader, std::string_view name) {
  for (const ZipEntry& entry : reader.entries())
    if (entry.name == name) return entry;
  throw std::runtime_error("no entry " + std::string(name));
}

// One compressor serves every part of every package in turn: each archive must come out as if
// it had a compressor of its own, tiny and incompressible parts stored.
TEST(PlatformSpeedZip, OneCompressorForEveryPartOfEveryPackage) {
  Compressor shared;
  const std::string first = Sample("one").Save(shared);
  const std::string second = Sample("two").Save(shared);
  EXPECT_EQ(Sample("one").Save(shared), first);
  EXPECT_EQ(Sample("two").Save(), second);

  const Package read = Package::FromBytes(second);
  EXPECT_EQ(read.ReadPart("word/document.xml"), "<w>two</w>");
  EXPECT_EQ(read.ReadPartData("word/big.xml").view(), std::string(5000, 'x') + "two");
  EXPECT_EQ(read.ReadPart("media/noise.bin"), Noise(2000));

  const ZipReader zip(second);
  EXPECT_TRUE(EntryNamed(zip, "word/document.xml").stored);
  EXPECT_FALSE(EntryNamed(zip, "word/big.xml").stored);
  EXPECT_LT(EntryNamed(zip, "word/big.xml").compressedSize, 200u);
  EXPECT_TRUE(EntryNamed(zip, "media/noise.bin").stored);

  // Saved again unchanged, every entry is copied as it was stored.
  EXPECT_EQ(read.Save(shared), second);
}

// Rows of a sheet, of uneven lengths, so that the chunks break them anywhere.
std::string Rows(std::size_t size) {
  std::string text;
  for (long row = 1; text.size() < size; ++row)
    text += "<row r=\"" + std::to_string(row) + "\"><c><v>" + std::to_string(row * row % 9973) +
            "</v></c></row>";
  return text.substr(0, size);
}

// A part streamed through the compressor a piece at a time must save as the same entry as the
// part written whole, read back the same, and leave the compressor fit for the next part. Saved in
// pieces (a large packed part written from where the package holds it), the bytes are the same.
TEST(PlatformSpeedZip, APartStreamedInPiecesSavesAsThePartWrittenWhole) {
  constexpr std::size_t kChunk = PartStream::kChunk;
  struct Case {
    const char* what;
    std::string bytes;
    int level;
  };
  const Case cases[] = {
      {"rows over several chunks", Rows(3 * kChunk + 12345), kCompressionLevel},
      {"the same at the smallest level", Rows(3 * kChunk + 12345), kSmallestLevel},
      {"whole chunks", Rows(2 * kChunk), kCompressionLevel},
      {"below one chunk", Rows(kChunk / 3), kCompressionLevel},
      {"tiny", "<r/>", kCompressionLevel},
      {"noise over a chunk: stored", Noise(kChunk + 777), kCompressionLevel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Compressor compressor(c.level);
    PartStream stream(compressor);
    for (std::size_t at = 0, piece = 1; at < c.bytes.size(); at += piece, piece = piece * 7 % 4093)
      stream.text().append(c.bytes, at, piece), stream.Spill();
    Package streamed = Sample("one"), whole = Sample("one");
    streamed.WritePart("word/big.xml", stream.Finish());
    whole.WritePart("word/big.xml", c.bytes);
    EXPECT_EQ(streamed.ReadPart("word/big.xml"), c.bytes);
    const std::string saved = streamed.Save(compressor);
    EXPECT_EQ(saved, whole.Save(compressor));
    EXPECT_EQ(Package::FromBytes(saved).ReadPartData("word/big.xml").view(), c.bytes);
    std::string joined;
    std::size_t pieces = 0;
    streamed.Save(compressor, [&](std::span<const std::string_view> parts) {
      for (const std::string_view part : parts) joined += part;
      pieces = parts.size();
    });
    EXPECT_EQ(joined, saved);
    if (c.bytes.size() > kChunk) {
      EXPECT_GT(pieces, 1u);
    }
  }
}

}  // namespace
}  // namespace platform::ooxml
