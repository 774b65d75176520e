/*
 * Builds one fixed spreadsheet package as a list of path and text pairs, then zips it. Each
 * constant holds one part. The parts reach each other only through relationship ids and relative
 * targets, and each part's type comes from an extension default or a PartName override. Renaming
 * or moving a part therefore means changing the content types, the relationship parts and the
 * entry list together. OtherSuiteWorkbookEntries supplies the list, and OtherSuiteWorkbook hands
 * that same list to BuildZip.
 */
#include "OtherSuiteWorkbook.h"

namespace ooxml_excel_testing {
namespace {

// The rels, xml and vml extensions are typed by Default, so the VML drawing needs no Override.
// Every other part has an Override whose PartName is its entry path with a leading slash; a path
// changed in only one place leaves that part untyped.
constexpr const char* kContentTypes =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Default Extension="vml" ContentType="application/vnd.openxmlformats-officedocument.vmlDrawing"/>)"
    R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
    R"(<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
    R"(<Override PartName="/xl/theme/theme1.xml" ContentType="application/vnd.openxmlformats-officedocument.theme+xml"/>)"
    R"(<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>)"
    R"(<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>)"
    R"(<Override PartName="/xl/comments1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.comments+xml"/>)"
    R"(<Override PartName="/xl/calcChain.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml"/>)"
    R"(</Types>)";

// The package's single root relationship is the only way a reader finds xl/workbook.xml, so its
// Target must match that entry's path.
constexpr const char* kPackageRels =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
    R"(</Relationships>)";

// The one sheet has sheetId 4 although it is the first sheet. Its r:id rId1 resolves through
// kWorkbookRels to worksheets/sheet1.xml, and the calculation chain's i="4" must match this
// sheetId.
constexpr const char* kWorkbook =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<sheets><sheet name="Orders" sheetId="4" r:id="rId1"/></sheets><calcPr calcId="191029"/></workbook>)";

// Targets are relative to xl/. rId1 must stay the worksheet because kWorkbook refers to it. The
// comments and the drawing are not listed here; they hang off the sheet's own relationships.
constexpr const char* kWorkbookRels =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/theme" Target="theme/theme1.xml"/>)"
    R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
    R"(<Relationship Id="rId4" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)"
    R"(<Relationship Id="rId5" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/calcChain" Target="calcChain.xml"/>)"
    R"(</Relationships>)";

// The theme has an empty themeElements. The part only has to exist where the override and rId2 say
// it is.
constexpr const char* kTheme =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<a:theme xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" name="Suite"><a:themeElements/></a:theme>)";

// Fonts: the default (Liberation Sans 10 by theme colour, family, charset, scheme); white
// underlined header text by RGB; an accent colour darkened by a tint; a system colour with an
// East Asian charset. Fills: an RGB solid, a theme colour lightened by a tint, a gradient.
// Borders by RGB, theme and automatic colour.
constexpr const char* kStyles =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
    R"(<numFmts count="1"><numFmt numFmtId="164" formatCode="#,##0.00\ &quot;kr&quot;"/></numFmts>)"
    R"(<fonts count="4">)"
    R"(<font><sz val="10"/><color theme="1"/><name val="Liberation Sans"/><family val="2"/><charset val="1"/><scheme val="minor"/></font>)"
    R"(<font><b/><u/><sz val="11"/><color rgb="FFFFFFFF"/><name val="Calibri"/><family val="2"/></font>)"
    R"(<font><sz val="10"/><color theme="4" tint="-0.249977111117893"/><name val="Liberation Sans"/><family val="2"/></font>)"
    R"(<font><i/><sz val="10"/><color indexed="64"/><name val="MS PGothic"/><family val="3"/><charset val="128"/></font>)"
    R"(</fonts>)"
    R"(<fills count="5">)"
    R"(<fill><patternFill patternType="none"/></fill>)"
    R"(<fill><patternFill patternType="gray125"/></fill>)"
    R"(<fill><patternFill patternType="solid"><fgColor rgb="FF4472C4"/><bgColor indexed="64"/></patternFill></fill>)"
    R"(<fill><patternFill patternType="solid"><fgColor theme="5" tint="0.79998168889431442"/><bgColor indexed="64"/></patternFill></fill>)"
    R"(<fill><gradientFill degree="90"><stop position="0"><color theme="0"/></stop><stop position="1"><color theme="4"/></stop></gradientFill></fill>)"
    R"(</fills>)"
    R"(<borders count="2">)"
    R"(<border><left/><right/><top/><bottom/><diagonal/></border>)"
    R"(<border><left style="thin"><color rgb="FF00B050"/></left><right style="thin"><color theme="4"/></right><top/><bottom style="medium"><color auto="1"/></bottom><diagonal/></border>)"
    R"(</borders>)"
    R"(<cellStyleXfs count="2"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/><xf numFmtId="0" fontId="2" fillId="0" borderId="0"/></cellStyleXfs>)"
    R"(<cellXfs count="5">)"
    R"(<xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1" applyFont="1" applyFill="1" applyBorder="1"/>)"
    R"(<xf numFmtId="0" fontId="1" fillId="2" borderId="1" xfId="0" applyNumberFormat="1" applyFont="1" applyFill="1" applyBorder="1" applyAlignment="1"><alignment horizontal="center" wrapText="1"/></xf>)"
    R"(<xf numFmtId="164" fontId="2" fillId="3" borderId="0" xfId="1" applyNumberFormat="1" applyFont="1" applyFill="1" applyBorder="1"/>)"
    R"(<xf numFmtId="0" fontId="3" fillId="0" borderId="0" xfId="0" applyNumberFormat="1" applyFont="1" applyFill="1" applyBorder="1"/>)"
    R"(<xf numFmtId="0" fontId="0" fillId="4" borderId="0" xfId="0" applyNumberFormat="1" applyFont="1" applyFill="1" applyBorder="1"/>)"
    R"(</cellXfs>)"
    R"(<cellStyles count="2"><cellStyle name="Normal" xfId="0" builtinId="0"/><cellStyle name="Accent" xfId="1"/></cellStyles>)"
    R"(</styleSheet>)";

// In the order the cells use them; the second is rich text with phonetic hints.
constexpr const char* kSharedStrings =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="3" uniqueCount="3">)"
    R"(<si><t>Item</t></si>)"
    R"(<si><r><rPr><b/><sz val="10"/><color rgb="FFFF0000"/><rFont val="Liberation Sans"/><family val="2"/></rPr><t>Red</t></r>)"
    R"(<r><rPr><sz val="10"/><color theme="1"/><rFont val="Liberation Sans"/></rPr><t xml:space="preserve"> total</t></r>)"
    R"(<rPh sb="0" eb="3"><t>レッド</t></rPh><phoneticPr fontId="3" type="noConversion"/></si>)"
    R"(<si><t>Gradient</t></si>)"
    R"(</sst>)";

// Each s attribute indexes the cellXfs in kStyles. s=1 is the header with font 1, fill 2 and
// border 1; s=2 is format 164 over the tinted theme fill; s=3 uses font 3; s=4 is the gradient
// fill. Each t="s" value indexes kSharedStrings: A1 is 0, B1 is the rich-text 1, A6 is 2. D3 and
// D4 carry only si="0" and take their formula from D2's group D2:D4. C5 has no cached value.
// Column 4 and row 7 have no entry at all. legacyDrawing's rId2 must match kSheetRels.
constexpr const char* kSheet =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<dimension ref="A1:E8"/>)"
    R"(<sheetViews><sheetView tabSelected="1" workbookViewId="0"><selection activeCell="A1" sqref="A1"/></sheetView></sheetViews>)"
    R"(<sheetFormatPr defaultRowHeight="12.8"/>)"
    R"(<cols><col min="1" max="1" width="0.5" customWidth="1"/><col min="2" max="2" width="14.7109375" customWidth="1"/>)"
    R"(<col min="3" max="3" width="12" hidden="1" customWidth="1"/><col min="5" max="5" style="2"/></cols>)"
    R"(<sheetData>)"
    R"(<row r="1" ht="30" customHeight="1"><c r="A1" s="1" t="s"><v>0</v></c><c r="B1" s="1" t="s"><v>1</v></c></row>)"
    R"(<row r="2" ht="15.75"><c r="B2" s="2"><v>1</v></c><c r="D2"><f t="shared" ref="D2:D4" si="0">B2*2</f><v>2</v></c></row>)"
    R"(<row r="3"><c r="B3" s="2"><v>2</v></c><c r="D3"><f t="shared" si="0"/><v>4</v></c></row>)"
    R"(<row r="4"><c r="B4" s="3"><v>3</v></c><c r="D4"><f t="shared" si="0"/><v>6</v></c></row>)"
    R"(<row r="5"><c r="B5" s="2"><f>SUM(B2:B4)</f><v>6</v></c><c r="C5"><f>B5*2</f></c>)"
    R"(<c r="D5" t="str"><f>"n="&amp;B5</f><v>n=6</v></c><c r="E5" t="e"><f>B5/0</f><v>#DIV/0!</v></c></row>)"
    R"(<row r="6"><c r="A6" s="4" t="s"><v>2</v></c></row>)"
    R"(<row r="8" hidden="1"><c r="A8"><v>8</v></c></row>)"
    R"(</sheetData>)"
    R"(<phoneticPr fontId="3" type="noConversion"/>)"
    R"(<pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" header="0.3" footer="0.3"/>)"
    R"(<legacyDrawing r:id="rId2"/>)"
    R"(</worksheet>)";

// Targets are relative to xl/worksheets/, so they resolve to xl/comments1.xml and
// xl/drawings/vmlDrawing1.vml, the paths used in the entry list. rId2 is the id the sheet's
// legacyDrawing names.
constexpr const char* kSheetRels =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/comments" Target="../comments1.xml"/>)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/vmlDrawing" Target="../drawings/vmlDrawing1.vml"/>)"
    R"(</Relationships>)";

// The comment sits on B5, and authorId 0 indexes the single author. The second run's text starts
// with a real newline, written as its own literal between the raw strings; xml:space="preserve"
// keeps it.
constexpr const char* kComments =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<comments xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><authors><author>Ann Other</author></authors>)"
    R"(<commentList><comment ref="B5" authorId="0"><text><r><rPr><b/><sz val="9"/><color indexed="81"/><rFont val="Tahoma"/><family val="2"/></rPr><t>Ann Other:</t></r>)"
    R"(<r><rPr><sz val="9"/><color indexed="81"/><rFont val="Tahoma"/><family val="2"/></rPr><t xml:space="preserve">)"
    "\n"
    R"(the total</t></r></text></comment></commentList></comments>)";

// The note shape for the comment. x:Row and x:Column are zero-based, so 4 and 1 point at B5, the
// cell kComments names. visibility:hidden in the style keeps the box from showing.
constexpr const char* kVml =
    R"(<xml xmlns:v="urn:schemas-microsoft-com:vml" xmlns:o="urn:schemas-microsoft-com:office:office" xmlns:x="urn:schemas-microsoft-com:office:excel">)"
    R"(<v:shape id="_x0000_s1025" type="#_x0000_t202" style="position:absolute;margin-left:203.25pt;margin-top:41.25pt;width:150pt;height:60pt;z-index:1;visibility:hidden" fillcolor="#ccffcc" strokecolor="#339966" o:insetmode="auto">)"
    R"(<v:fill color2="#ccffcc"/><v:textbox><div style="text-align:left"/></v:textbox>)"
    R"(<x:ClientData ObjectType="Note"><x:Anchor>3, 15, 3, 10, 6, 31, 7, 14</x:Anchor><x:AutoFill>False</x:AutoFill><x:Row>4</x:Row><x:Column>1</x:Column></x:ClientData></v:shape></xml>)";

// Lists the formula cells in row order, from the shared group D2:D4 through E5, including C5,
// which has no cached value. Only the first entry carries i, the sheetId from kWorkbook; the
// entries after it stay on that sheet.
constexpr const char* kCalcChain =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<calcChain xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><c r="D2" i="4"/><c r="D3"/><c r="D4"/><c r="B5"/><c r="C5"/><c r="D5"/><c r="E5"/></calcChain>)";

}  // namespace

// Each path must agree with its Override in kContentTypes and with the relationship target that
// reaches it. The paths are taken from the constants as they stand, so the same entries come back
// on every call.
std::vector<ooxml_testing::RawEntry> OtherSuiteWorkbookEntries() {
  return {
      {"[Content_Types].xml", kContentTypes},
      {"_rels/.rels", kPackageRels},
      {"xl/workbook.xml", kWorkbook},
      {"xl/_rels/workbook.xml.rels", kWorkbookRels},
      {"xl/theme/theme1.xml", kTheme},
      {"xl/styles.xml", kStyles},
      {"xl/sharedStrings.xml", kSharedStrings},
      {"xl/worksheets/sheet1.xml", kSheet},
      {"xl/worksheets/_rels/sheet1.xml.rels", kSheetRels},
      {"xl/comments1.xml", kComments},
      {"xl/drawings/vmlDrawing1.vml", kVml},
      {"xl/calcChain.xml", kCalcChain},
  };
}

// Builds the zip afresh from the entry list on each call, so callers get identical bytes each
// time.
std::string OtherSuiteWorkbook() {
  return ooxml_testing::BuildZip(OtherSuiteWorkbookEntries());
}

}  // namespace ooxml_excel_testing
