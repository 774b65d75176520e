// What a file kept for copied cells (a merge, a link, a conditional format) is made again on each
// copy, and charged with the copies: a block that holds no cell but such a merge, tiled over the
// whole sheet, is refused before anything changes rather than making billions of merges.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "MinimalWorkbook.h"
#include "platform/automation/AutomationError.h"
#include "platform/excel/Excel.h"

namespace platform::ooxml::excel {
namespace {

using platform::excel::Worksheet;

// Z1:Z2 merged, Z1 linked and conditionally formatted, and no cell there at all.
const std::string kKeptOnly =
    MinimalWorkbook(R"(<sheetData><row r="1"><c r="A1"><v>1</v></c></row></sheetData>)"
                    R"(<mergeCells count="1"><mergeCell ref="Z1:Z2"/></mergeCells>)"
                    R"(<conditionalFormatting sqref="Z1"><cfRule type="expression" priority="1">)"
                    R"(<formula>TRUE</formula></cfRule></conditionalFormatting>)"
                    R"(<hyperlinks><hyperlink ref="Z1" location="Sheet1!A1"/></hyperlinks>)");

class CopiesBoundedKeptTest : public OutsideWorkbookTest {};

TEST_F(CopiesBoundedKeptTest, KeptPlacesTiledPastTheLimitAreRefusedAndFewCopiesAreMade) {
  const struct {
    const char* road;
    const char* destination;
    std::function<void(Worksheet&, const char*)> paste;
    long error;
    const char* merges;
  } cases[] = {
      {"Range.Copy over the whole sheet", "B1:XFD1048576",
       [](Worksheet& s, const char* to) { s.Range("Z1:Z2")->Copy(s.Range(to)); },
       automation::err::kOutOfMemory, R"(<mergeCells count="1"><mergeCell ref="Z1:Z2"/>)"},
      {"Worksheet.Paste over the whole sheet", "A1:XFD1048576",
       [](Worksheet& s, const char* to) {
         s.Range("Z1:Z2")->Copy();
         s.Paste(s.Range(to));
       },
       automation::err::kOutOfMemory, R"(<mergeCells count="1"><mergeCell ref="Z1:Z2"/>)"},
      {"Range.Copy tiled three times", "B1:B6",
       [](Worksheet& s, const char* to) { s.Range("Z1:Z2")->Copy(s.Range(to)); }, 0,
       R"(<mergeCells count="4"><mergeCell ref="Z1:Z2"/><mergeCell ref="B1:B2"/>)"
       R"(<mergeCell ref="B3:B4"/><mergeCell ref="B5:B6"/>)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.road);
    long error = 0;
    const auto start = std::chrono::steady_clock::now();
    const Package saved = OpenSave(kKeptOnly, [&](Worksheet& sheet) {
      try {
        c.paste(sheet, c.destination);
      } catch (const automation::AutomationError& refused) {
        error = refused.number();
      }
    });
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
    EXPECT_EQ(error, c.error);
    const std::string sheet = saved.ReadPart("xl/worksheets/sheet1.xml");
    EXPECT_EQ(Element(sheet, "mergeCells").substr(0, std::string(c.merges).size()), c.merges);
    EXPECT_NE(sheet.find(R"(<c r="A1")"), std::string::npos) << "the sheet's cells stay";
  }
}

}  // namespace
}  // namespace platform::ooxml::excel
