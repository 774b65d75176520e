// Every part a save writes is well-formed XML in UTF-8, whatever the model's texts: names cut to a
// length end at a whole character, and the texts of a macro sheet kept as stored stay its own.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "MinimalWorkbook.h"
#include "ZipFixture.h"
#include "platform/automation/Text.h"
#include "platform/excel/Constants.h"
#include "platform/office/DocumentProperties.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/Xml.h"

namespace platform::ooxml::excel {
namespace {

using automation::Variant;
using namespace platform::excel;

// Each XML part as a strict parser reads it ("broken" and the part where it fails), then what
// openpyxl reads: every sheet's title and cells, the defined names, the custom properties.
constexpr const char* kReadScript = R"(import sys, zipfile, xml.etree.ElementTree as tree
import openpyxl
sys.stdout.reconfigure(encoding='utf-8')
package = zipfile.ZipFile(sys.argv[1])
for part in package.namelist():
    if part.endswith('.xml') or part.endswith('.rels'):
        try:
            tree.fromstring(package.read(part))
        except Exception as error:
            print('broken', part, error)
book = openpyxl.load_workbook(sys.argv[1])
for sheet in book.worksheets:
    print('sheet', sheet.title)
    for table in sheet.tables.values():
        print('table', sheet.title, table.name, table.ref)
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is not None:
                print(' ', cell.coordinate, cell.value)
for name in book.defined_names.definedName:
    print('name', name.name, name.attr_text)
if 'docProps/custom.xml' in package.namelist():
    for property in tree.fromstring(package.read('docProps/custom.xml')):
        print('property', property.get('name'), property[0].text)
)";

class EveryReaderOpensTexts : public OutsideWorkbookTest {
 protected:
  // What kReadScript prints for the saved file; empty when openpyxl is not installed.
  std::string AsOpenpyxlReadsIt(const std::string& path) {
    return OpenpyxlOutput(kReadScript, path);
  }
};

// A multi-byte letter at each place a cut may fall: two bytes ("é", "ä"), three ("€"), four (an
// emoji, two UTF-16 units). Each sheet is copied (its copy's name cut to leave room for " (2)"),
// and each property's value cut to 255 units.
TEST_F(EveryReaderOpensTexts, TextsWithLettersAtEveryCutAreSavedAsEveryReaderReadsThem) {
  const std::string emoji = "\xF0\x9F\x98\x80";
  struct Sheet {
    std::string name, copy;
  };
  const std::string ascii = "abcdefghijklmnopqrstuvwxyz";
  std::string umlauts, umlautsCut;
  for (int i = 0; i < 31; ++i) umlauts += "\xC3\xA4";
  for (int i = 0; i < 27; ++i) umlautsCut += "\xC3\xA4";
  const std::vector<Sheet> sheets = {
      {ascii + "\xC3\xA9\xC3\xA9", ascii + "\xC3\xA9 (2)"},
      {ascii + "\xE2\x82\xAC\xE2\x82\xAC", ascii + "\xE2\x82\xAC (2)"},
      {ascii + emoji, ascii + " (2)"},  // never between the halves of a pair
      {"\xC3\x9C"
       "bersicht M\xC3\xA4rz \xC3\x9C"
       "bersicht M\xC3\xA4rz",
       "\xC3\x9C"
       "bersicht M\xC3\xA4rz \xC3\x9C"
       "bersicht M\xC3\xA4 (2)"},
      {umlauts, umlautsCut + " (2)"},  // 31 letters of two bytes each: a name Excel takes whole
  };
  struct Property {
    std::string name, value, saved;
  };
  const std::string x254(254, 'x');
  const std::vector<Property> properties = {
      {"Zusammenfassung M\xC3\xA4rz", x254 + "\xC3\xA4\xC3\xB6", x254 + "\xC3\xA4"},
      {"Euro", x254 + "\xE2\x82\xAC\xE2\x82\xAC", x254 + "\xE2\x82\xAC"},
      {"Emoji " + emoji, x254 + emoji, x254},
  };
  std::string longName;
  for (int i = 0; i < 200; ++i) longName += "\xC3\xA4";

  const std::string path = system::JoinPath(folder_, "Texts.xlsx");
  auto excel = fixture_.CreateExcel();
  auto book = excel->Workbooks()->Add();
  while (book->Worksheets()->Count() > 1) book->Worksheets()->Item(2)->Delete();
  auto first = book->Worksheets()->Item(1);
  first->SetName(sheets[0].name);
  first->Range("A1")->SetValue(
      Variant("Gr\xC3\xBC\xC3\x9F"
              "e aus Z\xC3\xBCrich " +
              emoji));
  first->Range("A2")->SetFormula(
      Variant("=\"Gr\xC3\xBC\xC3\x9F"
              "e \"&\"" +
              emoji + "\""));
  for (std::size_t i = 1; i < sheets.size(); ++i)
    book->Worksheets()
        ->Add(nullptr, book->Worksheets()->Item(book->Worksheets()->Count()))
        ->SetName(sheets[i].name);
  for (const Sheet& sheet : sheets) {
    auto original = book->Worksheets()->Item(sheet.name);
    original->Copy(nullptr, original);
  }
  book->Names()->Add(
      "\xC3\x9C"
      "bersicht_M\xC3\xA4rz",
      Variant("='" + sheets[0].name + "'!$A$1"));
  book->Names()->Add(longName, Variant("=\"M\xC3\xA4rz " + emoji + "\""));
  for (const Property& property : properties)
    book->CustomDocumentProperties()->Add(property.name, false, office::msoPropertyTypeString,
                                          Variant(property.value));
  for (const Sheet& sheet : sheets)
    EXPECT_EQ(book->Worksheets()->Item(sheet.copy)->Name(), sheet.copy);
  book->SaveAs(path);
  book->Close(false);

  ExpectEveryPartSound(Package::FromBytes(machine_->files().ReadFile(path)));
  const std::string read = AsOpenpyxlReadsIt(path);
  if (read.empty()) GTEST_SKIP() << "python3-openpyxl is not installed";
  const std::string cells =
      "  A1 Gr\xC3\xBC\xC3\x9F"
      "e aus Z\xC3\xBCrich " +
      emoji +
      "\n  A2 =\"Gr\xC3\xBC\xC3\x9F"
      "e \"&\"" +
      emoji + "\"\n";
  std::string expected;
  for (const Sheet& sheet : sheets) {
    expected += "sheet " + sheet.name + "\n" + (&sheet == &sheets[0] ? cells : "");
    expected += "sheet " + sheet.copy + "\n" + (&sheet == &sheets[0] ? cells : "");
  }
  // Names in Excel's order, without regard to letter case; a sheet of letters needs no quotes.
  expected += "name " + longName + " \"M\xC3\xA4rz " + emoji + "\"\n";
  expected +=
      "name \xC3\x9C"
      "bersicht_M\xC3\xA4rz " +
      sheets[0].name + "!$A$1\n";
  for (const Property& property : properties)
    expected += "property " + property.name + " " + property.saved + "\n";
  EXPECT_EQ(read, expected);
}

// A sheet of one table whose name is as long as Excel allows, with letters of several bytes at
// its end.
std::string WorkbookWithTable(const std::string& name) {
  auto entries = MinimalWorkbookEntries(
      R"(<sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>Key</t></is></c></row>)"
      R"(<row r="2"><c r="A2"><v>1</v></c></row></sheetData>)"
      R"(<tableParts count="1"><tablePart xmlns:r="http://schemas.openxmlformats.org/)"
      R"(officeDocument/2006/relationships" r:id="rId1"/></tableParts>)");
  for (auto& entry : entries)
    if (entry.name == "[Content_Types].xml")
      entry.data.insert(entry.data.find("</Types>"),
                        R"(<Override PartName="/xl/tables/table1.xml" ContentType="application/)"
                        R"(vnd.openxmlformats-officedocument.spreadsheetml.table+xml"/>)");
  entries.push_back({"xl/worksheets/_rels/sheet1.xml.rels",
                     RelationshipsXml({{"rId1", "table", "../tables/table1.xml"}})});
  entries.push_back(
      {"xl/tables/table1.xml",
       R"(<table xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" id="1" name=")" +
           name + R"(" displayName=")" + name +
           R"(" ref="A1:A2"><tableColumns count="1"><tableColumn id="1" name="Key"/>)"
           R"(</tableColumns></table>)"});
  return ooxml_testing::BuildZip(entries);
}

// A copy's table takes its original's name and a number, the name cut at a whole character so
// that both keep within Excel's 255 units.
TEST_F(EveryReaderOpensTexts, ACopiedTableIsNamedWithinExcelsLength) {
  const std::string stem = "T" + std::string(252, 'x');
  struct Case {
    std::string name, copy;
  } const cases[] = {
      {stem + "\xC3\xA4\xC3\xB6", stem + "\xC3\xA4"
                                         "2"},
      {stem + "\xE2\x82\xAC\xE2\x82\xAC", stem + "\xE2\x82\xAC"
                                                 "2"},
      {stem + "\xF0\x9F\x98\x80", stem + "2"},  // never between the halves of a pair
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.copy);
    const Package saved = OpenSave(WorkbookWithTable(c.name), [](Worksheet& sheet) {
      sheet.Copy(nullptr, sheet.Parent()->Worksheets()->Item(1));
    });
    ExpectEveryPartSound(saved);
    const std::string read = AsOpenpyxlReadsIt(system::JoinPath(folder_, "Saved.xlsx"));
    if (read.empty()) continue;
    EXPECT_NE(read.find("table Sheet1 " + c.name + " A1:A2\n"), std::string::npos) << read;
    EXPECT_NE(read.find("table Sheet1 (2) " + c.copy + " A1:A2\n"), std::string::npos) << read;
  }
}

// A workbook of a worksheet and a macro sheet, whose cells show entries of one shared string
// table: the worksheet's "Sheet text" and "Other text", the macro sheet's "Macro text" and a
// rich "Bold" text.
std::string WorkbookWithMacroSheet() {
  auto entries = MinimalWorkbookEntries(
      R"(<sheetData><row r="1"><c r="A1" t="s"><v>0</v></c></row>)"
      R"(<row r="2"><c r="A2" t="s"><v>1</v></c></row></sheetData>)",
      {},
      "<si><t>Sheet text</t></si><si><t>Other text</t></si><si><t>Macro text</t></si>"
      "<si><r><rPr><b/></rPr><t>Bold</t></r></si>");
  constexpr std::string_view kRels = "</Relationships>";
  constexpr std::string_view kTypes = "</Types>";
  for (auto& entry : entries) {
    if (entry.name == "xl/workbook.xml")
      entry.data.insert(entry.data.find("</sheets>"),
                        R"(<sheet name="Macro1" sheetId="2" r:id="rId9"/>)");
    if (entry.name == "xl/_rels/workbook.xml.rels")
      entry.data.insert(entry.data.find(kRels),
                        R"(<Relationship Id="rId9" Type="http://schemas.microsoft.com/office/)"
                        R"(2006/relationships/xlMacrosheet" Target="macrosheets/sheet1.xml"/>)");
    if (entry.name == "[Content_Types].xml")
      entry.data.insert(entry.data.find(kTypes),
                        R"(<Override PartName="/xl/macrosheets/sheet1.xml" )"
                        R"(ContentType="application/vnd.ms-excel.macrosheet+xml"/>)");
  }
  entries.push_back(
      {"xl/macrosheets/sheet1.xml",
       R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
       R"(<xm:macrosheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
       R"(xmlns:xm="http://schemas.microsoft.com/office/excel/2006/main"><sheetData>)"
       R"(<row r="1"><c r="A1" t="s"><v>2</v></c></row>)"
       R"(<row r="2"><c r="A2" t="s"><v>3</v></c></row>)"
       R"(<row r="3"><c r="A3"><f>RETURN()</f></c></row></sheetData></xm:macrosheet>)"});
  return ooxml_testing::BuildZip(entries);
}

// The text each of the macro sheet's cells shows in a saved package: its shared string's item.
std::vector<std::string> MacroSheetTexts(const Package& package) {
  const pugi::xml_document strings = package.ReadXml("xl/sharedStrings.xml");
  std::vector<std::string> items;
  for (pugi::xml_node item : strings.document_element().children("si"))
    items.push_back(SerializeXmlNode(item));
  const pugi::xml_document sheet = package.ReadXml("xl/macrosheets/sheet1.xml");
  std::vector<std::string> texts;
  for (pugi::xml_node row : ChildByLocalName(sheet.document_element(), "sheetData").children())
    for (pugi::xml_node cell : row.children())
      if (std::string_view(cell.attribute("t").value()) == "s") {
        const std::size_t index = cell.child("v").text().as_ullong();
        texts.push_back(index < items.size() ? items[index] : "past the table");
      }
  return texts;
}

class EveryReaderOpensMacroSheets : public EveryReaderOpensTexts {};

// Saved as read, after a cell took a new text, and after the worksheet's texts all went: the
// macro sheet's cells show their own texts, in our package and as openpyxl reads it.
TEST_F(EveryReaderOpensMacroSheets, KeepTheirTextsThroughEverySave) {
  struct Case {
    const char* what;
    std::function<void(Worksheet&)> edit;
    const char* sheet;  // the worksheet as openpyxl reads it
  } const cases[] = {
      {"saved as read", {}, "  A1 Sheet text\n  A2 Other text\n"},
      {"a cell written", [](Worksheet& sheet) { sheet.Range("A1")->SetValue(Variant("New text")); },
       "  A1 New text\n  A2 Other text\n"},
      {"the worksheet's texts gone",
       [](Worksheet& sheet) { sheet.Range("A1:A2")->ClearContents(); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Package saved = OpenSave(WorkbookWithMacroSheet(), c.edit);
    ExpectEveryPartSound(saved);
    EXPECT_EQ(MacroSheetTexts(saved),
              (std::vector<std::string>{"<si><t>Macro text</t></si>",
                                        "<si><r><rPr><b/></rPr><t>Bold</t></r></si>"}));
    const std::string read = AsOpenpyxlReadsIt(system::JoinPath(folder_, "Saved.xlsx"));
    if (read.empty()) continue;
    EXPECT_EQ(read, std::string("sheet Sheet1\n") + c.sheet +
                        "sheet Macro1\n  A1 Macro text\n  A2 Bold\n  A3 =RETURN()\n");
  }
}

}  // namespace
}  // namespace platform::ooxml::excel
