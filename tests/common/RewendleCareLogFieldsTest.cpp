// The logs' lines: a field that holds a comma or a line end is quoted and reads back whole; plain
// fields are written as they always were.
#include <gtest/gtest.h>

#include "common/InputRecords.h"

namespace common {
namespace {

using Fields = std::vector<std::string>;

TEST(RewendleCareLogFields, EachLineReadsBackFieldForField) {
  const struct {
    std::string written;
    std::string line;
    Fields fields;
  } cases[] = {
      {InputRecordLine({"1/5/2026", "C:\\Offer.dot", "3", "5", "No backup"}),
       "1/5/2026,C:\\Offer.dot,3,5,No backup",
       {"1/5/2026", "C:\\Offer.dot", "3", "5", "No backup"}},
      {InputRecordLine({"1/5/2026", "C:\\Smith, Jones.dot", "3", "5", "C:\\Smith, Jones.dot.bk1"}),
       "1/5/2026,\"C:\\Smith, Jones.dot\",3,5,\"C:\\Smith, Jones.dot.bk1\"",
       {"1/5/2026", "C:\\Smith, Jones.dot", "3", "5", "C:\\Smith, Jones.dot.bk1"}},
      {InputRecordLine({"d", "Word", "English", "Dutch", "", ""}),
       "d,Word,English,Dutch,,",
       {"d", "Word", "English", "Dutch", "", ""}},
      {InputRecordLine({"", "", "", "", "Qarn Base.xls", "Fill, Save\r\nnot renamed"}),
       ",,,,Qarn Base.xls,\"Fill, Save\r\nnot renamed\"",
       {"", "", "", "", "Qarn Base.xls", "Fill, Save\r\nnot renamed"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(c.written, c.line);
    EXPECT_EQ(ReadInputRecords(c.written + "\r\n", c.fields.size()), std::vector<Fields>{c.fields});
  }
}

}  // namespace
}  // namespace common
