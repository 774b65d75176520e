// A Name of several areas follows an edit area by area: an area whose cells all go becomes
// "#REF!" in its place, the others go on following their cells, and the Name no longer names a
// range.
#include <functional>

#include "platform/excel/Constants.h"
#include "tests/platform/excel/ExcelTestSupport.h"

namespace platform::excel {
namespace {

using automation::Variant;
using EditsAsExcelNames = ExcelTest;

TEST_F(EditsAsExcelNames, EachAreaFollowsOnItsOwn) {
  struct Case {
    const char* what;
    const char* refersTo;
    std::function<void(Worksheet&)> edit;
    const char* after;
    const char* address = nullptr;  // of its range; none when it has a lost area
  };
  const Case cases[] = {
      {"print titles with their rows deleted keep their columns", "=Sheet1!$A:$A,Sheet1!$1:$1",
       [](Worksheet& s) { s.Range("1:2")->Delete(); }, "=Sheet1!$A:$A,Sheet1!#REF!"},
      {"a lost area first, the other moved up", "=Sheet1!$B$2:$C$3,Sheet1!$E$5:$E$6",
       [](Worksheet& s) { s.Range("2:3")->Delete(); }, "=Sheet1!#REF!,Sheet1!$E$3:$E$4"},
      {"columns deleted", "=Sheet1!$B$2:$C$3,Sheet1!$E$5",
       [](Worksheet& s) { s.Range("B:C")->Delete(); }, "=Sheet1!#REF!,Sheet1!$C$5"},
      {"a lost area stays lost as the others grow", "=Sheet1!$A$1,Sheet1!$A$5:$A$6",
       [](Worksheet& s) {
         s.Rows(1)->Delete();
         s.Rows(5)->Insert();
         s.Range("1:1,5:5")->Insert();
       },
       "=Sheet1!#REF!,Sheet1!$A$5:$A$8"},
      {"every area lost", "=Sheet1!$A$1,Sheet1!$C$1", [](Worksheet& s) { s.Rows(1)->Delete(); },
       "=Sheet1!#REF!,Sheet1!#REF!"},
      {"no area lost", "=Sheet1!$A$1,Sheet1!$C$4", [](Worksheet& s) { s.Range("2:3")->Delete(); },
       "=Sheet1!$A$1,Sheet1!$C$2", "$A$1,$C$2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto workbook = excel->Workbooks()->Add();
    auto s = workbook->Worksheets()->Item("Sheet1");
    auto name = workbook->Names()->Add("Titles", c.refersTo);

    c.edit(*s);

    EXPECT_EQ(name->RefersTo(), c.after);
    if (c.address) {
      EXPECT_EQ(name->RefersToRange()->Address(), c.address);
    } else {
      // Excel gives no range for a Name with a lost area, and finds none by its name.
      EXPECT_EQ(ErrorOf([&] { name->RefersToRange(); }), kExcelError);
      EXPECT_EQ(ErrorOf([&] { s->Range("Titles"); }), kExcelError);
    }
    workbook->Close(false);
  }
}

TEST_F(EditsAsExcelNames, ANameWithALostAreaIsDefinedAndRedefinedAsWritten) {
  auto names = book->Names();
  auto titles = names->Add("Titles", "=Sheet1!$A:$A,Sheet1!#REF!");
  EXPECT_EQ(titles->RefersTo(), "=Sheet1!$A:$A,Sheet1!#REF!");
  EXPECT_EQ(ErrorOf([&] { titles->RefersToRange(); }), kExcelError);
  sheet->Columns(1)->Insert();
  EXPECT_EQ(titles->RefersTo(), "=Sheet1!$B:$B,Sheet1!#REF!");
  // Cells named again, the Name names a range once more.
  titles->SetRefersTo(Variant("=Sheet1!$B:$B,Sheet1!$1:$1"));
  EXPECT_EQ(titles->RefersToRange()->Address(), "$B:$B,$1:$1");
  // A Range object held over several areas, one of them deleted, names no cells any more.
  auto held = sheet->Range("A1,C4");
  sheet->Rows(4)->Delete();
  EXPECT_EQ(ErrorOf([&] { held->Address(); }), kRangeDeleted);
  // A lone "#REF!" names no cells: a formula, as the user wrote it.
  EXPECT_EQ(names->Add("Nowhere", "=Sheet1!#REF!")->RefersTo(), "=Sheet1!#REF!");
}

}  // namespace
}  // namespace platform::excel
