// Formula and Name texts a file cannot hold: bytes that are no UTF-8 are refused as Excel refuses
// a formula it cannot take, the workbook unchanged; characters XML cannot carry are written in the
// file format's "_xHHHH_" escape (a literal escape guarded as "_x005F_"), so every part stays
// well-formed and our reader and another program read the texts back as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "MinimalWorkbook.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Text.h"
#include "platform/excel/CellAddress.h"
#include "platform/excel/FormulaText.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/excel/WorkbookReader.h"
#include "platform/ooxml/excel/WorkbookWriter.h"

namespace platform::ooxml::excel {
namespace {

using automation::Variant;
using namespace platform::excel;

constexpr long kCustom = 7;  // a validation by formula (xlValidateCustom)

// Each formula text of the first sheet, each Name's and each validation's, as openpyxl reads
// them: it gives a text in the file's escape, which its own unescape undoes. A line each, the
// text as UTF-8 in hex ("cell A1 3d...", "name Total ...", "validation B1 ..."), without "=".
constexpr const char* kReadScript = R"(import sys, openpyxl
from openpyxl.utils.escape import unescape
book = openpyxl.load_workbook(sys.argv[1])
sheet = book.worksheets[0]
def show(kind, key, text):
    print(kind, key, unescape(text).encode('utf-8').hex())
for row in sheet.iter_rows():
    for cell in row:
        if cell.data_type == 'f':
            show('cell', cell.coordinate, cell.value[1:])
for name in book.defined_names.definedName:
    show('name', name.name, name.attr_text)
for validation in sheet.data_validations.dataValidation:
    show('validation', validation.sqref, validation.formula1)
)";

std::string Hex(std::string_view text) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char c : text) {
    hex += kDigits[c >> 4];
    hex += kDigits[c & 15];
  }
  return hex;
}

std::string Line(const std::string& kind, const std::string& key, std::string_view text) {
  if (text.starts_with('=')) text.remove_prefix(1);
  return kind + " " + key + " " + Hex(text) + "\n";
}

// Each part of a saved workbook by name, to compare one save with another.
std::map<std::string, std::string> PartsOf(const std::string& bytes) {
  const Package package = Package::FromBytes(bytes);
  std::map<std::string, std::string> parts;
  for (const std::string& part : package.PartNames()) parts[part] = package.ReadPart(part);
  return parts;
}

std::string Sorted(const std::string& lines) {
  std::vector<std::string> each;
  std::istringstream in(lines);
  for (std::string line; std::getline(in, line);) each.push_back(line + "\n");
  std::sort(each.begin(), each.end());
  std::string out;
  for (const std::string& line : each) out += line;
  return out;
}

// The same texts as our reader reads the saved bytes, in kReadScript's lines.
std::string TextsAsWeReadThem(const std::string& bytes) {
  const auto model = ReadWorkbook(bytes);
  const SheetModel& sheet = *model->sheets().front();
  std::string out;
  for (const auto& [row, data] : sheet.rows())
    for (const Cell& cell : data.cells) {
      const std::string at = FormatArea(Area::Cell(row, cell.column), false, false);
      if (cell.formula()) out += Line("cell", at, CellFormulaText(sheet, row, cell.column));
      if (const CellValidation* v = cell.validation()) out += Line("validation", at, v->formula1);
    }
  for (const DefinedNameRecord& name : model->names())
    out += Line("name", name.name, model->FormatTarget(name.refersTo));
  return Sorted(out);
}

class EditsLoseNothingTexts : public OutsideWorkbookTest {
 protected:
  // kReadScript's lines for the workbook at `path`; empty when openpyxl is not installed.
  std::string TextsAsOpenpyxlReadsThem(const std::string& path) {
    return Sorted(OpenpyxlOutput(kReadScript, path));
  }
};

// Each setter that takes a formula or a Name's text, given bytes that are no UTF-8 (or a Name
// Excel does not take): 1004 with Excel's text, and the workbook as it was, to its saved bytes.
TEST_F(EditsLoseNothingTexts, TextsThatAreNotUtf8AreRefusedAndTheWorkbookStaysAsItWas) {
  constexpr const char* kAnyError = "Application-defined or object-defined error";
  constexpr const char* kFormulaError = "The formula you typed contains an error.";
  constexpr const char* kNameError = "The name that you entered is not valid.";
  struct Case {
    const char* what;
    std::function<void(Workbook&, Worksheet&)> set;
    const char* description;
  };
  const std::vector<Case> cases = {
      {"Range.Formula",
       [](Workbook&, Worksheet& s) {
         s.Range("A1")->SetFormula(
             Variant("=\"ab\xFF\xFE"
                     "cd\""));
       },
       kAnyError},
      {"Range.Formula over cells, a surrogate on its own",
       [](Workbook&, Worksheet& s) {
         s.Range("A1:B2")->SetFormula(Variant("=\"\xED\xA0\x80\"&B1"));
       },
       kAnyError},
      {"Names.Add, a new Name",
       [](Workbook& b, Worksheet&) {
         b.Names()->Add("Other", Variant("=\"ab\xFF\xFE"
                                         "cd\""));
       },
       kFormulaError},
      {"Names.Add redefining a Name, a cut character",
       [](Workbook& b, Worksheet&) { b.Names()->Add("Total", Variant("=\"\xE2\x82\"")); },
       kFormulaError},
      {"Names.Add, a text constant of an overlong form",
       [](Workbook& b, Worksheet&) { b.Names()->Add("Other", Variant("ab\xC0\xAF")); },
       kFormulaError},
      {"Name.RefersTo",
       [](Workbook& b, Worksheet&) {
         b.Names()->Item("Total")->SetRefersTo(Variant("=Sheet1!$A$1&\"\xFF\""));
       },
       kFormulaError},
      {"Names.Add, the Name not UTF-8",
       [](Workbook& b, Worksheet&) { b.Names()->Add("T\xFF\xFE", Variant("=1")); }, kNameError},
      {"Names.Add, the Name with a control character",
       [](Workbook& b, Worksheet&) { b.Names()->Add("T\x01", Variant("=1")); }, kNameError},
      {"Validation.Add, Formula1",
       [](Workbook&, Worksheet& s) {
         s.Range("D1")->Validation()->Add(xlValidateList, xlValidAlertStop, xlBetween, "a\xFF,b");
       },
       kAnyError},
      {"Validation.Add, Formula2",
       [](Workbook&, Worksheet& s) {
         s.Range("D1:D3")->Validation()->Add(xlValidateWholeNumber, xlValidAlertStop, xlBetween,
                                             "1", "=LEN(\"\xFE\")");
       },
       kAnyError},
  };
  auto excel = fixture_.CreateExcel();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto book = excel->Workbooks()->Add();
    auto sheet = book->Worksheets()->Item(1);
    sheet->Range("A1")->SetFormula(Variant("=1+1"));
    book->Names()->Add("Total", Variant("=Sheet1!$A$1"));
    sheet->Range("C1")->Validation()->Add(xlValidateList, xlValidAlertStop, xlBetween, "a,b");
    book->SetSaved(true);
    const auto before = PartsOf(WriteWorkbook(book->model(), WorkbookKind::Workbook));
    try {
      c.set(*book, *sheet);
      ADD_FAILURE() << "taken";
    } catch (const automation::AutomationError& error) {
      EXPECT_EQ(error.number(), 1004);
      EXPECT_EQ(error.description(), c.description);
    }
    EXPECT_EQ(PartsOf(WriteWorkbook(book->model(), WorkbookKind::Workbook)), before);
    EXPECT_TRUE(book->Saved());
    book->Close(false);
  }
}

// Texts with characters XML cannot carry, escapes written literally and names of newer
// functions, each in a cell's formula, a Name and a validation: saved in well-formed parts,
// read back the same by our reader and by openpyxl; "_xlfn." is no escape and stays as it is.
TEST_F(EditsLoseNothingTexts, ControlCharactersAndEscapesRoundTripThroughEveryReader) {
  // Formulas without their "=".
  const std::vector<std::string> formulas = {
      "\"\x01\"",
      "\"a\x1F"
      "b\"&\"\x0B\x0C\"",
      "\"line\rbreak\r\nand\tmore\n\"",
      "\"\xEF\xBF\xBE\xEF\xBF\xBF\"",  // U+FFFE and U+FFFF
      "\"_x0041_\"",
      "\"_x005F_x0041_\"",
      "\"_x00e9_ _x41_ _x004G_ _x\"",
      "\"\x01_x0001_\"",
      "\"\xC3\xA9\xF0\x9F\x98\x80\"",  // letters XML holds stay as they are
      "_xlfn.CONCAT(\"a\",\"b\")",
  };
  const std::string path = system::JoinPath(folder_, "Texts.xlsx");
  auto excel = fixture_.CreateExcel();
  auto book = excel->Workbooks()->Add();
  auto sheet = book->Worksheets()->Item(1);
  auto row = [](std::size_t i) { return std::to_string(i + 1); };
  auto name = [](std::size_t i) { return "Text" + std::string(1, static_cast<char>('A' + i)); };
  std::string expected;
  for (std::size_t i = 0; i < formulas.size(); ++i) {
    const std::string validation = "A" + row(i) + "=" + formulas[i];
    sheet->Range("A" + row(i))->SetFormula(Variant("=" + formulas[i]));
    book->Names()->Add(name(i), Variant("=" + formulas[i]));
    sheet->Range("B" + row(i))
        ->Validation()
        ->Add(kCustom, xlValidAlertStop, xlBetween, "=" + validation);
    expected += Line("cell", "A" + row(i), formulas[i]) + Line("name", name(i), formulas[i]) +
                Line("validation", "B" + row(i), validation);
  }
  book->SaveAs(path);
  book->Close(false);

  const std::string bytes = machine_->files().ReadFile(path);
  const Package package = Package::FromBytes(bytes);
  ExpectEveryPartSound(package);
  for (const char* part : {"xl/worksheets/sheet1.xml", "xl/workbook.xml"}) {
    const std::string xml = package.ReadPart(part);
    EXPECT_NE(xml.find("_xlfn.CONCAT("), std::string::npos) << part;
    EXPECT_EQ(xml.find("_x005F_xlfn"), std::string::npos) << part;
  }
  expected = Sorted(expected);
  EXPECT_EQ(TextsAsWeReadThem(bytes), expected);

  auto reopened = excel->Workbooks()->Open(path);
  auto again = reopened->Worksheets()->Item(1);
  for (std::size_t i = 0; i < formulas.size(); ++i) {
    EXPECT_EQ(again->Range("A" + row(i))->Formula().AsString(), "=" + formulas[i]);
    EXPECT_EQ(reopened->Names()->Item(name(i))->RefersTo(), "=" + formulas[i]);
  }
  reopened->Close(false);

  const std::string read = TextsAsOpenpyxlReadsThem(path);
  if (read.empty()) GTEST_SKIP() << "python3-openpyxl is not installed";
  EXPECT_EQ(read, expected);
}

// Another writer's escapes, in a shared formula, a Name and a validation, read as their
// characters ("_xlfn." and a guarded escape as the texts they are); rows inserted above give
// each cell of the group its own formula, which is saved in the escape again.
TEST_F(EditsLoseNothingTexts, AnotherWritersEscapesAreReadAsTheirCharactersAndWrittenAgain) {
  auto entries = MinimalWorkbookEntries(
      R"(<sheetData><row r="1"><c r="A1" t="str"><f t="shared" ref="A1:A2" si="0">)"
      R"("_x0001_"&amp;B1</f><v></v></c></row>)"
      R"(<row r="2"><c r="A2" t="str"><f t="shared" si="0"/><v></v></c></row>)"
      R"(<row r="3"><c r="A3" t="str"><f>_xlfn.CONCAT("_x005F_x0041_","_x0041_")</f>)"
      R"(<v>_x0041_A</v></c></row></sheetData>)"
      R"(<dataValidations count="1"><dataValidation type="custom" sqref="B1">)"
      R"(<formula1>A1="_x000B_"</formula1></dataValidation></dataValidations>)");
  for (auto& entry : entries)
    if (entry.name == "xl/workbook.xml")
      entry.data.replace(entry.data.find("</sheets>"), 9,
                         R"(</sheets><definedNames><definedName name="Break">"a_x000D_b")"
                         R"(</definedName></definedNames>)");
  const std::string original = ooxml_testing::BuildZip(entries);
  EXPECT_EQ(TextsAsWeReadThem(original),
            Sorted(Line("cell", "A1", "\"\x01\"&B1") + Line("cell", "A2", "\"\x01\"&B2") +
                   Line("cell", "A3", "_xlfn.CONCAT(\"_x0041_\",\"A\")") +
                   Line("validation", "B1", "A1=\"\x0B\"") + Line("name", "Break", "\"a\rb\"")));

  const Package saved = OpenSave(original, [](Worksheet& sheet) { sheet.Rows(1)->Insert(); });
  ExpectEveryPartSound(saved);
  const std::string expected =
      Sorted(Line("cell", "A2", "\"\x01\"&B2") + Line("cell", "A3", "\"\x01\"&B3") +
             Line("cell", "A4", "_xlfn.CONCAT(\"_x0041_\",\"A\")") +
             Line("validation", "B2", "A2=\"\x0B\"") + Line("name", "Break", "\"a\rb\""));
  const std::string savedPath = system::JoinPath(folder_, "Saved.xlsx");
  EXPECT_EQ(TextsAsWeReadThem(machine_->files().ReadFile(savedPath)), expected);
  const std::string read = TextsAsOpenpyxlReadsThem(savedPath);
  if (read.empty()) GTEST_SKIP() << "python3-openpyxl is not installed";
  EXPECT_EQ(read, expected);
}

}  // namespace
}  // namespace platform::ooxml::excel
