// What a workbook file keeps beyond the model (merges, conditional formats, links, filters,
// breaks, tables, drawings, charts) follows inserted and deleted cells as Excel moves it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "MinimalWorkbook.h"
#include "OtherSuiteWorkbook.h"
#include "TemplateWithKeptParts.h"
#include "platform/excel/CellBlock.h"
#include "platform/excel/Constants.h"
#include "platform/excel/FormulaEdits.h"
#include "platform/excel/WorkbookModel.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/Xml.h"
#include "platform/ooxml/excel/KeptParts.h"
#include "platform/ooxml/excel/PartEdits.h"
#include "platform/ooxml/excel/SheetNameEdits.h"
#include "platform/ooxml/excel/SpreadsheetSchemas.h"
#include "platform/ooxml/excel/WorkbookReader.h"
#include "platform/ooxml/excel/WorkbookWriter.h"

namespace platform::ooxml::excel {
namespace {

using namespace platform::excel;

// Sheet id of the edited sheet in the unit cases. WhatTheFileKeepsFollowsTheRows shadows it with
// the path of that sheet's part.
constexpr SheetId kData = 7;

// Whole rows first..last of kData. In these cases Shift::Down inserts them and Shift::Up deletes
// them, so Rows(1, 2, Shift::Down) moves A2:C3 two rows down to A4:C5.
StructuralEdit Rows(long first, long last, Shift shift) {
  return {kData, Area::Rows(first, last), shift};
}
// Whole columns of kData, where Shift::Right inserts and Shift::Left deletes. Columns(1, 2,
// Shift::Right) moves B2:C3 to D2:E3.
StructuralEdit Columns(long first, long last, Shift shift) {
  return {kData, Area::Columns(first, last), shift};
}

// Markers that AfterEdit returns in place of XML. kSame means the edit gave no result, and kGone
// means the result kept no element.
constexpr const char* kGone = "(gone)";
constexpr const char* kSame = "(unchanged)";

// The one element of a sheet that kept it, after the edit.
std::string AfterEdit(const std::string& name, const std::string& xml, const SheetEdit& edit,
                      bool onEditedSheet = true) {
  // Wraps one element in a KeptSheet on kData, so AfterEdit sees exactly the XML under test.
  KeptSheet kept;
  kept.sheetId = kData;
  kept.elements.push_back({0, name, xml, false});
  // "Data" is the edited sheet's name. onEditedSheet false stands for an element on another sheet
  // whose formulas may still name Data.
  const auto edited = kept.AfterEdit(kData, {edit, "Data", onEditedSheet});
  // An empty result means the edit left the sheet's kept data as it was.
  if (!edited) return kSame;
  // Casting to a reference throws std::bad_cast if the result is not a KeptSheet, so the case
  // fails instead of reading the wrong type.
  const auto& elements = dynamic_cast<const KeptSheet&>(*edited).elements;
  return elements.empty() ? kGone : elements.front().xml;
}

// One row of the element table: what labels the trace, and name is the element name KeptSheet
// sees. after is XML, kSame or kGone.
struct ElementCase {
  const char* what;
  std::string name, before;
  SheetEdit edit;
  std::string after;
  bool onEditedSheet = true;
};

// Refs are separated by single spaces, and the count is the number of spaces plus one. "A2:A3
// B7:C8" gives count="2" and two mergeCell elements.
std::string Merges(const std::string& refs) {
  std::string xml = "<mergeCells count=\"" +
                    std::to_string(std::count(refs.begin(), refs.end(), ' ') + 1) + "\">";
  std::size_t at = 0;
  // Using <= lets the ref after the last space be written: find returns npos, min clamps it to
  // size, and at then passes size to end the loop.
  while (at <= refs.size()) {
    const std::size_t end = std::min(refs.find(' ', at), refs.size());
    xml += "<mergeCell ref=\"" + refs.substr(at, end - at) + "\"/>";
    at = end + 1;
  }
  return xml + "</mergeCells>";
}

// The formula goes in as given, so callers write > as &gt; to keep the XML well formed.
std::string Rule(const std::string& sqref, const std::string& formula) {
  return "<conditionalFormatting sqref=\"" + sqref +
         "\"><cfRule type=\"expression\" dxfId=\"0\" priority=\"1\"><formula>" + formula +
         "</formula></cfRule></conditionalFormatting>";
}

// The x14 form kept under extLst. Here the range is an xm:sqref element after the rule rather than
// an sqref attribute.
std::string Extension(const std::string& sqref, const std::string& formula) {
  return "<extLst><ext uri=\"{78C0D931-6437-407d-A8EE-F0AAD7539E65}\"><x14:conditionalFormattings>"
         "<x14:conditionalFormatting><x14:cfRule type=\"expression\" priority=\"2\"><xm:f>" +
         formula + "</xm:f></x14:cfRule><xm:sqref>" + sqref +
         "</xm:sqref></x14:conditionalFormatting></x14:conditionalFormattings></ext></extLst>";
}

// The location is fixed, so only ref can change with an edit. The rename cases show a location
// that names Data is left as it is.
std::string Link(const std::string& ref) {
  return "<hyperlinks><hyperlink ref=\"" + ref +
         "\" location=\"Data!A1\" display=\"x\"/></hyperlinks>";
}

// Same splitting as Merges. Both count and manualBreakCount equal the number of ids, so "10 20"
// gives 2 for each.
std::string Breaks(const std::string& ids) {
  std::string xml = "<rowBreaks count=\"" +
                    std::to_string(std::count(ids.begin(), ids.end(), ' ') + 1) +
                    "\" manualBreakCount=\"" +
                    std::to_string(std::count(ids.begin(), ids.end(), ' ') + 1) + "\">";
  std::size_t at = 0;
  while (at <= ids.size()) {
    const std::size_t end = std::min(ids.find(' ', at), ids.size());
    xml += "<brk id=\"" + ids.substr(at, end - at) + "\" max=\"16383\" man=\"1\"/>";
    at = end + 1;
  }
  return xml + "</rowBreaks>";
}

TEST(StructuralEditsKept, SheetElementsFollowTheCells) {
  // Worked cases. In A2:A3 B7:C8 with row 3 deleted, the first merge is left as the single cell A2
  // and is dropped, while the second moves up to B6:C7 and count becomes 1. Rows 3-4 and 7
  // inserted move A6 by two to A8 and A9 by three to A12, and leave A2. When A5:A10 loses row 5,
  // it becomes A5:A9 and its formula still reads A5.
  const ElementCase cases[] = {
      {"a merge under inserted rows moves", "mergeCells", Merges("A2:C3"), Rows(1, 2, Shift::Down),
       Merges("A4:C5")},
      {"rows inserted inside a merge grow it", "mergeCells", Merges("A2:C3"),
       Rows(3, 3, Shift::Down), Merges("A2:C4")},
      {"rows inserted right under a merge leave it", "mergeCells", Merges("A2:C3"),
       Rows(4, 4, Shift::Down), kSame},
      {"a merge cut by a deletion shrinks", "mergeCells", Merges("A2:C4"), Rows(3, 3, Shift::Up),
       Merges("A2:C3")},
      {"a merge left one cell goes; the count follows", "mergeCells", Merges("A2:A3 B7:C8"),
       Rows(3, 3, Shift::Up), Merges("B6:C7")},
      {"a merge deleted whole goes", "mergeCells", Merges("A2:C3"), Rows(2, 3, Shift::Up), kGone},
      {"columns inserted left of a merge move it", "mergeCells", Merges("B2:C3"),
       Columns(1, 2, Shift::Right), Merges("D2:E3")},
      {"cells shifted down under part of a merge's columns leave it", "mergeCells", Merges("A2:C3"),
       StructuralEdit{kData, Area{1, 1, 1, 2}, Shift::Down}, kSame},
      {"rows inserted above several groups at once", "mergeCells", Merges("A2:C2 A6:C6 A9:C9"),
       RowInserts(kData, {Area::Rows(3, 4), Area::Rows(7, 7)}), Merges("A2:C2 A8:C8 A12:C12")},
      {"a conditional format and its formula move", "conditionalFormatting",
       Rule("A5:A10", "A5&gt;$B$1"), Rows(3, 4, Shift::Down), Rule("A7:A12", "A7&gt;$B$1")},
      {"a conditional format whose first row is deleted reads from the new first",
       "conditionalFormatting", Rule("A5:A10", "A5&gt;$B$1"), Rows(5, 5, Shift::Up),
       Rule("A5:A9", "A5&gt;$B$1")},
      {"a conditional format deleted whole goes", "conditionalFormatting",
       Rule("A5:A10", "A5&gt;0"), Rows(4, 11, Shift::Up), kGone},
      {"an extension's conditional format", "extLst", Extension("C3:D4", "C3&lt;Data!$A$9"),
       Rows(2, 2, Shift::Down), Extension("C4:D5", "C4&lt;Data!$A$10")},
      {"another sheet's format naming the edited sheet", "conditionalFormatting",
       Rule("A1", "Data!$A$5&gt;0"), Rows(1, 2, Shift::Down), Rule("A1", "Data!$A$7&gt;0"), false},
      {"another sheet's format naming its own cells", "conditionalFormatting",
       Rule("A5", "A5&gt;0"), Rows(1, 2, Shift::Down), kSame, false},
      {"a link moves with its cell", "hyperlinks", Link("B5"), Rows(3, 4, Shift::Down), Link("B7")},
      {"a link whose cell is deleted goes", "hyperlinks", Link("B5"), Rows(5, 5, Shift::Up), kGone},
      {"the filter grows", "autoFilter", "<autoFilter ref=\"A1:D20\"/>", Rows(5, 6, Shift::Down),
       "<autoFilter ref=\"A1:D22\"/>"},
      {"a filter's columns follow theirs", "autoFilter",
       R"(<autoFilter ref="A1:D20"><filterColumn colId="1"/><filterColumn colId="3"/></autoFilter>)",
       Columns(2, 3, Shift::Left),
       R"(<autoFilter ref="A1:B20"><filterColumn colId="1"/></autoFilter>)"},
      {"a column inserted inside a filter", "autoFilter",
       R"(<autoFilter ref="A1:D20"><filterColumn colId="1"/><filterColumn colId="3"/></autoFilter>)",
       Columns(3, 3, Shift::Right),
       R"(<autoFilter ref="A1:E20"><filterColumn colId="1"/><filterColumn colId="4"/></autoFilter>)"},
      {"a break moves with the row under it", "rowBreaks", Breaks("10 20"), Rows(5, 6, Shift::Down),
       Breaks("12 22")},
      {"a break whose row under it is deleted goes", "rowBreaks", Breaks("10 20"),
       Rows(11, 11, Shift::Up), Breaks("19")},
      {"row breaks ignore columns", "rowBreaks", Breaks("10"), Columns(1, 1, Shift::Right), kSame},
  };
  // Filter colIds are 0-based within the range. Deleting B:C from A1:D20 drops colId 1 (B), and
  // D's colId 3 becomes 1. Inserting C moves colId 3 to 4. Break id 10 loses its break when row 11
  // is deleted, and 20 becomes 19.
  for (const ElementCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(AfterEdit(c.name, c.before, c.edit, c.onEditedSheet), c.after);
  }
}

// Copies of a row pasted under it (as a fill inserts its records) take what the file kept for
// the row: its conditional formats cover them, its merges and links are made on each.
TEST(StructuralEditsKept, PastedCopiesTakeWhatTheirSourceKept) {
  // after may be kSame when the paste leaves the element.
  struct Case {
    const char* what;
    std::string name, before, after;
  } const cases[] = {
      {"a format on the row covers the copies", "conditionalFormatting", Rule("A3:C3", "$A3&gt;0"),
       Rule("A3:C6", "$A3&gt;0")},
      {"a format on part of the row covers part of each copy", "conditionalFormatting",
       Rule("F9 B1:B3", "F9&gt;0"), Rule("F9 B1:B6", "F9&gt;0")},
      {"an extension's format", "extLst", Extension("C3", "C3&gt;1"),
       Extension("C3:C6", "C3&gt;1")},
      {"a merge on the row is made on each copy", "mergeCells", Merges("A3:B3 A9:B9"),
       Merges("A3:B3 A9:B9 A4:B4 A5:B5 A6:B6")},
      {"a link on the row is made on each copy", "hyperlinks", Link("C3"),
       "<hyperlinks><hyperlink ref=\"C3\" location=\"Data!A1\" display=\"x\"/><hyperlink "
       "ref=\"C4\" "
       "location=\"Data!A1\" display=\"x\"/><hyperlink ref=\"C5\" location=\"Data!A1\" "
       "display=\"x\"/><hyperlink ref=\"C6\" location=\"Data!A1\" display=\"x\"/></hyperlinks>"},
      {"what stands elsewhere is left", "mergeCells", Merges("A9:B9"), kSame},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KeptSheet kept;
    kept.sheetId = kData;
    kept.elements.push_back({0, c.name, c.before, false});
    // Row 3 of kData, with &kept as the source's kept data, is pasted into rows 4-6. A3:C3 widens
    // to A3:C6, and "F9 B1:B3" becomes "F9 B1:B6" because only the range ending on row 3 grows.
    // Merges A4:B4..A6:B6 are appended after the existing ones, and A9:B9 alone is off row 3, so
    // it is left.
    const PastedCells paste{kData, Area::Rows(3, 3), &kept, Area::Rows(4, 6)};
    // A null result is reported as kSame; otherwise the single element is compared.
    const auto pasted = kept.AfterPaste(kData, paste);
    EXPECT_EQ(pasted ? dynamic_cast<const KeptSheet&>(*pasted).elements.front().xml : kSame,
              c.after);
  }
}

// A validation over more cells than the model puts on each is kept as written, and follows too.
TEST(StructuralEditsKept, KeptValidationsFollowTheCells) {
  KeptSheet kept;
  kept.sheetId = kData;
  kept.otherValidations = {
      R"(<dataValidation type="custom" sqref="A5:Z70000"><formula1>A5&gt;0</formula1></dataValidation>)",
      R"(<dataValidation type="whole" sqref="B2:B3"><formula1>1</formula1></dataValidation>)"};
  // Deleting rows 2-3 removes B2:B3 entirely, and A5:Z70000 moves up two to A3:Z69998. Its
  // relative formula also moves from A5 to A3.
  const auto edited = kept.AfterEdit(kData, {Rows(2, 3, Shift::Up), "Data", true});
  ASSERT_TRUE(edited);
  EXPECT_EQ(
      dynamic_cast<const KeptSheet&>(*edited).otherValidations,
      std::vector<std::string>{
          R"(<dataValidation type="custom" sqref="A3:Z69998"><formula1>A3&gt;0</formula1></dataValidation>)"});
  // The record it was is left as it was, for whoever shares it.
  EXPECT_EQ(kept.otherValidations.size(), 2u);
}

// A drawing's objects as Excel moves them with their cells: {from row, to row} (0-based, with
// the offsets "o" in the cell, "0" at its edge).
TEST(StructuralEditsKept, DrawingAnchorsFollowTheCells) {
  // One twoCellAnchor spanning columns 1 to 3 (0-based) with colOff 10. editAs is written only
  // when non-empty.
  auto drawing = [](const std::string& editAs, long fromRow, long fromOff, long toRow, long toOff) {
    return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
           R"(<xdr:wsDr xmlns:xdr="http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing">)"
           "<xdr:twoCellAnchor" +
           (editAs.empty() ? std::string() : " editAs=\"" + editAs + "\"") +
           "><xdr:from><xdr:col>1</xdr:col><xdr:colOff>10</xdr:colOff><xdr:row>" +
           std::to_string(fromRow) + "</xdr:row><xdr:rowOff>" + std::to_string(fromOff) +
           "</xdr:rowOff></xdr:from><xdr:to><xdr:col>3</xdr:col><xdr:colOff>10</"
           "xdr:colOff><xdr:row>" +
           std::to_string(toRow) + "</xdr:row><xdr:rowOff>" + std::to_string(toOff) +
           "</xdr:rowOff></xdr:to><xdr:clientData/></xdr:twoCellAnchor></xdr:wsDr>";
  };
  // Rows 1-based in edits, 0-based in anchors. Inserting 1-based rows 2-3 puts two rows above row
  // 4, giving 6 and 9. Inserting row 6 (0-based 5) falls inside, so only the end grows to 8.
  // Inserting row 9 (0-based 8) is past the end at 7 and leaves it. An end at row 8 offset 0
  // touches only the top edge of row 8, so that insert leaves it too.
  struct Case {
    const char* what;
    std::string editAs;
    long before[4];
    StructuralEdit edit;
    long after[4];  // all -1: unchanged
  } const cases[] = {
      // The object covers rows 5 to 8 (1-based): from row 4 to row 7 with an offset.
      {"moves under inserted rows", "", {4, 5, 7, 5}, Rows(2, 3, Shift::Down), {6, 5, 9, 5}},
      {"grows with rows inserted inside", "", {4, 5, 7, 5}, Rows(6, 6, Shift::Down), {4, 5, 8, 5}},
      {"stays for rows inserted under it",
       "",
       {4, 5, 7, 5},
       Rows(9, 9, Shift::Down),
       {-1, -1, -1, -1}},
      {"ending at a row's edge stays for rows inserted there",
       "",
       {4, 5, 8, 0},
       Rows(9, 9, Shift::Down),
       {-1, -1, -1, -1}},
      {"shrinks as rows inside go", "", {4, 5, 7, 5}, Rows(6, 7, Shift::Up), {4, 5, 5, 5}},
      {"its first row deleted, it starts where they went",
       "",
       {4, 5, 7, 5},
       Rows(4, 5, Shift::Up),
       {3, 0, 5, 5}},
      {"its rows all deleted, it is kept of no height there",
       "",
       {4, 5, 7, 5},
       Rows(3, 10, Shift::Up),
       {2, 0, 2, 0}},
      {"moving without sizing keeps its height",
       "oneCell",
       {4, 5, 7, 5},
       Rows(6, 6, Shift::Down),
       {-1, -1, -1, -1}},
      {"moving without sizing moves",
       "oneCell",
       {4, 5, 7, 5},
       Rows(1, 2, Shift::Down),
       {6, 5, 9, 5}},
      {"an absolute object stays",
       "absolute",
       {4, 5, 7, 5},
       Rows(1, 2, Shift::Down),
       {-1, -1, -1, -1}},
      {"cells shifted under part of its columns leave it",
       "",
       {4, 5, 7, 5},
       StructuralEdit{kData, Area{1, 1, 1, 3}, Shift::Down},
       {-1, -1, -1, -1}},
  };
  // Deleting 1-based rows 4-5 (0-based 3-4) removes the start row, so the object starts at 3
  // offset 0 and the end moves from 7 to 5. Deleting rows 3-10 covers all of it, so from and to
  // both collapse to row 2 offset 0. oneCell keeps its size when rows are inserted inside it but
  // moves with rows above it, and absolute does neither.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string before =
        drawing(c.editAs, c.before[0], c.before[1], c.before[2], c.before[3]);
    const auto edited = EditDrawingPart(before, "xl/drawings/drawing1.xml", SheetEdit(c.edit));
    // A null result means the part is left as stored. gtest evaluates the streamed message only on
    // failure, where *edited holds the unexpected text.
    if (c.after[0] < 0) {
      EXPECT_FALSE(edited) << *edited;
      continue;
    }
    ASSERT_TRUE(edited);
    // As the writer writes a part: with its declaration.
    EXPECT_EQ(*edited, SerializeXml(ParseXml(
                           drawing(c.editAs, c.after[0], c.after[1], c.after[2], c.after[3]), "")));
  }
  // Columns alike: a column inserted left of the object (columns 1 to 3, 0-based) moves it.
  const auto right = EditDrawingPart(drawing("", 4, 5, 7, 5), "xl/drawings/drawing1.xml",
                                     SheetEdit(Columns(1, 1, Shift::Right)));
  ASSERT_TRUE(right);
  EXPECT_NE(right->find("<xdr:from><xdr:col>2</xdr:col>"), std::string::npos) << *right;
  EXPECT_NE(right->find("<xdr:to><xdr:col>4</xdr:col>"), std::string::npos) << *right;
}

// A table's range and its filter's follow the cells; columns inserted or deleted inside it add
// or drop table columns, so that it has one for each of its columns.
TEST(StructuralEditsKept, TablesFollowTheCells) {
  // The table's autoFilter always gets the same ref as the table.
  auto table = [](const std::string& ref, const std::string& columns) {
    return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
           R"(<table xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" id="1" name="T" displayName="T" ref=")" +
           ref + R"("><autoFilter ref=")" + ref + R"("/>)" + columns + "</table>";
  };
  const std::string two =
      R"(<tableColumns count="2"><tableColumn id="1" name="Key"/><tableColumn id="2" name="Column1"/></tableColumns>)";
  struct Case {
    const char* what;
    StructuralEdit edit;
    std::string after;  // empty: unchanged
  } const cases[] = {
      {"rows inserted inside grow it", Rows(3, 5, Shift::Down), table("B2:C12", two)},
      {"rows inserted above move it", Rows(1, 1, Shift::Down), table("B3:C10", two)},
      {"rows inserted right under leave it", Rows(10, 10, Shift::Down), ""},
      {"a column inserted inside adds one", Columns(3, 3, Shift::Right),
       table(
           "B2:D9",
           R"(<tableColumns count="3"><tableColumn id="1" name="Key"/><tableColumn id="3" name="Column2"/><tableColumn id="2" name="Column1"/></tableColumns>)")},
      {"a column deleted inside drops it", Columns(2, 2, Shift::Left),
       table("B2:B9",
             R"(<tableColumns count="1"><tableColumn id="2" name="Column1"/></tableColumns>)")},
  };
  // The base is B2:C9. Inserting rows 3-5 grows it to B2:C12, row 1 moves it to B3:C10, and row
  // 10, just below it, leaves it. Inserting column C adds a column with id 3, named Column2, at
  // that position, and the existing ids stay. Deleting column B drops Key, so count becomes 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto edited =
        EditTablePart(table("B2:C9", two), "xl/tables/table1.xml", {c.edit, "Data", true});
    if (c.after.empty()) {
      EXPECT_FALSE(edited) << *edited;
      continue;
    }
    ASSERT_TRUE(edited);
    EXPECT_EQ(*edited, SerializeXml(ParseXml(c.after, "")));
  }
}

// A pivot table stands where its cells went; a pivot cache reads from where its source went,
// when that is on the edited sheet (its name in any case).
TEST(StructuralEditsKept, PivotTablesFollowTheCells) {
  // Two rows inserted at 1-based rows 4-5 of Data.
  const StructuralEdit edit = Rows(4, 5, Shift::Down);
  auto cache = [](const std::string& sheet, const std::string& ref) {
    return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
           R"(<pivotCacheDefinition xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><cacheSource type="worksheet"><worksheetSource ref=")" +
           ref + R"(" sheet=")" + sheet + R"("/></cacheSource></pivotCacheDefinition>)";
  };
  // The source names "data" in lower case and still matches "Data". A1:C9 contains the inserted
  // rows, so it grows to A1:C11.
  EXPECT_EQ(EditPivotCachePart(cache("data", "A1:C9"), "", {edit, "Data", false}),
            SerializeXml(ParseXml(cache("data", "A1:C11"), "")));
  // A source on another sheet gives no result, so the part is left.
  EXPECT_FALSE(EditPivotCachePart(cache("Other", "A1:C9"), "", {edit, "Data", false}));
  auto pivot = [](const std::string& ref) {
    return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
           R"(<pivotTableDefinition xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" name="P"><location ref=")" +
           ref +
           R"(" firstHeaderRow="1" firstDataRow="1" firstDataCol="1"/></pivotTableDefinition>)";
  };
  // A12:C20 lies wholly below the inserted rows, so it moves down two to A14:C22.
  EXPECT_EQ(EditPivotTablePart(pivot("A12:C20"), "", edit),
            SerializeXml(ParseXml(pivot("A14:C22"), "")));
}

// Each kind of kept text as the sheet "Data" is named "My Data": its formulas follow, what
// names another sheet or no sheet stays.
TEST(StructuralEditsKept, KeptFormulasFollowASheetsNewName) {
  struct Case {
    const char* what;
    std::string before, after;  // kSame: unchanged
  } const cases[] = {
      {"a rule's formula", Rule("A1", "Data!$A$10&gt;0"), Rule("A1", "'My Data'!$A$10&gt;0")},
      {"a rule in another letter case", Rule("A1", "DATA!A1+data!B1"),
       Rule("A1", "'My Data'!A1+'My Data'!B1")},
      {"an extension's rule", Extension("A1", "SUM(Data!A1:A9)&gt;1"),
       Extension("A1", "SUM('My Data'!A1:A9)&gt;1")},
      {"a validation's list",
       R"(<dataValidation type="list" sqref="A1:A9000"><formula1>Data!$A$1:$A$5</formula1></dataValidation>)",
       R"(<dataValidation type="list" sqref="A1:A9000"><formula1>'My Data'!$A$1:$A$5</formula1></dataValidation>)"},
      {"a defined name", R"(<definedName name="_xlchart.v1.0">Data!$B$2</definedName>)",
       R"(<definedName name="_xlchart.v1.0">'My Data'!$B$2</definedName>)"},
      {"another sheet", Rule("A1", "Data2!A1&gt;0"), kSame},
      {"no sheet", Rule("A1", "$A1&gt;0"), kSame},
      {"a link's location", Link("A1"), kSame},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A null result means nothing named the sheet. It is compared with kSame, and otherwise with
    // the expected XML re-serialized so the formatting matches.
    const auto renamed = RenameSheetInElement(c.before, "Data", "My Data");
    EXPECT_EQ(
        renamed.value_or(kSame),
        c.after == kSame ? kSame : SerializeXmlNode(ParseXml(c.after, "").document_element()));
  }
  // Every Data! prefix in the chart's c:f elements is expected to become 'My Data'!, which is
  // quoted because the new name holds a space.
  const std::string chart =
      R"(<c:chartSpace xmlns:c="http://schemas.openxmlformats.org/drawingml/2006/chart"><c:tx><c:strRef><c:f>Data!$B$1</c:f></c:strRef></c:tx><c:val><c:numRef><c:f>Data!$B$2:$B$9</c:f></c:numRef></c:val></c:chartSpace>)";
  EXPECT_EQ(
      RenameSheetInPart(chart, "", "Data", "My Data"),
      SerializeXml(ParseXml(std::regex_replace(chart, std::regex("Data!"), "'My Data'!"), "")));
  const std::string table =
      R"(<table ref="A1:B3"><tableColumns count="1"><tableColumn id="1" name="x"><calculatedColumnFormula>Data!A1*2</calculatedColumnFormula></tableColumn></tableColumns></table>)";
  EXPECT_EQ(
      RenameSheetInPart(table, "", "Data", "My Data"),
      SerializeXml(ParseXml(std::regex_replace(table, std::regex("Data!"), "'My Data'!"), "")));
  auto cache = [](const std::string& sheet) {
    return R"(<pivotCacheDefinition><cacheSource type="worksheet"><worksheetSource ref="A1:C9" sheet=")" +
           sheet + R"("/></cacheSource></pivotCacheDefinition>)";
  };
  // The cache names its sheet in an attribute, so the new name is written plain, without quotes.
  // "data" again matches in any case.
  EXPECT_EQ(RenameSheetInPivotCache(cache("data"), "", "Data", "My Data"),
            SerializeXml(ParseXml(cache("My Data"), "")));
  EXPECT_FALSE(RenameSheetInPivotCache(cache("Other"), "", "Data", "My Data"));
}

// Fixture for the tests that open the template, edit it through the object model and read the
// saved package.
class StructuralEditsKeptFile : public OutsideWorkbookTest {};

// Rows inserted into and deleted from the group through the object model, as a fill and a
// refresh do: everything the file keeps follows, and the saved parts say so.
TEST_F(StructuralEditsKeptFile, WhatTheFileKeepsFollowsTheRows) {
  // Shadows the sheet id with the path of the Data sheet's part. These tests address parts by
  // path.
  constexpr const char* kData = "xl/worksheets/sheet1.xml";
  constexpr const char* kSummary = "xl/worksheets/sheet2.xml";
  constexpr const char* kTable = "xl/tables/table1.xml";
  constexpr const char* kDrawing = "xl/drawings/drawing1.xml";
  constexpr const char* kChart = "xl/charts/chart1.xml";
  struct Text {
    const char* part;
    std::string text;
    // present false asserts that the text is absent from the part.
    bool present = true;
  };
  struct Case {
    const char* what;
    std::function<void(Worksheet&)> edit;
    // The expected values follow the third case, where the template's footer merge is A10:C10,
    // link B9, break 9, table E1:F9, drawing rows 10 to 12 and chart A2:A9. Inserting rows 4-8
    // adds five to each, for example A15:C15 and E1:F14, while A3:C3 above stays. Deleting rows
    // 9-10 drops the footer merge, link and break, and turns Summary's reference to A10 into
    // #REF!.
    std::vector<Text> saved;
  } const cases[] = {
      {"five records inserted",
       [](Worksheet& sheet) { sheet.Range("4:8")->Insert(xlDown); },
       {{kData, R"(<mergeCells count="1"><mergeCell ref="A15:C15"/>)"},
        {kData, R"(<conditionalFormatting sqref="A3:C3">)"},
        {kData, "<formula>$A3&gt;0</formula>"},
        {kData, R"(<conditionalFormatting sqref="A15:C15">)"},
        {kData, "<formula>$A15&gt;SUM($A$2:$A$14)</formula>"},
        {kData, R"(<hyperlink ref="B14" location="Summary!A1")"},
        {kData, R"(<brk id="14")"},
        {kSummary, "<formula>Data!$A$15&gt;0</formula>"},
        {kTable, R"(ref="E1:F14"><autoFilter ref="E1:F14"/>)"},
        {kDrawing, "<xdr:row>15</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:from>"},
        {kDrawing, "<xdr:row>17</xdr:row><xdr:rowOff>5</xdr:rowOff></xdr:to>"},
        {kChart, "<c:f>Data!$A$2:$A$14</c:f>"}}},
      {"five copies of a record inserted",
       [](Worksheet& sheet) {
         sheet.Range("3:3")->Copy();
         sheet.Range("4:8")->Insert(xlDown);
       },
       {{kData, R"(<conditionalFormatting sqref="A3:C8">)"},
        {kData, "<formula>$A3&gt;0</formula>"},
        {kData, R"(<conditionalFormatting sqref="A15:C15">)"},
        {kData, R"(<mergeCells count="1"><mergeCell ref="A15:C15"/>)"}}},
      {"inserted and deleted again",
       [](Worksheet& sheet) {
         sheet.Range("4:8")->Insert(xlDown);
         sheet.Range("4:8")->Delete(xlUp);
       },
       {{kData, R"(<mergeCell ref="A10:C10"/>)"},
        {kData, R"(<conditionalFormatting sqref="A10:C10">)"},
        {kData, "<formula>$A10&gt;SUM($A$2:$A$9)</formula>"},
        {kData, R"(<hyperlink ref="B9")"},
        {kData, R"(<brk id="9")"},
        {kSummary, "<formula>Data!$A$10&gt;0</formula>"},
        {kTable, R"(ref="E1:F9"><autoFilter ref="E1:F9"/>)"},
        {kDrawing, "<xdr:row>10</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:from>"},
        {kDrawing, "<xdr:row>12</xdr:row><xdr:rowOff>5</xdr:rowOff></xdr:to>"},
        {kChart, "<c:f>Data!$A$2:$A$9</c:f>"}}},
      {"the last record and the footer deleted",
       [](Worksheet& sheet) { sheet.Range("9:10")->Delete(xlUp); },
       {{kData, "<mergeCells", false},
        {kData, "A10:C10", false},
        {kData, R"(<conditionalFormatting sqref="A3:C3">)"},
        {kData, "<hyperlinks", false},
        {kData, "<rowBreaks", false},
        {kSummary, "<formula>Data!#REF!&gt;0</formula>"},
        {kTable, R"(ref="E1:F8"><autoFilter ref="E1:F8"/>)"},
        {kDrawing, "<xdr:row>8</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:from>"},
        {kDrawing, "<xdr:row>10</xdr:row><xdr:rowOff>5</xdr:rowOff></xdr:to>"},
        {kChart, "<c:f>Data!$A$2:$A$8</c:f>"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The edit runs on the sheet named Data, and the saved package is then searched part by part.
    const Package saved = OpenSaveBook(
        TemplateWithKeptParts(), [&](Workbook& book) { c.edit(*book.Worksheets()->Item("Data")); });
    for (const Text& t : c.saved) {
      const std::string part = saved.ReadPart(t.part);
      // On failure the whole part is printed after the text sought.
      EXPECT_EQ(part.find(t.text) != std::string::npos, t.present) << t.text << "\n" << part;
    }
  }
}

// A copy of a sheet shares what the file kept of its original until either is edited: then each
// follows its own edits, and the original's parts (table, drawing) only the original's.
TEST_F(StructuralEditsKeptFile, ACopiedSheetFollowsItsOwnEdits) {
  const Package saved = OpenSaveBook(TemplateWithKeptParts(), [](Workbook& book) {
    const auto data = book.Worksheets()->Item("Data");
    data->Copy(nullptr, data);
    // Copy(nullptr, data) places the copy after Data, and the expectations show that Item(2) is
    // the copy. Only the copy gets the five rows.
    book.Worksheets()->Item(2)->Range("4:8")->Insert(xlDown);
  });
  const Relationships& relationships = saved.RelationshipsOf("xl/workbook.xml");
  std::vector<std::string> sheets;
  // Collects the worksheet parts from the workbook's relationships. The copy is the one that is
  // neither sheet1 nor sheet2.
  for (const Relationship* r : relationships.FindAllByType(schemas::kWorksheetRelationship))
    sheets.push_back(*saved.TargetPart("xl/workbook.xml", *r));
  std::string copy;
  for (const std::string& part : sheets)
    if (part != "xl/worksheets/sheet1.xml" && part != "xl/worksheets/sheet2.xml")
      copy = saved.ReadPart(part);
  EXPECT_EQ(Element(copy, "mergeCell"), R"(<mergeCell ref="A15:C15"/>)") << copy;
  EXPECT_EQ(Element(saved.ReadPart("xl/worksheets/sheet1.xml"), "mergeCell"),
            R"(<mergeCell ref="A10:C10"/>)");
  // The table and chart belong to the original sheet, so they keep the original's unedited ranges.
  EXPECT_NE(saved.ReadPart("xl/tables/table1.xml").find(R"(ref="E1:F9")"), std::string::npos);
  EXPECT_NE(saved.ReadPart("xl/charts/chart1.xml").find("<c:f>Data!$A$2:$A$9</c:f>"),
            std::string::npos);
}

// A table whose cells all went goes, as Excel deletes it: from the sheet, its relationships and
// the package.
TEST_F(StructuralEditsKeptFile, ATableWhoseCellsAllWentGoes) {
  // Deleting E:F removes every cell of E1:F9. EditTablePart then returns an empty string rather
  // than no result, which marks the table for removal.
  EXPECT_EQ(
      EditTablePart(R"(<table ref="E1:F9"/>)", "", {Columns(5, 6, Shift::Left), "Data", true}), "");
  const Package saved = OpenSaveBook(TemplateWithKeptParts(), [](Workbook& book) {
    book.Worksheets()->Item("Data")->Range("E:F")->Delete(xlToLeft);
  });
  EXPECT_FALSE(saved.HasPart("xl/tables/table1.xml"));
  EXPECT_EQ(saved.ReadPart("xl/worksheets/sheet1.xml").find("tablePart"), std::string::npos);
  EXPECT_FALSE(
      saved.RelationshipsOf("xl/worksheets/sheet1.xml")
          .FindByType("http://schemas.openxmlformats.org/officeDocument/2006/relationships/table"));
  // Only the table goes; the drawing on the same sheet is still saved.
  EXPECT_TRUE(saved.HasPart("xl/drawings/drawing1.xml"));
}

// A drawing that cannot be read stays as stored; the edit goes on.
TEST(StructuralEditsKept, AnUnreadablePartStaysAsStored) {
  const auto model = ReadWorkbook(TemplateWithKeptParts(false));
  const SheetModel& data = *model->FindSheet("Data");
  const SheetEdit edit = StructuralEdit{data.id(), Area::Rows(4, 8), Shift::Down};
  // fileData holds what was kept when Data was read. The edit still yields a result, but
  // editedParts has the table and not the drawing, so the drawing is written as stored.
  const auto edited = data.fileData->AfterEdit(data.id(), {edit, "Data", true});
  ASSERT_TRUE(edited);
  const auto& parts = dynamic_cast<const KeptSheet&>(*edited).editedParts;
  EXPECT_FALSE(parts.contains("xl/drawings/drawing1.xml"));
  EXPECT_TRUE(parts.contains("xl/tables/table1.xml"));
}

// A note's box moves as far as its cell, in rows or columns; its size stays.
TEST_F(StructuralEditsKeptFile, NoteBoxesMoveWithTheirCells) {
  // The two anchors differ only in their first, third, fifth and seventh numbers. The row case has
  // the third and seventh two higher, and the column case has the first and fifth one higher,
  // while the offsets match. x:Row goes from 4 to 6 for two inserted rows, and x:Column goes from
  // 1 to 2 for one inserted column.
  struct Case {
    const char* what;
    const char* inserted;
    const char* anchor;
    const char* row;
    const char* column;
  } const cases[] = {
      {"rows", "2:3", "3, 15, 5, 10, 6, 31, 9, 14", "<x:Row>6</x:Row>", "<x:Column>1</x:Column>"},
      {"columns", "A:A", "4, 15, 3, 10, 7, 31, 7, 14", "<x:Row>4</x:Row>",
       "<x:Column>2</x:Column>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Package saved = OpenSave(ooxml_excel_testing::OtherSuiteWorkbook(),
                                   [&](Worksheet& sheet) { sheet.Range(c.inserted)->Insert(); });
    const std::string vml = saved.ReadPart("xl/drawings/vmlDrawing1.vml");
    EXPECT_NE(vml.find(std::string("<x:Anchor>") + c.anchor + "</x:Anchor>"), std::string::npos)
        << vml;
    EXPECT_NE(vml.find(c.row), std::string::npos) << vml;
    EXPECT_NE(vml.find(c.column), std::string::npos) << vml;
  }
}

}  // namespace
}  // namespace platform::ooxml::excel
