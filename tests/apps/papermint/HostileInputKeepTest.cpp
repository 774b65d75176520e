// The desktop keeping a run's documents on a disk that fills while the second is written (and has
// room again just after, as when another program's temporary file goes): the second document is
// given up under its own name, never kept under a number it has no reason to carry.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "apps/desktop/KeepDocuments.h"
#include "platform/automation/AutomationError.h"
#include "platform/ooxml/word/DocxFiles.h"
#include "platform/system/FileSystem.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/Range.h"
#include "platform/word/WordHost.h"
#include "tests/support/TestMachine.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;
namespace word = platform::word;

// Word's files, whose first write of one name finds the disk full.
class FillingDisk : public word::DocumentFiles {
 public:
  explicit FillingDisk(std::string full) : full_(std::move(full)) {}
  std::unique_ptr<word::DocumentContent> Read(platform::system::Machine& machine,
                                              std::string_view path) override {
    return files_.Read(machine, path);
  }
  void Write(platform::system::Machine& machine, std::string_view path,
             const word::DocumentContent& content) override {
    if (platform::system::FileNameOf(path) == full_) {
      full_.clear();
      platform::automation::Raise(platform::automation::err::kDiskFull);
    }
    files_.Write(machine, path, content);
  }

 private:
  std::string full_;
  platform::ooxml::DocxFiles files_;
};

TEST(HostileInputKeep, ADocumentWhoseSaveFindsTheDiskFullIsGivenUpUnderItsName) {
  testing_support::TestMachine test;
  word::Install(test.machine());
  platform::ooxml::InstallWordFiles(test.machine());
  auto app = std::dynamic_pointer_cast<word::Application>(
      test->classes().CreateObject(word::WordHost::kProgId));
  for (const char* text : {"first", "second", "third"})
    app->Documents()->Add()->Content()->SetText(text);
  test->SetService<word::DocumentFiles>(std::make_unique<FillingDisk>("Document2.docx"));
  test->files().CreateFolders("C:\\Out");

  const KeptDocuments kept = KeepNewDocuments(test.machine(), "C:\\Out");

  EXPECT_THAT(kept.saved,
              ::testing::ElementsAre("C:\\Out\\Document1.docx", "C:\\Out\\Document3.docx"));
  EXPECT_THAT(kept.notKept, ::testing::ElementsAre("Document2.docx"));
  std::vector<std::string> onDisk;
  for (const auto& entry : fs::directory_iterator(test->files().HostPath("C:\\Out")))
    onDisk.push_back(entry.path().filename().string());
  EXPECT_THAT(onDisk, ::testing::UnorderedElementsAre("Document1.docx", "Document3.docx"));
}

}  // namespace
}  // namespace desktop
