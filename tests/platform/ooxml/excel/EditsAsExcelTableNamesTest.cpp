// A table renamed through its ListObject, as Excel renames one: the formulas and Names that named
// it name it by its new name, and the saved file's table part carries it, whether the sheet was
// read into the record or is a copy that named its table anew (a retrieve's undo names a backup's
// table back).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MinimalWorkbook.h"
#include "TemplateWithKeptParts.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/excel/Constants.h"
#include "platform/excel/ListObjects.h"
#include "platform/ooxml/Package.h"
#include "tests/support/CommandOutput.h"

namespace platform::ooxml::excel {
namespace {

using namespace platform::excel;
using automation::Variant;

// Each table as openpyxl reads the file: its sheet, name and range.
std::string TablesAsOpenpyxlReadsThem(const std::string& python, const std::string& path) {
  return testing_support::CommandOutput(
      python +
      " -c \"import openpyxl, sys\nbook = openpyxl.load_workbook(sys.argv[1])\n"
      "for sheet in book.worksheets:\n"
      "  for table in sheet.tables.values():\n"
      "    print(sheet.title, table.name, table.ref)\" '" +
      path + "' 2>&1");
}

std::string FormulaOf(Workbook& book, const std::string& sheet, const std::string& address) {
  return automation::CStr(book.Worksheets()->Item(sheet)->Range(address)->Formula());
}

class EditsAsExcelTableNames : public OutsideWorkbookTest {
 protected:
  // The template with formulas and a Name that name its table Records.
  static void NameTheTable(Workbook& book) {
    book.Worksheets()->Item("Data")->Range("G1")->SetFormula(Variant("=ROWS(Records)"));
    book.Worksheets()->Item("Summary")->Range("B1")->SetFormula(Variant("=SUM(Records[Key])"));
    book.Names()->Add("Keys", Variant("=Records[Key]"));
  }

  std::string OpenpyxlTables() {
    const std::string python = testing_support::PythonWithOpenpyxl();
    if (python.empty()) return {};
    return TablesAsOpenpyxlReadsThem(
        python, machine_->files().HostPath(system::JoinPath(folder_, "Saved.xlsx")));
  }
};

// As a retrieve and its undo: the sheets copied together, the originals deleted and the copies
// named back; their table is the copy's, "Records2".
void UndoneRetrieve(Workbook& book) {
  book.Worksheets()->Copy(book.Worksheets()->Items(), nullptr, book.Worksheets()->Item(2));
  book.Worksheets()->Item("Data")->Delete();
  book.Worksheets()->Item("Summary")->Delete();
  book.Worksheets()->Item("Data (2)")->SetName("Data");
  book.Worksheets()->Item("Summary (2)")->SetName("Summary");
}

TEST_F(EditsAsExcelTableNames, FormulasAndTheFileFollowTheTablesNewName) {
  struct Case {
    const char* what;
    std::function<void(Workbook&)> before;  // what happens before the rename
    const char* to;
    const char* openpyxl;
  } const cases[] = {
      {"the table of the sheet read", [](Workbook&) {}, "Orders", "Data Orders E1:F9\n"},
      {"only its letter case", [](Workbook&) {}, "RECORDS", "Data RECORDS E1:F9\n"},
      {"a copy's table named back after a retrieve's undo", UndoneRetrieve, "Records",
       "Data Records E1:F9\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string to = c.to;
    OpenSaveBook(TemplateWithKeptParts(), [&](Workbook& book) {
      NameTheTable(book);
      c.before(book);
      auto table = book.Worksheets()->Item("Data")->ListObjects()->Item(1);
      table->SetName(to);
      EXPECT_EQ(table->Name(), to);
      EXPECT_EQ(book.Worksheets()->Item("Data")->ListObjects()->Item(to)->Name(), to);
      EXPECT_EQ(FormulaOf(book, "Data", "G1"), "=ROWS(" + to + ")");
      EXPECT_EQ(FormulaOf(book, "Summary", "B1"), "=SUM(" + to + "[Key])");
      EXPECT_EQ(book.Names()->Item("Keys")->RefersTo(), "=" + to + "[Key]");
    });
    if (const std::string read = OpenpyxlTables(); !read.empty()) {
      EXPECT_EQ(read, c.openpyxl);
    }
  }
}

TEST_F(EditsAsExcelTableNames, ANameExcelRefusesLeavesTheTableAsItWas) {
  const char* const refused[] = {"Keys", "records2", "A1", "two words", ""};
  OpenSaveBook(TemplateWithKeptParts(), [&](Workbook& book) {
    NameTheTable(book);
    const auto data = book.Worksheets()->Item("Data");
    data->Copy(nullptr, data);  // its table is Records2
    for (const char* name : refused) {
      SCOPED_TRACE(name);
      try {
        data->ListObjects()->Item("Records")->SetName(name);
        ADD_FAILURE() << "renamed";
      } catch (const automation::AutomationError& error) {
        EXPECT_EQ(error.number(), kExcelError);
      }
      EXPECT_EQ(data->ListObjects()->Item(1)->Name(), "Records");
      EXPECT_EQ(FormulaOf(book, "Summary", "B1"), "=SUM(Records[Key])");
    }
    EXPECT_EQ(data->ListObjects()->Count(), 1);
    for (const Variant& missing : {Variant(2L), Variant("Orders")})
      EXPECT_THROW(data->ListObjects()->Item(missing), automation::AutomationError);
  });
}

}  // namespace
}  // namespace platform::ooxml::excel
