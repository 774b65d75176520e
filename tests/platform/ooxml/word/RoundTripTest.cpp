// Documents and templates the system makes, saved as files and opened again: everything the model
// holds comes back, and the files are what Word and other suites expect of them.
#include <gtest/gtest.h>

#include "DocxFixture.h"
#include "platform/office/DocumentProperties.h"
#include "platform/ooxml/CustomProperties.h"
#include "platform/ooxml/Schemas.h"
#include "platform/ooxml/Xml.h"
#include "platform/ooxml/word/WordSchemas.h"
#include "platform/word/FormFields.h"
#include "platform/word/Range.h"
#include "platform/word/Tables.h"

namespace platform::ooxml {
namespace {

using automation::Variant;
namespace ws = word_schemas;

bool SameValue(const Variant& a, const Variant& b) {
  if (a.Type() != b.Type()) return false;
  if (const auto* x = a.Get<std::int32_t>()) return *x == *b.Get<std::int32_t>();
  if (const auto* x = a.Get<bool>()) return *x == *b.Get<bool>();
  if (const auto* x = a.Get<double>()) return *x == *b.Get<double>();
  if (const auto* x = a.Get<automation::Date>())
    return x->serial == b.Get<automation::Date>()->serial;
  return a.IsString() && a.AsString() == b.AsString();
}

void ExpectSameStory(const word::Story& read, const word::Story& written) {
  EXPECT_EQ(read.characters(), written.characters());
  ASSERT_EQ(read.fields().size(), written.fields().size());
  for (std::size_t i = 0; i < read.fields().size(); ++i) {
    const auto &a = read.fields()[i], &b = written.fields()[i];
    EXPECT_EQ(*a.span, *b.span);
    EXPECT_EQ(a.data.type, b.data.type);
    ASSERT_EQ(a.data.form.has_value(), b.data.form.has_value());
    if (!a.data.form) continue;
    EXPECT_EQ(a.data.form->name, b.data.form->name);
    EXPECT_EQ(a.data.form->enabled, b.data.form->enabled);
    EXPECT_EQ(a.data.form->textInput.type, b.data.form->textInput.type);
    EXPECT_EQ(a.data.form->textInput.defaultText, b.data.form->textInput.defaultText);
    EXPECT_EQ(a.data.form->textInput.format, b.data.form->textInput.format);
  }
  ASSERT_EQ(read.bookmarks().size(), written.bookmarks().size());
  for (const auto& bookmark : written.bookmarks()) {
    const auto* found = read.FindBookmark(bookmark.name);
    ASSERT_NE(found, nullptr) << bookmark.name;
    EXPECT_EQ(found->name, bookmark.name);
    EXPECT_EQ(*found->span, *bookmark.span) << bookmark.name;
  }
  ASSERT_EQ(read.tables().size(), written.tables().size());
  for (std::size_t i = 0; i < read.tables().size(); ++i) {
    EXPECT_EQ(*read.tables()[i].span, *written.tables()[i].span);
    EXPECT_EQ(read.tables()[i].properties.columnWidths,
              written.tables()[i].properties.columnWidths);
  }
}

office::CommandBarRecord SampleBar() {
  office::CommandBarRecord bar;
  bar.name = "Qarn Design";
  bar.visible = true;
  bar.position = office::msoBarFloating;
  office::CommandBarControlRecord popup;
  popup.type = office::msoControlPopup;
  popup.caption = "&Fields";
  office::CommandBarControlRecord button;
  button.caption = "Insert \"field\" <here> & now";
  button.tooltipText = "Tip";
  button.onAction = "InsertQarnField";
  button.beginGroup = true;
  button.faceId = 59;
  popup.controls.push_back(button);
  office::CommandBarControlRecord pressed = button;
  pressed.state = office::msoButtonDown;
  pressed.builtIn = true;
  pressed.face = "ImageList1:3";
  office::CommandBarControlRecord menu;
  menu.type = office::msoControlPopup;
  menu.id = 30002;
  menu.commandBar = "File";
  bar.type = office::msoBarTypeMenuBar;
  bar.controls = {popup, button, pressed, menu};
  return bar;
}

class RoundTrip : public DocxTest {
 protected:
  // A template with paragraphs, a table of form fields, bookmarks, properties of every type,
  // an attached template and command bars, made through Word.
  std::shared_ptr<word::Document> MakeTemplate(word::Application& word) {
    auto document = word.Documents()->Add();
    word::Story& story = document->state()->content->MainStory();
    story.InsertText(0, "Offer  for\tyou & <them>\nTotal:\n");
    auto table =
        document->Tables()->Add(*document->Range(story.Length() - 1, story.Length() - 1), 2, 2);
    auto field = [&](long row, long column) {
      const long at = table->Cell(row, column)->Range()->Start();
      return document->FormFields()->Add(*document->Range(at, at), word::wdFieldFormTextInput);
    };
    auto customer = field(1, 1);
    customer->SetName("Customer");
    customer->TextInput()->EditType(word::wdRegularText, "none", "Uppercase");
    customer->SetResult("ACME & Co <b>");
    auto amount = field(2, 2);
    amount->SetName("Amount");
    amount->TextInput()->EditType(1, "0", "#,##0.00", false);
    const auto rows = story.Rows(story.tables()[0]);
    story.AddBookmark("QarnRows", rows[1].start, rows[1].end());
    story.AddBookmark("Intro", 0, 5);
    story.AddBookmark("Here", 7, 7);
    story.AddBookmark("Whole", 0, story.Length());

    auto properties = document->CustomDocumentProperties();
    properties->Add("Kelvane 5", false, office::msoPropertyTypeNumber, Variant(5L));
    properties->Add("Template", false, office::msoPropertyTypeString, Variant("Offer"));
    properties->Add("Generated", false, office::msoPropertyTypeBoolean, Variant(true));
    properties->Add("Ratio", false, office::msoPropertyTypeFloat, Variant(2.5));
    properties->Add("When", false, office::msoPropertyTypeDate,
                    Variant(automation::Date::FromCivil(2024, 5, 1, 12, 30, 0)));
    document->SetAttachedTemplate("C:\\Templates\\Qarn Base #1.dot");
    document->state()->content->commandBars() = {SampleBar()};
    return document;
  }
};

TEST_F(RoundTrip, ATemplateComesBackWithEverythingTheModelHolds) {
  auto word = StartWord();
  auto document = MakeTemplate(*word);
  const std::string path = Path("Offer.dot");
  document->SaveAs(path);

  const auto read = DocxFiles().Read(machine(), path);
  const word::DocumentContent& written = *document->state()->content;
  ExpectSameStory(read->MainStory(), written.MainStory());
  ASSERT_EQ(read->properties()->entries().size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    const auto &a = read->properties()->entries()[i].record,
               &b = written.properties()->entries()[i].record;
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.type, b.type) << a.name;
    EXPECT_TRUE(SameValue(a.value, b.value)) << a.name;
  }
  EXPECT_EQ(read->attachedTemplate(), "C:\\Templates\\Qarn Base #1.dot");
  EXPECT_EQ(read->commandBars(), std::vector<office::CommandBarRecord>{SampleBar()});

  // Through Word, as the system's code sees it.
  word->Documents()->Close(word::wdDoNotSaveChanges);
  auto opened = word->Documents()->Open(path);
  EXPECT_EQ(opened->FormFields()->Item("Customer")->Result(), "ACME & Co <b>");
  EXPECT_EQ(opened->FormFields()->Item("Amount")->TextInput()->Type(), 1);
  EXPECT_EQ(opened->FormFields()->Item("Amount")->TextInput()->Default(), "0");
  EXPECT_EQ(opened->AttachedTemplate(), "Qarn Base #1.dot");
  EXPECT_EQ(*opened->CustomDocumentProperties()
                 ->Item(std::string("kelvane 5"))
                 ->Value()
                 .Get<std::int32_t>(),
            5);
  EXPECT_TRUE(opened->Saved());

  const Package saved = Saved(path);
  const auto main = saved.RelatedPart("", schemas::kOfficeDocumentRelationship);
  ASSERT_TRUE(main);
  EXPECT_EQ(saved.ContentTypeOf(*main), ws::kTemplateContentType);
}

TEST_F(RoundTrip, ADocumentAddedFromATemplateIsADocumentAttachedToIt) {
  auto word = StartWord();
  const std::string base = system::JoinPath(machine().UserTemplatesFolder(), "Offer.dot");
  files().CreateFolders(machine().UserTemplatesFolder());
  MakeTemplate(*word)->SaveAs(base);

  auto document = word->Documents()->Add("Offer.dot");
  EXPECT_EQ(document->AttachedTemplate(), "Offer.dot");
  document->FormFields()->Item("Customer")->SetResult("Kelvane Ltd");
  const std::string path = Path("Offer 1.doc");
  document->SaveAs(path);

  const Package saved = Saved(path);
  EXPECT_EQ(saved.ContentTypeOf(*saved.RelatedPart("", schemas::kOfficeDocumentRelationship)),
            ws::kDocumentContentType);
  EXPECT_FALSE(saved.RelatedPart("", ws::kCommandBarsRelationship))
      << "the template's bars stay in the template";
  const auto read = DocxFiles().Read(machine(), path);
  EXPECT_EQ(read->attachedTemplate(), base);
  EXPECT_EQ(ReadCustomProperties(saved).size(), 5u);
  auto reopened = word->Documents()->Open(path);
  EXPECT_EQ(reopened->FormFields()->Item("Customer")->Result(), "Kelvane Ltd");
  EXPECT_EQ(reopened->FormFields()->Count(), 2);
}

TEST_F(RoundTrip, ANewDocumentIsAPackageOtherSuitesRead) {
  auto word = StartWord();
  auto document = word->Documents()->Add();
  document->Content()->SetText("Hello");
  const std::string path = Path("Plain.docx");
  document->SaveAs(path);

  const Package saved = Saved(path);
  const auto main = saved.RelatedPart("", schemas::kOfficeDocumentRelationship);
  ASSERT_TRUE(main);
  EXPECT_EQ(*main, "word/document.xml");
  EXPECT_EQ(saved.ContentTypeOf(*main), ws::kDocumentContentType);
  const std::string xml = saved.ReadPart(*main);
  EXPECT_NE(xml.find("<w:body><w:p><w:r><w:t>Hello</w:t></w:r></w:p><w:sectPr>"), std::string::npos)
      << xml;
  EXPECT_EQ(saved.ReadPart("word/settings.xml").find("attachedTemplate"), std::string::npos)
      << "nothing attached, nothing to say";
}

}  // namespace
}  // namespace platform::ooxml
