// A workbook fill the workbook has no room for ends Papermint's run as not done, saying why.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/automation/Variant.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/Worksheets.h"
#include "platform/forms/MsgBox.h"
#include "platform/ooxml/ModelLimits.h"
#include "platform/system/ExitStatus.h"
#include "platform/system/Registry.h"
#include "tests/apps/papermint/ExcelTemplateRun.h"
#include "tests/apps/papermint/PapermintDesk.h"

namespace papermint {
namespace {

using platform::automation::Variant;
using ::testing::HasSubstr;

using ModelAccountPapermint = PapermintProgramTest;

TEST_F(ModelAccountPapermint, AWorkbookFillRefusedForRoomEndsTheRunNotDoneSayingWhy) {
  machine().registry().CreateKey(platform::system::Hive::CurrentUser,
                                 platform::ooxml::kModelLimitsKey);
  machine().registry().SetValue(platform::system::Hive::CurrentUser,
                                platform::ooxml::kModelLimitsKey, "MaxModelMegabytes",
                                platform::system::RegistryValue::Dword(1));
  user.WillAnswer(platform::forms::vbOK, "Out of memory");

  // The customers' group, whose record row holds a comment that four records cannot all copy (a
  // text would be the shared string table's, which copies do not grow, and a formula copied down
  // is held once by its copies).
  const ToldEnd end = RunOverExcelTemplate(machine(), kOut, [](platform::excel::Workbook& book) {
    auto sheet = book.Worksheets()->Item(1);
    book.Names()->Add("QarnGroup0", Variant(sheet->Range("3:4")));
    book.Names()->Add("CustomerName", Variant(sheet->Range("B3")));
    sheet->Range("C3")->AddComment(std::string(250 << 10, 'x'));
  });

  EXPECT_EQ(end.status, platform::system::kExitNotDone);
  EXPECT_THAT(end.err, HasSubstr("the workbook 1 was not filled: Out of memory"));
  EXPECT_TRUE(user.AllUsed());
}

}  // namespace
}  // namespace papermint
