// Workbooks as the spreadsheet application saves them, cut to the case: what they hold comes back
// as it was, and every part a save writes is well-formed XML.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "MinimalWorkbook.h"
#include "ZipFixture.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/ooxml/excel/SpreadsheetSchemas.h"

namespace platform::ooxml::excel {
namespace {

using namespace platform::excel;

class OfficeMadeFiles : public OutsideWorkbookTest {
 protected:
  // The text of A1, read from a workbook whose only shared string is `si`.
  std::string ValueOf(const std::string& bytes) {
    const std::string path = system::JoinPath(folder_, "Read.xlsx");
    machine_->files().WriteFile(path, bytes);
    auto excel = fixture_.CreateExcel();
    auto book = excel->Workbooks()->Open(path);
    const std::string value = automation::CStr(book->Worksheets()->Item(1)->Range("A1")->Value());
    book->Close(false);
    return value;
  }
};

constexpr const char* kOneStringCell =
    R"(<sheetData><row r="1"><c r="A1" t="s"><v>0</v></c></row></sheetData>)";

// Whether text is UTF-8 holding only characters XML 1.0 can carry, and no literal CR (which a
// parser would read as a line end).
bool IsWellFormedText(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (lead >= 0x80 && (lead < 0xC2 || lead > 0xF4)) return false;
    if (i + length > text.size()) return false;
    unsigned code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    if ((code < 0x20 && code != '\t' && code != '\n') || (code >= 0xD800 && code <= 0xDFFF) ||
        code == 0xFFFE || code == 0xFFFF)
      return false;
    i += length;
  }
  return true;
}

// Escapes and line ends in a shared string: as written -> the value read -> the same value after
// a save, whose part is well-formed.
TEST_F(OfficeMadeFiles, TextEscapesAndLineEndsComeBackAsTheyWere) {
  struct Case {
    const char* written;
    const char* value;
  } const cases[] = {
      {"a_xFFFE_b",
       "a\xEF\xBF\xBE"
       "b"},
      {"_xFFFF_", "\xEF\xBF\xBF"},
      {"_xD83D__xDE00_", "\xF0\x9F\x98\x80"},  // a pair is one character
      {"x_xD83D_", "x\xED\xA0\xBD"},           // a surrogate on its own
      {"_x0001_", "\x01"},
      {"_x005F_x0041_", "_x0041_"},
      {"a\r\nb", "a\nb"},
      {"a\rb", "a\nb"},
      {"a&#13;\nb", "a\r\nb"},
      {"a_x000D_b", "a\rb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    const std::string si = std::string("<si><t>") + c.written + "</t></si>";
    const std::string bytes = MinimalWorkbook(kOneStringCell, {}, si);
    EXPECT_EQ(ValueOf(bytes), c.value);
    const Package saved = OpenSave(bytes);
    const std::string part = saved.ReadPart("xl/sharedStrings.xml");
    EXPECT_TRUE(IsWellFormedText(part)) << part;
    EXPECT_EQ(ValueOf(saved.Save()), c.value) << part;
  }
}

// Rich text in an inline string keeps its runs, as a shared string's does, while its text reads
// as the whole.
TEST_F(OfficeMadeFiles, InlineRichTextKeepsItsRuns) {
  const std::string runs =
      R"(<r><rPr><b/><sz val="11"/></rPr><t>Bold</t></r><r><t xml:space="preserve"> plain</t></r>)";
  const std::string bytes =
      MinimalWorkbook(R"(<sheetData><row r="1"><c r="A1" t="inlineStr"><is>)" + runs +
                      R"(</is></c></row></sheetData>)");
  EXPECT_EQ(ValueOf(bytes), "Bold plain");
  const Package saved = OpenSave(bytes);
  EXPECT_NE(saved.ReadPart("xl/sharedStrings.xml").find("<si>" + runs + "</si>"), std::string::npos)
      << saved.ReadPart("xl/sharedStrings.xml");
}

// Built-in date and time formats that follow the reader's regional settings are written back as
// their ids, not as fixed codes; a format the system sets is its own.
TEST_F(OfficeMadeFiles, LocaleDependentFormatsStayBuiltIn) {
  const std::string styles = StylesWith(
      R"(<cellXfs count="4"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/>)"
      R"(<xf numFmtId="14" fontId="0" fillId="0" borderId="0" applyNumberFormat="1"/>)"
      R"(<xf numFmtId="22" fontId="0" fillId="0" borderId="0" applyNumberFormat="1"/>)"
      R"(<xf numFmtId="20" fontId="0" fillId="0" borderId="0" applyNumberFormat="1"/></cellXfs>)");
  const std::string cells =
      R"(<sheetData><row r="1"><c r="A1" s="1"><v>46000</v></c><c r="B1" s="2"><v>46000.5</v></c>)"
      R"(<c r="C1" s="3"><v>0.5</v></c><c r="D1"><v>1</v></c></row></sheetData>)";
  const Package saved = OpenSave(MinimalWorkbook(cells, styles), [](Worksheet& sheet) {
    sheet.Range("D1")->SetNumberFormat(automation::Variant("yyyy-mm-dd"));
  });
  const std::string written = saved.ReadPart("xl/styles.xml");
  const std::string xfs = Element(written, "cellXfs");
  for (const char* id : {"14", "22", "20"})
    EXPECT_NE(xfs.find(std::string("numFmtId=\"") + id + "\""), std::string::npos) << id << xfs;
  EXPECT_EQ(Element(written, "numFmts").find("m/d/yyyy"), std::string::npos) << written;
  EXPECT_NE(Element(written, "numFmts").find("yyyy-mm-dd"), std::string::npos) << written;
}

// A format record keeps what the model does not own: a text typed with a leading apostrophe, an
// extension (how in-cell check boxes are stored), also after the model changed the format.
TEST_F(OfficeMadeFiles, FormatRecordsKeepWhatTheModelDoesNotOwn) {
  const std::string extension =
      R"(<extLst><ext uri="{00000000-0000-0000-0000-000000000001}"><check/></ext></extLst>)";
  const std::string styles =
      StylesWith(R"(<cellXfs count="3"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/>)"
                 R"(<xf numFmtId="0" fontId="0" fillId="0" borderId="0" quotePrefix="1"/>)"
                 R"(<xf numFmtId="0" fontId="0" fillId="0" borderId="0">)" +
                 extension + R"(</xf></cellXfs>)");
  const std::string cells =
      R"(<sheetData><row r="1"><c r="A1" s="1" t="inlineStr"><is><t>007</t></is></c>)"
      R"(<c r="B1" s="2" t="b"><v>1</v></c><c r="C1" s="1" t="inlineStr"><is><t>08</t></is></c>)"
      R"(</row></sheetData>)";
  const Package saved = OpenSave(MinimalWorkbook(cells, styles), [](Worksheet& sheet) {
    sheet.Range("C1")->Font()->SetBold(true);
  });
  const std::string xfs = Element(saved.ReadPart("xl/styles.xml"), "cellXfs");
  std::size_t prefixed = 0;
  for (std::size_t at = xfs.find(R"( quotePrefix="1")"); at != std::string::npos;
       at = xfs.find(R"( quotePrefix="1")", at + 1))
    ++prefixed;
  EXPECT_EQ(prefixed, 2u) << xfs;  // A1's, and C1's made bold
  EXPECT_NE(xfs.find(extension + "</xf>"), std::string::npos) << xfs;
}

// A cell's attributes the model does not own (a picture placed in the cell, a dynamic array's
// metadata, phonetic hints shown) stay, unless the system sets the cell's value or formula.
TEST_F(OfficeMadeFiles, CellAttributesStayUnlessTheValueChanges) {
  struct Case {
    const char* cell;
    const char* attribute;
    bool edited;
  } const cases[] = {
      {R"(<c r="A1" t="e" vm="1"><v>#VALUE!</v></c>)", R"( vm="1")", false},
      {R"(<c r="B1" cm="1"><f t="array" ref="B1:B3">_xlfn.SEQUENCE(3)</f><v>1</v></c>)",
       R"( cm="1")", false},
      {R"(<c r="C1" t="inlineStr" ph="1"><is><t>x</t></is></c>)", R"( ph="1")", false},
      {R"(<c r="D1" vm="2"/>)", R"( vm="2")", false},
      {R"(<c r="E1" t="e" vm="1"><v>#VALUE!</v></c>)", R"( vm="1")", true},
      {R"(<c r="F1" cm="1"><f t="array" ref="F1">_xlfn.SEQUENCE(1)</f><v>1</v></c>)", R"( cm="1")",
       true},
  };
  std::string cells;
  for (const Case& c : cases) cells += c.cell;
  const Package saved =
      OpenSave(MinimalWorkbook(R"(<sheetData><row r="1">)" + cells + "</row></sheetData>"),
               [](Worksheet& sheet) {
                 sheet.Range("E1")->SetValue(automation::Variant("typed"));
                 sheet.Range("F1")->SetFormula(automation::Variant("=1+1"));
               });
  const std::string sheet = saved.ReadPart("xl/worksheets/sheet1.xml");
  // The row's cells in their order (a cell beside the one before it names no place).
  std::string rest = Element(sheet, "sheetData");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    const std::string written = Element(rest, "c");
    ASSERT_FALSE(written.empty()) << sheet;
    rest.erase(0, rest.find(written) + written.size());
    EXPECT_EQ(written.find(c.attribute) != std::string::npos, !c.edited) << written;
  }
}

// Under rows hidden by default, an empty row element is what shows the row: it stays. Elsewhere
// an empty row is no row.
TEST_F(OfficeMadeFiles, EmptyRowsShowUnderRowsHiddenByDefault) {
  struct Case {
    const char* format;
    bool listed;
  } const cases[] = {
      {R"(<sheetFormatPr defaultRowHeight="15" zeroHeight="1"/>)", true},
      {R"(<sheetFormatPr defaultRowHeight="15"/>)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    const std::string body = std::string(c.format) +
                             R"(<sheetData><row r="1"><c r="A1"><v>1</v></c></row><row r="3"/>)"
                             R"(<row r="5" spans="1:2"/><row r="6" hidden="1"/></sheetData>)";
    const std::string rows =
        Element(OpenSave(MinimalWorkbook(body)).ReadPart("xl/worksheets/sheet1.xml"), "sheetData");
    for (const char* row : {R"(<row r="3"/>)", R"(<row r="5"/>)"})
      EXPECT_EQ(rows.find(row) != std::string::npos, c.listed) << row << rows;
    EXPECT_NE(rows.find(R"(<row r="6" hidden="1"/>)"), std::string::npos) << rows;
  }
}

constexpr const char* kMainNamespaces =
    R"(xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")";

// A worksheet part with this content.
FixturePart WorksheetPart(const std::string& name, const std::string& body) {
  return {name, kWorksheetType,
          std::string("<worksheet ") + kMainNamespaces + ">" + body + "</worksheet>"};
}

// A defined name keeps each row's and column's "$" as the file wrote them (a relative reference
// means other cells to whoever uses it); a name the system makes is fixed.
TEST_F(OfficeMadeFiles, NamesKeepTheirRelativeReferences) {
  const std::vector<std::pair<std::string, std::string>> names = {
      {"Relative", "'sheet One'!G1:H10"},
      {"Mixed", "'sheet One'!$G1:H$10"},
      {"Columns", "'sheet One'!A:A"},
      {"Rows", "'sheet One'!1:1"},
      {"Cell", "'sheet One'!$B3"},
      {"Fixed", "'sheet One'!$A$1:$B$2"},
      {"Areas", "'sheet One'!A1,'sheet One'!$C$2:D$4"}};
  std::string defined;
  for (const auto& [name, text] : names)
    defined += R"(<definedName name=")" + name + R"(">)" + text + "</definedName>";
  const std::string bytes = PackageOf(
      {{"xl/workbook.xml", "",
        std::string("<workbook ") + kMainNamespaces +
            R"(><sheets><sheet name="sheet One" sheetId="1" r:id="rId1"/></sheets><definedNames>)" +
            defined + "</definedNames></workbook>"},
       {"xl/_rels/workbook.xml.rels", "",
        RelationshipsXml({{"rId1", "worksheet", "worksheets/sheet1.xml"}})},
       WorksheetPart("xl/worksheets/sheet1.xml", "<sheetData/>")});
  const Package saved = OpenSaveBook(bytes, [](platform::excel::Workbook& book) {
    book.Names()->Add("Made", automation::Variant("='sheet One'!C3:D4"));
  });
  const std::string workbook = saved.ReadPart("xl/workbook.xml");
  auto written = [&](const std::string& name) {
    return Element(workbook, "definedName", "name=\"" + name + "\"");
  };
  for (const auto& [name, text] : names)
    EXPECT_EQ(written(name), R"(<definedName name=")" + name + R"(">)" + text + "</definedName>");
  EXPECT_EQ(written("Made"), R"(<definedName name="Made">'sheet One'!$C$3:$D$4</definedName>)");
}

// Chart sheets keep their place among the worksheets; the active tab (of whatever kind), the
// first tab shown and the selected tabs (a group) stay while the system shows the sheet the file
// showed; when it shows another, that one alone is selected.
TEST_F(OfficeMadeFiles, ChartSheetsAndTabsStayAsTheFileHadThem) {
  struct Case {
    const char* view;      // the workbook view's tab attributes
    const char* selected;  // tabs marked selected, in the file's order: Data, Chart, More
    bool activateMore;     // the system shows the sheet More
    const char* savedView;
    const char* savedSelected;
  } const cases[] = {
      {R"( activeTab="1")", "010", false, R"( activeTab="1")", "010"},
      {R"( firstSheet="1" activeTab="2")", "101", false, R"( firstSheet="1" activeTab="2")", "101"},
      {"", "100", false, "", "100"},
      {R"( activeTab="1")", "010", true, R"( activeTab="2")", "001"},
      {R"( firstSheet="1" activeTab="0")", "110", true, R"( firstSheet="1" activeTab="2")", "001"},
  };
  const char* parts[] = {"xl/worksheets/sheet1.xml", "xl/chartsheets/sheet1.xml",
                         "xl/worksheets/sheet2.xml"};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.view) + " " + c.selected);
    auto view = [&](int tab) {
      return std::string("<sheetViews><sheetView") +
             (c.selected[tab] == '1' ? R"( tabSelected="1")" : "") +
             R"( workbookViewId="0"/></sheetViews>)";
    };
    const std::string bytes = PackageOf(
        {{"xl/workbook.xml", "",
          std::string("<workbook ") + kMainNamespaces + R"(><bookViews><workbookView xWindow="0")" +
              c.view +
              R"(/></bookViews><sheets><sheet name="Data" sheetId="1" r:id="rId1"/>)"
              R"(<sheet name="Chart" sheetId="2" r:id="rId2"/><sheet name="More" sheetId="3" r:id="rId3"/>)"
              R"(</sheets><definedNames><definedName name="Local" localSheetId="2">More!$A$1</definedName>)"
              R"(</definedNames></workbook>)"},
         {"xl/_rels/workbook.xml.rels", "",
          RelationshipsXml({{"rId1", "worksheet", "worksheets/sheet1.xml"},
                            {"rId2", "chartsheet", "chartsheets/sheet1.xml"},
                            {"rId3", "worksheet", "worksheets/sheet2.xml"}})},
         WorksheetPart(parts[0], view(0) + "<sheetData/>"),
         {parts[1], "application/vnd.openxmlformats-officedocument.spreadsheetml.chartsheet+xml",
          std::string("<chartsheet ") + kMainNamespaces + ">" + view(1) + "</chartsheet>"},
         WorksheetPart(parts[2], view(2) + "<sheetData/>")});
    const Package saved = OpenSaveBook(bytes, [&](platform::excel::Workbook& book) {
      if (c.activateMore) book.Worksheets()->Item(2)->Activate();
    });
    const std::string workbook = saved.ReadPart("xl/workbook.xml");
    EXPECT_EQ(Element(workbook, "workbookView"),
              std::string(R"(<workbookView xWindow="0")") + c.savedView + "/>");
    const std::string sheets = Element(workbook, "sheets");
    EXPECT_LT(sheets.find("\"Data\""), sheets.find("\"Chart\"")) << sheets;
    EXPECT_LT(sheets.find("\"Chart\""), sheets.find("\"More\"")) << sheets;
    EXPECT_NE(Element(workbook, "definedName").find(R"(localSheetId="2")"), std::string::npos);
    for (int tab = 0; tab < 3; ++tab)
      EXPECT_EQ(saved.ReadPart(parts[tab]).find("tabSelected=\"1\"") != std::string::npos,
                c.savedSelected[tab] == '1')
          << parts[tab];
  }
}

// A sheet with comments, a form button among the notes' shapes, a picture in its header (a VML
// drawing of its own) and a drawing: the comments own only their drawing, which keeps the button;
// every other relationship reaches what it reached before.
TEST_F(OfficeMadeFiles, CommentsOwnOnlyTheirDrawing) {
  const std::string vmlOpen =
      R"(<xml xmlns:v="urn:schemas-microsoft-com:vml" xmlns:o="urn:schemas-microsoft-com:office:office")"
      R"( xmlns:x="urn:schemas-microsoft-com:office:excel"><o:shapelayout v:ext="edit">)"
      R"(<o:idmap v:ext="edit" data="1"/></o:shapelayout>)";
  const std::string button =
      R"(<v:shape id="_x0000_s1026" type="#_x0000_t201" style="position:absolute;width:72pt;height:24pt">)"
      R"(<x:ClientData ObjectType="Button"><x:FmlaMacro>[0]!Run</x:FmlaMacro></x:ClientData></v:shape>)";
  const std::string note =
      R"(<v:shape id="_x0000_s1025" type="#_x0000_t202" style="position:absolute;width:96pt;height:55.5pt;visibility:hidden">)"
      R"(<x:ClientData ObjectType="Note"><x:Row>0</x:Row><x:Column>0</x:Column></x:ClientData></v:shape>)";
  const std::string header =
      vmlOpen +
      R"(<v:shape id="LH" style="width:20pt;height:20pt"><v:imagedata o:relid="rId1"/></v:shape></xml>)";
  const std::string drawing =
      R"(<xdr:wsDr xmlns:xdr="http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing"/>)";
  struct Case {
    bool comments;  // the file has A1's comment
    const char* edit;
    int notes;  // after the save
  } const cases[] = {
      {true, "", 1},
      {true, "delete", 0},
      {true, "add", 2},
      {false, "add", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.comments ? "comments " : "") + c.edit);
    std::vector<std::vector<std::string>> relationships = {
        {"rId2", "vmlDrawing", "../drawings/vmlDrawing1.vml"},
        {"rId3", "vmlDrawing", "../drawings/vmlDrawing2.vml"},
        {"rId4", "drawing", "../drawings/drawing1.xml"}};
    std::vector<FixturePart> parts = {
        {"xl/workbook.xml", "",
         std::string("<workbook ") + kMainNamespaces +
             R"(><sheets><sheet name="Sheet1" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
        {"xl/_rels/workbook.xml.rels", "",
         RelationshipsXml({{"rId1", "worksheet", "worksheets/sheet1.xml"}})},
        WorksheetPart(
            "xl/worksheets/sheet1.xml",
            R"(<sheetData><row r="1"><c r="A1"><v>1</v></c></row></sheetData>)"
            R"(<headerFooter><oddHeader>&amp;L&amp;G</oddHeader></headerFooter>)"
            R"(<drawing r:id="rId4"/><legacyDrawing r:id="rId2"/><legacyDrawingHF r:id="rId3"/>)"),
        {"xl/drawings/vmlDrawing1.vml", "", vmlOpen + (c.comments ? note : "") + button + "</xml>"},
        {"xl/drawings/vmlDrawing2.vml", "", header},
        {"xl/drawings/_rels/vmlDrawing2.vml.rels", "",
         RelationshipsXml({{"rId1", "image", "../media/image1.png"}})},
        {"xl/media/image1.png", "", "PNG"},
        {"xl/drawings/drawing1.xml", "application/vnd.openxmlformats-officedocument.drawing+xml",
         drawing}};
    if (c.comments) {
      relationships.push_back({"rId1", "comments", "../comments1.xml"});
      parts.push_back(
          {"xl/comments1.xml",
           "application/vnd.openxmlformats-officedocument.spreadsheetml.comments+xml",
           std::string("<comments ") + kMainNamespaces +
               R"(><authors><author>Ann</author></authors><commentList><comment ref="A1" authorId="0">)"
               R"(<text><r><t>Note</t></r></text></comment></commentList></comments>)"});
    }
    parts.push_back({"xl/worksheets/_rels/sheet1.xml.rels", "", RelationshipsXml(relationships)});
    const Package saved = OpenSave(PackageOf(parts), [&](Worksheet& sheet) {
      if (std::string_view(c.edit) == "delete") sheet.Range("A1")->Comment()->Delete();
      if (std::string_view(c.edit) == "add") sheet.Range("B2")->AddComment("Added");
    });
    const std::string part = "xl/worksheets/sheet1.xml";
    const std::string sheet = saved.ReadPart(part);
    auto target = [&](const std::string& element) {
      const std::string xml = Element(sheet, element);
      const std::size_t id = xml.find("r:id=\"");
      if (id == std::string::npos) return std::string();
      const Relationship* relationship =
          saved.RelationshipsOf(part).Find(xml.substr(id + 6, xml.find('"', id + 6) - id - 6));
      if (!relationship) return std::string("(no relationship)");
      return saved.TargetPart(part, *relationship).value_or("(no part)");
    };
    EXPECT_EQ(saved.ReadPart(target("legacyDrawingHF")), header);
    EXPECT_EQ(saved.ReadPart(target("drawing")), drawing);
    EXPECT_EQ(saved.ReadPart("xl/media/image1.png"), "PNG");
    const std::string notes = saved.ReadPart(target("legacyDrawing"));
    EXPECT_NE(notes.find(R"(<x:FmlaMacro>[0]!Run</x:FmlaMacro>)"), std::string::npos) << notes;
    std::size_t count = 0;
    std::set<std::string> ids;
    for (std::size_t at = notes.find("ObjectType=\"Note\""); at != std::string::npos;
         at = notes.find("ObjectType=\"Note\"", at + 1))
      ++count;
    EXPECT_EQ(count, static_cast<std::size_t>(c.notes)) << notes;
    for (std::size_t at = notes.find(" id=\""); at != std::string::npos;
         at = notes.find(" id=\"", at + 1))
      EXPECT_TRUE(ids.insert(notes.substr(at + 5, notes.find('"', at + 5) - at - 5)).second)
          << notes;
    EXPECT_EQ(saved.RelationshipsOf(part).FindByType(schemas::kCommentsRelationship) != nullptr,
              c.notes > 0);
  }
}

}  // namespace
}  // namespace platform::ooxml::excel
