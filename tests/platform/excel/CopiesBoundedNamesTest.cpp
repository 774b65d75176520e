// A sheet copy's own Names name the copy's own cells whatever other Names are spelled alike, so
// that what a name reads on the copy is what it reads on the source (a formula on a sheet reads
// the sheet's own Name before the workbook's), moved to the copy.
#include <functional>
#include <string>
#include <vector>

#include "tests/platform/excel/ExcelTestSupport.h"

namespace platform::excel {
namespace {

using automation::Variant;

class CopiesBoundedNamesTest : public ExcelTest {
 protected:
  CopiesBoundedNamesTest() {
    source = sheet;
    source->SetName("S");
    other = book->Worksheets()->Item(2);
    other->SetName("T");
  }

  // The source's own Name `name` on `address` of the source.
  void Own(const std::string& name, const std::string& address) {
    source->Names()->Add(name, Variant("=S!" + address));
  }
  void OfWorkbook(const std::string& name, const std::string& address) {
    book->Names()->Add(name, Variant("=S!" + address));
  }

  // Every Name with what it refers to, in the listed order.
  std::vector<std::string> Listed() {
    std::vector<std::string> lines;
    for (const auto& name : book->Names()->Items())
      lines.push_back(name->Name() + " " + name->RefersTo());
    return lines;
  }

  std::shared_ptr<Worksheet> source, other;
};

TEST_F(CopiesBoundedNamesTest, TheCopysOwnNameReadsWhatTheSourcesOwnNameReads) {
  struct Case {
    const char* what;
    std::function<void()> define;
    std::string copyReads;  // what the copy's own "Total" refers to
  };
  const std::vector<Case> cases = {
      {"the workbook's Name defined after the sheet's",
       [&] {
         Own("Total", "$A$2");
         OfWorkbook("Total", "$A$1");
       },
       "='S (2)'!$A$2"},
      {"the workbook's Name defined first",
       [&] {
         OfWorkbook("Total", "$A$1");
         Own("Total", "$A$2");
       },
       "='S (2)'!$A$2"},
      {"spelled alike in another letter case",
       [&] {
         Own("Total", "$A$2");
         OfWorkbook("TOTAL", "$A$1");
       },
       "='S (2)'!$A$2"},
      {"another sheet's own Name spelled alike",
       [&] {
         Own("Total", "$A$2");
         other->Names()->Add("Total", Variant("=S!$A$3"));
       },
       "='S (2)'!$A$2"},
      {"the sheet's own Name on another sheet",
       [&] {
         source->Names()->Add("Total", Variant("=T!$B$1"));
         OfWorkbook("Total", "$A$1");
       },
       "=T!$B$1"},
      {"the workbook's Name alone", [&] { OfWorkbook("Total", "$A$1"); }, "='S (2)'!$A$1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& name : book->Names()->Items()) name->Delete();
    c.define();
    const std::vector<std::string> before = Listed();

    source->Copy(nullptr, other);

    EXPECT_EQ(book->Names()->Item("'S (2)'!Total")->RefersTo(), c.copyReads);
    std::vector<std::string> others;
    for (const std::string& line : Listed())
      if (!line.starts_with("'S (2)'!")) others.push_back(line);
    EXPECT_EQ(others, before) << "the other Names stay as they were";
    book->Worksheets()->Item("S (2)")->Delete();
  }
}

}  // namespace
}  // namespace platform::excel
