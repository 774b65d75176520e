// The toolhaven program's exit status and its line on standard error, for command lines and
// desktop states a caller meets: what changed in the template and in the ERP agrees with the
// status (nothing where the line was refused; the ERP's deletion but not the template where the
// template could not be saved).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "apps/toolhaven/Toolhaven.h"
#include "erpsim/Faults.h"
#include "platform/excel/Application.h"
#include "platform/excel/Names.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/forms/MsgBox.h"
#include "platform/office/OwnerFile.h"
#include "platform/system/FileSystem.h"
#include "platform/word/Bookmarks.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/FormFields.h"
#include "platform/word/Range.h"
#include "platform/word/WordConstants.h"
#include "tests/validator/ToolhavenFixture.h"

namespace toolhaven {
namespace {

namespace forms = platform::forms;
namespace office = platform::office;
using Names = std::vector<std::string>;

// The command lines split this path into the folder C:\T and the file name, and the ERP keys its
// lists by the file name alone.
constexpr std::string_view kWordPath = "C:\\T\\Letter.dot";
constexpr std::string_view kExcelPath = "C:\\T\\Book.xlt";

// WriteTemplates resets both files and both lists. Snapshot is taken before and after each run,
// and the difference shows what the run changed.
class ExitStatusesToolhaven : public ::testing::Test, public validator::ToolhavenFixture {
 protected:
  // Each template has the listed marker Alpha and the stray Extra; the ERP's list has Alpha and
  // Gone, whose marker is missing.
  void WriteTemplates() {
    word.WriteDocument(kWordPath, [](platform::word::Document& document) {
      for (const char* name : {"Alpha", "Extra"}) {
        // The insertion point is just before the content's last character, so each new field goes
        // after the one added before it.
        const long end = document.Content()->End() - 1;
        document.FormFields()
            ->Add(*document.Range(end, end), platform::word::wdFieldFormTextInput)
            ->SetName(name);
      }
    });
    auto app = platform::excel::Application::Start(machine());
    auto book = app->Workbooks()->Add();
    book->Names()->Add("Alpha", platform::automation::Variant("=Sheet1!$B$1"));
    book->Names()->Add("Extra", platform::automation::Variant("=Sheet1!$B$2"));
    book->SaveAs(kExcelPath);
    app->Quit();
    // Both lists hold Alpha at (1,1) and Gone at (1,2). Gone's marker is missing from the
    // template, and Extra is a marker the list does not name.
    for (const char* file : {"Letter.dot", "Book.xlt"})
      SetFieldList(file, 1, {{1, 1, "Alpha"}, {1, 2, "Gone"}});
  }

  // What a run may change: the markers of the two template files as read back, and the ERP's
  // two lists.
  std::vector<std::string> Snapshot() {
    // The four strings always come in this order: Word bookmarks, Excel names, Word list, Excel
    // list. Index i matches bit 1 << i of the test's Changed flags.
    Names bookmarks, names;
    auto word = this->word.StartWord();
    for (const auto& bookmark : word->Documents()->Open(kWordPath)->Bookmarks()->Items())
      bookmarks.push_back(bookmark->Name());
    word->Quit(platform::word::wdDoNotSaveChanges);
    auto excel = platform::excel::Application::Start(machine());
    for (const auto& name : excel->Workbooks()->Open(kExcelPath)->Names()->Items())
      names.push_back(name->Name());
    excel->Quit();
    return {Join(bookmarks), Join(names), Join(StoredReferences("Letter.dot")),
            Join(StoredReferences("Book.xlt"))};
  }
  // A comma follows every name, so {"Alpha","Extra"} gives "Alpha,Extra," and an empty list gives
  // "".
  static std::string Join(const Names& names) {
    std::string joined;
    for (const auto& name : names) joined += name + ",";
    return joined;
  }
};

TEST_F(ExitStatusesToolhaven, TheStatusTheLineAndWhatChangedAgree) {
  const std::string word = "ValidateWordTemplate@C:\\T@Letter.dot@";
  const std::string excel = "ValidateExcelTemplate@C:\\T@Book.xlt@";
  // The bit values follow Snapshot's order, so a Word run that saves the file and deletes Gone
  // expects 1|4 = 5: indices 0 and 2 change, while 1 and 3 stay the same.
  enum Changed { kNothing = 0, kWordFile = 1, kExcelFile = 2, kWordList = 4, kExcelList = 8 };
  const struct {
    const char* name;
    std::string line;
    // state prepares the desktop before the run. It returns a handle that keeps a file held open,
    // or nullptr when it only arms an ERP fault.
    std::function<std::shared_ptr<void>(ExitStatusesToolhaven&)> state;
    int boxes;
    int status;
    std::string err;  // the first line on standard error; the usage follows a refusal
    int changed;
  } cases[] = {
      {"a Word template validated", word + "1@1@", {}, 0, 0, "", kWordFile | kWordList},
      {"an Excel template validated", excel + "1@1@", {}, 0, 0, "", kExcelFile | kExcelList},
      {"the Word template held by another program", word + "1@1@",
       [](ExitStatusesToolhaven& t) -> std::shared_ptr<void> {
         // While another program holds the file, Gone is still deleted in the ERP, so only
         // kWordList changes. The save then fails, which gives status 1 and one box.
         return office::OwnerFile::Take(t.machine(), kWordPath, office::OwnerFileStyle::Word);
       },
       1, 1, "toolhaven: the template Letter.dot was not saved: ", kWordList},
      {"the Excel template held by another program", excel + "1@1@",
       [](ExitStatusesToolhaven& t) -> std::shared_ptr<void> {
         return office::OwnerFile::Take(t.machine(), kExcelPath, office::OwnerFileStyle::Excel);
       },
       1, 1, "toolhaven: the template Book.xlt was not saved: ", kExcelList},
      {"the ERP refusing the deletion", word + "1@1@",
       [](ExitStatusesToolhaven& t) -> std::shared_ptr<void> {
         // Procedure 145 is the deletion. When it fails, the template is still saved without
         // Extra, but the list keeps Gone, and no box is shown.
         t.erp.faults().FailNext(platform::bridge::ProcedureClass::MappingManager, 145,
                                 erpsim::Fault::Bridge("The field list is locked"));
         return nullptr;
       },
       0, 1,
       "toolhaven: the 1 entries whose marker the template lacks were not deleted in the ERP: "
       "The field list is locked",
       kWordFile},
      {"the field list unreadable", word + "1@1@",
       [](ExitStatusesToolhaven& t) -> std::shared_ptr<void> {
         // Procedure 149 reads the field list. When it fails, the run stops before anything is
         // changed on either side.
         t.erp.faults().FailNext(platform::bridge::ProcedureClass::MappingManager, 149,
                                 erpsim::Fault::Bridge("The template store is offline"));
         return nullptr;
       },
       1, 1, "toolhaven: the template Letter.dot was not validated: The template store is offline",
       kNothing},
      {"a template that is not there",
       "ValidateWordTemplate@C:\\T@Missing.dot@1@1@",
       {},
       1,
       1,
       "toolhaven: the template Missing.dot was not validated: ",
       kNothing},
      {"another command", "Validate@C:\\T@Letter.dot@1@1@", {}, 0, 2, "usage: toolhaven", kNothing},
      {"a flag that is no Boolean text",
       word + "1@yes@",
       {},
       1,
       2,
       "toolhaven: Type mismatch",
       kNothing},
      {"a backspace in the folder",
       "ValidateWordTemplate@C:\\X\bT@Letter.dot@1@1@",
       {},
       0,
       2,
       "toolhaven: the folder holds a backspace",
       kNothing},
      {"a line break in the file",
       "ValidateExcelTemplate@C:\\T@Book.xlt\n@1@1@",
       {},
       0,
       2,
       "toolhaven: the file holds a line break",
       kNothing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The files and lists are rewritten for every case, so a change made by an earlier case cannot
    // leak into the next one.
    WriteTemplates();
    const auto before = Snapshot();
    // held lives until the end of the iteration, so the file stays held through the run and
    // through the after snapshot.
    const auto held = c.state ? c.state(*this) : nullptr;
    // One OK is queued for each expected box. AllUsed then proves each box appeared, and the count
    // check proves no extra box did.
    for (int i = 0; i < c.boxes; ++i) user.WillAnswer(forms::vbOK);
    const std::size_t boxes = user.Boxes().size();
    std::ostringstream err;
    EXPECT_EQ(Program(machine(), c.line, err), c.status);
    EXPECT_TRUE(user.AllUsed());
    EXPECT_EQ(user.Boxes().size(), boxes + c.boxes);
    const std::string text = err.str();
    // Only the start of the text is compared, because a refusal continues with the usage text and
    // failure lines end with the platform's message.
    EXPECT_EQ(text.substr(0, c.err.size()), c.err) << text;
    if (c.status == 0) {
      EXPECT_EQ(text, "");
    } else if (c.status == 1) {
      // The first newline must be the last character. If there is no newline at all, npos + 1
      // wraps to 0 and the check fails.
      EXPECT_EQ(text.find('\n') + 1, text.size()) << "one line: " << text;
    } else {
      EXPECT_TRUE(text.ends_with(kUsage)) << text;
    }
    const auto after = Snapshot();
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(before[i] != after[i], (c.changed & (1 << i)) != 0)
          << before[i] << " became " << after[i];
  }
}

}  // namespace
}  // namespace toolhaven
