// A workbook fill whose write the workbook refuses ends Papermint's run as not done, saying why
// and where, as the fill's message says it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/automation/Variant.h"
#include "platform/excel/ArrayFormulas.h"
#include "platform/excel/Cell.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"
#include "platform/excel/SheetModel.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/Worksheets.h"
#include "platform/forms/MsgBox.h"
#include "platform/system/ExitStatus.h"
#include "tests/apps/papermint/ExcelTemplateRun.h"
#include "tests/apps/papermint/PapermintDesk.h"

namespace papermint {
namespace {

namespace excel = platform::excel;
using platform::automation::Variant;
using ::testing::HasSubstr;

using CopiesBoundedPapermint = PapermintProgramTest;

TEST_F(CopiesBoundedPapermint, AFillWhoseWriteIsRefusedEndsTheRunNotDoneSayingWhereAndWhy) {
  const std::string told = std::string(excel::kPartOfArrayText) + " (Sheet1!B3:B6)";
  user.WillAnswer(platform::forms::vbOK, told);

  // The customers' group, whose record row holds an array formula over the name column and the
  // one beside it: the names cannot be written without writing part of it.
  const ToldEnd end = RunOverExcelTemplate(machine(), kOut, [](excel::Workbook& book) {
    auto sheet = book.Worksheets()->Item(1);
    book.Names()->Add("QarnGroup0", Variant(sheet->Range("3:4")));
    book.Names()->Add("CustomerName", Variant(sheet->Range("B3")));
    sheet->Range("B3")->SetFormula(Variant("=1"));
    excel::SheetModel& model = sheet->model();
    model.GetOrCreateCell(3, 2).Extras().formula =
        excel::CellFormula{"1", R"(t="array" ref="B3:C3")"};
    model.arrayFormulas.push_back(excel::Area::Cell(3, 2));
  });

  EXPECT_EQ(end.status, platform::system::kExitNotDone);
  EXPECT_THAT(end.err, HasSubstr("the workbook 1 was not filled: " + told));
  EXPECT_TRUE(user.AllUsed());
}

}  // namespace
}  // namespace papermint
