// The quick reading of a text moved down rows accepts only what moving its rows gives: digits
// that are no rows stay, rows run off the sheet or written with a leading zero are refused.
#include <gtest/gtest.h>

#include "platform/excel/FormulaText.h"
#include "platform/ooxml/excel/RowNumbersMoved.h"

namespace platform::ooxml::excel {
namespace {

TEST(BigFilesOpenRowNumbersMoved, AcceptsOnlyTheTextMoved) {
  const struct {
    const char* text;  // written for a row; moved one row, it gives the second text
    const char* candidate;
    long rows;
    bool moved;
  } cases[] = {
      {"ROUND(A2*B2,2)+E2/100", "ROUND(A9*B9,2)+E9/100", 7, true},
      {"ROUND(A2*B2,2)+E2/100", "ROUND(A9*B9,3)+E9/100", 7, false},
      {"ROUND(A2*B2,2)+E2/100", "ROUND(A9*B9,2)+E8/100", 7, false},
      {"SUM(A9:E9)", "SUM(A10:E10)", 1, true},
      {"SUM(A9:E9)", "SUM(A010:E10)", 1, false},
      {"LOG10(A2)+Sheet2!$A$1", "LOG10(A1001)+Sheet2!$A$1", 999, true},
      {"LOG10(A2)+Sheet2!$A$1", "LOG10(A1001)+Sheet2!$A$2", 999, false},
      {"A1048570*2", "A1048576*2", 6, true},
      {"A1048570*2", "A1048577*2", 7, false},
      {"\"x1\"&A5", "\"x1\"&A7", 2, true},
      {"\"x1\"&A5", "\"x2\"&A7", 2, false},
      {"A5+1", "A7+1x", 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " -> " + c.candidate);
    const auto moved = RowNumbersMoved::Of(c.text, platform::excel::ShiftReferences(c.text, 1, 0));
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->Is(c.candidate, c.rows), c.moved);
    if (c.moved) EXPECT_EQ(platform::excel::MoveRows(c.text, c.rows), c.candidate);
  }
  // Pairs whose digits do not tell which are rows are not read quickly at all.
  EXPECT_FALSE(RowNumbersMoved::Of("A02", "A3"));
  EXPECT_FALSE(RowNumbersMoved::Of("A2", "B3"));
}

}  // namespace
}  // namespace platform::ooxml::excel
