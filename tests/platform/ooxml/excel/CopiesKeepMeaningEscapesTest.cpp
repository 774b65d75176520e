// A sheet's and a Name's names that read as the file format's "_xHHHH_" escape: written guarded
// in the workbook part as in every formula naming them, so our reader and openpyxl pair them
// again; files of older versions of ours, which wrote the names as they stand, still pair.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "MinimalWorkbook.h"
#include "ZipFixture.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/Xml.h"
#include "tests/support/CommandOutput.h"

namespace platform::ooxml::excel {
namespace {

using automation::Variant;

// The first sheet's title, the formulas of B1 and C1 of the first sheet and the Names, as openpyxl
// reads them with its own unescape undoing the file's escape.
constexpr const char* kReadScript = R"(import sys, openpyxl
from openpyxl.utils.escape import unescape
book = openpyxl.load_workbook(sys.argv[1])
print('sheet', unescape(book.worksheets[0].title))
for at in ('B1', 'C1'):
    print('cell', at, unescape(book.worksheets[0][at].value))
for name in book.defined_names.definedName:
    print('name', unescape(name.name), unescape(name.attr_text))
)";

struct Names {
  std::string sheet;
  std::string name;
};

// A sheet's and a Name's names, each with a literal escape.
const std::vector<Names> kNames = {
    {"_x0041_", "_x0042_"},
    {"Q_x005F_x0041_", "N_x00e9_"},
};

std::string Quoted(const std::string& sheet) {
  return "'" + sheet + "'";
}

// What the workbook of `names` holds: a sheet so named with A1 = 5, B1 naming A1 by the sheet
// (quoted as typed), the Name on A1 (written without the quotes the sheet's name does not need)
// and C1 naming the Name.
std::string ExpectedLines(const Names& names) {
  return "sheet " + names.sheet + "\ncell B1 =" + Quoted(names.sheet) +
         "!A1*2\ncell C1 =" + names.name + "+1\nname " + names.name + " " + names.sheet + "!$A$1\n";
}

class CopiesKeepMeaningEscapes : public OutsideWorkbookTest {
 protected:
  // The names as our reader reads the workbook at `path`, and the names followed as the sheet
  // is renamed: a formula that did not name the sheet would not follow.
  void ExpectPairedWhenOpened(const std::string& path, const Names& names) {
    auto excel = fixture_.CreateExcel();
    auto book = excel->Workbooks()->Open(path);
    auto sheet = book->Worksheets()->Item(1);
    EXPECT_EQ(sheet->Name(), names.sheet);
    EXPECT_EQ(sheet->Range("B1")->Formula().AsString(), "=" + Quoted(names.sheet) + "!A1*2");
    EXPECT_EQ(sheet->Range("C1")->Formula().AsString(), "=" + names.name + "+1");
    EXPECT_EQ(book->Names()->Item(names.name)->RefersTo(), "=" + names.sheet + "!$A$1");
    sheet->SetName("Renamed");
    EXPECT_EQ(sheet->Range("B1")->Formula().AsString(), "=Renamed!A1*2");
    EXPECT_EQ(book->Names()->Item(names.name)->RefersTo(), "=Renamed!$A$1");
    book->Close(false);
  }
};

// Saved by us: the names in the workbook part carry the escape the formulas carry, and every
// reader gives the names as they were.
TEST_F(CopiesKeepMeaningEscapes, NamesAndTheFormulasNamingThemAreEscapedAlike) {
  for (const Names& names : kNames) {
    SCOPED_TRACE(names.sheet);
    const std::string path = system::JoinPath(folder_, "Escapes.xlsx");
    {
      auto excel = fixture_.CreateExcel();
      auto book = excel->Workbooks()->Add();
      auto sheet = book->Worksheets()->Item(1);
      sheet->SetName(names.sheet);
      sheet->Range("A1")->SetValue(Variant(5.0));
      sheet->Range("B1")->SetFormula(Variant("=" + Quoted(names.sheet) + "!A1*2"));
      book->Names()->Add(names.name, Variant("=" + Quoted(names.sheet) + "!$A$1"));
      sheet->Range("C1")->SetFormula(Variant("=" + names.name + "+1"));
      book->SaveAs(path);
      book->Close(false);
    }
    const Package package = Package::FromBytes(machine_->files().ReadFile(path));
    ExpectEveryPartSound(package);
    const std::string workbook = package.ReadPart("xl/workbook.xml");
    const std::string sheet = package.ReadPart("xl/worksheets/sheet1.xml");
    const std::string sheetName = EscapeXmlText(names.sheet);
    const std::string name = EscapeXmlText(names.name);
    EXPECT_NE(workbook.find("<sheet name=\"" + sheetName + "\""), std::string::npos) << workbook;
    EXPECT_NE(workbook.find("<definedName name=\"" + name + "\">" + sheetName + "!$A$1<"),
              std::string::npos)
        << workbook;
    EXPECT_NE(sheet.find("<f>" + Quoted(sheetName) + "!A1*2</f>"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("<f>" + name + "+1</f>"), std::string::npos) << sheet;

    ExpectPairedWhenOpened(path, names);
    const std::string read = OpenpyxlOutput(kReadScript, path);
    if (read.empty()) continue;
    EXPECT_EQ(read, ExpectedLines(names));
  }
  if (testing_support::PythonWithOpenpyxl().empty())
    GTEST_SKIP() << "python3-openpyxl is not installed";
}

// The names as older versions of ours wrote them (as they stand, the formulas escaped) and as
// the file format has them (escaped in both places): read alike, each formula naming its sheet.
TEST_F(CopiesKeepMeaningEscapes, OlderFilesOfOursAndEscapedNamesReadAlike) {
  const Names names = kNames.front();
  const std::string escaped = EscapeXmlText(names.sheet);
  const std::string escapedName = EscapeXmlText(names.name);
  struct Written {
    const char* by;
    std::string sheet, name;
  };
  for (const Written& written :
       {Written{"an older version of ours", names.sheet, names.name},
        Written{"the format's escape in both places", escaped, escapedName}}) {
    SCOPED_TRACE(written.by);
    auto entries =
        MinimalWorkbookEntries(R"(<sheetData><row r="1"><c r="A1"><v>5</v></c>)"
                               R"(<c r="B1"><f>)" +
                               Quoted(escaped) + R"(!A1*2</f><v>10</v></c><c r="C1"><f>)" +
                               escapedName + R"(+1</f><v>6</v></c></row></sheetData>)");
    for (auto& entry : entries)
      if (entry.name == "xl/workbook.xml") {
        entry.data.replace(entry.data.find("\"Sheet1\""), 8, "\"" + written.sheet + "\"");
        entry.data.replace(entry.data.find("</sheets>"), 9,
                           "</sheets><definedNames><definedName name=\"" + written.name + "\">" +
                               Quoted(escaped) + "!$A$1</definedName></definedNames>");
      }
    const std::string path = system::JoinPath(folder_, "Written.xlsx");
    machine_->files().WriteFile(path, ooxml_testing::BuildZip(entries));
    ExpectPairedWhenOpened(path, names);
  }
}

}  // namespace
}  // namespace platform::ooxml::excel
