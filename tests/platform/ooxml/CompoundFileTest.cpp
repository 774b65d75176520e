// The compound file an encrypted office file is kept in, written and read back: streams kept in
// the mini stream and in sectors of their own, storages within storages, and a file large enough
// that its allocation table is listed beyond the header.
#include <gtest/gtest.h>

#include "platform/automation/AutomationError.h"
#include "platform/ooxml/CompoundFile.h"

namespace platform::ooxml {
namespace {

std::string Pattern(std::size_t size, char seed) {
  std::string out(size, '\0');
  for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<char>(seed + i * 31 + (i >> 9));
  return out;
}

TEST(StrictAndSoundContainer, WhatIsWrittenReadsBackEntryForEntry) {
  const std::vector<CompoundEntry> entries = {
      {"EncryptionInfo", false, Pattern(200, 'a')},
      {"EncryptedPackage", false, Pattern(9 * 1024 * 1024, 'b')},  // past the header's list
      {"\x06"
       "DataSpaces",
       true,
       {}},
      {"\x06"
       "DataSpaces/TransformInfo",
       true,
       {}},
      {"\x06"
       "DataSpaces/TransformInfo/Primary",
       false, Pattern(4096, 'c')},  // the cutoff
      {"\x06"
       "DataSpaces/Version",
       false, Pattern(4095, 'd')},
      {"\x06"
       "DataSpaces/Empty",
       false,
       {}},
  };
  const auto read = ReadCompoundFile(WriteCompoundFile(entries));
  ASSERT_EQ(read.size(), entries.size());
  for (const CompoundEntry& entry : entries) {
    const auto found = std::find_if(read.begin(), read.end(),
                                    [&](const CompoundEntry& e) { return e.path == entry.path; });
    ASSERT_NE(found, read.end()) << entry.path;
    EXPECT_EQ(found->storage, entry.storage) << entry.path;
    EXPECT_TRUE(found->data == entry.data) << entry.path;
  }
}

TEST(StrictAndSoundContainer, ADamagedContainerIsRefused) {
  const std::string file = WriteCompoundFile({{"Stream", false, Pattern(5000, 'x')}});
  for (const std::string& damaged :
       {file.substr(0, 600), file.substr(0, 512) + std::string(file.size() - 512, '\xFF')})
    EXPECT_THROW(ReadCompoundFile(damaged), automation::AutomationError);
}

}  // namespace
}  // namespace platform::ooxml
