// A Name with an area whose cells went ("Sheet1!$A:$A,Sheet1!#REF!") is read and written with
// that area in its place, and its other areas go on following their cells.
#include <functional>
#include <string>

#include "MinimalWorkbook.h"
#include "platform/excel/Constants.h"
#include "tests/support/Errors.h"

namespace platform::ooxml::excel {
namespace {

using platform::excel::Worksheet;

class EditsAsExcelNamesInFiles : public OutsideWorkbookTest {};

// The minimal workbook with these Names, each given as {name, text}: print titles of its sheet
// and a Name of the workbook.
std::string WorkbookWithNames(const std::string& titles, const std::string& other) {
  auto entries = MinimalWorkbookEntries("<sheetData/>");
  for (auto& entry : entries)
    if (entry.name == "xl/workbook.xml") {
      const std::string names =
          R"(<definedNames><definedName name="_xlnm.Print_Titles" localSheetId="0">)" + titles +
          R"(</definedName><definedName name="Other">)" + other + "</definedName></definedNames>";
      entry.data.insert(entry.data.find("</workbook>"), names);
    }
  return ooxml_testing::BuildZip(entries);
}

TEST_F(EditsAsExcelNamesInFiles, ALostAreaIsReadAndWrittenInItsPlace) {
  struct Case {
    const char* what;
    const char* stored;
    std::function<void(Worksheet&)> edit;
    const char* saved;
  };
  const Case cases[] = {
      {"read and saved", "Sheet1!$A:$A,Sheet1!#REF!", [](Worksheet&) {},
       "Sheet1!$A:$A,Sheet1!#REF!"},
      {"its other areas follow", "Sheet1!$A:$A,Sheet1!#REF!",
       [](Worksheet& s) { s.Columns(1)->Insert(); }, "Sheet1!$B:$B,Sheet1!#REF!"},
      {"the rows of the titles deleted", "Sheet1!$A:$A,Sheet1!$1:$1",
       [](Worksheet& s) { s.Range("1:2")->Delete(); }, "Sheet1!$A:$A,Sheet1!#REF!"},
      {"a lost area between two", "Sheet1!$B$2,Sheet1!#REF!,Sheet1!$C$4",
       [](Worksheet& s) { s.Rows(3)->Delete(); }, "Sheet1!$B$2,Sheet1!#REF!,Sheet1!$C$3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Package saved = OpenSave(WorkbookWithNames(c.stored, c.stored), [&](Worksheet& s) {
      c.edit(s);
      auto other = s.Parent()->Names()->Item("Other");
      EXPECT_EQ(other->RefersTo(), std::string("=") + c.saved);
      EXPECT_EQ(testing_support::ErrorNumberOf([&] { other->RefersToRange(); }),
                platform::excel::kExcelError);
    });
    const std::string workbook = saved.ReadPart("xl/workbook.xml");
    EXPECT_EQ(Element(workbook, "definedName", R"(name="_xlnm.Print_Titles")"),
              R"(<definedName name="_xlnm.Print_Titles" localSheetId="0">)" + std::string(c.saved) +
                  "</definedName>");
    EXPECT_EQ(Element(workbook, "definedName", R"(name="Other")"),
              R"(<definedName name="Other">)" + std::string(c.saved) + "</definedName>");
  }
}

}  // namespace
}  // namespace platform::ooxml::excel
