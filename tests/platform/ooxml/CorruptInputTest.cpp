// Damaged and hostile packages: each is refused with the corrupt-file error, none crashes or
// hangs. Run under the sanitizers, this also shows nothing reads out of bounds.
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
using ooxml_testing::RawArchiveOptions;
using ooxml_testing::RawEntry;

using Edit = std::function<void(std::vector<RawEntry>&)>;

// Starts from the fixture's document entries, applies the edit, then zips the result; the options
// carry damage to the archive itself.
std::string Build(const Edit& edit, const RawArchiveOptions& options = {}) {
  auto entries = ForeignDocumentEntries();
  edit(entries);
  return BuildZip(entries, options);
}

// Throws logic_error when the fixture lacks the name. This happens while Cases() runs, outside the
// test's try, so the test fails instead of counting a refusal.
RawEntry& Named(std::vector<RawEntry>& entries, std::string_view name) {
  for (RawEntry& entry : entries)
    if (entry.name == name) return entry;
  throw std::logic_error("no entry " + std::string(name));
}

// Removes every entry with exactly this name.
Edit Without(std::string name) {
  return [name](auto& entries) {
    std::erase_if(entries, [&](const RawEntry& e) { return e.name == name; });
  };
}

Edit Adding(RawEntry entry) {
  return [entry](auto& entries) { entries.push_back(entry); };
}

Edit Replacing(std::string name, std::string data) {
  return [name, data](auto& entries) { Named(entries, name).data = data; };
}

// Well-formed but deep: Nested(2) is "<a><a></a></a>". The cases use 300 and 10000 levels to
// exceed nesting limits.
std::string Nested(int depth) {
  std::string xml;
  for (int i = 0; i < depth; ++i) xml += "<a>";
  for (int i = 0; i < depth; ++i) xml += "</a>";
  return xml;
}

// With both fields null, Package::FromBytes itself must refuse the bytes.
struct Case {
  const char* what;
  std::string bytes;
  // Whether the damage shows only once the damaged part is read.
  const char* readPart = nullptr;
  // Or once the relationships of this part are asked for.
  const char* relationshipsOf = nullptr;
};

std::vector<Case> Cases() {
  // Built once; the truncated and damaged-byte cases are cut from this same archive.
  const std::string good = BuildZip(ForeignDocumentEntries());
  const Edit none = [](auto&) {};
  std::vector<Case> cases = {
      {"empty file", ""},
      {"not a zip file", "This is plain text, not a package at all."},
      {"truncated to half", good.substr(0, good.size() / 2)},
      {"last byte missing", good.substr(0, good.size() - 1)},
      {"content types missing", Build(Without("[Content_Types].xml"))},
      {"package relationships missing", Build(Without("_rels/.rels"))},
      {"content types broken", Build(Replacing("[Content_Types].xml", "<Types><Default"))},
      {"content types not content types", Build(Replacing("[Content_Types].xml", "<x/>"))},
      {"relationships broken", Build(Replacing("word/_rels/document.xml.rels", "<Rel")), nullptr,
       "word/document.xml"},
      {"package relationships broken", Build(Replacing("_rels/.rels", "<Rel"))},
      {"relationship without target",
       Build(Replacing("_rels/.rels",
                       "<Relationships><Relationship Id=\"a\" Type=\"t\"/>"
                       "</Relationships>"))},
      {"relationship id repeated",
       Build(Replacing("_rels/.rels",
                       "<Relationships><Relationship Id=\"a\" Type=\"t\" Target=\"x\"/>"
                       "<Relationship Id=\"a\" Type=\"t\" Target=\"y\"/></Relationships>"))},
      {"content types nested too deeply", Build(Replacing("[Content_Types].xml", Nested(300)))},
      {"entry climbing out", Build(Adding({"../evil.xml", "<x/>"}))},
      {"entry climbing out in the middle", Build(Adding({"word/../../evil.xml", "<x/>"}))},
      {"absolute entry", Build(Adding({"/etc/evil.xml", "<x/>"}))},
      {"entry with a drive", Build(Adding({"C:/evil.xml", "<x/>"}))},
      {"entry with backslashes", Build(Adding({"word\\..\\..\\evil.xml", "<x/>"}))},
      {"entry with a control character", Build(Adding({std::string("a\x01.xml"), "<x/>"}))},
      {"over-long entry name", Build(Adding({std::string(2000, 'n') + ".xml", "<x/>"}))},
      {"entry twice in other letter case", Build(Adding({"WORD/document.xml", "<x/>"}))},
      {"encrypted entry",
       Build([](auto& entries) { Named(entries, "word/styles.xml").flags = 1; })},
      {"unknown compression",
       Build([](auto& entries) { Named(entries, "word/styles.xml").method = 99; })},
      {"part claiming more than deflate can make of its data",
       Build(Adding({"big.bin", std::string((512u << 10) + 4096, 'x'), false, 9, 1ull << 30,
                     std::nullopt, 8}))},
      {"zip bomb claiming more than deflate can hold",
       Build(Adding({"bomb.xml", std::string(1000, 'a'), true, 9, 400ull << 20}))},
      {"stored entry with sizes that disagree", Build(Adding({"odd.bin", "abc", false, 9, 100}))},
      {"more entries claimed than allowed", Build(none, {65535})},
      {"a billion entries claimed", Build(none, {std::nullopt, true})},
      {"stored part with a wrong checksum",
       Build([](auto& entries) { Named(entries, "word/media/image1.png").crc = 1; })},
      {"checksum wrong",
       Build([](auto& entries) { Named(entries, "word/document.xml").crc = 1234; }),
       "word/document.xml"},
      {"part shorter than it claims", Build([](auto& entries) {
         RawEntry& e = Named(entries, "word/document.xml");
         e.declaredSize = e.data.size() + 10;
       }),
       "word/document.xml"},
      {"part longer than it claims", Build([](auto& entries) {
         RawEntry& e = Named(entries, "word/document.xml");
         e.declaredSize = e.data.size() - 10;
       }),
       "word/document.xml"},
      {"document broken", Build(Replacing("word/document.xml", "<w:document><w:body>")),
       "word/document.xml"},
      {"document empty", Build(Replacing("word/document.xml", "")), "word/document.xml"},
      {"document nested too deeply", Build(Replacing("word/document.xml", Nested(10000))),
       "word/document.xml"},
      {"part the relationships name is missing", Build(Without("word/styles.xml")),
       "word/styles.xml"},
  };
  // XML holds no control character but tab and line ends, neither raw nor as a reference: a
  // name read with one could not be written back.
  for (const std::string& name : {std::string("Na\x11me"), std::string("Na&#17;me"),
                                  std::string("Na&#x1B;me"), std::string("Na&#0000001;me")}) {
    // The same control character is given raw and as decimal, hex and zero-padded decimal
    // references. Each must be refused once the document is read.
    const std::string document =
        "<w:document><w:body><w:bookmarkStart w:name=\"" + name + "\"/></w:body></w:document>";
    cases.push_back({"control character in the document",
                     Build(Replacing("word/document.xml", document)), "word/document.xml"});
  }
  // Damage at every point of the file.
  for (std::size_t at = 0; at < good.size(); at += good.size() / 7) {
    std::string damaged = good;
    // XOR with a nonzero constant always changes the byte.
    damaged[at] = static_cast<char>(damaged[at] ^ 0x5A);
    cases.push_back({"damaged byte", damaged, "word/document.xml"});
  }
  return cases;
}

// Each case must throw while opening or in the read it names. Getting through to ADD_FAILURE means
// the bytes were accepted, and any refusal must carry kFileCorrupt with a description that begins
// with kFileCorruptText (rfind at 0 tests a prefix).
TEST(CorruptInput, EachIsRefusedAsACorruptFile) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    try {
      const Package package = Package::FromBytes(c.bytes);
      if (c.readPart) {
        // A damaged byte may land where it harms nothing: then reading must still work.
        if (std::string(c.what) == "damaged byte") {
          for (const std::string& name : package.PartNames()) package.ReadPart(name);
          continue;
        }
        package.ReadXml(c.readPart);
      }
      // Asked for only after any read of readPart has passed.
      if (c.relationshipsOf) package.RelationshipsOf(c.relationshipsOf);
      ADD_FAILURE() << "accepted";
    } catch (const automation::AutomationError& error) {
      EXPECT_EQ(error.number(), kFileCorrupt) << error.description();
      EXPECT_EQ(error.description().rfind(kFileCorruptText, 0), 0u) << error.description();
    }
  }
}

}  // namespace
}  // namespace platform::ooxml
