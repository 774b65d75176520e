// A template whose file is read-only: Word and Excel open it read-only, their save is refused with
// their own message, the file stays as it was, and the validator fails the run saying why.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/excel/Application.h"
#include "platform/excel/Names.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/forms/MsgBox.h"
#include "platform/system/FileAttributes.h"
#include "platform/word/Bookmarks.h"
#include "platform/word/FormFields.h"
#include "platform/word/Range.h"
#include "platform/word/WordConstants.h"
#include "tests/validator/ToolhavenFixture.h"

namespace validator {
namespace {

namespace excel = platform::excel;
namespace forms = platform::forms;
namespace word = platform::word;
using Names = std::vector<std::string>;

// Fixture for one test that runs the same read-only scenario on Word and on Excel: each writer
// builds a template holding the markers "Alpha" and "Extra", and each reader reopens the file to
// list the markers it still has.
class WholeFilesReadOnlyTemplate : public ::testing::Test, public ToolhavenFixture {
 public:
  // "Alpha" is listed by the ERP and "Extra" is not, so the validator takes "Extra" out and saves.
  void WriteWordTemplate(const std::string& path) {
    word.WriteDocument(path, [](word::Document& document) {
      for (const char* name : {"Alpha", "Extra"}) {
        // The insertion point is one before the end of the content, so each new field lands after
        // the previous one and before the document's final paragraph mark.
        const long end = document.Content()->End() - 1;
        document.FormFields()
            ->Add(*document.Range(end, end), word::wdFieldFormTextInput)
            ->SetName(name);
      }
    });
    SetFieldList("Letter.dot", 1, {{1, 1, "Alpha"}});
  }
  // Word gives each named form field a bookmark of the same name, so the bookmark names are the
  // field names; Word quits without saving, so reading leaves the file unchanged.
  Names WordMarkers(const std::string& path) {
    auto app = word.StartWord();
    Names names;
    for (const auto& bookmark : app->Documents()->Open(path)->Bookmarks()->Items())
      names.push_back(bookmark->Name());
    app->Quit(word::wdDoNotSaveChanges);
    return names;
  }
  void WriteExcelTemplate(const std::string& path) {
    auto app = excel::Application::Start(machine());
    auto book = app->Workbooks()->Add();
    book->Names()->Add("Alpha", platform::automation::Variant("=Sheet1!$B$1"));
    book->Names()->Add("Extra", platform::automation::Variant("=Sheet1!$B$2"));
    book->SaveAs(path);
    app->Quit();
    SetFieldList("Book.xlt", 2, {{1, 1, "Alpha"}});
  }
  // The Excel markers are the workbook's defined names.
  Names ExcelMarkers(const std::string& path) {
    auto app = excel::Application::Start(machine());
    Names names;
    for (const auto& name : app->Workbooks()->Open(path, /*editable=*/true)->Names()->Items())
      names.push_back(name->Name());
    app->Quit();
    return names;
  }
};

TEST_F(WholeFilesReadOnlyTemplate, TheSaveIsRefusedTheFileKeptAndTheRunFails) {
  using Self = WholeFilesReadOnlyTemplate;
  // One row per application: the command to run, the template file, member pointers to its writer
  // and reader, and the refusal text the scripted user confirms.
  const struct {
    const char* command;
    const char* file;
    void (Self::*write)(const std::string&);
    Names (Self::*markers)(const std::string&);
    const char* refusal;
  } cases[] = {
      {"ValidateWordTemplate", "Letter.dot", &Self::WriteWordTemplate, &Self::WordMarkers,
       "Letter.dot is read-only."},
      {"ValidateExcelTemplate", "Book.xlt", &Self::WriteExcelTemplate, &Self::ExcelMarkers,
       "'Book.xlt' is read-only."},
  };
  machine().files().CreateFolders("C:\\Templates");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    const std::string path = std::string("C:\\Templates\\") + c.file;
    (this->*c.write)(path);
    // The read-only attribute is set only after the template is written, and the snapshot is taken
    // after that, so the later comparison covers the validator run alone.
    platform::system::SetAttr(machine().files(), path, platform::system::vbReadOnly);
    const std::string before = machine().files().ReadFile(path);
    user.WillAnswer(forms::vbOK, c.refusal);

    EXPECT_EQ(RunMain(std::string(c.command) + "@C:\\Templates@" + c.file + "@1@1@"),
              RunOutcome::Failed);

    EXPECT_EQ(user.Boxes().back().icon, forms::vbCritical);
    EXPECT_EQ(machine().files().ReadFile(path), before);
    EXPECT_EQ(platform::system::GetAttr(machine().files(), path), platform::system::vbReadOnly);
    // Both markers remain, so removing "Extra" never reached the file.
    EXPECT_EQ((this->*c.markers)(path), (Names{"Alpha", "Extra"}));
    // OpusApp and XLMAIN are the main window classes of Word and Excel; neither window may remain
    // after the failed run.
    EXPECT_EQ(machine().windows().FindWindowA("OpusApp"), 0);
    EXPECT_EQ(machine().windows().FindWindowA("XLMAIN"), 0);
  }
}

}  // namespace
}  // namespace validator
