// A document as another suite writes it: what the model does not read (styles, run and paragraph
// formatting, a header, a picture, a hyperlink, table and cell properties, a section break)
// travels through the model at its place and is written back unchanged.
#include <gtest/gtest.h>

#include "DocxFixture.h"
#include "platform/ooxml/CoreProperties.h"
#include "platform/ooxml/PartName.h"
#include "platform/ooxml/Schemas.h"
#include "platform/ooxml/Xml.h"
#include "platform/word/FormFields.h"
#include "platform/word/Range.h"
#include "platform/word/StoryCharacters.h"

namespace platform::ooxml {
namespace {

using ooxml_testing::RawEntry;

// Every part this file builds starts with this declaration, CRLF included, so the byte-for-byte
// comparisons of saved parts also check that the declaration is written back exactly.
constexpr std::string_view kDeclaration =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";

// The body, as this writer would write it too, so that open and save give it back exactly.
constexpr std::string_view kBody =
    R"(<w:body>)"
    R"(<w:p w14:paraId="1A2B3C4D"><w:pPr><w:pStyle w:val="Heading1"/></w:pPr><w:r><w:rPr><w:b/><w:color w:val="1F3864"/></w:rPr><w:t>Title</w:t></w:r></w:p>)"
    R"(<w:p><w:proofErr w:type="spellStart"/><w:r><w:t xml:space="preserve">Dear  </w:t></w:r>)"
    R"(<w:bookmarkStart w:id="0" w:name="Customer"/>)"
    R"(<w:r><w:fldChar w:fldCharType="begin"><w:ffData><w:name w:val="Customer"/><w:enabled/><w:calcOnExit w:val="0"/><w:helpText w:type="text" w:val="Who"/><w:textInput><w:default w:val="Sir"/><w:maxLength w:val="20"/></w:textInput></w:ffData></w:fldChar></w:r>)"
    R"(<w:r><w:instrText xml:space="preserve"> FORMTEXT </w:instrText></w:r><w:r><w:fldChar w:fldCharType="separate"/></w:r>)"
    R"(<w:r><w:rPr><w:i/></w:rPr><w:t>Sir</w:t></w:r><w:r><w:fldChar w:fldCharType="end"/></w:r><w:bookmarkEnd w:id="0"/>)"
    R"(<w:r><w:t>,</w:t><w:tab/><w:t>see</w:t></w:r><w:hyperlink r:id="rId4"><w:r><w:rPr><w:u w:val="single"/></w:rPr><w:t>our page</w:t></w:r></w:hyperlink><w:proofErr w:type="spellEnd"/></w:p>)"
    R"(<w:p><w:pPr><w:jc w:val="center"/></w:pPr><w:r><w:drawing><wp:inline><wp:extent cx="9525" cy="9525"/><wp:docPr id="1" name="Picture 1"/><a:graphic><a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/picture"><pic:pic><pic:blipFill><a:blip r:embed="rId3"/></pic:blipFill></pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>)"
    R"(<w:tbl><w:tblPr><w:tblStyle w:val="TableGrid"/><w:tblW w:w="0" w:type="auto"/></w:tblPr><w:tblGrid><w:gridCol w:w="4000"/><w:gridCol w:w="5000"/></w:tblGrid>)"
    R"(<w:tr><w:trPr><w:tblHeader/></w:trPr><w:tc><w:tcPr><w:tcW w:w="4000" w:type="dxa"/><w:shd w:val="clear" w:color="auto" w:fill="DDDDDD"/></w:tcPr><w:p><w:r><w:t>Item</w:t></w:r></w:p></w:tc>)"
    R"(<w:tc><w:tcPr><w:tcW w:w="5000" w:type="dxa"/></w:tcPr><w:p><w:pPr><w:jc w:val="right"/></w:pPr><w:r><w:t>Price</w:t></w:r></w:p></w:tc></w:tr></w:tbl>)"
    R"(<w:p><w:pPr><w:sectPr><w:headerReference w:type="default" r:id="rId2"/><w:pgSz w:w="11906" w:h="16838"/></w:sectPr></w:pPr></w:p>)"
    R"(<w:sdt><w:sdtPr><w:alias w:val="Block"/></w:sdtPr><w:sdtContent><w:p><w:r><w:t>Inside a control</w:t></w:r></w:p></w:sdtContent></w:sdt>)"
    R"(<w:p/>)"
    R"(<w:sectPr><w:headerReference w:type="default" r:id="rId2"/><w:pgSz w:w="12240" w:h="15840"/></w:sectPr>)"
    R"(</w:body>)";

// The main part as the file holds it. Open and Save must return exactly these bytes: the
// declaration, every namespace on the root (w14 is kept because mc:Ignorable names it, along with
// the paraId using it) and the background ahead of the body.
std::string DocumentXml() {
  return std::string(kDeclaration) +
         R"(<w:document xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing" xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture" xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" xmlns:w14="http://schemas.microsoft.com/office/word/2010/wordml" mc:Ignorable="w14">)"
         R"(<w:background w:color="FFFFFF"/>)" +
         std::string(kBody) + "</w:document>";
}

// Core properties as the word processor writes them: its own prefixes, a title and a revision.
constexpr std::string_view kCoreProperties =
    R"(<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:dcterms="http://purl.org/dc/terms/" xmlns:dcmitype="http://purl.org/dc/dcmitype/" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">)"
    R"(<dc:title>Letter</dc:title><dc:creator>Ann Writer</dc:creator><cp:lastModifiedBy>Ann Writer</cp:lastModifiedBy>)"
    R"(<cp:revision>3</cp:revision><dcterms:created xsi:type="dcterms:W3CDTF">2019-03-04T10:00:00Z</dcterms:created>)"
    R"(<dcterms:modified xsi:type="dcterms:W3CDTF">2019-03-05T11:30:00Z</dcterms:modified></cp:coreProperties>)";

// Starts from the shared foreign document and swaps in this main part. It adds overrides and
// relationships for settings and core properties, then appends those parts and the settings
// relationships. Each splice needs its closing tag to be present in the entry.
std::vector<RawEntry> ForeignEntries() {
  std::vector<RawEntry> entries = ooxml_testing::ForeignDocumentEntries();
  for (RawEntry& entry : entries) {
    if (entry.name == "word/document.xml") entry.data = DocumentXml();
    if (entry.name == "[Content_Types].xml") {
      const std::string settings =
          R"(<Override PartName="/word/settings.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml"/>)"
          R"(<Override PartName="/docProps/core.xml" ContentType="application/vnd.openxmlformats-package.core-properties+xml"/>)";
      // The overrides go in just before the closing tag so they stay inside the Types element.
      entry.data.insert(entry.data.find("</Types>"), settings);
    }
    if (entry.name == "_rels/.rels") {
      const std::string core =
          R"(<Relationship Id="rId9" Type="http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties" Target="docProps/core.xml"/>)";
      // rId9 is added to the package relationships, where it points the package at its core
      // properties.
      entry.data.insert(entry.data.find("</Relationships>"), core);
    }
    if (entry.name == "word/_rels/document.xml.rels") {
      const std::string settings =
          R"(<Relationship Id="rId5" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings" Target="settings.xml"/>)";
      // The settings relationship is added to the main part's relationships. It uses rId5, one the
      // main part does not already use, since rId2 to rId4 are taken by the header, picture and
      // hyperlink the body refers to.
      entry.data.insert(entry.data.find("</Relationships>"), settings);
    }
  }
  // Core properties carry the same declaration. The expected text built in the first test has to
  // prefix it too.
  entries.push_back(
      {"docProps/core.xml", std::string(kDeclaration) + std::string(kCoreProperties)});
  entries.push_back(
      {"word/settings.xml",
       std::string(kDeclaration) +
           R"(<w:settings xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
           R"(<w:zoom w:percent="100"/><w:attachedTemplate r:id="rId1"/><w:defaultTabStop w:val="708"/></w:settings>)"});
  // An external attachedTemplate target: a file URL with an escaped space. The first test expects
  // it read back as the bare file name with the space restored.
  entries.push_back(
      {"word/_rels/settings.xml.rels",
       std::string(kDeclaration) +
           R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
           R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/attachedTemplate" Target="file:///C:\Templates\Letters%20Base.dotx" TargetMode="External"/>)"
           R"(</Relationships>)"});
  return entries;
}

// Linear search by entry name. It returns the first match, or nullptr when no entry has that name.
const ooxml_testing::StoredEntry* Entry(const std::vector<ooxml_testing::StoredEntry>& entries,
                                        std::string_view name) {
  for (const auto& entry : entries)
    if (entry.name == name) return &entry;
  return nullptr;
}

class ForeignDocument : public DocxTest {
 protected:
  // The package is built once per test and written to the Documents folder. original_ keeps its
  // bytes so tests can compare saved parts against them.
  ForeignDocument() : original_(ooxml_testing::BuildZip(ForeignEntries())) {
    files().CreateFolders(machine().DocumentsFolder());
    files().WriteFile(path_, original_);
  }

  // path_ is declared before original_, so both are set before the constructor body writes the
  // file.
  const std::string path_ = Path("Letter.docx");
  const std::string original_;
};

TEST_F(ForeignDocument, OpenAndSaveGivesTheFileBackAsItWas) {
  auto word = StartWord();
  auto document = word->Documents()->Open(path_);
  // The name is taken from the end of the external target, with %20 turned back into a space.
  EXPECT_EQ(document->AttachedTemplate(), "Letters Base.dotx");
  EXPECT_EQ(document->FormFields()->Item("Customer")->Result(), "Sir");
  document->Save();

  const std::string saved = files().ReadFile(path_);
  // Stored entries hold each part's compressed bytes as found in the zip.
  const auto before = ooxml_testing::ReadStoredEntries(original_);
  const auto after = ooxml_testing::ReadStoredEntries(saved);
  for (const auto& entry : before) {
    const auto* kept = Entry(after, entry.name);
    ASSERT_NE(kept, nullptr) << entry.name;
    // These two parts are checked by content below, because a save rewrites them. Every other part
    // must keep its compressed bytes unchanged, so it is copied rather than packed again.
    if (entry.name == "word/document.xml" || entry.name == "docProps/core.xml") continue;
    EXPECT_EQ(kept->compressed, entry.compressed) << entry.name << " was written anew";
  }
  // A save records who saved and when, and nothing else.
  std::string core(kCoreProperties);
  // The expected core properties are the old ones with two changes. The modified time (20
  // characters) becomes the save time, and the 10 characters of the last saver's name become the
  // machine's user. The title, creator, created time and revision "3" stay as written.
  const std::string modified = CorePropertyTime(machine().clock().Now());
  core.replace(core.find("2019-03-05T11:30:00Z"), 20, modified);
  // The search includes the closing tag, so only lastModifiedBy changes and dc:creator keeps its
  // name.
  core.replace(core.find("Ann Writer</cp:lastModifiedBy>"), 10, machine().userName());
  EXPECT_EQ(Package::FromBytes(saved).ReadPart("docProps/core.xml"),
            std::string(kDeclaration) + core);
  const Package package = Package::FromBytes(saved);
  // The whole main part must match, including proofErr marks, the double space after "Dear" and
  // the section break inside a paragraph.
  EXPECT_EQ(package.ReadPart("word/document.xml"), DocumentXml());
}

class XlsxFidelityWordGrid : public DocxTest {};

TEST_F(XlsxFidelityWordGrid, AGridColumnWithoutAWidthStaysWithoutOne) {
  std::vector<RawEntry> entries = ForeignEntries();
  std::string xml = DocumentXml();
  // 23 is the length of the 5000-wide gridCol element. The 4000 one comes first and is not
  // matched, so only the second column loses its width.
  xml.replace(xml.find("<w:gridCol w:w=\"5000\"/>"), 23, "<w:gridCol/>");
  for (RawEntry& entry : entries)
    if (entry.name == "word/document.xml") entry.data = xml;
  const std::string path = Path("Grid.docx");
  files().CreateFolders(machine().DocumentsFolder());
  files().WriteFile(path, ooxml_testing::BuildZip(entries));
  auto document = StartWord()->Documents()->Open(path);
  document->Save();
  // The saved part must equal the edited input, so no width is filled in for that column.
  EXPECT_EQ(Saved(path).ReadPart("word/document.xml"), xml);
}

TEST_F(ForeignDocument, EditsKeepTheLookAroundThem) {
  auto word = StartWord();
  auto document = word->Documents()->Open(path_);
  document->FormFields()->Item("Customer")->SetResult("Madam");
  // End minus one is just before the last paragraph mark. The text lands in the empty paragraph
  // ahead of the body's sectPr, as the check at 369 expects.
  const long end = document->Content()->End() - 1;
  document->Range(end, end)->SetText("Yours");
  const std::string copy = Path("Letter 2.docx");
  document->SaveAs(copy);

  const Package saved = Package::Open(files(), copy);
  // Parts the edits do not touch are compared by content with the original.
  for (const std::string part : {"word/styles.xml", "word/header1.xml", "word/media/image1.png"})
    EXPECT_EQ(saved.ReadPart(part), Package::FromBytes(original_).ReadPart(part)) << part;
  const std::string xml = saved.ReadPart("word/document.xml");
  // The new result looks as the old one did, the helpers of the form field stay.
  EXPECT_NE(xml.find(R"(<w:r><w:rPr><w:i/></w:rPr><w:t>Madam</w:t></w:r>)"), std::string::npos)
      << xml;
  EXPECT_NE(xml.find(R"(<w:helpText w:type="text" w:val="Who"/>)"), std::string::npos);
  EXPECT_NE(xml.find(R"(<w:p><w:r><w:t>Yours</w:t></w:r></w:p><w:sectPr>)"), std::string::npos)
      << xml;
  // The picture keeps its relationship id, and the final section keeps its own page size rather
  // than the one from the earlier section break.
  EXPECT_NE(xml.find(R"(<a:blip r:embed="rId3"/>)"), std::string::npos);
  EXPECT_NE(xml.find(R"(<w:pgSz w:w="12240" w:h="15840"/></w:sectPr></w:body>)"),
            std::string::npos);
}

TEST_F(ForeignDocument, APastedPictureBringsItsImageAlong) {
  auto word = StartWord();
  auto letter = word->Documents()->Open(path_);
  const word::Story& story = letter->state()->content->MainStory();
  // The last object mark in the main story is taken as the picture. The one-character range at
  // that position is what gets copied.
  const long picture = static_cast<long>(story.characters().rfind(word::kObjectMark));
  letter->Range(picture, picture + 1)->Copy();
  auto fresh = word->Documents()->Add();
  fresh->Range(0, 0)->Paste();
  const std::string path = Path("Picture.docx");
  fresh->SaveAs(path);

  const Package saved = Package::Open(files(), path);
  const std::string xml = saved.ReadPart("word/document.xml");
  // The fresh document may give the picture a different relationship id. The id is therefore read
  // from the saved XML: 9 is the length of the r:embed=" prefix, and the id runs up to the next
  // quote.
  const std::size_t embed = xml.find("r:embed=\"");
  ASSERT_NE(embed, std::string::npos) << xml;
  const std::string id = xml.substr(embed + 9, xml.find('"', embed + 9) - embed - 9);
  const Relationship* relationship = saved.RelationshipsOf("word/document.xml").Find(id);
  ASSERT_NE(relationship, nullptr) << id;
  // The id is resolved through the main part's relationships. That checks the link was written,
  // and not just the image.
  const auto image = saved.TargetPart("word/document.xml", *relationship);
  ASSERT_TRUE(image);
  // The image bytes must be the original PNG's, and the part must be registered as image/png.
  EXPECT_EQ(saved.ReadPart(*image),
            Package::FromBytes(original_).ReadPart("word/media/image1.png"));
  EXPECT_EQ(saved.ContentTypeOf(*image), "image/png");
}

TEST_F(ForeignDocument, DetachingTheTemplateRemovesItsRelationship) {
  auto word = StartWord();
  auto document = word->Documents()->Open(path_);
  // An empty name detaches the template.
  document->SetAttachedTemplate("");
  document->Save();
  const Package saved = Package::Open(files(), path_);
  const std::string settings = saved.ReadPart("word/settings.xml");
  // Both the attachedTemplate element and its relationship must go. The neighbouring settings end
  // up side by side, and the settings part is left with no relationships at all.
  EXPECT_EQ(settings.find("attachedTemplate"), std::string::npos) << settings;
  EXPECT_NE(settings.find(R"(<w:zoom w:percent="100"/><w:defaultTabStop w:val="708"/>)"),
            std::string::npos);
  EXPECT_TRUE(saved.RelationshipsOf("word/settings.xml").empty());
}

}  // namespace
}  // namespace platform::ooxml
