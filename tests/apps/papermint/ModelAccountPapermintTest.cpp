// A workbook fill the workbook has no room for ends Papermint's run as not done, saying why.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "apps/cellbarrow/Cellbarrow.h"
#include "apps/desktop/PapermintRun.h"
#include "platform/automation/Variant.h"
#include "platform/excel/Application.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/Worksheets.h"
#include "platform/forms/MsgBox.h"
#include "platform/ooxml/ModelLimits.h"
#include "platform/ooxml/excel/PackageWorkbookFiles.h"
#include "platform/system/ExitStatus.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Registry.h"
#include "tests/apps/papermint/PapermintDesk.h"
#include "tests/support/ExcelFixture.h"

namespace papermint {
namespace {

using platform::automation::Variant;
using ::testing::HasSubstr;

using ModelAccountPapermint = PapermintProgramTest;

TEST_F(ModelAccountPapermint, AWorkbookFillRefusedForRoomEndsTheRunNotDoneSayingWhy) {
  testing_support::ExcelFixture excel(machine());
  platform::ooxml::excel::InstallWorkbookFiles(machine());
  cellbarrow::Install(machine());
  machine().registry().CreateKey(platform::system::Hive::CurrentUser,
                                 platform::ooxml::kModelLimitsKey);
  machine().registry().SetValue(platform::system::Hive::CurrentUser,
                                platform::ooxml::kModelLimitsKey, "MaxModelMegabytes",
                                platform::system::RegistryValue::Dword(1));
  // The customers' group, whose record row holds a formula that four records cannot all copy (a
  // text would be the shared string table's, which copies do not grow).
  {
    auto writer = platform::excel::Application::Start(machine());
    auto book = writer->Workbooks()->Add();
    auto sheet = book->Worksheets()->Item(1);
    book->Names()->Add("QarnGroup0", Variant(sheet->Range("3:4")));
    book->Names()->Add("CustomerName", Variant(sheet->Range("B3")));
    sheet->Range("C3")->SetFormula(Variant("=LEN(\"" + std::string(400 << 10, 'x') + "\")"));
    machine().files().CreateFolders("C:\\Temp");
    book->SaveAs("C:\\Temp\\Overview.xlt");
    writer->Quit();
  }
  user.WillAnswer(platform::forms::vbOK, "Out of memory");

  desktop::PapermintRun run;
  run.argumentText = "Qarn@SetTemplate@C:\\Temp\\Overview.xlt@2@4@0@18@100@0@";
  run.outFolder = machine().files().HostPath(kOut);
  const auto outcome = desktop::RunPapermint(machine(), run);

  std::ostringstream err;
  EXPECT_EQ(platform::system::TellRunEnd(err, "papermint", desktop::EndOf(outcome), ""),
            platform::system::kExitNotDone);
  EXPECT_THAT(err.str(), HasSubstr("the workbook 1 was not filled: Out of memory"));
  EXPECT_TRUE(user.AllUsed());
}

}  // namespace
}  // namespace papermint
