// Documents the word processor refuses too, refused here for their true reason: one protected by
// a password, one whose parts declare a document type (and an external entity in it, never
// fetched). The file is left as it is.
#include <gtest/gtest.h>

#include "DocxFixture.h"
#include "platform/ooxml/PackageErrors.h"
#include "platform/word/WordErrors.h"

namespace platform::ooxml {
namespace {

using ooxml_testing::RawEntry;

class OpenWhatOthersOpenWordRefusals : public DocxTest {
 protected:
  OpenWhatOthersOpenWordRefusals() { files().CreateFolders(machine().DocumentsFolder()); }
};

TEST_F(OpenWhatOthersOpenWordRefusals, ADocumentProtectedByAPasswordIsRefusedAsProtected) {
  const std::string bytes = ooxml_testing::EncryptedOfficeFile();
  auto word = StartWord();
  const std::string document = Path("Locked.docx"), model = Path("Locked.dotx");
  files().WriteFile(document, bytes);
  files().WriteFile(model, bytes);
  for (const auto& [number, description] : {ErrorOf([&] { word->Documents()->Open(document); }),
                                            ErrorOf([&] { word->Documents()->Add(model); })}) {
    EXPECT_EQ(number, word::wderr::kPasswordProtected);
    EXPECT_NE(description.find("is protected by a password"), std::string::npos) << description;
  }
  EXPECT_EQ(files().ReadFile(document), bytes);
}

TEST_F(OpenWhatOthersOpenWordRefusals, APartDeclaringADocumentTypeIsRefusedByName) {
  const std::string doctype =
      R"(<!DOCTYPE w:document [<!ENTITY testent SYSTEM "file:///etc/hostname">]>)";
  auto word = StartWord();
  for (const char* part :
       {"[Content_Types].xml", "word/_rels/document.xml.rels", "word/document.xml"}) {
    SCOPED_TRACE(part);
    auto entries = ooxml_testing::ForeignDocumentEntries();
    for (RawEntry& entry : entries)
      if (entry.name == part) {
        const std::size_t root = entry.data.starts_with("<?xml") ? entry.data.find("?>") + 2 : 0;
        entry.data.insert(root, doctype);
      }
    const std::string bytes = ooxml_testing::BuildZip(entries);
    const std::string path = Path("Declared.docx");
    files().WriteFile(path, bytes);
    const auto [number, description] = ErrorOf([&] { word->Documents()->Open(path); });
    EXPECT_EQ(number, kFileCorrupt);
    EXPECT_NE(description.find(std::string(part) + ": a document type declaration"),
              std::string::npos)
        << description;
    EXPECT_EQ(files().ReadFile(path), bytes);
  }
}

}  // namespace
}  // namespace platform::ooxml
