// Documents the model makes new carry what the word processor writes for every document: styles
// with the defaults of a new document in the user's language, settings, and core properties that
// say who made the document and when, and who saved it last and when.
#include <gtest/gtest.h>

#include <functional>

#include "DocxFixture.h"
#include "platform/ooxml/CoreProperties.h"
#include "platform/ooxml/Schemas.h"
#include "platform/ooxml/word/WordSchemas.h"
#include "platform/system/Locale.h"

namespace platform::ooxml {
namespace {

namespace ws = word_schemas;

// The text of the first element of that name in a part ("" when there is none).
std::string Text(const std::string& xml, const std::string& name) {
  const std::size_t start = xml.find("<" + name);
  if (start == std::string::npos) return {};
  const std::size_t open = xml.find('>', start) + 1;
  return xml.substr(open, xml.find("</" + name + ">", open) - open);
}

class FileFidelityWord : public DocxTest {
 protected:
  // Makes a template of the model's own, then the document of `make` an hour later, and saves
  // it under `name` another hour later; the saved package.
  Package MakeAndSave(const std::function<std::shared_ptr<word::Document>(word::Documents&)>& make,
                      std::string_view name) {
    auto word = StartWord();
    files().CreateFolders(machine().DocumentsFolder());
    auto letters = word->Documents()->Add();
    letters->SaveAs(Path("Letters.dot"));
    letters->Close();
    clock().Advance(kHour);
    made_ = CorePropertyTime(clock().Now());
    auto document = make(*word->Documents());
    clock().Advance(kHour);
    document->SaveAs(Path(name));
    document->Close();
    return Saved(Path(name));
  }
  system::Clock& clock() { return machine().clock(); }

  static constexpr std::int64_t kHour = 3600 * 1000;
  std::string made_;
};

TEST_F(FileFidelityWord, NewDocumentsCarryStylesSettingsAndWhoMadeThem) {
  struct Case {
    const char* what;
    std::function<std::shared_ptr<word::Document>(word::Documents&)> make;
    const char* name;
    const char* language;  // the user's locale name; "" leaves the default
    const char* lang;      // the styles' default language
  } const cases[] = {
      {"a new document", [](word::Documents& d) { return d.Add(); }, "Plain.docx", "", "en-US"},
      {"a document from a template", [&](word::Documents& d) { return d.Add(Path("Letters.dot")); },
       "Letter.doc", "", "en-US"},
      {"a new template", [](word::Documents& d) { return d.Add(); }, "Base.dot", "nl-NL", "nl-NL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (*c.language) machine().locale().SetValue("LocaleName", c.language);
    const Package saved = MakeAndSave(c.make, c.name);
    const std::string main = *saved.RelatedPart("", schemas::kOfficeDocumentRelationship);

    const auto styles = saved.RelatedPart(main, ws::kStylesRelationship);
    ASSERT_TRUE(styles);
    const std::string stylesXml = saved.ReadPart(*styles);
    for (const std::string& expected :
         {std::string(R"(<w:rFonts w:ascii="Times New Roman")"),
          std::string(R"(<w:sz w:val="24"/>)"), std::string(R"(<w:lang w:val=")") + c.lang,
          std::string(R"(w:styleId="Normal")"), std::string(R"(w:styleId="DefaultParagraphFont")")})
      EXPECT_NE(stylesXml.find(expected), std::string::npos) << expected << stylesXml;
    const auto settings = saved.RelatedPart(main, ws::kSettingsRelationship);
    ASSERT_TRUE(settings);
    EXPECT_NE(saved.ReadPart(*settings).find("<w:defaultTabStop"), std::string::npos);

    const auto corePart = saved.RelatedPart("", schemas::kCorePropertiesRelationship);
    ASSERT_TRUE(corePart);
    const std::string core = saved.ReadPart(*corePart);
    EXPECT_EQ(Text(core, "dc:creator"), machine().userName());
    EXPECT_EQ(Text(core, "cp:lastModifiedBy"), machine().userName());
    EXPECT_EQ(Text(core, "dcterms:created"), made_);
    EXPECT_EQ(Text(core, "dcterms:modified"), CorePropertyTime(clock().Now()));
    EXPECT_EQ(saved.ContentTypeOf(*corePart), schemas::kCorePropertiesContentType);
  }
}

}  // namespace
}  // namespace platform::ooxml
