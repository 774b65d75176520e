/*
 * Builds a two-sheet workbook fixture and returns it as package bytes. On "Data" it holds ten
 * numbered rows, a merge, two conditional formats, two hyperlinks, a row break, a drawing with a
 * chart and a picture, and a table; "Summary" holds one format that names a cell on "Data". Each
 * part is written out as an XML string and appended to the list that DataAndSummaryParts returns,
 * and PackageOf packs that list. The r:id values in the sheet and drawing XML resolve only through
 * the two relationship parts added here, so an id changed in one place must be changed in the
 * other.
 */
#include "TemplateWithKeptParts.h"

#include "MinimalWorkbook.h"

namespace platform::ooxml::excel {
namespace {

// Spliced after "<worksheet " in both sheets, so the r:id attributes on drawing, hyperlink and
// tablePart resolve through the relationships namespace.
constexpr const char* kMain =
    R"(xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")";

}  // namespace

std::string TemplateWithKeptParts(bool soundDrawing) {
  // Each of rows 1 to 10 holds its own number in column A; row 3, for example, is <c
  // r="A3"><v>3</v></c>. The formats, the chart and the table's formula read these values.
  std::string rows;
  for (int row = 1; row <= 10; ++row)
    rows += "<row r=\"" + std::to_string(row) + "\"><c r=\"A" + std::to_string(row) + "\"><v>" +
            std::to_string(row) + "</v></c></row>";
  // The children follow the worksheet schema's order: sheetData, mergeCells,
  // conditionalFormatting, hyperlinks, rowBreaks, drawing, tableParts. The second format compares
  // the footer A10 with the sum of the records A2:A9. Hyperlink B9 points inside the workbook; D10
  // points out through rId3.
  const std::string data =
      std::string("<worksheet ") + kMain + "><sheetData>" + rows +
      R"(</sheetData><mergeCells count="1"><mergeCell ref="A10:C10"/></mergeCells>)"
      R"(<conditionalFormatting sqref="A3:C3"><cfRule type="expression" dxfId="0" priority="1"><formula>$A3&gt;0</formula></cfRule></conditionalFormatting>)"
      R"(<conditionalFormatting sqref="A10:C10"><cfRule type="expression" dxfId="0" priority="2"><formula>$A10&gt;SUM($A$2:$A$9)</formula></cfRule></conditionalFormatting>)"
      R"(<hyperlinks><hyperlink ref="B9" location="Summary!A1" display="back"/><hyperlink ref="D10" r:id="rId3"/></hyperlinks>)"
      R"(<rowBreaks count="1" manualBreakCount="1"><brk id="9" max="16383" man="1"/></rowBreaks>)"
      R"(<drawing r:id="rId2"/><tableParts count="1"><tablePart r:id="rId1"/></tableParts></worksheet>)";
  // The Summary sheet's only content is a format on A1 that reads Data!$A$10, the first cell of
  // the merged footer.
  const std::string summary =
      std::string("<worksheet ") + kMain +
      R"(><sheetData/><conditionalFormatting sqref="A1"><cfRule type="expression" dxfId="0" priority="1"><formula>Data!$A$10&gt;0</formula></cfRule></conditionalFormatting></worksheet>)";
  // Row 1 of E1:F9 is the header and rows 2 to 9 are records. The calculated column Twice, $A2*2,
  // reads column A, which lies outside the table.
  const std::string table =
      R"(<table xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" id="1" name="Records" displayName="Records" ref="E1:F9">)"
      R"(<autoFilter ref="E1:F9"/><tableColumns count="2"><tableColumn id="1" name="Key"/>)"
      R"(<tableColumn id="2" name="Twice"><calculatedColumnFormula>$A2*2</calculatedColumnFormula></tableColumn>)"
      R"(</tableColumns><tableStyleInfo name="TableStyleMedium2" showRowStripes="1"/></table>)";
  // The anchors count from zero, so the chart spans columns 0 to 4 and rows 10 to 12, below the
  // footer. The picture sits at column 6, row 1, with an extent of 9525 EMU on each side.
  const std::string drawing =
      R"(<xdr:wsDr xmlns:xdr="http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing" xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" xmlns:c="http://schemas.openxmlformats.org/drawingml/2006/chart" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
      R"(<xdr:twoCellAnchor><xdr:from><xdr:col>0</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>10</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:from>)"
      R"(<xdr:to><xdr:col>4</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>12</xdr:row><xdr:rowOff>5</xdr:rowOff></xdr:to>)"
      R"(<xdr:graphicFrame macro=""><xdr:nvGraphicFramePr><xdr:cNvPr id="2" name="Chart 1"/><xdr:cNvGraphicFramePr/></xdr:nvGraphicFramePr>)"
      R"(<xdr:xfrm><a:off x="0" y="0"/><a:ext cx="0" cy="0"/></xdr:xfrm><a:graphic><a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/chart">)"
      R"(<c:chart r:id="rId1"/></a:graphicData></a:graphic></xdr:graphicFrame><xdr:clientData/></xdr:twoCellAnchor>)"
      R"(<xdr:oneCellAnchor><xdr:from><xdr:col>6</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>1</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:from><xdr:ext cx="9525" cy="9525"/>)"
      R"(<xdr:pic><xdr:nvPicPr><xdr:cNvPr id="3" name="Picture 2"/><xdr:cNvPicPr/></xdr:nvPicPr><xdr:blipFill><a:blip r:embed="rId2"/><a:stretch><a:fillRect/></a:stretch></xdr:blipFill>)"
      R"(<xdr:spPr><a:xfrm><a:off x="0" y="0"/><a:ext cx="9525" cy="9525"/></a:xfrm><a:prstGeom prst="rect"><a:avLst/></a:prstGeom></xdr:spPr></xdr:pic><xdr:clientData/></xdr:oneCellAnchor></xdr:wsDr>)";
  // The single series takes its values from Data!$A$2:$A$9, the records.
  const std::string chart =
      R"(<c:chartSpace xmlns:c="http://schemas.openxmlformats.org/drawingml/2006/chart"><c:chart><c:plotArea><c:barChart>)"
      R"(<c:ser><c:idx val="0"/><c:order val="0"/><c:val><c:numRef><c:f>Data!$A$2:$A$9</c:f></c:numRef></c:val></c:ser>)"
      R"(</c:barChart></c:plotArea></c:chart></c:chartSpace>)";
  // The dxfs string holds one differential format, bold, which dxfId="0" names in the formats of
  // both sheets.
  std::vector<FixturePart> parts =
      DataAndSummaryParts({}, R"(<dxfs count="1"><dxf><font><b/></font></dxf></dxfs>)");
  // Relationship parts are given an empty content type. The image part holds a short text rather
  // than image data. When soundDrawing is false, only the first half of the drawing's characters
  // are written, so the part ends partway through an element.
  parts.insert(
      parts.end(),
      {
          {"xl/worksheets/sheet1.xml", kWorksheetType, data},
          {"xl/worksheets/_rels/sheet1.xml.rels", "",
           RelationshipsXml({{"rId1", "table", "../tables/table1.xml"},
                             {"rId2", "drawing", "../drawings/drawing1.xml"},
                             {"rId3", "hyperlink", "https://example.com/records", "External"}})},
          {"xl/worksheets/sheet2.xml", kWorksheetType, summary},
          {"xl/tables/table1.xml",
           "application/vnd.openxmlformats-officedocument.spreadsheetml.table+xml", table},
          {"xl/drawings/drawing1.xml", "application/vnd.openxmlformats-officedocument.drawing+xml",
           soundDrawing ? drawing : drawing.substr(0, drawing.size() / 2)},
          {"xl/drawings/_rels/drawing1.xml.rels", "",
           RelationshipsXml({{"rId1", "chart", "../charts/chart1.xml"},
                             {"rId2", "image", "../media/image1.png"}})},
          {"xl/media/image1.png", "", "not really a picture"},
          {"xl/charts/chart1.xml",
           "application/vnd.openxmlformats-officedocument.drawingml.chart+xml", chart},
      });
  return PackageOf(parts);
}

}  // namespace platform::ooxml::excel
