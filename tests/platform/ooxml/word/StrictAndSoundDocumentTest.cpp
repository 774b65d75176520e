// Documents the word processor saves in forms the model reads differently from its own: the
// Strict form of Open XML (made here from a document of the usual form, its transitional twin),
// and a simple field nested in another field's code.
#include <gtest/gtest.h>

#include "DocxFixture.h"
#include "platform/office/DocumentProperties.h"
#include "platform/word/Bookmarks.h"
#include "platform/word/Fields.h"
#include "platform/word/FormFields.h"

namespace platform::ooxml {
namespace {

using automation::Variant;

class StrictAndSoundStrictDocument : public DocxTest {
 protected:
  // A letter with a form field, a bookmark and a custom property, made through Word.
  void MakeTwin(word::Application& word, const std::string& path) {
    auto document = word.Documents()->Add();
    word::Story& story = document->state()->content->MainStory();
    story.InsertText(0, "Dear \nTotal: & <sum>\n");
    auto customer = document->FormFields()->Add(*document->Range(5, 5), word::wdFieldFormTextInput);
    customer->SetName("Customer");
    customer->SetResult("ACME");
    story.AddBookmark("Intro", 0, 4);
    document->CustomDocumentProperties()->Add("Template", false, office::msoPropertyTypeString,
                                              Variant("Offer"));
    document->SaveAs(path);
    document->Close();
  }
};

TEST_F(StrictAndSoundStrictDocument, OpensAsItsTwinAndIsSavedBackInItsForm) {
  files().CreateFolders(machine().DocumentsFolder());
  auto word = StartWord();
  MakeTwin(*word, Path("Twin.docx"));
  files().WriteFile(Path("Strict.docx"),
                    ooxml_testing::InStrictForm(files().ReadFile(Path("Twin.docx"))));

  std::vector<std::string> saved;
  for (const char* name : {"Twin.docx", "Strict.docx"}) {
    SCOPED_TRACE(name);
    auto document = word->Documents()->Open(Path(name));
    EXPECT_EQ(document->Content()->Text(), "Dear ACME\rTotal: & <sum>\r\r");
    EXPECT_EQ(document->FormFields()->Item("Customer")->Result(), "ACME");
    EXPECT_TRUE(document->Bookmarks()->Exists("Intro"));
    EXPECT_EQ(
        document->CustomDocumentProperties()->Item(std::string("Template"))->Value().AsString(),
        "Offer");
    // The same edit on both; the Strict save must be the twin's save in the Strict form.
    document->FormFields()->Item("Customer")->SetResult("Globex");
    const std::string path = Path(std::string("Saved ") + name);
    document->SaveAs(path);
    document->Close();
    saved.push_back(files().ReadFile(path));
  }
  EXPECT_EQ(ooxml_testing::DifferingParts(saved[1], ooxml_testing::InStrictForm(saved[0])),
            std::vector<std::string>{});
}

// A package of one main part holding this body.
std::string DocumentWithBody(const std::string& body) {
  return ooxml_testing::BuildZip(
      {{"[Content_Types].xml",
        R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
        R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
        R"(<Default Extension="xml" ContentType="application/xml"/>)"
        R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>)"},
       {"_rels/.rels",
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/></Relationships>)"},
       {"word/document.xml",
        R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)" +
            body + "</w:body></w:document>"}});
}

class StrictAndSoundNestedField : public DocxTest {};

// Kept whole in another field's code, read as a field of its own in its result.
TEST_F(StrictAndSoundNestedField, ASimpleFieldInAFieldsCodeIsWrittenBackAsItWas) {
  const std::string simple =
      R"(<w:fldSimple w:instr=" MERGEFIELD Kind "><w:r><w:t>Gold</w:t></w:r></w:fldSimple>)";
  auto mark = [](const char* type) {
    return std::string(R"(<w:r><w:fldChar w:fldCharType=")") + type + R"("/></w:r>)";
  };
  auto code = [](const char* text) {
    return std::string(R"(<w:r><w:instrText xml:space="preserve">)") + text +
           "</w:instrText></w:r>";
  };
  const std::string result = R"(<w:r><w:t>Dear friend</w:t></w:r>)";
  const struct {
    const char* where;
    std::string paragraph;
    long fields;
  } cases[] = {
      {"in the code",
       mark("begin") + code(" IF ") + simple + code(R"( = "Gold" "Dear friend" "Dear customer" )") +
           mark("separate") + result + mark("end"),
       1},
      {"in the result",
       mark("begin") + code(" REF Kind ") + mark("separate") + simple + mark("end"), 2},
  };
  files().CreateFolders(machine().DocumentsFolder());
  auto word = StartWord();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    files().WriteFile(Path("Nested.docx"), DocumentWithBody("<w:p>" + c.paragraph + "</w:p>"));
    auto document = word->Documents()->Open(Path("Nested.docx"));
    EXPECT_EQ(document->Fields()->Count(), c.fields);
    document->SaveAs(Path("Saved.docx"));
    document->Close();
    const std::string saved = Saved(Path("Saved.docx")).ReadPart("word/document.xml");
    EXPECT_EQ(saved.find(simple) != std::string::npos, c.fields == 1) << saved;
  }
}

}  // namespace
}  // namespace platform::ooxml
