// Excel with workbook files installed: Workbooks.Add(Template), Open, Save and SaveAs go through
// real files on the machine's disk.
#include <gtest/gtest.h>

#include "platform/automation/AutomationError.h"
#include "platform/excel/Excel.h"
#include "platform/ooxml/excel/PackageWorkbookFiles.h"
#include "platform/system/FileSystem.h"
#include "tests/platform/excel/ExcelTestSupport.h"
#include "tests/support/ExcelFixture.h"
#include "tests/support/TestMachine.h"

namespace platform::ooxml::excel {
namespace {

using automation::Variant;
using namespace platform::excel;
using platform::excel::ErrorOf;

// Saves a template with a value, number format, note, defined name, custom property and hidden
// sheet, then a second Excel instance builds a workbook from it and edits and resaves the file,
// and the test ends by checking that opening a missing or non-workbook file, or saving into a
// missing folder, raises Excel's error.
TEST(ExcelFiles, TemplatesAndWorkbooksAreFilesOnDisk) {
  testing_support::TestMachine machine;
  testing_support::ExcelFixture fixture(machine.machine());
  InstallWorkbookFiles(machine.machine());
  auto excel = fixture.CreateExcel();
  auto workbooks = excel->Workbooks();
  auto& files = machine->files();
  const std::string folder = machine->DocumentsFolder();
  // SaveAs below writes into this folder, so it must exist first; the later missing-folder case
  // shows that a save into an absent folder fails.
  files.CreateFolders(folder);
  const std::string path = system::JoinPath(folder, "Invoice.xlt");

  auto book = workbooks->Add();
  auto sheet = book->Worksheets()->Item(1);
  // The serial number 45000 with the format yyyy-mm-dd reads back through the name Amount as
  // 2023-03-15, so both the value and its format must survive the file.
  sheet->Range("C6")->SetValue(Variant(45000.0));
  sheet->Range("C6")->SetNumberFormat(Variant("yyyy-mm-dd"));
  sheet->Range("C6")->AddComment("Amount");
  book->Names()->Add("Amount", Variant("=Sheet1!$C$6"));
  book->CustomDocumentProperties()->Add("UseFromExcel", false, office::msoPropertyTypeBoolean,
                                        Variant(true));
  book->Worksheets()->Item(2)->SetVisible(Variant(false));
  book->SaveAs(path);
  EXPECT_TRUE(book->Saved());
  // A zip package begins with the bytes "PK", so this checks that a real package reached the disk.
  EXPECT_TRUE(files.ReadFile(path).starts_with("PK"));
  book->Close(false);

  // A second Excel on the same machine finds the file: nothing is kept in memory.
  auto other = fixture.CreateExcel();
  auto made = other->Workbooks()->Add(Variant(path));
  // A workbook made from a template takes the template's name plus a number, and it starts out
  // saved.
  EXPECT_EQ(made->Name(), "Invoice1");
  auto madeSheet = made->Worksheets()->Item(1);
  EXPECT_EQ(madeSheet->Range("Amount")->Text().AsString(), "2023-03-15");
  EXPECT_EQ(madeSheet->Range("C6")->NoteText(), "Amount");
  EXPECT_EQ(made->Worksheets()->Item(2)->Visible(), xlSheetHidden);
  EXPECT_TRUE(made->CustomDocumentProperties()->Item("UseFromExcel")->Value().AsBool());
  EXPECT_TRUE(made->Saved());

  auto editing = other->Workbooks()->Open(path, true);
  editing->Worksheets()->Item(1)->Range("A1")->SetValue(Variant("changed"));
  // Save writes back to the same path; reopening it afterwards shows the change reached the file.
  editing->Save();
  editing->Close(false);
  EXPECT_EQ(
      other->Workbooks()->Open(path, true)->Worksheets()->Item(1)->Range("A1")->Value().AsString(),
      "changed");

  // Errors are Excel's; a failed save writes nothing.
  EXPECT_EQ(ErrorOf([&] { workbooks->Open(system::JoinPath(folder, "Missing.xls")); }),
            kExcelError);
  EXPECT_EQ(ErrorOf([&] { made->SaveAs("C:\\No Such Folder\\Made.xls"); }), kExcelError);
  // The failed SaveAs must not create the folder along the way.
  EXPECT_FALSE(files.FolderExists("C:\\No Such Folder"));
  // The file has a workbook extension but holds plain text, and it is refused like a missing file.
  files.WriteFile(system::JoinPath(folder, "Notes.xls"), "plain text");
  EXPECT_EQ(ErrorOf([&] { workbooks->Open(system::JoinPath(folder, "Notes.xls")); }), kExcelError);
}

// A save that finds the disk full says so, as Word's does, and leaves the old file whole.
TEST(HostileInputExcelSave, AFullDiskIsToldAsDiskFull) {
  testing_support::TestMachine machine;
  testing_support::ExcelFixture fixture(machine.machine());
  InstallWorkbookFiles(machine.machine());
  auto book = fixture.CreateExcel()->Workbooks()->Add();
  const std::string path = system::JoinPath(machine->DocumentsFolder(), "Full.xlsx");
  machine->files().CreateFolders(machine->DocumentsFolder());
  book->SaveAs(path);
  const std::string before = machine->files().ReadFile(path);
  book->Worksheets()->Item(1)->Range("A1")->SetValue(Variant("changed"));
  // This limit is small enough that the changed workbook cannot fit, so the save must fail.
  machine->files().disk().Limit(100);
  try {
    book->Save();
    // Reaching this line means the save went through despite the limit.
    ADD_FAILURE() << "saved";
  } catch (const automation::AutomationError& error) {
    EXPECT_EQ(error.number(), automation::err::kDiskFull);
    EXPECT_EQ(error.description(), "Disk full");
  }
  // The old file's bytes are unchanged, so a failed save never truncates what was already there.
  EXPECT_EQ(machine->files().ReadFile(path), before);
  book->Close(false);
}

}  // namespace
}  // namespace platform::ooxml::excel
