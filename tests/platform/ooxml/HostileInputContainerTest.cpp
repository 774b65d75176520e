// Damaged and crafted compound files (the container of encrypted workbooks): entries that share a
// sector chain, chains that loop or leave the file, an allocation table listed twice. Each is
// refused as damaged, and the bytes copied out of the file never exceed its size, however many
// entries name the same sectors.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/automation/AutomationError.h"
#include "platform/ooxml/CompoundFile.h"
#include "platform/ooxml/PackageErrors.h"

namespace platform::ooxml {
namespace {

// Sectors are 512 bytes and directory entries 128, so an entry's start sector at offset 116 and
// its size at offset 120 both sit inside one entry.
constexpr std::size_t kSector = 512, kEntry = 128;

// Reads a little-endian 32-bit value by shifting in bytes 3 down to 0, so bytes 01 00 00 00 give
// 1; the caller keeps at + 4 within bytes.
std::uint32_t Get32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// Writes the value low byte first, the inverse of Get32.
void Set32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A file as the writer lays it out (512-byte sectors, the allocation table from sector 0), and
// the places a crafted file changes.
struct Container {
  std::string bytes;

  // Header offset 48 holds the directory's first sector, and sector n begins at 512 + 512 * n past
  // the header, so sector 3 starts at byte 2048. The scan runs over 128-byte entries from there to
  // the end of the file without following the directory's chain, and reads each name as the low
  // byte of every UTF-16 unit up to a zero. When no entry matches, it records a failure and
  // returns 0.
  std::size_t Entry(std::string_view name) const {
    const std::size_t directory = kSector + kSector * Get32(bytes, 48);
    for (std::size_t at = directory; at + kEntry <= bytes.size(); at += kEntry) {
      std::string found;
      for (std::size_t i = 0; i < 64 && bytes[at + i] != '\0'; i += 2) found += bytes[at + i];
      if (found == name) return at;
    }
    ADD_FAILURE() << "no entry " << name;
    return 0;
  }
  std::uint32_t Start(std::string_view name) const { return Get32(bytes, Entry(name) + 116); }
  // The entry names the chain and size of another.
  void Share(std::string_view entry, std::string_view with) {
    // Both the start sector and the size are copied, so the reader finds two entries claiming the
    // same sectors with matching lengths.
    Set32(bytes, Entry(entry) + 116, Start(with));
    Set32(bytes, Entry(entry) + 120, Get32(bytes, Entry(with) + 120));
  }
  // The allocation table begins at sector 0, which is byte 512, with 4 bytes per sector, so sector
  // 5's slot is byte 532; this holds only for sectors listed in that first table sector.
  std::size_t Table(std::uint32_t sector) const { return kSector + 4 * std::size_t{sector}; }
  void Link(std::uint32_t sector, std::uint32_t next) { Set32(bytes, Table(sector), next); }
  std::uint32_t Next(std::uint32_t sector) const { return Get32(bytes, Table(sector)); }
};

// Bytes step by 7 from the seed and wrap modulo 256, so every stream differs from the others and
// from zeros.
std::string Filled(std::size_t size, char seed) {
  std::string out(size, '\0');
  for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<char>(seed + i * 7);
  return out;
}

TEST(HostileInputContainer, DamagedChainsAreRefusedWithinTheFilesSize) {
  // One 1 MB stream and 500 empty entries; once all 500 share its chain, copying each would take
  // about 500 MB from a file of roughly 1 MB.
  std::vector<CompoundEntry> many = {{"Large", false, Filled(1 << 20, 'a')}};
  for (int i = 0; i < 500; ++i) many.push_back({"E" + std::to_string(i), false, {}});
  // Large and Other are long streams with ordinary chains, while Small and Tiny are the short ones
  // the mini-chain case shares.
  const std::vector<CompoundEntry> pair = {{"Large", false, Filled(20000, 'a')},
                                           {"Other", false, Filled(9000, 'b')},
                                           {"Small", false, Filled(300, 'c')},
                                           {"Tiny", false, Filled(200, 'd')}};
  struct Case {
    const char* name;
    // Held by reference; both vectors outlive the loop.
    const std::vector<CompoundEntry>& entries;
    std::function<void(Container&)> damage;
  };
  const Case cases[] = {
      {"500 entries naming one chain of 1 MB", many,
       [](Container& c) {
         for (int i = 0; i < 500; ++i) c.Share("E" + std::to_string(i), "Large");
       }},
      {"two streams naming one chain", pair, [](Container& c) { c.Share("Other", "Large"); }},
      {"two small streams naming one mini chain", pair,
       [](Container& c) { c.Share("Tiny", "Small"); }},
      {"a stream whose chain runs into another's", pair,
       [](Container& c) {
         // Large's chain is walked to its end mark 0xFFFFFFFE and then linked on to Other's first
         // sector.
         const std::uint32_t other = c.Start("Other");
         std::uint32_t last = c.Start("Large");
         while (c.Next(last) != 0xFFFFFFFE) last = c.Next(last);
         c.Link(last, other);
         // 4096 more bytes (8 sectors) make the reader follow the link into Other's sectors rather
         // than stop at the old end.
         Set32(c.bytes, c.Entry("Large") + 120, 20000 + 4096);
       }},
      {"a chain that loops back to its start", pair,
       [](Container& c) {
         std::uint32_t last = c.Start("Large");
         while (c.Next(last) != 0xFFFFFFFE) last = c.Next(last);
         // The last sector points back to the first, and 2048 extra bytes (4 sectors) force the
         // reader round the loop.
         c.Link(last, c.Start("Large"));
         Set32(c.bytes, c.Entry("Large") + 120, 20000 + 2048);
       }},
      {"a directory whose chain loops", pair,
       [](Container& c) { c.Link(Get32(c.bytes, 48), Get32(c.bytes, 48)); }},
      {"a chain that leaves the file", pair,
       [](Container& c) { c.Link(c.Start("Large"), 0x00FFFFFF); }},
      {"a stream starting past the file's end", pair,
       [](Container& c) { Set32(c.bytes, c.Entry("Other") + 116, 0x7FFFFFF0); }},
      {"the allocation table listed twice", pair,
       [](Container& c) {
         // Header offset 44 counts the allocation-table sectors and offset 80 lists the second of
         // them; naming sector 0 there lists the same table twice.
         Set32(c.bytes, 44, 2);
         Set32(c.bytes, 80, 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Container file{WriteCompoundFile(c.entries)};
    std::size_t read = 0;
    // The undamaged file must read, so a refusal after the damage is due to the damage alone.
    ASSERT_NO_THROW(ReadCompoundFile(file.bytes, &read)) << "sound before the damage";
    c.damage(file);
    try {
      ReadCompoundFile(file.bytes, &read);
      // Reaching this line means the damaged file was read without any error.
      ADD_FAILURE() << "read";
    } catch (const automation::AutomationError& error) {
      EXPECT_EQ(error.number(), kFileCorrupt) << error.description();
    }
    // Even when the read is refused, the bytes it copied, as reported through read, stay within
    // the file's size.
    EXPECT_LE(read, file.bytes.size());
  }
}

TEST(HostileInputContainer, ASoundFileIsReadOnceWithinItsSize) {
  std::vector<CompoundEntry> entries;
  for (int i = 0; i < 40; ++i)
    entries.push_back({"S" + std::to_string(i), false, Filled(i % 2 ? 5000 : 700, 'a' + i)});
  const std::string file = WriteCompoundFile(entries);
  std::size_t read = 0;
  const auto back = ReadCompoundFile(file, &read);
  std::size_t streams = 0;
  for (const CompoundEntry& entry : back) streams += entry.data.size();
  ASSERT_EQ(back.size(), entries.size());
  EXPECT_LE(read, file.size());
  // Each stream is copied once, so together they cannot exceed the file.
  EXPECT_LE(streams, file.size());
}

}  // namespace
}  // namespace platform::ooxml
