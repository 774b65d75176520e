// A small workbook that describes a huge model is refused within memory; a workbook open for
// editing in one Excel opens read-only in another.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "ForeignWorkbook.h"
#include "LimitedDesktop.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/excel/Excel.h"
#include "platform/ooxml/ModelLimits.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/excel/PackageWorkbookFiles.h"
#include "platform/system/FileSystem.h"
#include "tests/support/ExcelFixture.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/TestMachine.h"

namespace platform::ooxml::excel {
namespace {

using testing_support::PeakMegabytes;

namespace fs = std::filesystem;

using ooxml_excel_testing::ErrorOf;

// One text of a megabyte, used by 10,000 cells: about 3 KB packed.
std::string SharedStringBomb() {
  // Built on the small workbook so every other part stays valid. Only the shared string table and
  // the first sheet are replaced.
  Package package = Package::FromBytes(ooxml_excel_testing::SmallWorkbook());
  const std::string ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
  package.WritePart("xl/sharedStrings.xml",
                    "<sst " + ns + "><si><t>" + std::string(1 << 20, 'x') + "</t></si></sst>");
  std::string rows;
  for (int row = 1; row <= 100; ++row) {
    rows += "<row r=\"" + std::to_string(row) + "\">";
    // Cells carry no r attribute, so each takes the next column in its row: the hundredth is
    // column 100, CV, which makes the last cell CV100. Each refers to string 0, so copying the
    // text per cell would take 10,000 × 1 MiB, about 10 GB.
    for (int column = 0; column < 100; ++column) rows += "<c t=\"s\"><v>0</v></c>";
    rows += "</row>";
  }
  package.WritePart("xl/worksheets/sheet1.xml",
                    "<worksheet " + ns + "><sheetData>" + rows + "</sheetData></worksheet>");
  // The repeated characters compress well, which is why the packed file stays under the 20,000
  // bytes checked below.
  return package.Save();
}

class HardeningWorkbook : public ooxml_excel_testing::LimitedDesktop {};

TEST_F(HardeningWorkbook, ModelLimitsAreASettingWithGenerousDefaults) {
  // With no setting, the defaults apply: 2 GiB (2 << 30 bytes) of model and 50,000,000 cells. A
  // MaxModelMegabytes of 64 becomes 64 << 20 bytes.
  EXPECT_EQ(ModelLimitsOf(machine()).maxModelBytes, std::uint64_t{2} << 30);
  EXPECT_EQ(ModelLimitsOf(machine()).maxCells, 50'000'000u);
  SetLimit("MaxModelMegabytes", 64);
  SetLimit("MaxCells", 1000);
  EXPECT_EQ(ModelLimitsOf(machine()).maxModelBytes, std::uint64_t{64} << 20);
  EXPECT_EQ(ModelLimitsOf(machine()).maxCells, 1000u);
}

// Cells refer to the shared string table: 10,000 cells of a one-megabyte text take the text once.
TEST_F(HardeningWorkbook, ASharedStringBombOpensWithinMemory) {
  const std::string bomb = SharedStringBomb();
  EXPECT_LT(bomb.size(), 20'000u);
  machine().files().WriteFile(Path("Bomb.xlsx"), bomb);
  SetLimit("MaxModelMegabytes", 64);
  const long before = PeakMegabytes();
  auto excel = fixture_.CreateExcel();
  auto book = excel->Workbooks()->Open(Path("Bomb.xlsx"));
  auto sheet = book->Worksheets()->Item(1);
  EXPECT_EQ(automation::CStr(sheet->Range("CV100")->Value()).size(), 1u << 20);
  // The process may grow by 512 MB at most, far below what a copy of the text for each cell would
  // need.
  EXPECT_LT(PeakMegabytes() - before, 512) << "10 GB of copies were not made";
}

TEST_F(HardeningWorkbook, TooManyCellsAreRefused) {
  machine().files().WriteFile(Path("Small.xlsx"), ooxml_excel_testing::SmallWorkbook());
  SetLimit("MaxCells", 2);
  auto excel = fixture_.CreateExcel();
  // The small workbook's three cells exceed a limit of 2, and opening it fails with error 1004. A
  // limit of 10 lets it open.
  EXPECT_EQ(ErrorOf([&] { excel->Workbooks()->Open(Path("Small.xlsx")); }).number(), 1004);
  SetLimit("MaxCells", 10);
  EXPECT_NO_THROW(excel->Workbooks()->Open(Path("Small.xlsx")));
}

// Two Excels on one desktop: the second gets the workbook read-only and cannot save over the
// first one's work; once the first closes it, the next opener edits it.
TEST_F(HardeningWorkbook, AWorkbookOpenInOneExcelIsReadOnlyInAnother) {
  const std::string path = Path("Customer Overview.xlsx");
  machine().files().WriteFile(path, ooxml_excel_testing::SmallWorkbook());
  // The owner file sits beside the workbook, named with a "~$" prefix, and exists only while the
  // first Excel has the workbook open for editing.
  const fs::path owner = machine().files().HostPath(Path("~$Customer Overview.xlsx"));
  auto first = fixture_.CreateExcel();
  auto second = fixture_.CreateExcel();

  auto editing = first->Workbooks()->Open(path);
  EXPECT_FALSE(editing->ReadOnly());
  EXPECT_TRUE(fs::exists(owner));
  EXPECT_EQ(machine().files().ListFiles(machine().DocumentsFolder()),
            std::vector<std::string>{"Customer Overview.xlsx"})
      << "the owner file is hidden";
  // The second opener is read-only, and both Save and SaveAs over the same path fail with 1004,
  // while the editing copy can still save.
  auto reading = second->Workbooks()->Open(path);
  EXPECT_TRUE(reading->ReadOnly());
  const auto refused = ErrorOf([&] { reading->Save(); });
  EXPECT_EQ(refused.number(), 1004);
  EXPECT_NE(refused.description().find("read-only"), std::string::npos);
  EXPECT_EQ(ErrorOf([&] { reading->SaveAs(path); }).number(), 1004);
  EXPECT_NO_THROW(editing->Save());

  // Closing the editing copy removes the owner file, so the next open is not read-only.
  reading->Close(false);
  editing->Close(false);
  EXPECT_FALSE(fs::exists(owner));
  EXPECT_FALSE(second->Workbooks()->Open(path)->ReadOnly());
}

TEST_F(HardeningWorkbook, AnOwnerFileLeftByAGoneProcessIsTakenOver) {
  const std::string path = Path("Sales.xlsx");
  machine().files().WriteFile(path, ooxml_excel_testing::SmallWorkbook());
  // The child exits at once and waitpid reaps it, so the process id written into the owner file
  // names no live process, and the opener takes the workbook for editing.
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  ::waitpid(gone, nullptr, 0);
  machine().files().WriteFile(Path("~$Sales.xlsx"), "someone\n" + std::to_string(gone) + " 1\n");
  auto book = fixture_.CreateExcel()->Workbooks()->Open(path);
  EXPECT_FALSE(book->ReadOnly());
  EXPECT_NO_THROW(book->Save());
}

}  // namespace
}  // namespace platform::ooxml::excel
