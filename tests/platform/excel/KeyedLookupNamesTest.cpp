// Names Excel refuses, and the workbook's Names, sheets and workbooks looked up without regard to
// letter case beyond ASCII, through additions and deletions of many names.
#include <string>

#include "platform/excel/Constants.h"
#include "tests/platform/excel/ExcelTestSupport.h"

namespace platform::excel {
namespace {

using automation::Variant;
using KeyedLookupNamesTest = ExcelTest;

// Each case is first added and then looked up. An accepted name must pass both steps with error 0.
// A refused one must raise kExcelError at both, so a refused Add leaves nothing behind for Item to
// find. Names just past the sheet's last column or row, such as "XFE1", "R1C16385" and "R1048577",
// are accepted. Texts that read as A1 or R1C1 cells in either case, or that begin with a digit,
// are refused.
TEST_F(KeyedLookupNamesTest, NamesThatReadAsCellsOrBeginWithADigitRaise1004) {
  struct Case {
    const char* name;
    bool accepted;
  } cases[] = {
      {"Field2ndaddress", true},
      {"FieldNr12", true},
      {"FieldR1C1", true},
      {"XFE1", true},
      {"ABCD1", true},
      {"R1C16385", true},
      {"R1048577", true},
      {"Größe", true},
      {"2ndaddress", false},
      {"2023Tax", false},
      {"Nr12", false},
      {"AB1", false},
      {"VAT20", false},
      {"R1C1", false},
      {"r1c1", false},
      {"RC", false},
      {"R12", false},
      {"C7", false},
      {"RC7", false},
      {"R5C", false},
      {"c", false},
  };
  auto names = book->Names();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ErrorOf([&] { names->Add(c.name, "=Sheet1!$A$1"); }), c.accepted ? 0 : kExcelError);
    EXPECT_EQ(ErrorOf([&] { names->Item(c.name); }), c.accepted ? 0 : kExcelError);
  }
}

// Names, sheet names and sheet-scoped names match through case folding beyond ASCII, so "GRÖßE"
// finds "Größe" and "σύνολο" finds "Σύνολο".
TEST_F(KeyedLookupNamesTest, NamesSheetsAndWorkbooksIgnoreLetterCaseBeyondAscii) {
  auto names = book->Names();
  names->Add("Größe", "=Sheet1!$A$1");
  names->Add("Ørsted", "=Sheet1!$B$1");
  names->Add("Σύνολο", "=Sheet1!$C$1");
  EXPECT_EQ(names->Item("GRÖßE")->RefersTo(), "=Sheet1!$A$1");
  EXPECT_EQ(names->Item("ørsted")->RefersTo(), "=Sheet1!$B$1");
  EXPECT_EQ(names->Item("σύνολο")->RefersTo(), "=Sheet1!$C$1");
  names->Add("ØRSTED", "=Sheet1!$D$1");  // redefines
  // "ØRSTED" folds to the same key as "Ørsted", so the Add above replaced its reference instead of
  // adding a fourth name.
  EXPECT_EQ(names->Count(), 3);
  EXPECT_EQ(names->Item("Ørsted")->RefersTo(), "=Sheet1!$D$1");

  sheet->SetName("Übersicht");
  EXPECT_EQ(book->Worksheets()->Item("ÜBERSICHT")->Name(), "Übersicht");
  names->Add("Übersicht!Summe", "=Übersicht!$E$5");
  EXPECT_EQ(names->Item("übersicht!SUMME")->RefersTo(), "=Übersicht!$E$5");
  // A second sheet may not take a name that differs from "Übersicht" only in letter case.
  EXPECT_EQ(ErrorOf([&] { book->Worksheets()->Add()->SetName("übersicht"); }), kExcelError);
}

// Names deleted among many keep every other name found, by name and by its place in the list.
TEST_F(KeyedLookupNamesTest, ManyNamesStayFoundThroughDeletions) {
  constexpr int kCount = 5000;
  auto names = book->Names();
  for (int i = 0; i < kCount; ++i)
    names->Add("Name" + std::to_string(i), "=Sheet1!$A$" + std::to_string(i + 1));
  // The even-numbered names are deleted through an upper-case spelling, which leaves 2500
  // odd-numbered names.
  for (int i = 0; i < kCount; i += 2) names->Item("NAME" + std::to_string(i))->Delete();
  EXPECT_EQ(names->Count(), kCount / 2);
  // Every 98th odd index from 1 is sampled. Each survivor must still refer to row i+1, and the
  // even name just below it must be gone.
  for (int i = 1; i < kCount; i += 98) {
    SCOPED_TRACE(i);
    EXPECT_EQ(names->Item("name" + std::to_string(i))->RefersTo(),
              "=Sheet1!$A$" + std::to_string(i + 1));
    EXPECT_EQ(ErrorOf([&] { names->Item("Name" + std::to_string(i - 1)); }), kExcelError);
  }
  // Item by number follows text order, not order of addition. "Name1" is a prefix of every other
  // name, so it comes first. "Name1001" beats "Name101" at its fifth character, '0' against '1',
  // and "Name1000" was deleted, so "Name1001" is second.
  EXPECT_EQ(names->Item(1)->Name(), "Name1");
  EXPECT_EQ(names->Item(2)->Name(), "Name1001");  // listed by text
}

}  // namespace
}  // namespace platform::excel
