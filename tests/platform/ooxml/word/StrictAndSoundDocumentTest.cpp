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

class StrictAndSoundNestedField : public DocxTest {};

// Kept whole in another field's code, read as a field of its own in its result.
TEST_F(StrictAndSoundNestedField, ASimpleFieldInAFieldsCodeIsWrittenBackAsItWas) {
  const std::string simple =
      R"(<w:fldSimple w:instr=" MERGEFIELD Kind "><w:r><w:t>Gold</w:t></w:r></w:fldSimple>)";
  const std::string result = R"(<w:r><w:t>Dear friend</w:t></w:r>)";
  const struct {
    const char* where;
    std::string paragraph;
    long fields;
  } cases[] = {
      {"in the code",
       FieldCharRun("begin") + InstrTextRun(" IF ") + simple +
           InstrTextRun(R"( = "Gold" "Dear friend" "Dear customer" )") + FieldCharRun("separate") +
           result + FieldCharRun("end"),
       1},
      {"in the result",
       FieldCharRun("begin") + InstrTextRun(" REF Kind ") + FieldCharRun("separate") + simple +
           FieldCharRun("end"),
       2},
  };
  auto word = StartWord();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    const Resaved saved = ResaveParagraph(*word, c.paragraph);
    EXPECT_EQ(saved.fields, c.fields);
    EXPECT_EQ(saved.xml.find(simple) != std::string::npos, c.fields == 1) << saved.xml;
  }
}

}  // namespace
}  // namespace platform::ooxml
