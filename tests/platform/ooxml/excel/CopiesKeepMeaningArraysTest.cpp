// A copy means what its source meant: an array formula copied or pasted lands as an array formula
// of the same size (a dynamic array with its metadata), a write, clear, paste or copy of part of
// an array is refused as Excel refuses it, and a copy fills its destination as a paste does.
// Each saved file is read back by our reader and by openpyxl.
#include <functional>
#include <string>

#include "CellsAsRead.h"
#include "EditedCells.h"
#include "platform/automation/AutomationError.h"
#include "platform/excel/Constants.h"
#include "platform/excel/FormulaText.h"
#include "platform/ooxml/excel/WorkbookReader.h"

namespace platform::ooxml::excel {
namespace {

using automation::Variant;
using platform::excel::Worksheet;

// A2 {=SUM(B2:C2*{1,2})} (one cell) and D2:E3 {=B2:C3*2}, beside the cells B2:C3 the test fills.
constexpr const char* kArrays =
    R"(<sheetData><row r="2"><c r="A2"><f t="array" ref="A2">SUM(B2:C2*{1,2})</f><v>68</v></c>)"
    R"(<c r="D2"><f t="array" ref="D2:E3">B2:C3*2</f><v>44</v></c><c r="E2"><v>46</v></c></row>)"
    R"(<row r="3"><c r="D3"><v>64</v></c><c r="E3"><v>66</v></c></row></sheetData>)";
// Its rows as read, B2:C3 filled.
constexpr const char* kRow2 =
    "A2|=SUM(B2:C2*{1,2})|array\nB2|22|\nC2|23|\nD2|=B2:C3*2|array\nE2|46|\n";
constexpr const char* kRow3 = "B3|32|\nC3|33|\nD3|64|\nE3|66|\n";

// A dynamic array spilling over D2:D4.
constexpr const char* kDynamic =
    R"(<sheetData><row r="2"><c r="D2" cm="1"><f t="array" ref="D2:D4">SEQUENCE(3)</f><v>1</v></c>)"
    R"(</row><row r="3"><c r="D3"><v>2</v></c></row><row r="4"><c r="D4"><v>3</v></c></row>)"
    R"(</sheetData>)";
constexpr const char* kDynamicCells = "A1|11|\nD2|=SEQUENCE(3)|array\nD3|2|\nD4|3|\n";

// Each saved file of a folder, in the order of their names, as openpyxl reads it: its cells as
// CellsAsRead.h writes them, then each array formula's cell and the cells it fills.
constexpr const char* kOpenpyxlReads =
    "import os, sys, openpyxl\n"
    "for name in sorted(os.listdir(sys.argv[1])):\n"
    "    sheet = openpyxl.load_workbook(os.path.join(sys.argv[1], name)).active\n"
    "    kept = sheet.formula_attributes\n"
    "    for row in sheet.iter_rows():\n"
    "        for cell in row:\n"
    "            if cell.value is None: continue\n"
    "            kind = kept.get(cell.coordinate, {}).get(\"t\", \"\")\n"
    "            print(cell.coordinate, cell.value, kind, sep=\"|\")\n"
    "    for cell, attributes in kept.items():\n"
    "        if attributes.get(\"t\") == \"array\": print(cell, attributes.get(\"ref\"))\n"
    "    print(\"--\")\n";

// A sheet edited case by case; each saved file read back by us, and all of them by openpyxl at
// once (one python run a test).
class CopiesKeepMeaningCopies : public EditedCellsTest {
 protected:
  struct Case {
    const char* what;
    std::function<void(Worksheet&)> edit;
    std::string cells;   // as CellsAsRead.h writes them
    std::string arrays;  // each array formula: its cell, the cells it fills, "cm" for a dynamic one
  };

  // `body` with `filled` filled (EditedCellsTest::CellsAfter), then each case's edit.
  void ExpectEdits(const char* body, const char* filled, std::span<const Case> cases) {
    const std::string kept = system::JoinPath(folder_, "cases");
    machine_->files().CreateFolders(kept);
    std::string read;
    for (std::size_t k = 0; k < cases.size(); ++k) {
      const Case& c = cases[k];
      SCOPED_TRACE(c.what);
      EXPECT_EQ(CellsAfter(filled, c.edit, body), c.cells);
      const std::string saved = machine_->files().ReadFile(system::JoinPath(folder_, "Saved.xlsx"));
      EXPECT_EQ(ArraysAsWeReadThem(saved, true), c.arrays);
      read += CellsAsWeReadThem(saved) + ArraysAsWeReadThem(saved, false) + "--\n";
      machine_->files().WriteFile(
          system::JoinPath(kept, "case" + std::to_string(100 + k) + ".xlsx"), saved);
    }
    // Nothing without a python that has openpyxl.
    if (const std::string openpyxl = OpenpyxlOutput(kOpenpyxlReads, kept); !openpyxl.empty())
      EXPECT_EQ(openpyxl, read);
  }

  static std::string ArraysAsWeReadThem(const std::string& bytes, bool metadata) {
    using namespace platform::excel;
    const auto read = ReadWorkbook(bytes);
    std::string out;
    for (const auto& [row, data] : read->sheets().front()->rows())
      for (const Cell& cell : data.cells) {
        const CellFormula* f = cell.formula();
        if (!f || FileAttribute(f->fileAttributes, "t") != "array") continue;
        out += FormatArea(Area::Cell(row, cell.column), false, false) + " " +
               std::string(FileAttribute(f->fileAttributes, "ref"));
        if (metadata && !FileAttribute(cell.fileAttributes(), "cm").empty()) out += " cm";
        out += "\n";
      }
    return out;
  }
};

using CopiesKeepMeaningArrays = CopiesKeepMeaningCopies;

TEST_F(CopiesKeepMeaningArrays, ACopiedArrayFormulaLandsAsAnArrayOfTheSameSize) {
  const std::string before = std::string(kRow2) + kRow3;
  const Case cases[] = {
      {"rows copied onto rows", [](Worksheet& s) { s.Range("2:3")->Copy(s.Range("10:11")); },
       before + "A10|=SUM(B10:C10*{1,2})|array\nB10|22|\nC10|23|\nD10|=B10:C11*2|array\nE10|46|\n"
                "B11|32|\nC11|33|\nD11|64|\nE11|66|\n",
       "A2 A2\nD2 D2:E3\nA10 A10\nD10 D10:E11\n"},
      {"copied, then pasted by the sheet",
       [](Worksheet& s) {
         s.Range("A2:E3")->Copy();
         s.Paste(s.Range("B6"));
       },
       before + "B6|=SUM(C6:D6*{1,2})|array\nC6|22|\nD6|23|\nE6|=C6:D7*2|array\nF6|46|\n"
                "C7|32|\nD7|33|\nE7|64|\nF7|66|\n",
       "A2 A2\nD2 D2:E3\nB6 B6\nE6 E6:F7\n"},
      {"pasted twice into a destination that holds it twice",
       [](Worksheet& s) { s.Range("D2:E3")->Copy(s.Range("H1:I4")); },
       "H1|=F1:G2*2|array\nI1|46|\n" + std::string(kRow2) + "H2|64|\nI2|66|\n" + kRow3 +
           "H3|=F3:G4*2|array\nI3|46|\nH4|64|\nI4|66|\n",
       "H1 H1:I2\nA2 A2\nD2 D2:E3\nH3 H3:I4\n"},
      {"rows copied and inserted below",
       [](Worksheet& s) {
         s.Range("2:3")->Copy();
         s.Range("5:5")->Insert();
       },
       before + "A5|=SUM(B5:C5*{1,2})|array\nB5|22|\nC5|23|\nD5|=B5:C6*2|array\nE5|46|\n"
                "B6|32|\nC6|33|\nD6|64|\nE6|66|\n",
       "A2 A2\nD2 D2:E3\nA5 A5\nD5 D5:E6\n"},
      {"a paste over a whole array replaces it",
       [](Worksheet& s) { s.Range("B2:C3")->Copy(s.Range("D2")); },
       "A2|=SUM(B2:C2*{1,2})|array\nB2|22|\nC2|23|\nD2|22|\nE2|23|\nB3|32|\nC3|33|\nD3|32|\n"
       "E3|33|\n",
       "A2 A2\n"},
      // The whole array may be written, cleared or given formulas.
      {"the whole array written", [](Worksheet& s) { s.Range("D2:E3")->SetValue(Variant(5.0)); },
       "A2|=SUM(B2:C2*{1,2})|array\nB2|22|\nC2|23|\nD2|5|\nE2|5|\nB3|32|\nC3|33|\nD3|5|\n"
       "E3|5|\n",
       "A2 A2\n"},
      {"the whole array and more cleared", [](Worksheet& s) { s.Range("C2:F3")->ClearContents(); },
       "A2|=SUM(B2:C2*{1,2})|array\nB2|22|\nB3|32|\n", "A2 A2\n"},
      {"every cell of it given a formula",
       [](Worksheet& s) { s.Range("D2:E3")->SetFormula(Variant("=B2")); },
       "A2|=SUM(B2:C2*{1,2})|array\nB2|22|\nC2|23|\nD2|=B2|\nE2|=C2|\nB3|32|\nC3|33|\nD3|=B3|\n"
       "E3|=C3|\n",
       "A2 A2\n"},
      {"areas each holding an array whole",
       [](Worksheet& s) { s.Range("G1,D2:E3,A2")->SetValue(Variant(5.0)); },
       "G1|5|\nA2|5|\nB2|22|\nC2|23|\nD2|5|\nE2|5|\nB3|32|\nC3|33|\nD3|5|\nE3|5|\n", ""},
  };
  ExpectEdits(kArrays, "B2:C3", cases);
}

TEST_F(CopiesKeepMeaningArrays, ADynamicArrayTakesItsMetadataAlong) {
  const Case cases[] = {
      {"copied whole", [](Worksheet& s) { s.Range("D2:D4")->Copy(s.Range("F5")); },
       std::string(kDynamicCells) + "F5|=SEQUENCE(3)|array\nF6|2|\nF7|3|\n",
       "D2 D2:D4 cm\nF5 F5:F7 cm\n"},
      // It spills anew from its formula: the copy fills only what was copied.
      {"its first cell copied alone", [](Worksheet& s) { s.Range("D2")->Copy(s.Range("F5")); },
       std::string(kDynamicCells) + "F5|=SEQUENCE(3)|array\n", "D2 D2:D4 cm\nF5 F5 cm\n"},
      {"its spilled cells copied without it",
       [](Worksheet& s) { s.Range("D3:D4")->Copy(s.Range("F5")); },
       std::string(kDynamicCells) + "F5|2|\nF6|3|\n", "D2 D2:D4 cm\n"},
      // Excel lets a write into what spilled through.
      {"a value written where it spilled",
       [](Worksheet& s) { s.Range("D3")->SetValue(Variant(9.0)); },
       "A1|11|\nD2|=SEQUENCE(3)|array\nD3|9|\nD4|3|\n", "D2 D2:D4 cm\n"},
  };
  ExpectEdits(kDynamic, "A1", cases);
}

using CopiesKeepMeaningArrayRefusals = OutsideWorkbookTest;

// Excel's refusal, with the workbook saved as it was.
TEST_F(CopiesKeepMeaningArrayRefusals, PartOfAnArrayIsNotWrittenPastedOrCopied) {
  struct Case {
    const char* what;
    std::function<void(Worksheet&)> edit;
  };
  const Case cases[] = {
      {"a value into one of its cells",
       [](Worksheet& s) { s.Range("E3")->SetValue(Variant(777.0)); }},
      {"a formula into cells across its edge",
       [](Worksheet& s) { s.Range("D3:D4")->SetFormula(Variant("=1")); }},
      {"contents cleared across its edge", [](Worksheet& s) { s.Range("C3:D3")->ClearContents(); }},
      {"cleared with cells beside it", [](Worksheet& s) { s.Range("E2:F9")->Clear(); }},
      {"several areas, the last cutting it",
       [](Worksheet& s) { s.Range("H1,B2,E2")->SetValue(Variant(5.0)); }},
      {"a cell pasted onto one of its cells",
       [](Worksheet& s) { s.Range("B2")->Copy(s.Range("E3")); }},
      {"a cell filled over a row reaching into it",
       [](Worksheet& s) { s.Range("B2")->Copy(s.Range("C2:D2")); }},
      {"a block pasted once, reaching into it",
       [](Worksheet& s) { s.Range("B2:C3")->Copy(s.Range("C1")); }},
      {"pasted by the sheet onto one of its cells",
       [](Worksheet& s) {
         s.Range("B2")->Copy();
         s.Paste(s.Range("D3"));
       }},
      {"part of it copied elsewhere", [](Worksheet& s) { s.Range("D2:D3")->Copy(s.Range("H1")); }},
      {"one of its cells copied", [](Worksheet& s) { s.Range("E2")->Copy(); }},
      {"a row holding part of it copied",
       [](Worksheet& s) { s.Range("3:3")->Copy(s.Range("9:9")); }},
  };
  const std::string workbook = MinimalWorkbook(kArrays);
  const Package unchanged = OpenSave(workbook);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    long number = 0;
    std::string description;
    const Package saved = OpenSave(workbook, [&](Worksheet& s) {
      try {
        c.edit(s);
      } catch (const automation::AutomationError& e) {
        number = e.number();
        description = e.description();
      }
    });
    EXPECT_EQ(number, platform::excel::kExcelError);
    EXPECT_EQ(description, "You can't change part of an array.");
    ASSERT_EQ(saved.PartNames(), unchanged.PartNames());
    for (const std::string& part : unchanged.PartNames())
      EXPECT_EQ(saved.ReadPart(part), unchanged.ReadPart(part)) << part;
  }
}

using CopiesKeepMeaningFills = CopiesKeepMeaningCopies;

TEST_F(CopiesKeepMeaningFills, ACopyFillsItsDestinationAsAPasteDoes) {
  const std::string row1 = "A1|11|\nB1|12|\nC1|13|\n", row2 = "A2|21|\nB2|22|\nC2|23|\n";
  const std::string both = row1 + row2;
  const Case cases[] = {
      {"a formula onto the four cells below it",
       [](Worksheet& s) {
         s.Range("D1")->SetFormula(Variant("=A1*2"));
         s.Range("D1")->Copy(s.Range("D2:D5"));
       },
       row1 + "D1|=A1*2|\n" + row2 + "D2|=A2*2|\nD3|=A3*2|\nD4|=A4*2|\nD5|=A5*2|\n", ""},
      {"two cells onto four", [](Worksheet& s) { s.Range("C1:C2")->Copy(s.Range("E1:E4")); },
       row1 + "E1|13|\n" + row2 + "E2|23|\nE3|13|\nE4|23|\n", ""},
      {"copied, then pasted by the sheet onto four",
       [](Worksheet& s) {
         s.Range("C1:C2")->Copy();
         s.Paste(s.Range("E1:E4"));
       },
       row1 + "E1|13|\n" + row2 + "E2|23|\nE3|13|\nE4|23|\n", ""},
      // A destination that does not hold whole copies takes one, from its first cell.
      {"two cells onto three, once",
       [](Worksheet& s) {
         s.Range("B4")->SetValue(Variant(7.0));
         s.Range("C1:C2")->Copy(s.Range("B2:B4"));
       },
       row1 + "A2|21|\nB2|13|\nC2|23|\nB3|23|\nB4|7|\n", ""},
      {"a row of two onto two rows of four",
       [](Worksheet& s) { s.Range("A1:B1")->Copy(s.Range("D3:G4")); },
       both + "D3|11|\nE3|12|\nF3|11|\nG3|12|\nD4|11|\nE4|12|\nF4|11|\nG4|12|\n", ""},
      {"a row of two onto two rows of three, once",
       [](Worksheet& s) { s.Range("A1:B1")->Copy(s.Range("D3:F4")); }, both + "D3|11|\nE3|12|\n",
       ""},
      {"a whole row onto two", [](Worksheet& s) { s.Range("1:1")->Copy(s.Range("4:5")); },
       both + "A4|11|\nB4|12|\nC4|13|\nA5|11|\nB5|12|\nC5|13|\n", ""},
  };
  ExpectEdits("<sheetData/>", "A1:C2", cases);
}

}  // namespace
}  // namespace platform::ooxml::excel
