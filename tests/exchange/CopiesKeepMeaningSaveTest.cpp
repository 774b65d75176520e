// The save's marked rows asked of Excel before the ERP deletes anything: a record whose marked row
// Excel would not delete (part of an array, a table's header) is kept back with a line saying
// why, so the ERP keeps the record the sheet keeps; a row Excel lets go goes from both. The
// demo workbook retrieved, kept as a file with what another program wrote into it, opened,
// marked and saved as a user does; what the save left is saved again and read back by our reader
// and by openpyxl.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ooxml/Package.h"
#include "platform/ooxml/excel/PackageWorkbookFiles.h"
#include "tests/exchange/KeptTablePart.h"
#include "tests/exchange/SaveFixture.h"
#include "tests/support/CommandOutput.h"

namespace exchange {
namespace {

namespace ooxml = platform::ooxml;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

constexpr const char* kArrayRefusal = "You can't change part of an array.";
constexpr const char* kTableRefusal =
    "This operation is not allowed. The operation is attempting to shift cells in a table on "
    "your worksheet.";

// Column A of Customers from row 3 to 7 and the deletion marks, as openpyxl reads them.
constexpr const char* kReadBack = R"(import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
sheet = book['Customers']
print(' '.join(str(sheet.cell(row, 1).value or '') for row in range(3, 8)))
for name in book.defined_names.definedName:
    if name.name.startswith('QarnDestroy'):
        print(name.name, name.attr_text)
)";

// Written into the Customers part as another program writes it.
using Obstacle = std::function<void(ooxml::Package&, std::string& sheetXml)>;

// {=A4:A5*1} over C4:C5: row 4 alone cuts it.
void ArrayOverRows4And5(ooxml::Package&, std::string& sheetXml) {
  const auto row4 = sheetXml.find("</row>", sheetXml.find("<row r=\"4\""));
  sheetXml.insert(row4, R"(<c r="C4"><f t="array" ref="C4:C5">A4:A5*1</f><v>1002</v></c>)");
}

// The part of the sheet Customers.
std::string CustomersPart(const ooxml::Package& package) {
  const std::string workbook = package.ReadPart("xl/workbook.xml");
  const auto id = workbook.find("r:id=\"", workbook.find("name=\"Customers\"")) + 6;
  const auto* relationship = package.RelationshipsOf("xl/workbook.xml")
                                 .Find(workbook.substr(id, workbook.find('"', id) - id));
  return *package.TargetPart("xl/workbook.xml", *relationship);
}

// A table over D4:E6, its header on row 4.
void TableHeadedOnRow4(ooxml::Package& package, std::string& sheetXml) {
  for (const char* cell : {R"(<c r="D4" t="inlineStr"><is><t>Key</t></is></c>)",
                           R"(<c r="E4" t="inlineStr"><is><t>Value</t></is></c>)"}) {
    const auto row4 = sheetXml.find("</row>", sheetXml.find("<row r=\"4\""));
    sheetXml.insert(row4, cell);
  }
  AddRecordsTable(package, CustomersPart(package), sheetXml, "D4:E6");
}

// C4:C5 merged: whole rows go through a merge.
void MergeOverRows4And5(ooxml::Package&, std::string& sheetXml) {
  sheetXml.insert(sheetXml.find("</sheetData>") + 12,
                  R"(<mergeCells count="1"><mergeCell ref="C4:C5"/></mergeCells>)");
}

class CopiesKeepMeaningSave : public SaveFixture {
 protected:
  CopiesKeepMeaningSave() { ooxml::excel::InstallWorkbookFiles(machine()); }

  static std::string PathOf(const std::string& name) { return "C:\\" + name; }

  // The demo workbook retrieved, kept as a file with `obstacle` written into it, and opened.
  WorkbookRef RetrievedWith(const Obstacle& obstacle) {
    auto retrieved = Retrieved();
    retrieved->SaveAs(PathOf("retrieved.xlsx"));
    retrieved->Close(false);
    if (obstacle) {
      auto package = ooxml::Package::Open(machine().files(), PathOf("retrieved.xlsx"));
      const std::string part = CustomersPart(package);
      std::string sheetXml = package.ReadPart(part);
      obstacle(package, sheetXml);
      package.WritePart(part, sheetXml);
      package.Save(machine().files(), PathOf("retrieved.xlsx"));
    }
    return excel->Workbooks()->Open(PathOf("retrieved.xlsx"));
  }

  // openpyxl's reading of the workbook at `path`; empty without openpyxl.
  std::string ReadBack(const std::string& path) {
    const std::string python = testing_support::PythonWithOpenpyxl();
    if (python.empty()) return {};
    const auto script = test.root() / "c" / "read-back.py";
    std::ofstream(script) << kReadBack;
    return testing_support::CommandOutput(python + " '" + script.string() + "' '" +
                                          (test.root() / "c" / path).string() + "' 2>&1");
  }
};

// One case a workbook and an ERP of its own: row 4 (customer 1002) marked, with what stands in
// its way.
struct RowCase {
  std::string what;
  Obstacle obstacle;
  std::string refusal;  // Excel's words for row 4; empty when it goes
};

void PrintTo(const RowCase& c, std::ostream* out) {
  *out << c.what;
}

class CopiesKeepMeaningSaveRows : public CopiesKeepMeaningSave,
                                  public ::testing::WithParamInterface<RowCase> {};

TEST_P(CopiesKeepMeaningSaveRows, ARowExcelWouldNotDeleteKeepsItsRecordAndSaysWhy) {
  const RowCase& c = GetParam();
  auto book = RetrievedWith(c.obstacle);
  const auto sheet = book->Worksheets()->Item("Customers");
  Put(*book, "Customers", "B5", "Fenwick Boatyard Ltd");  // an edit beside the mark
  book->Names()->Add("QarnDestroy1", Variant(sheet->Rows(4)));
  sheet->Rows(4)->Font()->SetStrikethrough(true);
  // Asking changes nothing.
  const auto before = Snapshot(*book);
  EXPECT_EQ(sheet->Rows(4)->DeleteRefusal(), c.refusal);
  EXPECT_EQ(Snapshot(*book), before);

  Save(book);

  const bool kept = !c.refusal.empty();
  const std::vector<std::string> numbers =
      kept ? std::vector<std::string>{"1001", "1002", "1003", "1004"}
           : std::vector<std::string>{"1001", "1003", "1004"};
  if (kept)
    EXPECT_THAT(Lines(), ElementsAreArray({"Customers!R4 Excel cannot delete this row, so its "
                                           "record was not deleted: " +
                                           c.refusal}));
  else
    EXPECT_THAT(Lines(), IsEmpty());

  EXPECT_THAT(user.Boxes(), IsEmpty());
  EXPECT_EQ(Customer("1003"), "Fenwick Boatyard Ltd") << "the other records are saved";
  EXPECT_THAT(Numbers(*book), ElementsAreArray(numbers));
  EXPECT_THAT(NumbersInTheErp(), ElementsAreArray(numbers));

  // Saved and read back: the kept row keeps its record and its mark.
  book->SaveAs(PathOf("after.xlsx"));
  book->Close(false);
  auto reopened = excel->Workbooks()->Open(PathOf("after.xlsx"));
  EXPECT_THAT(Numbers(*reopened), ElementsAreArray(numbers));
  if (kept) EXPECT_EQ(reopened->Names()->Item("QarnDestroy1")->RefersTo(), "=Customers!$4:$4");
  reopened->Close(false);
  const std::string read = ReadBack("after.xlsx");
  if (read.empty()) GTEST_SKIP() << "python3-openpyxl is not installed";
  EXPECT_EQ(read,
            kept ? "1001 1002 1003 1004 \nQarnDestroy1 Customers!$4:$4\n" : "1001 1003 1004  \n");
}

INSTANTIATE_TEST_SUITE_P(
    CopiesKeepMeaning, CopiesKeepMeaningSaveRows,
    ::testing::Values(RowCase{"ArrayWithTheRowBelow", ArrayOverRows4And5, kArrayRefusal},
                      RowCase{"TableHeaderRow", TableHeadedOnRow4, kTableRefusal},
                      RowCase{"MergeAcrossTheRowAndTheNext", MergeOverRows4And5, ""},
                      RowCase{"NothingInTheWay", nullptr, ""}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return info.param.what; });

}  // namespace
}  // namespace exchange
