/*
 * Provides Excel package fixtures for tests. ForeignWorkbookEntries lists twenty hand-written
 * parts by path, and ForeignWorkbook zips them with BuildZip. SmallWorkbook instead builds a
 * workbook through WorkbookModel and serializes it with WriteWorkbook. The raw parts are linked
 * only by relationship ids and targets, from the package root to the workbook, then to the sheets,
 * and from there to drawings, media, comments and VML. Any renamed id or path must be changed in
 * every part that names it and in the content types list.
 */
#include "ForeignWorkbook.h"

#include "platform/ooxml/excel/WorkbookWriter.h"

namespace ooxml_excel_testing {

using ooxml_testing::RawEntry;

namespace {

constexpr const char* kContentTypes =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Default Extension="png" ContentType="image/png"/>)"
    R"(<Default Extension="bin" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.printerSettings"/>)"
    R"(<Default Extension="vml" ContentType="application/vnd.openxmlformats-officedocument.vmlDrawing"/>)"
    R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
    R"(<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
    R"(<Override PartName="/xl/worksheets/sheet2.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
    R"(<Override PartName="/xl/theme/theme1.xml" ContentType="application/vnd.openxmlformats-officedocument.theme+xml"/>)"
    R"(<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>)"
    R"(<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>)"
    R"(<Override PartName="/xl/drawings/drawing1.xml" ContentType="application/vnd.openxmlformats-officedocument.drawing+xml"/>)"
    R"(<Override PartName="/xl/comments1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.comments+xml"/>)"
    R"(<Override PartName="/xl/calcChain.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml"/>)"
    R"(<Override PartName="/docProps/core.xml" ContentType="application/vnd.openxmlformats-package.core-properties+xml"/>)"
    R"(<Override PartName="/docProps/custom.xml" ContentType="application/vnd.openxmlformats-officedocument.custom-properties+xml"/>)"
    R"(</Types>)";

// rId1 is the officeDocument link that leads a reader to xl/workbook.xml; rId2 and rId3 lead to
// the core and custom property parts.
constexpr const char* kPackageRels =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties" Target="docProps/core.xml"/>)"
    R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/custom-properties" Target="docProps/custom.xml"/>)"
    R"(</Relationships>)";

// A text property, and one of a kind the model does not hold (a class id).
constexpr const char* kCustom =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/custom-properties" xmlns:vt="http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes">)"
    R"(<property fmtid="{D5CDD505-2E9C-101B-9397-08002B2CF9AE}" pid="2" name="Template"><vt:lpwstr>Orders.xlt</vt:lpwstr></property>)"
    R"(<property fmtid="{D5CDD505-2E9C-101B-9397-08002B2CF9AE}" pid="3" name="Class"><vt:clsid>{00000000-0000-0000-0000-000000000001}</vt:clsid></property>)"
    R"(</Properties>)";

// Core properties carrying only a creator.
constexpr const char* kCore =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" xmlns:dc="http://purl.org/dc/elements/1.1/"><dc:creator>Someone</dc:creator></cp:coreProperties>)";

// Report has sheetId 1 and Data has sheetId 3 and is hidden, so a sheetId is not a sheet's
// position. activeTab="1" makes the hidden sheet the active tab. Print_Area is local to position
// 0, Report, while Total is global and points at Data!$B$2, which holds 7.
constexpr const char* kWorkbook =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006" mc:Ignorable="x15" xmlns:x15="http://schemas.microsoft.com/office/spreadsheetml/2010/11/main">)"
    R"(<fileVersion appName="xl" lastEdited="7" lowestEdited="7" rupBuild="22228"/>)"
    R"(<workbookPr defaultThemeVersion="166925"/>)"
    R"(<bookViews><workbookView xWindow="0" yWindow="0" windowWidth="28800" windowHeight="12300" activeTab="1"/></bookViews>)"
    R"(<sheets><sheet name="Report" sheetId="1" r:id="rId1"/><sheet name="Data" sheetId="3" state="hidden" r:id="rId2"/></sheets>)"
    R"(<definedNames><definedName name="_xlnm.Print_Area" localSheetId="0">Report!$A$1:$C$10</definedName>)"
    R"(<definedName name="Total">Data!$B$2</definedName></definedNames>)"
    R"(<calcPr calcId="191029"/>)"
    R"(</workbook>)";

// rId1 and rId2 match the r:id values in workbook.xml; the theme, styles, shared strings and calc
// chain are linked only here, not from workbook.xml.
constexpr const char* kWorkbookRels =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet2.xml"/>)"
    R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/theme" Target="theme/theme1.xml"/>)"
    R"(<Relationship Id="rId4" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
    R"(<Relationship Id="rId5" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)"
    R"(<Relationship Id="rId6" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/calcChain" Target="calcChain.xml"/>)"
    R"(</Relationships>)";

// The theme has an empty themeElements block, so the theme relationship and its Override resolve
// to a real part.
constexpr const char* kTheme =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<a:theme xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" name="Office Theme"><a:themeElements/></a:theme>)";

// cellXfs indexes chain into the other tables. Style 1, used by A2, takes format 164 "0.000", font
// 1 (bold, struck, 12pt Arial), solid fill 2 and border 1 (thin left, medium-dashed top), and
// wraps text. Style 2, used by A3, takes built-in format 14. The single dxf, a red font colour, is
// dxfId 0 in sheet1's conditional format.
constexpr const char* kStyles =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006" mc:Ignorable="x14ac" xmlns:x14ac="http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac">)"
    R"(<numFmts count="1"><numFmt numFmtId="164" formatCode="0.000"/></numFmts>)"
    R"(<fonts count="2" x14ac:knownFonts="1"><font><sz val="11"/><color theme="1"/><name val="Calibri"/><family val="2"/><scheme val="minor"/></font>)"
    R"(<font><b/><strike val="1"/><sz val="12"/><color indexed="10"/><name val="Arial"/></font></fonts>)"
    R"(<fills count="3"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill>)"
    R"(<fill><patternFill patternType="solid"><fgColor indexed="13"/><bgColor indexed="64"/></patternFill></fill></fills>)"
    R"(<borders count="2"><border><left/><right/><top/><bottom/><diagonal/></border>)"
    R"(<border><left style="thin"><color indexed="64"/></left><right/><top style="mediumDashed"/><bottom/><diagonal/></border></borders>)"
    R"(<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>)"
    R"(<cellXfs count="3"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>)"
    R"(<xf numFmtId="164" fontId="1" fillId="2" borderId="1" xfId="0" applyNumberFormat="1" applyAlignment="1"><alignment wrapText="1"/></xf>)"
    R"(<xf numFmtId="14" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/></cellXfs>)"
    R"(<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles>)"
    R"(<dxfs count="1"><dxf><font><color rgb="FF9C0006"/></font></dxf></dxfs>)"
    R"(<tableStyles count="0" defaultTableStyle="TableStyleMedium2" defaultPivotStyle="PivotStyleLight16"/>)"
    R"(</styleSheet>)";

// Index 0 is the plain "Name". Index 1 is a rich string of two runs: a bold "Bold " whose trailing
// space survives through xml:space="preserve", and "& plain" written as &amp;. It also carries a
// phonetic rPh run.
constexpr const char* kSharedStrings =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="3" uniqueCount="2">)"
    R"(<si><t>Name</t></si>)"
    R"(<si><r><rPr><b/></rPr><t xml:space="preserve">Bold </t></r><r><t>&amp; plain</t></r><rPh sb="0" eb="1"><t>x</t></rPh></si>)"
    R"(</sst>)";

// The Report sheet covers each cell type. A1 and B1 are shared strings, and A2 shows 3.14159 under
// "0.000". B2 is a formula with a cached value, and C2 is an inline string whose entities decode
// to angle brackets. D2 is a boolean and E2 an error. B3 is a string formula cached as "ab", and
// A4 is -0.0025 in exponent form. The A2:A4 rule applies dxf 0 below 0, which matches only A4. The
// C4:E4 merge spans cells with no c elements.
constexpr const char* kSheet1 =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006" mc:Ignorable="x14ac" xmlns:x14ac="http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac">)"
    R"(<sheetPr codeName="shtReport"><tabColor rgb="FF00B050"/></sheetPr>)"
    R"(<dimension ref="A1:E4"/>)"
    R"(<sheetViews><sheetView workbookViewId="0"><pane ySplit="1" topLeftCell="A2" activePane="bottomLeft" state="frozen"/><selection pane="bottomLeft" activeCell="B3" sqref="B3"/></sheetView></sheetViews>)"
    R"(<sheetFormatPr defaultRowHeight="15" x14ac:dyDescent="0.25"/>)"
    R"(<cols><col min="2" max="3" width="20.7109375" customWidth="1"/></cols>)"
    R"(<sheetData>)"
    R"(<row r="1" spans="1:2" x14ac:dyDescent="0.25"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c></row>)"
    R"(<row r="2"><c r="A2" s="1"><v>3.14159</v></c><c r="B2"><f>A2*2</f><v>6.28318</v></c>)"
    R"(<c r="C2" t="inlineStr"><is><t>inline &lt;text&gt;</t></is></c><c r="D2" t="b"><v>1</v></c>)"
    R"(<c r="E2" t="e"><v>#DIV/0!</v></c></row>)"
    R"(<row r="3"><c r="A3" s="2"><v>45000</v></c><c r="B3" t="str"><f>"a"&amp;"b"</f><v>ab</v></c></row>)"
    R"(<row r="4" ht="30" customHeight="1" x14ac:dyDescent="0.25"><c r="A4"><v>-2.5E-3</v></c></row>)"
    R"(</sheetData>)"
    R"(<mergeCells count="1"><mergeCell ref="C4:E4"/></mergeCells>)"
    R"(<conditionalFormatting sqref="A2:A4"><cfRule type="cellIs" dxfId="0" priority="1" operator="lessThan"><formula>0</formula></cfRule></conditionalFormatting>)"
    R"(<hyperlinks><hyperlink ref="A1" r:id="rId2"/></hyperlinks>)"
    R"(<pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" header="0.3" footer="0.3"/>)"
    R"(<pageSetup paperSize="9" orientation="landscape" r:id="rId3"/>)"
    R"(<drawing r:id="rId1"/>)"
    R"(</worksheet>)";

// rId2 is the A1 hyperlink, which TargetMode="External" keeps outside the package. rId3 is the
// pageSetup's binary printer settings, the 16-byte entry below.
constexpr const char* kSheet1Rels =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/drawing" Target="../drawings/drawing1.xml"/>)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink" Target="https://example.com/" TargetMode="External"/>)"
    R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/printerSettings" Target="../printerSettings/printerSettings1.bin"/>)"
    R"(</Relationships>)";

// The drawing holds one picture; its r:embed rId1 resolves through drawing1.xml.rels to the PNG.
constexpr const char* kDrawing =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<xdr:wsDr xmlns:xdr="http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><xdr:pic r:embed="rId1"/></xdr:wsDr>)";

constexpr const char* kDrawingRels =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/image" Target="../media/image1.png"/>)"
    R"(</Relationships>)";

// The hidden sheet, written with a prefix for the main namespace and comments.
constexpr const char* kSheet2 =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<x:sheetData><x:row r="2"><x:c r="B2"><x:v>7</x:v></x:c></x:row></x:sheetData>)"
    R"(<x:legacyDrawing r:id="rId2"/>)"
    R"(</x:worksheet>)";

// rId2 matches the legacyDrawing r:id in sheet2.xml. The sheet XML never names rId1, so only this
// relationship ties the comments part to the sheet.
constexpr const char* kSheet2Rels =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/comments" Target="../comments1.xml"/>)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/vmlDrawing" Target="../drawings/vmlDrawing1.vml"/>)"
    R"(</Relationships>)";

// One comment on B2, the Data sheet's only cell; authorId 0 names the single author. The separate
// "\n" piece puts a real newline at the start of the second run, and xml:space="preserve" keeps it
// as text.
constexpr const char* kComments =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<comments xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><authors><author>Someone</author></authors>)"
    R"(<commentList><comment ref="B2" authorId="0"><text><r><rPr><b/></rPr><t>Someone:</t></r><r><t xml:space="preserve">)"
    "\n"
    R"(seven</t></r></text></comment></commentList></comments>)";

// This is the VML note shape for the B2 comment: the zero-based x:Row 1 and x:Column 1 name B2,
// and x:Visible shows it. The part has no XML declaration; its type comes from the vml Default.
constexpr const char* kVml =
    R"(<xml xmlns:v="urn:schemas-microsoft-com:vml" xmlns:o="urn:schemas-microsoft-com:office:office" xmlns:x="urn:schemas-microsoft-com:office:excel">)"
    R"(<v:shape id="_x0000_s1025" type="#_x0000_t202" style="position:absolute;margin-left:107pt;width:144pt;height:79.5pt;z-index:1;visibility:visible">)"
    R"(<x:ClientData ObjectType="Note"><x:Row>1</x:Row><x:Column>1</x:Column><x:Visible/></x:ClientData></v:shape></xml>)";

// The single entry is B2 on sheet id 1 (i="1"), the Report cell whose formula is A2*2.
constexpr const char* kCalcChain =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<calcChain xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><c r="B2" i="1"/></calcChain>)";

}  // namespace

// Returns the parts as path and content pairs, each at the path that the relationships and content
// types expect.
std::vector<RawEntry> ForeignWorkbookEntries() {
  // Binary parts take explicit lengths. The PNG bytes are exactly 15 characters.
  // "printer\0settings" has an embedded null, so the length 16 (7 + 1 + 8) keeps the eight bytes
  // that a plain const char* conversion would drop at the zero.
  std::vector<RawEntry> entries = {
      {"[Content_Types].xml", kContentTypes},
      {"_rels/.rels", kPackageRels},
      {"docProps/core.xml", kCore},
      {"docProps/custom.xml", kCustom},
      {"xl/workbook.xml", kWorkbook},
      {"xl/_rels/workbook.xml.rels", kWorkbookRels},
      {"xl/theme/theme1.xml", kTheme},
      {"xl/styles.xml", kStyles},
      {"xl/sharedStrings.xml", kSharedStrings},
      {"xl/worksheets/sheet1.xml", kSheet1},
      {"xl/worksheets/_rels/sheet1.xml.rels", kSheet1Rels},
      {"xl/drawings/drawing1.xml", kDrawing},
      {"xl/drawings/_rels/drawing1.xml.rels", kDrawingRels},
      {"xl/media/image1.png", std::string("\x89PNG\r\n\x1a\n-image-", 15), false},
      {"xl/printerSettings/printerSettings1.bin", std::string("printer\0settings", 16)},
      {"xl/worksheets/sheet2.xml", kSheet2},
      {"xl/worksheets/_rels/sheet2.xml.rels", kSheet2Rels},
      {"xl/comments1.xml", kComments},
      {"xl/drawings/vmlDrawing1.vml", kVml},
      {"xl/calcChain.xml", kCalcChain},
  };
  return entries;
}

// Zips the raw entries with BuildZip and returns the archive bytes as a string.
std::string ForeignWorkbook() {
  return ooxml_testing::BuildZip(ForeignWorkbookEntries());
}

// Builds a one-sheet workbook through the model rather than raw XML. It has a string, a bold
// number, a boolean with a comment, a list validation, a defined name and a boolean custom
// property.
std::string SmallWorkbook() {
  using namespace platform::excel;
  WorkbookModel model;
  SheetModel& sheet = model.AddSheet("Sheet1");
  CellStyle bold;
  bold.font.bold = true;
  sheet.GetOrCreateCell(1, 1).value = std::string("text");
  sheet.GetOrCreateCell(1, 2).value = 1.5;
  // The bold style is interned in the model's style table, and the cell keeps what Intern returns.
  // The 1.5 value and the style both go to coordinates (1, 2).
  sheet.GetOrCreateCell(1, 2).style = model.styles().Intern(bold);
  sheet.GetOrCreateCell(2, 1).value = true;
  sheet.GetOrCreateCell(2, 1).Extras().comment = CellComment{"note"};
  CellValidation list;
  list.type = xlValidateList;
  list.formula1 = "a,b";
  sheet.GetOrCreateCell(3, 1).Extras().validation = list;
  // The name Field refers to coordinates (1, 2), the styled 1.5 cell, on this sheet by its id.
  model.DefineName(0, "Field", Reference{sheet.id(), {Area::Cell(1, 2)}});
  model.properties()->Put({"UseFromExcel", platform::office::msoPropertyTypeBoolean,
                           platform::automation::Variant(true)});
  // Serializes the model as WorkbookKind::Workbook and returns the writer's string unchanged.
  return platform::ooxml::excel::WriteWorkbook(model,
                                               platform::ooxml::excel::WorkbookKind::Workbook);
}

}  // namespace ooxml_excel_testing
