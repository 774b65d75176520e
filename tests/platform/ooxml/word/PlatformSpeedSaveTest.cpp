#include <fstream>

#include "DocxFixture.h"
#include "platform/system/NewFilesBatch.h"

namespace platform::ooxml {
namespace {
namespace fs = std::filesystem;

// The batch generator's road: documents saved as new files into a folder that already holds
// thousands. Saving must not read the folder for each file, or each save costs more than the
// last; the run reads it once, to tidy what a killed save left.
class PlatformSpeedSave : public DocxTest {
 protected:
  void SetUp() override {
    const fs::path host = files().HostPath(machine().DocumentsFolder());
    fs::create_directories(host);
    for (int i = 0; i < 3000; ++i)
      std::ofstream(host / ("earlier-" + std::to_string(i) + ".docx")) << i;
    files().OnFolderRead([this](const fs::path&) { ++folderReads_; });
  }

  int folderReads_ = 0;
};

TEST_F(PlatformSpeedSave, NewDocumentsAreSavedWithoutReadingTheirFolderEachTime) {
  auto word = StartWord();
  {
    system::NewFilesBatch batch(files());
    for (int i = 0; i < 3; ++i) {
      auto document = word->Documents()->Add();
      document->Content()->SetText("Letter " + std::to_string(i));
      document->SaveAs(Path("letter-" + std::to_string(i) + ".docx"));
      document->Close();
    }
    batch.Commit();
  }
  auto single = word->Documents()->Add();
  single->SaveAs(Path("single.docx"));
  single->Close();
  EXPECT_EQ(folderReads_, 1);

  auto opened = word->Documents()->Open(Path("letter-2.docx"));
  EXPECT_EQ(opened->Content()->Text(), "Letter 2\r");
}

}  // namespace
}  // namespace platform::ooxml
