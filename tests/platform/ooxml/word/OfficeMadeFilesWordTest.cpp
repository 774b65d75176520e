// Documents as the word processor saves them: one saved as Strict Open XML is refused with a
// message that names the form, and the file is left as it is.
#include <gtest/gtest.h>

#include "DocxFixture.h"
#include "platform/ooxml/PackageErrors.h"

namespace platform::ooxml {
namespace {

class OfficeMadeFilesWord : public DocxTest {};

TEST_F(OfficeMadeFilesWord, AStrictDocumentIsRefusedByName) {
  const std::string bytes = ooxml_testing::StrictPackage(
      "word/document.xml",
      "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml",
      R"(<w:document xmlns:w="http://purl.oclc.org/ooxml/wordprocessingml/main" w:conformance="strict">)"
      R"(<w:body><w:p><w:r><w:t>Strict</w:t></w:r></w:p></w:body></w:document>)");
  files().CreateFolders(machine().DocumentsFolder());
  const std::string path = Path("Strict.docx");
  files().WriteFile(path, bytes);
  auto word = StartWord();
  const auto [number, description] = ErrorOf([&] { word->Documents()->Open(path); });
  EXPECT_EQ(number, kFileCorrupt);
  EXPECT_NE(description.find("Strict Open XML"), std::string::npos) << description;
  EXPECT_EQ(files().ReadFile(path), bytes);
}

}  // namespace
}  // namespace platform::ooxml
