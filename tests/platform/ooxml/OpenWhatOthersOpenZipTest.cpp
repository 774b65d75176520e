// Archives as other writers leave them: read from what the central directory describes, while
// what no sound archive holds (entries sharing bytes, entries outside the archive, damaged data)
// is still refused; relationships of a part nobody reads refuse nothing until asked for.
#include <gtest/gtest.h>

#include <functional>

#include "ZipFixture.h"
#include "platform/automation/AutomationError.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/PackageErrors.h"

namespace platform::ooxml {
namespace {

using ooxml_testing::BuildZip;
using ooxml_testing::ForeignDocumentEntries;
using ooxml_testing::RawEntry;

RawEntry& Named(std::vector<RawEntry>& entries, std::string_view name) {
  for (RawEntry& entry : entries)
    if (entry.name == name) return entry;
  throw std::logic_error("no entry " + std::string(name));
}

// The description of what `f` raises (kFileCorrupt expected); "" when nothing.
std::string Refusal(const std::function<void()>& f) {
  try {
    f();
  } catch (const automation::AutomationError& error) {
    EXPECT_EQ(error.number(), kFileCorrupt) << error.description();
    return error.description();
  }
  return {};
}

TEST(OpenWhatOthersOpenZip, EntriesWithDataDescriptorsReadAsTheDirectorySays) {
  auto entries = ForeignDocumentEntries();
  for (RawEntry& entry : entries) entry.dataDescriptor = true;
  const Package package = Package::FromBytes(BuildZip(entries));
  for (const RawEntry& entry : entries) {
    if (!entry.name.ends_with(".rels") && entry.name != "[Content_Types].xml") {
      EXPECT_EQ(package.ReadPart(entry.name), entry.data) << entry.name;
    }
  }
  // Saved, the entries are written whole and read back the same.
  const Package saved = Package::FromBytes(package.Save());
  EXPECT_EQ(saved.ReadPart("word/document.xml"), Named(entries, "word/document.xml").data);
}

// A part name in another writer's code page (a byte that is no UTF-8) and one in UTF-8 both come
// back from a save under the same bytes, and the saved archive opens again.
TEST(OpenWhatOthersOpenZip, PartNamesInAnyCodePageSurviveASave) {
  for (const std::string& name :
       {std::string("extra/caf\x82.bin"), std::string("extra/caf\xC3\xA9.bin")}) {
    auto entries = ForeignDocumentEntries();
    entries.push_back({.name = name, .data = "kept", .flags = 0});
    const Package package = Package::FromBytes(BuildZip(entries));
    const Package reopened = Package::FromBytes(package.Save());
    EXPECT_EQ(reopened.ReadPart(name), "kept");
  }
}

TEST(OpenWhatOthersOpenZip, UnsoundArchivesAreStillRefused) {
  struct Case {
    const char* what;
    std::function<void(std::vector<RawEntry>&)> edit;
    const char* said;
    const char* readPart = nullptr;  // the damage shows once this part is read
  } const cases[] = {
      {"an entry sharing bytes with another", [](auto& entries) { entries.back().offset = 0; },
       "overlaps"},
      {"an entry outside the archive", [](auto& entries) { entries.back().offset = 0x7FFFFF00; },
       "beyond the archive"},
      {"a data descriptor's wrong checksum",
       [](auto& entries) {
         RawEntry& document = Named(entries, "word/document.xml");
         document.dataDescriptor = true;
         document.crc = 1234;
       },
       "CRC", "word/document.xml"},
      {"two parts of one name",
       [](auto& entries) { entries.push_back(Named(entries, "word/styles.xml")); },
       "the package holds two parts named \"word/styles.xml\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto entries = ForeignDocumentEntries();
    c.edit(entries);
    const std::string bytes = BuildZip(entries);
    const std::string refusal = Refusal([&] {
      const Package package = Package::FromBytes(bytes);
      if (c.readPart) package.ReadPart(c.readPart);
    });
    EXPECT_NE(refusal.find(c.said), std::string::npos) << refusal;
  }
}

// A part's relationships that cannot be read refuse the package only when asked for; saved, they
// are copied as stored. The package's own relationships are read at once.
TEST(OpenWhatOthersOpenZip, UnreadableRelationshipsWaitUntilAskedFor) {
  const char* broken[] = {
      R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
      R"(<Relationship Type="t"/></Relationships>)",
      "<Relationships><Relat",
  };
  for (const char* rels : broken) {
    SCOPED_TRACE(rels);
    auto entries = ForeignDocumentEntries();
    entries.push_back({"word/_rels/header1.xml.rels", rels});
    const std::string bytes = BuildZip(entries);
    const Package package = Package::FromBytes(bytes);
    EXPECT_FALSE(package.RelationshipsReadable("word/header1.xml"));
    EXPECT_TRUE(package.RelationshipsReadable("word/document.xml"));
    EXPECT_NE(Refusal([&] {
                package.RelationshipsOf("word/header1.xml");
              }).find("word/_rels/header1.xml.rels"),
              std::string::npos);
    const auto stored = ooxml_testing::ReadStoredEntries(bytes);
    const auto saved = ooxml_testing::ReadStoredEntries(package.Save());
    auto find = [](const auto& list, const std::string& name) {
      for (const auto& entry : list)
        if (entry.name == name) return entry.compressed;
      return std::string("missing");
    };
    EXPECT_EQ(find(saved, "word/_rels/header1.xml.rels"),
              find(stored, "word/_rels/header1.xml.rels"));

    Named(entries, "_rels/.rels").data = rels;
    EXPECT_FALSE(Refusal([&] { Package::FromBytes(BuildZip(entries)); }).empty());
  }
}

}  // namespace
}  // namespace platform::ooxml
