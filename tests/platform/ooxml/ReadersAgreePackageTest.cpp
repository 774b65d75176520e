// Parts kept unread under a wrong stored checksum: the save writes them anew only when their data
// is whole, so that a new checksum never passes damage off as a sound part.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>

#include "ZipFixture.h"
#include "platform/automation/AutomationError.h"
#include "platform/ooxml/Package.h"

namespace platform::ooxml {
namespace {

using ooxml_testing::RawEntry;

TEST(ReadersAgreePackage, AnUnreadPartUnderAWrongChecksumIsWrittenAnewOnlyWhenItIsWhole) {
  const std::string header =
      R"(<w:hdr xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
      R"(<w:p><w:r><w:t>Head</w:t></w:r></w:p></w:hdr>)";
  const std::string cutHeader = header.substr(0, header.size() - 10);
  const std::string brokenRelationships =
      R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
      R"(<Relationship Id="rId1" Target="a.png"></Relationships>)";
  const struct {
    const char* what;
    const char* part;
    std::string data;
    bool refused;
  } cases[] = {
      {"well-formed XML", "word/header1.xml", header, false},
      {"XML cut short", "word/header1.xml", cutHeader, true},
      {"relationships nobody reads, broken", "word/_rels/header1.xml.rels", brokenRelationships,
       true},
      {"an image (no XML to check)", "word/media/image1.png", "not quite a picture", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<RawEntry> entries = ooxml_testing::ForeignDocumentEntries();
    auto entry = std::find_if(entries.begin(), entries.end(),
                              [&](const RawEntry& e) { return e.name == c.part; });
    if (entry == entries.end()) entry = entries.insert(entries.end(), RawEntry{c.part});
    entry->data = c.data;
    entry->deflate = true;  // a stored entry's checksum is checked as the package is opened
    entry->crc = 0x12345678;
    const Package package = Package::FromBytes(ooxml_testing::BuildZip(entries));
    std::string saved, refusal;
    try {
      saved = package.Save();
    } catch (const automation::AutomationError& error) {
      refusal = error.description();
    }
    if (c.refused) {
      EXPECT_NE(refusal.find(std::string(c.part) + " is damaged"), std::string::npos) << refusal;
      continue;
    }
    ASSERT_EQ(refusal, "");
    const auto storedEntries = ooxml_testing::ReadStoredEntries(saved);
    const auto* stored = ooxml_testing::FindStoredEntry(storedEntries, c.part);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->crc, crc32(0, reinterpret_cast<const Bytef*>(c.data.data()),
                                 static_cast<uInt>(c.data.size())));
    EXPECT_EQ(Package::FromBytes(saved).ReadPart(c.part), c.data);
  }
}

}  // namespace
}  // namespace platform::ooxml
