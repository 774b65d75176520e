#include <filesystem>
#include <fstream>

#include "DocxFixture.h"
#include "platform/ooxml/PackageErrors.h"
#include "platform/system/FileSave.h"
#include "platform/word/WordErrors.h"

namespace platform::ooxml {
namespace {
namespace fs = std::filesystem;

// A template read once for many new documents: each document is the one a fresh read gives, and
// a template changed on disk is read again.
class GeneratorSpeedTemplate : public DocxTest {
 protected:
  void SetUp() override {
    files().CreateFolders(machine().DocumentsFolder());
    word_ = StartWord();
  }
  std::string Template() { return Path("Letter.dot"); }
  // The template, saved by Word with its text.
  void WriteTemplate(const std::string& text) {
    auto document = word_->Documents()->Add();
    document->Content()->SetText(text);
    document->SaveAs(Template());
    document->Close();
  }
  std::string TextOfNew() {
    auto document = word_->Documents()->Add(Template());
    const std::string text = document->Content()->Text();
    document->Close(0);
    return text;
  }

  std::shared_ptr<word::Application> word_;
};

TEST_F(GeneratorSpeedTemplate, EveryDocumentIsTheOneAFreshReadGives) {
  WriteTemplate("Dear customer");
  std::vector<std::string> saved;
  for (const std::string name : {"first.docx", "second.docx", "third.docx"}) {
    auto document = word_->Documents()->Add(Template());
    EXPECT_EQ(document->Content()->Text(), "Dear customer\r");
    // A document's edits stay its own: the next one starts from the template again.
    if (name == "second.docx") document->Content()->SetText("Dear customer and friend");
    document->SaveAs(Path(name));
    document->Close();
    saved.push_back(files().ReadFile(Path(name)));
  }
  EXPECT_EQ(saved[2], saved[0]);
  EXPECT_NE(saved[1], saved[0]);
  EXPECT_EQ(word_->Documents()->Open(Path("second.docx"))->Content()->Text(),
            "Dear customer and friend\r");
}

TEST_F(GeneratorSpeedTemplate, ATemplateChangedOnDiskIsReadAgain) {
  WriteTemplate("Version one");
  EXPECT_EQ(TextOfNew(), "Version one\r");
  WriteTemplate("Version two");  // saved by Word: a new file under the name
  EXPECT_EQ(TextOfNew(), "Version two\r");

  // Written over in place (the same file on disk, new contents).
  const fs::path host = files().HostPath(Template());
  const std::string two = files().ReadFile(Template());
  WriteTemplate("Version three");
  const std::string three = files().ReadFile(Template());
  system::SaveFile(host, two);
  EXPECT_EQ(TextOfNew(), "Version two\r");
  std::ofstream(host, std::ios::binary | std::ios::trunc) << three;
  EXPECT_EQ(TextOfNew(), "Version three\r");

  // Damaged or gone: the error, never the content read before.
  std::ofstream(host, std::ios::binary | std::ios::trunc) << "not a package";
  EXPECT_EQ(ErrorOf([&] { TextOfNew(); }).first, kFileCorrupt);
  fs::remove(host);
  EXPECT_EQ(ErrorOf([&] { TextOfNew(); }).first, word::wderr::kFileNotFound);
}

}  // namespace
}  // namespace platform::ooxml
