// Archives whose entries carry Unicode path extra fields: the package goes by the names the
// central directory stores, as other readers do, whatever name the extra field gives.
#include <gtest/gtest.h>

#include "ZipFixture.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/Schemas.h"

namespace platform::ooxml {
namespace {

using ooxml_testing::RawEntry;

TEST(StrictAndSoundArchive, EntriesGoByTheDirectorysNamesNotTheirUnicodePathFields) {
  const struct {
    const char* what;
    const char* unicodeName;
  } cases[] = {
      {"the same name", "word/document.xml"},
      {"another part's name", "word/styles.xml"},
      {"a name of its own", "word/Dokument \xC3\xBC.xml"},
      {"a name leaving the package", "../../document.xml"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<RawEntry> entries = ooxml_testing::ForeignDocumentEntries();
    for (RawEntry& entry : entries)
      if (entry.name == "word/document.xml")
        entry.extra = ooxml_testing::UnicodePathExtra(entry.name, c.unicodeName);
    const Package package = Package::FromBytes(ooxml_testing::BuildZip(entries));
    EXPECT_EQ(MainPartOf(package), "word/document.xml");
    EXPECT_NE(package.ReadPart("word/document.xml").find("<w:document"), std::string::npos);

    // Saved, the entry keeps the directory's name, with no extra field to contradict it.
    const auto saved = ooxml_testing::ReadStoredEntries(package.Save());
    std::vector<std::string> names;
    for (const auto& entry : saved) names.push_back(entry.name);
    std::vector<std::string> expected;
    for (const RawEntry& entry : entries) expected.push_back(entry.name);
    EXPECT_EQ(names, expected);
  }
}

}  // namespace
}  // namespace platform::ooxml
