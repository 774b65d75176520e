#include <gtest/gtest.h>

#include <random>

#include "platform/ooxml/Compressor.h"
#include "platform/ooxml/Package.h"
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

}  // namespace
}  // namespace platform::ooxml
