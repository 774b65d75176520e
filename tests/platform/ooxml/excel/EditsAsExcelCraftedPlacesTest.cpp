// Places a file names as numbers (drawing anchors, note boxes, page breaks, a filter's columns)
// that lie off the sheet, or are no numbers at all, as rows and columns move: each is kept as
// stored and never moved, and no sum on it overflows (the sanitizer build stops on one).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MinimalWorkbook.h"
#include "OtherSuiteWorkbook.h"
#include "platform/excel/Constants.h"
#include "platform/excel/FormulaEdits.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/Xml.h"
#include "platform/ooxml/excel/KeptParts.h"
#include "platform/ooxml/excel/PartEdits.h"

namespace platform::ooxml::excel {
namespace {

using namespace platform::excel;

constexpr SheetId kData = 7;
constexpr const char* kSame = "(unchanged)";

StructuralEdit Rows(long first, long last, Shift shift) {
  return {kData, Area::Rows(first, last), shift};
}
StructuralEdit Columns(long first, long last, Shift shift) {
  return {kData, Area::Columns(first, last), shift};
}

std::string Point(const char* name, const std::string& column, const std::string& row) {
  return std::string("<xdr:") + name + "><xdr:col>" + column +
         "</xdr:col><xdr:colOff>5</xdr:colOff><xdr:row>" + row +
         "</xdr:row><xdr:rowOff>5</xdr:rowOff></xdr:" + name + ">";
}

// A drawing of one object anchored from (column, row) to (column, row), 0-based; a oneCell
// anchor has no "to". `anchor`: the anchor's element name and attributes.
std::string Drawing(const std::string& anchor, const std::vector<std::string>& from,
                    const std::vector<std::string>& to) {
  return R"(<xdr:wsDr xmlns:xdr="http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing">)"
         "<xdr:" +
         anchor + ">" + Point("from", from[0], from[1]) +
         (to.empty() ? R"(<xdr:ext cx="9525" cy="9525"/>)" : Point("to", to[0], to[1])) +
         "<xdr:clientData/></xdr:" + anchor.substr(0, anchor.find(' ')) + "></xdr:wsDr>";
}

// An object placed by numbers off the sheet (or no numbers) stays where the file put it, as
// rows or columns move; one on the sheet moves and never past its edge.
TEST(EditsAsExcelCraftedPlaces, DrawingAnchorsOffTheSheetStay) {
  const std::string big = "2147483647", huge = "9223372036854775807";
  const std::string kMovesOnly = R"(twoCellAnchor editAs="oneCell")";
  struct Case {
    const char* what;
    std::string anchor;
    std::vector<std::string> from, to;
    StructuralEdit edit;
    std::string after;  // kSame: unchanged
  } const cases[] = {
      {"a last column of the largest int, rows moving",
       "twoCellAnchor",
       {"1", "4"},
       {big, "7"},
       Rows(1, 2, Shift::Down),
       kSame},
      {"a last row of the largest int, columns moving",
       "twoCellAnchor",
       {"1", "4"},
       {"3", big},
       Columns(1, 1, Shift::Right),
       kSame},
      {"a first row of the largest int",
       "twoCellAnchor",
       {"1", big},
       {"3", big},
       Rows(1, 2, Shift::Up),
       kSame},
      {"a row past every number",
       "oneCellAnchor",
       {"1", huge + "0"},
       {},
       Rows(1, 2, Shift::Down),
       kSame},
      {"a row below the sheet's last",
       "twoCellAnchor",
       {"1", "4"},
       {"3", "1048576"},
       Rows(1, 2, Shift::Down),
       kSame},
      {"a column right of the sheet's last",
       "oneCellAnchor",
       {"16384", "4"},
       {},
       Rows(1, 2, Shift::Down),
       kSame},
      {"a negative row", "twoCellAnchor", {"1", "-3"}, {"3", "7"}, Rows(1, 2, Shift::Down), kSame},
      {"a row that is no number",
       "twoCellAnchor",
       {"1", "4x"},
       {"3", "7"},
       Rows(1, 2, Shift::Down),
       kSame},
      {"on the sheet, it moves",
       "twoCellAnchor",
       {"1", "4"},
       {"3", "7"},
       Rows(1, 2, Shift::Down),
       Drawing("twoCellAnchor", {"1", "6"}, {"3", "9"})},
      {"moving without sizing, its far end stops at the sheet's last row",
       kMovesOnly,
       {"1", "4"},
       {"3", "1048574"},
       Rows(1, 2, Shift::Down),
       Drawing(kMovesOnly, {"1", "6"}, {"3", "1048575"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto edited = EditDrawingPart(Drawing(c.anchor, c.from, c.to), "xl/drawings/drawing1.xml",
                                        SheetEdit(c.edit));
    EXPECT_EQ(edited ? *edited : kSame,
              c.after == kSame ? kSame : SerializeXml(ParseXml(c.after, "")));
  }
}

// The one element of a sheet that kept it, after the edit.
std::string AfterEdit(const std::string& name, const std::string& xml, const SheetEdit& edit) {
  KeptSheet kept;
  kept.sheetId = kData;
  kept.elements.push_back({0, name, xml, false});
  const auto edited = kept.AfterEdit(kData, {edit, "Data", true});
  return edited ? dynamic_cast<const KeptSheet&>(*edited).elements.front().xml : kSame;
}

// A break or a filter's column named by a number off the sheet (or off the filter) stays as
// stored while those on it move.
TEST(EditsAsExcelCraftedPlaces, BreaksAndFilterColumnsOffTheSheetStay) {
  auto breaks = [](const char* element, const std::string& id, const std::string& sound) {
    return std::string("<") + element + R"( count="2" manualBreakCount="2"><brk id=")" + id +
           R"(" max="16383" man="1"/><brk id=")" + sound + R"(" max="16383" man="1"/></)" +
           element + ">";
  };
  auto filter = [](const std::string& id, const std::string& sound) {
    return R"(<autoFilter ref="B1:E20"><filterColumn colId=")" + id +
           R"("/><filterColumn colId=")" + sound + R"("/></autoFilter>)";
  };
  struct Case {
    const char* what;
    std::string name, before;
    StructuralEdit edit;
    std::string after;
  } const cases[] = {
      {"a row break at the largest int", "rowBreaks", breaks("rowBreaks", "2147483647", "10"),
       Rows(1, 2, Shift::Down), breaks("rowBreaks", "2147483647", "12")},
      {"a row break past every number", "rowBreaks",
       breaks("rowBreaks", "99999999999999999999", "10"), Rows(1, 2, Shift::Up),
       breaks("rowBreaks", "99999999999999999999", "8")},
      {"a row break under the sheet's last row", "rowBreaks", breaks("rowBreaks", "1048576", "10"),
       Rows(1, 2, Shift::Down), breaks("rowBreaks", "1048576", "12")},
      {"a column break right of the sheet's last column", "colBreaks",
       breaks("colBreaks", "16384", "3"), Columns(1, 1, Shift::Right),
       breaks("colBreaks", "16384", "4")},
      {"a filter's column past the filter", "autoFilter", filter("7", "2"),
       Columns(1, 1, Shift::Right),
       R"(<autoFilter ref="C1:F20"><filterColumn colId="7"/><filterColumn colId="2"/></autoFilter>)"},
      {"a filter's column at the largest int", "autoFilter", filter("2147483647", "2"),
       Columns(3, 3, Shift::Left),
       R"(<autoFilter ref="B1:D20"><filterColumn colId="2147483647"/><filterColumn colId="1"/></autoFilter>)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(AfterEdit(c.name, c.before, c.edit), c.after);
  }
}

class EditsAsExcelCraftedPlacesFile : public OutsideWorkbookTest {};

// A note's box (its cell B5 is row 4, column 1 of its shape) placed by numbers off the sheet
// stays as stored as rows go in above it; a box on the sheet moves, and stops at its edge. A
// shape naming a cell off the sheet is no note of the sheet's: the note gets a box of its own.
TEST_F(EditsAsExcelCraftedPlacesFile, NoteBoxesOffTheSheetStay) {
  const std::string stored = "<x:Anchor>3, 15, 3, 10, 6, 31, 7, 14</x:Anchor>";
  struct Case {
    const char* what;
    std::string from, to;  // in the stored shape
    std::string saved;     // what the saved drawing holds
  } const cases[] = {
      {"a top row of the largest long", stored,
       "<x:Anchor>3, 15, 9223372036854775807, 10, 6, 31, 7, 14</x:Anchor>",
       "<x:Anchor>3, 15, 9223372036854775807, 10, 6, 31, 7, 14</x:Anchor>"},
      {"a left column right of the sheet", stored,
       "<x:Anchor>16384, 15, 3, 10, 6, 31, 7, 14</x:Anchor>",
       "<x:Anchor>16384, 15, 3, 10, 6, 31, 7, 14</x:Anchor>"},
      {"a bottom row the rows push past the sheet", stored,
       "<x:Anchor>3, 15, 1048570, 10, 6, 31, 1048574, 14</x:Anchor>",
       "<x:Anchor>3, 15, 1048572, 10, 6, 31, 1048575, 14</x:Anchor>"},
      {"a note's row of the largest long", "<x:Row>4</x:Row>", "<x:Row>9223372036854775807</x:Row>",
       "<x:Row>6</x:Row>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto entries = ooxml_excel_testing::OtherSuiteWorkbookEntries();
    for (auto& entry : entries)
      if (entry.name == "xl/drawings/vmlDrawing1.vml")
        entry.data.replace(entry.data.find(c.from), c.from.size(), c.to);
    const Package saved = OpenSave(ooxml_testing::BuildZip(entries),
                                   [](Worksheet& sheet) { sheet.Range("2:3")->Insert(); });
    const std::string vml = saved.ReadPart("xl/drawings/vmlDrawing1.vml");
    EXPECT_NE(vml.find(c.saved), std::string::npos) << vml;
    EXPECT_NE(saved.ReadPart("xl/comments1.xml").find(R"(<comment ref="B7")"), std::string::npos);
  }
}

}  // namespace
}  // namespace platform::ooxml::excel
