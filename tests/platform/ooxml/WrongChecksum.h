// A part kept unread under a wrong stored checksum, and what a save makes of it: a refusal, or the
// part written anew with a right checksum.
#pragma once

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ZipFixture.h"
#include "platform/automation/AutomationError.h"
#include "platform/ooxml/Package.h"

namespace ooxml_testing {

// The entries with `part` (added when missing) holding `data` under a wrong stored checksum.
inline std::vector<RawEntry> WithWrongChecksum(std::vector<RawEntry> entries,
                                               const std::string& part, const std::string& data) {
  auto entry = std::find_if(entries.begin(), entries.end(),
                            [&](const RawEntry& e) { return e.name == part; });
  if (entry == entries.end()) entry = entries.insert(entries.end(), RawEntry{part});
  entry->data = data;
  entry->deflate = true;  // a stored entry's checksum is checked as the package is opened
  entry->crc = 0x12345678;
  return entries;
}

// Saves the package built from `entries`: the save's refusal, or "" once `part` is found written
// anew with a right checksum, reading back as `data`.
inline std::string SaveRefusal(const std::vector<RawEntry>& entries, const std::string& part,
                               const std::string& data) {
  using platform::ooxml::Package;
  const Package package = Package::FromBytes(BuildZip(entries));
  std::string saved;
  try {
    saved = package.Save();
  } catch (const platform::automation::AutomationError& error) {
    return error.description();
  }
  const auto storedEntries = ReadStoredEntries(saved);
  const auto* stored = FindStoredEntry(storedEntries, part);
  EXPECT_NE(stored, nullptr);
  if (!stored) return "";
  EXPECT_EQ(stored->crc,
            crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
  EXPECT_EQ(Package::FromBytes(saved).ReadPart(part), data);
  return "";
}

// A part's data under a wrong stored checksum, and whether the save refuses it.
struct WrongChecksumCase {
  const char* what;
  const char* part;
  std::string data;
  bool refused;
};

// Each case saved: a refused one's refusal names its part followed by `refusalWords`, another is
// written anew.
inline void CheckWrongChecksumCases(const std::vector<RawEntry>& entries,
                                    std::span<const WrongChecksumCase> cases,
                                    std::string_view refusalWords) {
  for (const WrongChecksumCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string refusal =
        SaveRefusal(WithWrongChecksum(entries, c.part, c.data), c.part, c.data);
    if (c.refused)
      EXPECT_NE(refusal.find(std::string(c.part) + std::string(refusalWords)), std::string::npos)
          << refusal;
    else
      EXPECT_EQ(refusal, "");
  }
}

}  // namespace ooxml_testing
