// The Excel validator on small workbooks: which entries leave the ERP's field list, which Names
// leave the workbook (never the system's structure Names or Excel's own), whether it is saved, and
// in what order the ERP is called.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "erpsim/Faults.h"
#include "platform/excel/Application.h"
#include "platform/excel/ExcelService.h"
#include "platform/excel/Names.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/WorkbookFiles.h"
#include "platform/excel/Workbooks.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/Worksheets.h"
#include "platform/forms/MsgBox.h"
#include "tests/validator/ToolhavenFixture.h"

namespace validator {
namespace {

namespace excel = platform::excel;
namespace forms = platform::forms;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Pairs = std::vector<std::pair<std::int32_t, std::int32_t>>;
using Names = std::vector<std::string>;

// The name and the path of one workbook, which every case writes again. Line joins the folder and
// the file name separately.
constexpr std::string_view kFile = "Book.xlt";
constexpr std::string_view kPath = "C:\\Templates\\Book.xlt";

// The workbook files of the machine, with every path Excel reads and every write counted.
class WatchedFiles : public excel::WorkbookFiles {
 public:
  explicit WatchedFiles(platform::system::Machine& machine) : inner_(machine) {}
  std::unique_ptr<excel::WorkbookModel> Read(std::string_view path) override {
    // Each path is recorded before the read is passed on, so a test sees exactly the string Excel
    // was given.
    read.emplace_back(path);
    return inner_.Read(path);
  }
  void Write(const excel::WorkbookModel& workbook, std::string_view path) override {
    // The write count tells whether a run saved the workbook.
    ++writes;
    inner_.Write(workbook, path);
  }
  Names read;
  long writes = 0;

 private:
  excel::MemoryWorkbookFiles inner_;
};

class ToolhavenExcelTest : public ::testing::Test, public ToolhavenFixture {
 protected:
  // Excel is started once only to install the watched files in its service. The service then owns
  // them, and files stays a plain pointer to them after Quit.
  ToolhavenExcelTest() {
    auto app = excel::Application::Start(machine());
    auto owned = std::make_unique<WatchedFiles>(machine());
    files = owned.get();
    app->service().SetFiles(std::move(owned));
    app->Quit();
  }
  // A workbook of Names on Sheet1 ("Name", or "Sheet1!Name" for one of the sheet), and on a backup
  // sheet ("'Qarn Duplicate of Sheet1'!Name").
  void WriteTemplate(const Names& names) {
    auto app = excel::Application::Start(machine());
    auto book = app->Workbooks()->Add();
    // Each workbook has Sheet1 and a backup sheet. A name's prefix chooses the sheet it refers to,
    // and names take successive cells in column B, so the third name refers to $B$3.
    book->Worksheets()->Item(1)->SetName("Sheet1");
    book->Worksheets()->Add()->SetName("Qarn Duplicate of Sheet1");
    long row = 1;
    for (const auto& name : names) {
      const std::string sheet =
          name.starts_with("'Qarn Duplicate of Sheet1'!") ? "'Qarn Duplicate of Sheet1'" : "Sheet1";
      book->Names()->Add(
          name, platform::automation::Variant("=" + sheet + "!$B$" + std::to_string(row++)));
    }
    machine().files().CreateFolders("C:\\Templates");
    // Each case overwrites the previous case's workbook at the same path.
    book->SaveAs(kPath);
    app->Quit();
  }
  // Names are read back in the order the workbook lists them, which is not the order they were
  // added in, as the case of the system's Names shows.
  Names TemplateNames() {
    auto app = excel::Application::Start(machine());
    app->Workbooks()->Open(kPath, /*editable=*/true);
    Names names;
    for (const auto& name : app->ActiveWorkbook()->Names()->Items()) names.push_back(name->Name());
    app->Quit();
    return names;
  }
  static std::string Line(bool removeMissing, bool removeUnknown,
                          std::string_view folder = "C:\\Templates") {
    return "ValidateExcelTemplate@" + std::string(folder) + "@" + std::string(kFile) + "@" +
           (removeMissing ? "1" : "0") + "@" + (removeUnknown ? "1" : "0") + "@";
  }

  // Set in the constructor. The service owns the object.
  WatchedFiles* files = nullptr;
};

struct ExcelCase {
  std::string name;
  Names names;
  std::vector<FieldListEntry> list;  // empty: the ERP does not know the template
  bool removeMissing = true;
  bool removeUnknown = true;
  Pairs deleted;  // sent to the ERP
  bool saved = false;
  Names namesLeft;  // as the workbook lists them afterwards
};

// In "only missing entries removed", Gone is deleted from the ERP while Stray stays, because
// unknown Names are kept. In "a sheet's Name is compared with its sheet", Sheet1!Local matches its
// listed entry, but Sheet1!Beta does not match the plain "Beta", so it goes.
TEST_F(ToolhavenExcelTest, EachWorkbookAndFieldListComeIntoLine) {
  const ExcelCase cases[] = {
      {"everything listed",
       {"Alpha", "Beta"},
       {{1, 1, "Alpha"}, {1, 2, "Beta"}},
       true,
       true,
       {},
       false,
       {"Alpha", "Beta"}},
      {"only unknown Names removed",
       {"Alpha", "Stray"},
       {{1, 1, "Alpha"}, {1, 2, "Gone"}},
       false,
       true,
       {},
       true,
       {"Alpha"}},
      {"only missing entries removed",
       {"Alpha", "Stray"},
       {{1, 1, "Alpha"}, {1, 2, "Gone"}},
       true,
       false,
       {{1, 2}},
       false,
       {"Alpha", "Stray"}},
      {"the system's Names and Excel's own stay",
       {"Alpha", "QarnGroup0", "QarnSubGroup0", "QarnFiltersOnThisCell0", "QarnRows0",
        "QarnDestroy1", "Sheet1!Print_Area", "'Qarn Duplicate of Sheet1'!Beta", "Stray"},
       {{1, 1, "Alpha"}},
       true,
       true,
       {},
       true,
       {"'Qarn Duplicate of Sheet1'!Beta", "Alpha", "QarnDestroy1", "QarnFiltersOnThisCell0",
        "QarnGroup0", "QarnRows0", "QarnSubGroup0", "Sheet1!Print_Area"}},
      {"a Name in other letter case is listed",
       {"CustName"},
       {{1, 1, "CUSTNAME"}},
       true,
       true,
       {},
       false,
       {"CustName"}},
      {"a sheet's Name is compared with its sheet",
       {"Alpha", "Sheet1!Local", "Sheet1!Beta"},
       {{1, 1, "Alpha"}, {1, 2, "Sheet1!Local"}, {1, 3, "Beta"}},
       false,
       true,
       {},
       true,
       {"Alpha", "Sheet1!Local"}},
      {"three unlisted Names in a row all go",
       {"Alpha", "Stray1", "Stray2", "Stray3"},
       {{1, 1, "Alpha"}},
       true,
       true,
       {},
       true,
       {"Alpha"}},
      {"an empty list leaves the workbook untouched",
       {"Alpha", "Beta"},
       {},
       true,
       true,
       {},
       false,
       {"Alpha", "Beta"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteTemplate(c.names);
    // Excel templates are registered with host kind 2, where the Word tests use 1. An empty list
    // removes every entry of the template.
    SetFieldList(kFile, 2, c.list);
    // Cleared so that DeletedPairs sees only this run's calls.
    erp.log().Clear();
    // A later count above this one means the run saved the workbook at least once.
    const long writes = files->writes;

    EXPECT_EQ(RunMain(Line(c.removeMissing, c.removeUnknown)), RunOutcome::Validated);

    EXPECT_THAT(user.Boxes(), IsEmpty());
    EXPECT_EQ(DeletedPairs(), c.deleted);
    EXPECT_EQ(files->writes > writes, c.saved);
    // The run has to close Excel, so no Excel main window is left afterwards.
    EXPECT_EQ(machine().windows().FindWindowA("XLMAIN"), 0) << "Excel is still running";
    EXPECT_EQ(TemplateNames(), c.namesLeft);
  }
}

// In the Excel path, reset 104 follows the read (call 149) at once and comes before the deletion
// (call 145). In the Word path, the reset follows the deletion.
TEST_F(ToolhavenExcelTest, TheListIsResetRightAfterTheReadAndNotAfterTheDeletion) {
  WriteTemplate({"Alpha"});
  SetFieldList(kFile, 2, {{1, 1, "Alpha"}, {4, 7, "Gone"}});
  EXPECT_EQ(RunMain(Line(true, true)), RunOutcome::Validated);
  EXPECT_THAT(ProtocolSteps(), ElementsAre("create", "call 122", "reset 104", "release",  //
                                           "create", "setcontext 121", "call 149", "reset 104",
                                           "call 145", "release"));
  // Only the missing entry, group 4 and sequence 7, is deleted, so the ERP keeps Alpha alone.
  EXPECT_EQ(DeletedPairs(), (Pairs{{4, 7}}));
  EXPECT_EQ(StoredReferences(kFile), (Names{"Alpha"}));
}

// "C:\\Templates\\" joined with a backslash and "Book.xlt" gives a doubled backslash, which is
// what Excel is expected to receive.
TEST_F(ToolhavenExcelTest, AFolderWithAClosingBackslashReachesExcelWithTwo) {
  WriteTemplate({"Alpha"});
  SetFieldList(kFile, 2, {{1, 1, "Alpha"}});
  files->read.clear();
  RunMain(Line(true, true, "C:\\Templates\\"));
  EXPECT_THAT(files->read, ElementsAre("C:\\Templates\\\\Book.xlt"));
}

TEST_F(ToolhavenExcelTest, AFailureWhileTheListIsReadClosesExcelThenAsks) {
  WriteTemplate({"Alpha", "Stray"});
  SetFieldList(kFile, 2, {{1, 1, "Alpha"}, {1, 2, "Gone"}});
  // The next read of the field list fails, so the run closes Excel before it asks.
  erp.faults().FailNext(platform::bridge::ProcedureClass::MappingManager, 149,
                        erpsim::Fault::Bridge("The template store is offline"));
  user.WillAnswer(forms::vbNo, "could not be read from the ERP");
  // The Yes/No information box appears under kTitle. Answering No ends the run as Failed, with no
  // deletion or reset after the read and the workbook's Names unchanged.
  EXPECT_EQ(RunMain(Line(true, true)), RunOutcome::Failed);
  EXPECT_EQ(user.Boxes().at(0).title, kTitle);
  EXPECT_EQ(user.Boxes().at(0).buttons, forms::vbYesNo | forms::vbInformation);
  EXPECT_EQ(machine().windows().FindWindowA("XLMAIN"), 0);
  EXPECT_THAT(ProtocolSteps(), ElementsAre("create", "call 122", "reset 104", "release",  //
                                           "create", "setcontext 121", "call 149", "release"));
  EXPECT_EQ(TemplateNames(), (Names{"Alpha", "Stray"}));
}

// No workbook is written first, so opening fails with a critical box under kProgramName.
TEST_F(ToolhavenExcelTest, AWorkbookThatCannotBeOpenedOrAnExcelThatDoesNotStartIsTold) {
  SetFieldList(kFile, 2, {{1, 1, "Alpha"}});
  user.WillAnswer(forms::vbOK, "Book.xlt");
  EXPECT_EQ(RunMain(Line(true, true)), RunOutcome::Failed);
  EXPECT_EQ(user.Boxes().at(0).title, kProgramName);
  EXPECT_EQ(user.Boxes().at(0).icon, forms::vbCritical);
  EXPECT_THAT(DeletedPairs(), IsEmpty());

  // Without the Excel class, the box that says Excel could not start appears under kTitle instead,
  // so the two failures use different titles.
  machine().classes().Unregister("Excel.Application");
  user.WillAnswer(forms::vbOK, "Excel could not be started");
  EXPECT_EQ(RunMain(Line(true, true)), RunOutcome::Failed);
  EXPECT_EQ(user.Boxes().at(1).title, kTitle);
  EXPECT_EQ(user.Boxes().at(1).icon, forms::vbCritical);
}

}  // namespace
}  // namespace validator
