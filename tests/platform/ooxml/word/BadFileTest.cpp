// Files Word cannot read are refused with its error, and nothing is opened, crashed or damaged;
// a save cut short leaves the old file whole.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <functional>

#include "DocxFixture.h"
#include "platform/ooxml/PackageErrors.h"
#include "platform/word/WordErrors.h"

namespace platform::ooxml {
namespace {

using ooxml_testing::RawEntry;

// Points the package at the main document, the custom properties and a command bars part that this
// system reads.
constexpr std::string_view kDocumentRelationships =
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/custom-properties" Target="docProps/custom.xml"/>)"
    R"(<Relationship Id="rId3" Type="urn:kelvane:relationships:command-bars" Target="kelvane/commandBars.xml"/>)"
    R"(</Relationships>)";

// The xml Default covers the properties and command bars parts, and only document.xml is
// overridden. The "a workbook" case edits this override.
constexpr std::string_view kTypes =
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
    R"(</Types>)";

// Holds one paragraph, "Text", which TheSoundFileOpens reads back as "Text\r".
constexpr std::string_view kDocument =
    R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
    R"(<w:body><w:p><w:r><w:t>Text</w:t></w:r></w:p></w:body></w:document>)";

// Holds a single named i4 property; the "a property without a name" case strips its name
// attribute.
constexpr std::string_view kProperties =
    R"(<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/custom-properties" xmlns:vt="http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes">)"
    R"(<property fmtid="{D5CDD505-2E9C-101B-9397-08002B2CF9AE}" pid="2" name="Kelvane 5"><vt:i4>5</vt:i4></property></Properties>)";

// Holds one bar with one control captioned "Go", which TheSoundFileOpens checks.
constexpr std::string_view kCommandBars =
    R"(<commandBars xmlns="urn:kelvane:command-bars"><bar name="Qarn"><control caption="Go"/></bar></commandBars>)";

// Every damaged case is derived from this list, and the order matters: index 2 is
// word/document.xml, which the "a size past every limit" case depends on.
std::vector<RawEntry> SoundEntries() {
  return {{"[Content_Types].xml", std::string(kTypes)},
          {"_rels/.rels", std::string(kDocumentRelationships)},
          {"word/document.xml", std::string(kDocument)},
          {"docProps/custom.xml", std::string(kProperties)},
          {"kelvane/commandBars.xml", std::string(kCommandBars)}};
}

// Rebuilds the zip with the named entry's data swapped in. A name that is not in the list leaves
// the sound zip unchanged.
std::string Replaced(std::string_view name, std::string data) {
  auto entries = SoundEntries();
  for (RawEntry& entry : entries)
    if (entry.name == name) entry.data = std::move(data);
  return ooxml_testing::BuildZip(entries);
}

// Drops every entry with that name and zips the rest.
std::string Without(std::string_view name) {
  auto entries = SoundEntries();
  std::erase_if(entries, [&](const RawEntry& entry) { return entry.name == name; });
  return ooxml_testing::BuildZip(entries);
}

// The opening and closing tags match, so the XML stays well formed and only the depth is at fault;
// Nested(400) puts 400 hyperlinks inside the paragraph.
std::string Nested(int depth) {
  std::string xml =
      R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body><w:p>)";
  for (int i = 0; i < depth; ++i) xml += "<w:hyperlink>";
  for (int i = 0; i < depth; ++i) xml += "</w:hyperlink>";
  return xml + "</w:p></w:body></w:document>";
}

class BadFile : public DocxTest {};

// Checks the baseline: the unaltered entries open, and both the text and the command bar are read,
// so each refusal below comes from its one damage.
TEST_F(BadFile, TheSoundFileOpens) {
  const std::string path = Path("Sound.doc");
  files().CreateFolders(machine().DocumentsFolder());
  files().WriteFile(path, ooxml_testing::BuildZip(SoundEntries()));
  const auto content = DocxFiles().Read(machine(), path);
  EXPECT_EQ(content->MainStory().characters(), "Text\r");
  EXPECT_EQ(content->commandBars().at(0).controls.at(0).caption, "Go");
}

TEST_F(BadFile, EachDamagedFileIsRefusedAndLeftAsItWas) {
  const std::string sound = ooxml_testing::BuildZip(SoundEntries());
  auto lying = SoundEntries();
  // Declares 2^40 bytes (1,099,511,627,776) for the document part, while its real data stays the
  // same.
  lying[2].declaredSize = 1ull << 40;
  // Each case pairs a description with the bytes to open. The property case cuts the 17 characters
  // from " name=" onward, which is the whole name attribute together with its quoted value.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"not a zip file", "This is plain text, not a document."},
      {"an empty file", ""},
      {"a truncated file", sound.substr(0, sound.size() / 2)},
      {"no content types", Without("[Content_Types].xml")},
      {"no main part", Without("word/document.xml")},
      {"no document relationship",
       Replaced(
           "_rels/.rels",
           R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"/>)")},
      {"broken XML", Replaced("word/document.xml", "<w:document><w:body><w:p>")},
      {"a workbook",
       Replaced("[Content_Types].xml",
                std::string(kTypes).replace(std::string(kTypes).find("wordprocessingml.document"),
                                            25, "spreadsheetml.sheet.main1"))},
      {"no body",
       Replaced(
           "word/document.xml",
           R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"/>)")},
      {"elements nested too deeply", Replaced("word/document.xml", Nested(400))},
      {"a size past every limit", ooxml_testing::BuildZip(lying)},
      {"a property without a name",
       Replaced("docProps/custom.xml",
                std::string(kProperties).replace(std::string(kProperties).find(" name="), 17, ""))},
      {"a command bar that is not sound",
       Replaced(
           "kelvane/commandBars.xml",
           R"(<commandBars xmlns="urn:kelvane:command-bars"><bar position="left"/></commandBars>)")},
  };
  // One running instance opens every case, so the Count check after each case shows that no
  // refused file stayed open.
  auto word = StartWord();
  files().CreateFolders(machine().DocumentsFolder());
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    const std::string path = Path("Damaged.doc");
    files().WriteFile(path, bytes);
    // If Open does not throw, these stay at 0 and empty, so a damaged file that opens fails every
    // expectation below.
    long number = 0;
    std::string source, description;
    try {
      word->Documents()->Open(path);
    } catch (const automation::AutomationError& error) {
      number = error.number();
      source = error.source();
      description = error.description();
    }
    EXPECT_EQ(number, kFileCorrupt);
    EXPECT_EQ(source, "Word");
    EXPECT_TRUE(description.starts_with(kFileCorruptText)) << description;
    EXPECT_EQ(word->Documents()->Count(), 0);
    // Compared against the exact bytes written for this case, so a refusal must not rewrite the
    // file.
    EXPECT_EQ(files().ReadFile(path), bytes) << "the file is left alone";
  }
}

TEST_F(BadFile, ASaveCutShortLeavesTheOldFile) {
  auto word = StartWord();
  auto document = word->Documents()->Add();
  document->Content()->SetText("The first version");
  const std::string path = Path("Long.docx");
  document->SaveAs(path);
  const std::string before = files().ReadFile(path);

  // Text that does not compress, so that the file outgrows what the disk takes.
  std::string noise;
  // A linear congruential step updates seed, and bits 16 and up, taken modulo 26, choose each of
  // the 300,000 letters.
  unsigned seed = 11;
  for (int i = 0; i < 300000; ++i)
    noise += static_cast<char>('a' + ((seed = seed * 1103515245 + 12345) >> 16) % 26);
  document->Content()->SetText(noise);
  struct rlimit old {};
  getrlimit(RLIMIT_FSIZE, &old);
  // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the
  // process.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limited = old;
  // Caps the size of any file this process writes at 64 KiB during the save.
  limited.rlim_cur = 64 * 1024;
  setrlimit(RLIMIT_FSIZE, &limited);
  const auto [number, description] = ErrorOf([&] { document->Save(); });
  // Both the limit and the handler are restored straight after the save, before the checks read
  // files, so nothing later runs under the cap.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  // The save must report an error, keep the document marked unsaved, leave the old bytes and no
  // other file in the folder, and the old file must still read as before.
  EXPECT_NE(number, 0);
  EXPECT_FALSE(document->Saved());
  EXPECT_EQ(files().ReadFile(path), before);
  EXPECT_EQ(files().ListFiles(machine().DocumentsFolder()), std::vector<std::string>{"Long.docx"});
  EXPECT_EQ(DocxFiles().Read(machine(), path)->MainStory().characters(), "The first version\r");
}

}  // namespace
}  // namespace platform::ooxml
