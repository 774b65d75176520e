// A file's sheet and Name names and the formulas naming them read alike, whichever way its writer
// treated the "_xHHHH_" escape: as they stand in both places (a writer saving a user's text as
// typed), or escaped in both; and the workbook saved by us reads the same again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MinimalWorkbook.h"
#include "ZipFixture.h"

namespace platform::ooxml::excel {
namespace {

using automation::Variant;

class CopiesBoundedEscapesTest : public OutsideWorkbookTest {
 protected:
  // A workbook whose sheet is called `sheet`, with A1 = 5, B1 naming A1 by the sheet, a Name
  // `name` on A1 and C1 naming the Name, every name written as given.
  std::string Written(const std::string& sheet, const std::string& name) {
    auto entries =
        MinimalWorkbookEntries(R"(<sheetData><row r="1"><c r="A1"><v>5</v></c><c r="B1"><f>')" +
                               sheet + R"('!A1*2</f><v>10</v></c><c r="C1"><f>)" + name +
                               R"(+1</f><v>6</v></c></row></sheetData>)");
    for (auto& entry : entries)
      if (entry.name == "xl/workbook.xml") {
        entry.data.replace(entry.data.find("\"Sheet1\""), 8, "\"" + sheet + "\"");
        entry.data.replace(entry.data.find("</sheets>"), 9,
                           "</sheets><definedNames><definedName name=\"" + name + "\">'" + sheet +
                               "'!$A$1</definedName></definedNames>");
      }
    return ooxml_testing::BuildZip(entries);
  }

  // What our reader gives of the workbook at `path`: each formula names the sheet and the Name
  // that the file names them, and follows the sheet as it is renamed.
  void ExpectReadAs(const std::string& path, const std::string& sheetName,
                    const std::string& name) {
    auto excel = fixture_.CreateExcel();
    auto book = excel->Workbooks()->Open(path);
    auto sheet = book->Worksheets()->Item(1);
    EXPECT_EQ(sheet->Name(), sheetName);
    EXPECT_EQ(sheet->Range("B1")->Formula().AsString(), "='" + sheetName + "'!A1*2");
    EXPECT_EQ(sheet->Range("C1")->Formula().AsString(), "=" + name + "+1");
    EXPECT_EQ(book->Names()->Item(name)->RefersTo(), "=" + sheetName + "!$A$1");
    sheet->SetName("Renamed");
    EXPECT_EQ(sheet->Range("B1")->Formula().AsString(), "=Renamed!A1*2");
    EXPECT_EQ(book->Names()->Item(name)->RefersTo(), "=Renamed!$A$1");
    book->Close(false);
  }
};

TEST_F(CopiesBoundedEscapesTest, NamesAndFormulasReadAlikeHoweverTheWriterEscaped) {
  struct Case {
    const char* by;
    std::string sheet, name;  // as the file writes them
    std::string sheetRead, nameRead;
  };
  const std::vector<Case> cases = {
      {"as typed in both places", "_x0041_", "_x0042_", "_x0041_", "_x0042_"},
      {"guarded in both places", "_x005F_x0041_", "_x005F_x0042_", "_x0041_", "_x0042_"},
      {"a text with an escape and one as typed", "Q_x005F_x0041_x", "N_x00e9_", "Q_x0041_x",
       "N_x00e9_"},
  };
  const std::string path = system::JoinPath(folder_, "Written.xlsx");
  const std::string saved = system::JoinPath(folder_, "Saved.xlsx");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.by);
    machine_->files().WriteFile(path, Written(c.sheet, c.name));
    ExpectReadAs(path, c.sheetRead, c.nameRead);
    // Saved by us and read again: the same names and formulas.
    {
      auto excel = fixture_.CreateExcel();
      auto book = excel->Workbooks()->Open(path);
      book->SaveAs(saved);
      book->Close(false);
    }
    ExpectReadAs(saved, c.sheetRead, c.nameRead);
  }
}

}  // namespace
}  // namespace platform::ooxml::excel
