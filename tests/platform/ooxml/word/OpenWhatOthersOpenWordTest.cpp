// Text that other writers put in content controls, nested tables, hyperlinks and smart tags is
// text of the story: Word's model sees it, finds its form fields and bookmarks, and edits it in
// place; the elements around it are written back as they were read.
#include <gtest/gtest.h>

#include "DocxFixture.h"
#include "WrapperCases.h"
#include "platform/word/Bookmarks.h"
#include "platform/word/FormFields.h"
#include "platform/word/Range.h"

namespace platform::ooxml {
namespace {

using wrapper_cases::AncestorsNamed;
using wrapper_cases::DocumentXml;

class OpenWhatOthersOpenWord : public DocxTest {
 protected:
  // A document file of another writer holding `blocks` as its body.
  std::string Write(std::string_view name, std::string_view blocks) {
    std::vector<ooxml_testing::RawEntry> entries = ooxml_testing::ForeignDocumentEntries();
    for (auto& entry : entries)
      if (entry.name == "word/document.xml") entry.data = DocumentXml(blocks);
    files().CreateFolders(machine().DocumentsFolder());
    const std::string path = Path(name);
    files().WriteFile(path, ooxml_testing::BuildZip(entries));
    return path;
  }
  std::string SavedXml(std::string_view path) { return Saved(path).ReadPart("word/document.xml"); }
};

TEST_F(OpenWhatOthersOpenWord, TextAndFormFieldsInWrappersAreTheStorysAndAreFilledInPlace) {
  auto word = StartWord();
  for (const auto& wrapper : wrapper_cases::Cases()) {
    SCOPED_TRACE(wrapper.name);
    const std::string blocks = wrapper.blocks("Field");
    const std::string path = Write("Wrapped.docx", blocks);
    auto document = word->Documents()->Open(path);
    EXPECT_NE(document->Content()->Text().find("Inside old"), std::string::npos)
        << document->Content()->Text();
    ASSERT_EQ(document->FormFields()->Count(), 1);
    EXPECT_EQ(document->FormFields()->Item("Field")->Result(), "old");
    EXPECT_TRUE(document->Bookmarks()->Exists("Field"));
    document->Save();
    EXPECT_EQ(SavedXml(path), DocumentXml(blocks));

    document->FormFields()->Item("Field")->SetResult("new");
    document->Save();
    document->Close();
    EXPECT_EQ(AncestorsNamed(SavedXml(path), "new", wrapper.element), wrapper.depth)
        << SavedXml(path);
    document = word->Documents()->Open(path);
    EXPECT_NE(document->Content()->Text().find("Inside new"), std::string::npos);
    EXPECT_EQ(document->FormFields()->Item("Field")->Result(), "new");
    document->Close();
  }
}

TEST_F(OpenWhatOthersOpenWord, TextTypedAtAWrappersEdgeStaysOutsideAndInsideGoesIn) {
  struct Case {
    std::string name;
    long start, end;
    std::string linkText;  // the hyperlink's text after typing "x" (or replacing with "site")
  };
  const std::vector<Case> cases = {
      {"where it starts", 1, 1, "link"},
      {"inside", 3, 3, "lixnk"},
      {"where it ends", 5, 5, "link"},
      {"over all its text", 1, 5, "site"},
  };
  auto word = StartWord();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Write(
        "Link.docx",
        R"(<w:p><w:r><w:t>A</w:t></w:r><w:hyperlink w:anchor="Top"><w:r><w:t>link</w:t></w:r></w:hyperlink><w:r><w:t>B</w:t></w:r></w:p>)");
    auto document = word->Documents()->Open(path);
    document->Range(c.start, c.end)->SetText(c.start == c.end ? "x" : "site");
    document->Save();
    document->Close(false);
    EXPECT_EQ(AncestorsNamed(SavedXml(path), c.linkText, "w:hyperlink"), 1) << SavedXml(path);
  }
}

TEST_F(OpenWhatOthersOpenWord, ABodyEndingInAContentControlIsSavedAsRead) {
  struct Case {
    std::string name;
    std::string blocks;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"a cover page",
       R"(<w:sdt><w:sdtPr><w:docPartObj><w:docPartGallery w:val="Cover Pages"/><w:docPartUnique/></w:docPartObj></w:sdtPr>)"
       R"(<w:sdtContent><w:p><w:r><w:t>Annual report</w:t></w:r></w:p><w:p><w:r><w:t>2026</w:t></w:r></w:p></w:sdtContent></w:sdt>)",
       "Annual report\r2026\r"},
      {"a marker after its last paragraph",
       R"(<w:p><w:r><w:t>Terms</w:t></w:r></w:p><w:sdt><w:sdtPr><w:id w:val="7"/></w:sdtPr><w:sdtContent>)"
       R"(<w:p><w:r><w:t>Signed</w:t></w:r></w:p><w:permEnd w:id="1"/></w:sdtContent></w:sdt>)",
       "Terms\rSigned\r"},
      {"a control in a control",
       R"(<w:sdt><w:sdtPr><w:id w:val="8"/></w:sdtPr><w:sdtContent><w:p><w:r><w:t>Outer</w:t></w:r></w:p>)"
       R"(<w:sdt><w:sdtPr><w:id w:val="9"/></w:sdtPr><w:sdtContent><w:p><w:r><w:t>Inner</w:t></w:r></w:p></w:sdtContent></w:sdt>)"
       R"(</w:sdtContent></w:sdt>)",
       "Outer\rInner\r"},
  };
  auto word = StartWord();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Write("Ends.docx", c.blocks);
    auto document = word->Documents()->Open(path);
    EXPECT_EQ(document->Content()->Text(), c.text);
    document->Save();
    document->Close();
    EXPECT_EQ(SavedXml(path), DocumentXml(c.blocks));
  }
}

TEST_F(OpenWhatOthersOpenWord, AnEditAtTheStartOfACoverPageLandsAtTheStart) {
  const std::string path = Write(
      "Cover.docx",
      R"(<w:sdt><w:sdtPr><w:docPartObj><w:docPartGallery w:val="Cover Pages"/></w:docPartObj></w:sdtPr>)"
      R"(<w:sdtContent><w:p><w:r><w:t>Annual report</w:t></w:r></w:p></w:sdtContent></w:sdt>)");
  auto word = StartWord();
  auto document = word->Documents()->Open(path);
  document->Range(0, 0)->SetText("Draft: ");
  EXPECT_EQ(document->Content()->Text(), "Draft: Annual report\r");
  document->Save();
  document->Close();
  EXPECT_EQ(AncestorsNamed(SavedXml(path), "Draft: Annual report", "w:sdt"), 1) << SavedXml(path);
  EXPECT_EQ(word->Documents()->Open(path)->Content()->Text(), "Draft: Annual report\r");
}

}  // namespace
}  // namespace platform::ooxml
