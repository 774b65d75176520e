// A small document that describes a huge model is refused within memory; names and texts with
// control characters never make a file that is not XML; a document open for editing in one Word
// opens read-only in another.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "DocxFixture.h"
#include "platform/office/DocumentProperties.h"
#include "platform/office/OwnerFile.h"
#include "platform/ooxml/ModelLimits.h"
#include "platform/ooxml/PackageErrors.h"
#include "platform/word/FormFields.h"
#include "platform/word/Story.h"
#include "platform/word/WordConstants.h"
#include "platform/word/WordErrors.h"
#include "tests/support/PeakMemory.h"

namespace platform::ooxml {
namespace {

using testing_support::PeakMegabytes;

namespace fs = std::filesystem;

class HardeningDocument : public DocxTest {
 protected:
  // A document of `paragraphs` empty paragraphs: a few kilobytes packed.
  std::string EmptyParagraphs(long paragraphs) {
    std::string body;
    body.reserve(static_cast<std::size_t>(paragraphs) * 6);
    for (long i = 0; i < paragraphs; ++i) body += "<w:p/>";
    Package package;
    package.WritePart("word/document.xml",
                      "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/"
                      "2006/main\"><w:body>" +
                          body + "</w:body></w:document>",
                      "application/vnd.openxmlformats-officedocument.wordprocessingml."
                      "document.main+xml");
    package.RelationshipsOf("").Add(
        "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument",
        "word/document.xml");
    return package.Save();
  }
  void SetLimit(std::string_view name, std::uint32_t value) {
    machine().registry().CreateKey(system::Hive::CurrentUser, kModelLimitsKey);
    machine().registry().SetValue(system::Hive::CurrentUser, kModelLimitsKey, name,
                                  system::RegistryValue::Dword(value));
  }
  std::shared_ptr<word::Document> SavedDocument(std::string_view name) {
    auto word = StartWord();
    auto document = word->Documents()->Add();
    document->state()->content->MainStory().InsertText(0, "Offer\n");
    document->SaveAs(Path(name));
    document->Close();
    return document;
  }
};

TEST_F(HardeningDocument, AnInflatingDocumentIsRefusedBeforeItIsBuilt) {
  const std::string inflating = EmptyParagraphs(2'000'000);
  EXPECT_LT(inflating.size(), 100'000u);
  files().WriteFile(Path("Inflating.docx"), inflating);
  SetLimit("MaxModelMegabytes", 64);
  const long before = PeakMegabytes();
  const auto [number, description] =
      ErrorOf([&] { StartWord()->Documents()->Open(Path("Inflating.docx")); });
  EXPECT_EQ(number, kFileCorrupt);
  EXPECT_NE(description.find("more than can be opened"), std::string::npos) << description;
  EXPECT_LT(PeakMegabytes() - before, 512);
  // Within the limit the same kind of file opens.
  files().WriteFile(Path("Paragraphs.docx"), EmptyParagraphs(1000));
  EXPECT_NO_THROW(StartWord()->Documents()->Open(Path("Paragraphs.docx")));
}

TEST_F(HardeningDocument, ControlCharactersNeverMakeAFileThatIsNotXml) {
  auto word = StartWord();
  auto document = word->Documents()->Add();
  document->state()->content->MainStory().InsertText(0,
                                                     "a\x01"
                                                     "b\x1b[31m\tc\n");
  auto field = document->FormFields()->Add(*document->Range(0, 0), word::wdFieldFormTextInput);
  for (const char* bad : {"Name\x01", "Na\nme", "\x1b"}) {
    const auto [number, description] = ErrorOf([&] { field->SetName(bad); });
    EXPECT_EQ(number, word::wderr::kBadBookmarkName) << description;
  }
  field->SetName("Customer");
  field->SetResult("x\x02y");
  document->CustomDocumentProperties()->Add("Odd\x03name", false, office::msoPropertyTypeString,
                                            automation::Variant(std::string("v\x04")));
  document->SaveAs(Path("Control.docx"));

  const Package saved = Saved(Path("Control.docx"));
  // XML holds no control character but tab and line ends, neither raw nor as a reference.
  const std::regex forbidden(R"([\x01-\x08\x0B\x0C\x0E-\x1F]|&#0*([0-8]|1[124-9]|2[0-9]|3[01]);)");
  for (const std::string& part : saved.PartNames())
    EXPECT_FALSE(std::regex_search(saved.ReadPart(part), forbidden)) << part;
  auto again = word->Documents()->Open(Path("Control.docx"));
  EXPECT_EQ(again->FormFields()->Item(1)->Name(), "Customer");
}

TEST_F(HardeningDocument, OwnerFilesAreNamedAsOfficeNamesThem) {
  using office::OwnerFileName;
  using office::OwnerFileStyle;
  EXPECT_EQ(OwnerFileName("Quote.dot", OwnerFileStyle::Word), "~$Quote.dot");
  EXPECT_EQ(OwnerFileName("Letter1.docx", OwnerFileStyle::Word), "~$etter1.docx");
  EXPECT_EQ(OwnerFileName("Document.docx", OwnerFileStyle::Word), "~$cument.docx");
  EXPECT_EQ(OwnerFileName("Customer Overview.xlt", OwnerFileStyle::Excel),
            "~$Customer Overview.xlt");
}

// Two Words on one desktop: the second gets the document read-only and cannot save over the
// first one's work; the owner file goes with the first one's document.
TEST_F(HardeningDocument, ADocumentOpenInOneWordIsReadOnlyInAnother) {
  SavedDocument("Order Confirmation.docx");
  const std::string path = Path("Order Confirmation.docx");
  const fs::path owner = files().HostPath(Path("~$der Confirmation.docx"));
  auto first = StartWord();
  auto second = StartWord();

  auto editing = first->Documents()->Open(path);
  EXPECT_FALSE(editing->ReadOnly());
  EXPECT_TRUE(fs::exists(owner));
  auto reading = second->Documents()->Open(path);
  EXPECT_TRUE(reading->ReadOnly());
  EXPECT_EQ(ErrorOf([&] { reading->Save(); }).first, word::wderr::kCommandFailed);
  EXPECT_EQ(ErrorOf([&] { reading->SaveAs(path); }).first, word::wderr::kCommandFailed);
  EXPECT_NO_THROW(editing->Save());
  // A planted link at the owner file's name is never written through.
  reading->Close(word::wdDoNotSaveChanges);
  editing->Close(word::wdDoNotSaveChanges);
  EXPECT_FALSE(fs::exists(owner));
  const fs::path victim = files().HostPath(Path("victim.txt"));
  std::ofstream(victim) << "precious";
  fs::create_symlink(victim, owner);
  EXPECT_TRUE(first->Documents()->Open(path)->ReadOnly()) << "a link there is not ours";
  std::ifstream in(victim);
  std::string text;
  std::getline(in, text);
  EXPECT_EQ(text, "precious");
}

}  // namespace
}  // namespace platform::ooxml
