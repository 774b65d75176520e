// An insert or delete that would change part of an array formula is refused as Excel refuses it,
// and the workbook saves as it was; one that moves the array whole or deletes it whole goes
// through, the array's range following.
#include <functional>
#include <regex>
#include <string>

#include "MinimalWorkbook.h"
#include "platform/automation/AutomationError.h"
#include "platform/excel/Constants.h"
#include "tests/support/Errors.h"

namespace platform::ooxml::excel {
namespace {

using platform::excel::Worksheet;
using platform::excel::xlDown;
using platform::excel::xlToLeft;
using platform::excel::xlToRight;
using platform::excel::xlUp;

class EditsAsExcelArrays : public OutsideWorkbookTest {};

constexpr const char* kRefused = "You can't change part of an array.";
constexpr const char* kGone = "(gone)";

// {=A2:A5*2} over B2:B5, beside its values; `cell` holds the array formula's cell's attributes.
std::string ArrayWorkbook(const std::string& cell = {}) {
  std::string rows;
  for (int r = 2; r <= 5; ++r) {
    const std::string n = std::to_string(r);
    rows += "<row r=\"" + n + "\"><c r=\"A" + n + "\"><v>" + std::to_string(r - 1) +
            "</v></c><c r=\"B" + n + "\"" + (r == 2 ? cell : "") + ">" +
            (r == 2 ? R"(<f t="array" ref="B2:B5">A2:A5*2</f>)" : "") + "<v>" +
            std::to_string(2 * (r - 1)) + "</v></c></row>";
  }
  return MinimalWorkbook("<sheetData>" + rows + "</sheetData>");
}

// The ref of the array formula a saved sheet holds, or kGone.
std::string ArrayRef(const Package& saved) {
  const std::string sheet = saved.ReadPart("xl/worksheets/sheet1.xml");
  std::smatch found;
  if (!std::regex_search(sheet, found, std::regex(R"(<f t="array" ref="([^"]*)\")"))) return kGone;
  return found[1].str();
}

void ExpectSameParts(const Package& expected, const Package& actual) {
  ASSERT_EQ(expected.PartNames(), actual.PartNames());
  for (const std::string& part : expected.PartNames())
    EXPECT_EQ(expected.ReadPart(part), actual.ReadPart(part)) << part;
}

TEST_F(EditsAsExcelArrays, AnEditThatChangesPartOfAnArrayIsRefused) {
  struct Case {
    const char* what;
    std::function<void(Worksheet&)> edit;
    const char* after;  // the array's range, kGone, or kRefused
  };
  const Case cases[] = {
      {"a row deleted inside", [](Worksheet& s) { s.Rows(3)->Delete(); }, kRefused},
      {"a row inserted inside", [](Worksheet& s) { s.Rows(3)->Insert(); }, kRefused},
      {"its first row deleted", [](Worksheet& s) { s.Rows(2)->Delete(); }, kRefused},
      {"its last row and the next deleted", [](Worksheet& s) { s.Range("5:6")->Delete(); },
       kRefused},
      {"a cell inside shifted down", [](Worksheet& s) { s.Range("B3")->Insert(xlDown); }, kRefused},
      {"a cell above it and its first deleted up",
       [](Worksheet& s) { s.Range("B1:B2")->Delete(xlUp); }, kRefused},
      {"cells across it inserted down", [](Worksheet& s) { s.Range("A4:C4")->Insert(xlDown); },
       kRefused},
      {"cells of some of its rows shifted right",
       [](Worksheet& s) { s.Range("A3:A4")->Insert(xlToRight); }, kRefused},
      {"rows inserted above several places, one inside",
       [](Worksheet& s) { s.Range("1:1,4:4")->Insert(); }, kRefused},
      {"rows inserted above it", [](Worksheet& s) { s.Range("1:2")->Insert(); }, "B4:B7"},
      {"a row inserted right under it", [](Worksheet& s) { s.Rows(6)->Insert(); }, "B2:B5"},
      {"rows inserted above several places, none inside",
       [](Worksheet& s) { s.Range("1:1,7:7")->Insert(); }, "B3:B6"},
      {"a column inserted before it", [](Worksheet& s) { s.Columns(2)->Insert(); }, "C2:C5"},
      {"cells of all its rows shifted right",
       [](Worksheet& s) { s.Range("A2:A5")->Insert(xlToRight); }, "C2:C5"},
      {"cells beside it shifted down", [](Worksheet& s) { s.Range("A3")->Insert(xlDown); },
       "B2:B5"},
      {"a row above it deleted", [](Worksheet& s) { s.Rows(1)->Delete(); }, "B1:B4"},
      {"cells left of it deleted left", [](Worksheet& s) { s.Range("A2:A5")->Delete(xlToLeft); },
       "A2:A5"},
      {"its rows deleted", [](Worksheet& s) { s.Range("2:5")->Delete(); }, kGone},
      {"rows around it deleted", [](Worksheet& s) { s.Range("1:7")->Delete(); }, kGone},
      {"its column deleted", [](Worksheet& s) { s.Columns(2)->Delete(); }, kGone},
  };
  const Package unchanged = OpenSave(ArrayWorkbook());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string refusal;
    long number = 0;
    const Package saved = OpenSave(ArrayWorkbook(), [&](Worksheet& s) {
      try {
        c.edit(s);
      } catch (const automation::AutomationError& e) {
        number = e.number();
        refusal = e.description();
      }
    });
    if (std::string(c.after) == kRefused) {
      EXPECT_EQ(number, platform::excel::kExcelError);
      EXPECT_EQ(refusal, kRefused);
      ExpectSameParts(unchanged, saved);
    } else {
      EXPECT_EQ(refusal, "");
      EXPECT_EQ(ArrayRef(saved), c.after);
    }
  }
}

// The array's cells the edit left keep what they showed: nothing of it turns into constants.
TEST_F(EditsAsExcelArrays, AnArrayMovedWholeKeepsItsFormulaAndItsCells) {
  const Package saved = OpenSave(ArrayWorkbook(), [](Worksheet& s) {
    s.Rows(1)->Delete();
    s.Columns(1)->Insert();
    // Moved, the array is still refused what would cut it, and so is its sheet's copy's.
    EXPECT_EQ(testing_support::ErrorNumberOf([&] { s.Rows(2)->Delete(); }),
              platform::excel::kExcelError);
    s.Copy(s.Parent()->Worksheets()->Item(1));
    auto copy = s.Parent()->Worksheets()->Item(1);
    EXPECT_EQ(testing_support::ErrorNumberOf([&] { copy->Rows(3)->Insert(); }),
              platform::excel::kExcelError);
    copy->Delete();
  });
  const std::string sheet = saved.ReadPart("xl/worksheets/sheet1.xml");
  EXPECT_NE(sheet.find(R"(<c r="C1"><f t="array" ref="C1:C4">B1:B4*2</f><v>2</v></c>)"),
            std::string::npos)
      << sheet;
  EXPECT_NE(sheet.find(R"(<c r="B4"><v>4</v></c><c><v>8</v></c>)"), std::string::npos) << sheet;
}

// A dynamic array spills anew wherever it stands: Excel lets an edit through it.
TEST_F(EditsAsExcelArrays, ADynamicArrayLetsEditsThrough) {
  const Package saved =
      OpenSave(ArrayWorkbook(R"( cm="1")"), [](Worksheet& s) { s.Rows(3)->Insert(); });
  EXPECT_EQ(ArrayRef(saved), "B2:B6");
}

}  // namespace
}  // namespace platform::ooxml::excel
