// Cells inserted inside a validation's cells take it, as its range grows in Excel: the saved
// validation covers them in one area with the cells around them.
#include <functional>
#include <regex>
#include <string>

#include "MinimalWorkbook.h"
#include "platform/excel/Constants.h"

namespace platform::ooxml::excel {
namespace {

using platform::excel::Worksheet;
using platform::excel::xlDown;
using platform::excel::xlToRight;

class EditsAsExcelValidations : public OutsideWorkbookTest {};

std::string Validation(const std::string& sqref, const std::string& list) {
  return R"(<dataValidation type="list" allowBlank="1" showInputMessage="1" showErrorMessage="1" )"
         R"(sqref=")" +
         sqref + R"("><formula1>")" + list + R"("</formula1></dataValidation>)";
}

// The sqref of each validation a sheet part holds, in its order, a space between them.
std::string Sqrefs(const std::string& sheetXml) {
  const std::regex sqref(R"(<dataValidation [^>]*sqref="([^"]*)\")");
  std::string all;
  for (auto it = std::sregex_iterator(sheetXml.begin(), sheetXml.end(), sqref);
       it != std::sregex_iterator(); ++it)
    all += (all.empty() ? "" : " | ") + (*it)[1].str();
  return all;
}

TEST_F(EditsAsExcelValidations, InsertedCellsInsideAValidationTakeIt) {
  struct Case {
    const char* what;
    std::string validations;
    std::function<void(Worksheet&)> edit;
    const char* after;
  };
  const std::string column = Validation("B9:B23", "a,b");
  // Past what the model reads cell by cell: kept as the file wrote it, grown as a range.
  const std::string large = Validation("A1:A100000", "c");
  const Case cases[] = {
      {"rows inserted inside", column, [](Worksheet& s) { s.Range("12:14")->Insert(); }, "B9:B26"},
      {"rows inserted at its first row move it", column,
       [](Worksheet& s) { s.Range("9:10")->Insert(); }, "B11:B25"},
      {"a row inserted right under it leaves it", column,
       [](Worksheet& s) { s.Rows(24)->Insert(); }, "B9:B23"},
      {"cells of its column shifted down", column,
       [](Worksheet& s) { s.Range("B12:B14")->Insert(xlDown); }, "B9:B26"},
      {"cells of another column shifted down", column,
       [](Worksheet& s) { s.Range("A12:A14")->Insert(xlDown); }, "B9:B23"},
      {"rows inserted above several places at once", column,
       [](Worksheet& s) { s.Range("5:5,12:12,20:21")->Insert(); }, "B10:B27"},
      {"columns inserted inside", Validation("B2:D3", "a"),
       [](Worksheet& s) { s.Range("C:D")->Insert(); }, "B2:F3"},
      {"cells of its rows shifted right", Validation("B2:D3", "a"),
       [](Worksheet& s) { s.Range("C2:C3")->Insert(xlToRight); }, "B2:E3"},
      {"a column inserted right beside it leaves it", Validation("B2:D3", "a"),
       [](Worksheet& s) { s.Columns(5)->Insert(); }, "B2:D3"},
      {"two validations meeting: the rows between them take neither",
       Validation("B1:B5", "a") + Validation("B6:B10", "b"),
       [](Worksheet& s) { s.Range("6:7")->Insert(); }, "B1:B5 | B8:B12"},
      {"a large one kept as written", large, [](Worksheet& s) { s.Range("12:14")->Insert(); },
       "A1:A100003"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string bytes =
        MinimalWorkbook("<sheetData/><dataValidations>" + c.validations + "</dataValidations>");
    const Package saved = OpenSave(bytes, c.edit);
    EXPECT_EQ(Sqrefs(saved.ReadPart("xl/worksheets/sheet1.xml")), c.after);
  }
}

}  // namespace
}  // namespace platform::ooxml::excel
