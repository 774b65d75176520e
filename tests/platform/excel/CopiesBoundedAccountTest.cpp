// The model account charges what a workbook holds: comments and every copy of them, the copies a
// sheet copy makes, and a formula text held once by a column filled down once or copied down.
// Copies that would pass the limit are refused with 7 "Out of memory" and nothing changed; a
// workbook that fits is not refused.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ExcelTestSupport.h"
#include "platform/automation/Conversions.h"
#include "platform/excel/WorkbookModel.h"
#include "platform/ooxml/ModelLimits.h"
#include "platform/system/Registry.h"

namespace platform::excel {
namespace {

using automation::Variant;

constexpr std::uint64_t kMegabyte = 1 << 20;

class CopiesBoundedAccountTest : public ExcelTest {
 protected:
  // A new workbook under the machine's model limit of `megabytes`.
  void UnderLimit(std::uint32_t megabytes) {
    NewBookUnderLimit(megabytes);
    ASSERT_EQ(Account().limit(), megabytes * kMegabyte);
  }
  ModelAccount& Account() { return book->model().account(); }
};

TEST_F(CopiesBoundedAccountTest, CopiesOfALargeCommentAreChargedAndRefusedPastTheLimit) {
  UnderLimit(64);
  sheet->Range("A1")->AddComment(std::string(kMegabyte, 'n'));
  const std::uint64_t one = Account().held();
  EXPECT_GT(one, kMegabyte) << "the comment is held";
  const struct {
    const char* road;
    std::function<void()> copy;
  } roads[] = {
      {"Range.Copy tiled", [&] { sheet->Range("A1")->Copy(sheet->Range("B1:B300")); }},
      {"Worksheet.Paste",
       [&] {
         sheet->Range("A1")->Copy();
         sheet->Paste(sheet->Range("C1:C300"));
       }},
      {"cells inserted as copies",
       [&] {
         sheet->Range("A1")->Copy();
         sheet->Range("D1:D300")->Insert(xlDown);
       }},
  };
  for (const auto& r : roads) {
    SCOPED_TRACE(r.road);
    EXPECT_EQ(ErrorOf(r.copy), automation::err::kOutOfMemory);
    EXPECT_EQ(Account().held(), one);
    EXPECT_EQ(sheet->UsedRange()->Address(), "$A$1");
  }
  // Ten copies fit, and are held.
  sheet->Range("A1")->Copy(sheet->Range("B1:B10"));
  EXPECT_GE(Account().held(), one + 10 * kMegabyte);
  EXPECT_EQ(sheet->Range("B10")->Comment()->Text(), std::string(kMegabyte, 'n'));
}

TEST_F(CopiesBoundedAccountTest, WhatACellCarriesIsHeldForEachCopy) {
  constexpr std::size_t kText = 100 << 10;
  const struct {
    const char* what;
    std::function<void(Range&)> give;
    // Copies down a column hold it once between them: a formula, which each copy reads moved to
    // its row.
    bool onceDown;
  } kinds[] = {
      {"a comment", [&](Range& r) { r.AddComment(std::string(kText, 'c')); }, false},
      {"a validation's message",
       [&](Range& r) {
         r.Validation()->Add(xlValidateWholeNumber, xlValidAlertStop, xlBetween, "1", "9");
         r.Validation()->SetInputMessage(std::string(kText, 'v'));
       },
       false},
      // Each copy's formula names its own cells: a text of its own in each column.
      {"a formula",
       [&](Range& r) { r.SetFormula(Variant("=LEN(\"" + std::string(kText, 'f') + "\")+B1")); },
       true},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.what);
    UnderLimit(8);
    const std::uint64_t empty = Account().held();
    k.give(*sheet->Range("A1"));
    EXPECT_GT(Account().held(), empty + kText);
    sheet->Range("A1")->Copy(sheet->Range("B1:B20"));
    if (k.onceDown) {
      EXPECT_GT(Account().held(), empty + 2 * kText);
      EXPECT_LT(Account().held(), empty + 3 * kText);
      sheet->Range("B1:B20")->Copy(sheet->Range("A21:A120"));
      EXPECT_LT(Account().held(), empty + 4 * kText) << "five copies of twenty, one text";
      sheet->Range("A21:A120")->ClearContents();
    } else {
      EXPECT_GT(Account().held(), empty + 21 * kText);
    }
    // More copies than the limit holds are refused, down a column (each copy holding its own)
    // or along a row.
    const std::uint64_t twentyOne = Account().held();
    for (const char* copies : {"C1:C100", "C1:CV1"}) {
      if (k.onceDown && copies == std::string("C1:C100")) continue;
      EXPECT_EQ(ErrorOf([&] { sheet->Range("A1")->Copy(sheet->Range(copies)); }),
                automation::err::kOutOfMemory)
          << copies;
      EXPECT_EQ(Account().held(), twentyOne);
      EXPECT_EQ(sheet->UsedRange()->Address(), "$A$1:$B$20");
    }
  }
}

TEST_F(CopiesBoundedAccountTest, SheetCopiesAreChargedUntilTheNextWouldPassTheLimit) {
  // A sheet of values a quarter of the limit (at 64 bytes a cell) copied again and again: the
  // copies that fit are taken, the first that would not is refused, and every one is counted.
  UnderLimit(1);
  constexpr long kValues = 4000;
  sheet->Range("A1:A" + std::to_string(kValues))->SetValue(Variant(1.0));
  const std::uint64_t one = Account().held();
  long copies = 0;
  long error = 0;
  while (copies < 30 && !(error = ErrorOf([&] { sheet->Copy(nullptr, sheet); }))) {
    ++copies;
    ASSERT_LE(Account().held(), Account().limit());
  }
  EXPECT_EQ(error, automation::err::kOutOfMemory);
  EXPECT_EQ(copies, static_cast<long>(Account().limit() / one) - 1);
  EXPECT_EQ(book->Worksheets()->Count(), copies + 1);
  EXPECT_EQ(Account().held(), (copies + 1) * one);
}

TEST_F(CopiesBoundedAccountTest, AFormulaFilledDownIsChargedOnceAndItsCopiesFit) {
  // A long formula filled down a column is held once: charged once, the sheet keeps well inside
  // a limit that the formula's text counted for each cell would pass six times over.
  UnderLimit(2);
  constexpr long kRows = 11000;
  const std::string text = "=LEN(\"" + std::string(600, 'f') + "\")+";
  sheet->Range("B1:B" + std::to_string(kRows))->SetFormula(Variant(text + "A1"));
  EXPECT_LT(Account().held(), kRows * (ooxml::kRowModelBytes + ooxml::kCellModelBytes + 64));
  const struct {
    const char* edit;
    std::function<void()> make;
  } edits[] = {
      {"one cell copied", [&] { sheet->Range("B5500")->Copy(sheet->Range("D1")); }},
      {"two rows inserted as copies",
       [&] {
         sheet->Range("1:2")->Copy();
         sheet->Range("3:4")->Insert();
       }},
  };
  for (const auto& e : edits) {
    SCOPED_TRACE(e.edit);
    EXPECT_EQ(ErrorOf(e.make), 0);
  }
  EXPECT_EQ(automation::CStr(sheet->Range("D1")->Formula()), text + "C1");
  EXPECT_EQ(automation::CStr(sheet->Range("B4")->Formula()), text + "A4");
  EXPECT_LT(Account().held(), Account().limit());
}

}  // namespace
}  // namespace platform::excel
