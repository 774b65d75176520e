// bench-save-marks RECORDS MARKS: the workbook save to the ERP as the add-in drives it, timed.
// The demo ERP is given customers up to RECORDS in all; the demo template's workbook retrieves
// them all (one record row each), MARKS of their rows, spread evenly, are marked for deletion as
// the add-in marks them (a "QarnDestroy" Name over the whole row, struck through), and the save
// runs through the server's member with the disclaimer agreed. Prints the save's time, and the
// records the sheet shows before and after; only the save is timed. Built on the test fixtures
// (a machine in a temporary folder, the ERP in memory, a user who agrees), as the save tests are.
#include <chrono>
#include <iostream>
#include <string>

#include "bench/platform/BenchDesktop.h"
#include "platform/automation/Conversions.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"
#include "platform/excel/RangeFormat.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Form.h"
#include "platform/resources/ResourceServer.h"
#include "platform/system/Sqlite.h"
#include "tests/support/ErpFixture.h"
#include "tests/support/ExcelFixture.h"
#include "tests/support/RuntimeWorkbooks.h"
#include "tests/support/ScriptedUser.h"
#include "tests/support/TestMachine.h"

namespace {

namespace excel = platform::excel;
using platform::automation::Variant;

constexpr const char* kUsage = "usage: bench-save-marks RECORDS MARKS";
constexpr long kFirstCustomer = 1001;  // the demo's customers are 1001 to 1004
constexpr long kDemoCustomers = 4;
constexpr long kFirstRecordRow = 3;  // the demo template's record row

// Customers after the demo's, shaped as the demo's: number, name, group, sales employee, credit
// limit, customer since, notes, by the fields' positions.
void AddCustomers(platform::system::SqliteDatabase& db, long records) {
  platform::system::SqliteWriteTransaction transaction(db);
  auto record = db.Prepare("INSERT INTO records (table_code, record_id) VALUES ('SACUSCUS', ?)");
  auto value = db.Prepare(
      "INSERT INTO record_values (table_code, record_id, field, value) "
      "SELECT 'SACUSCUS', ?1, name, ?3 FROM fields WHERE table_code = 'SACUSCUS' AND position = "
      "?2");
  for (long id = kDemoCustomers + 1; id <= records; ++id) {
    record.Reset();
    record.Bind(1, std::int64_t{id}).Run();
    const std::string values[] = {std::to_string(kFirstCustomer + id - 1),
                                  "Customer " + std::to_string(id),
                                  std::to_string(id % 3 + 1),
                                  std::to_string(id % 2 + 1),
                                  std::to_string(1000 * (id % 40)),
                                  "2022-05-01",
                                  std::to_string(id % 3)};
    std::int64_t position = 0;
    for (const std::string& v : values) {
      value.Reset();
      value.Bind(1, std::int64_t{id}).Bind(2, ++position).Bind(3, v).Run();
    }
  }
  transaction.Commit();
}

// The record rows that show a customer number, from the record row down.
long RecordRows(excel::Worksheet& sheet) {
  long row = kFirstRecordRow;
  while (!platform::automation::CStr(sheet.Cells(row, 1)->Value()).empty()) ++row;
  return row - kFirstRecordRow;
}

void Mark(excel::Workbook& book, excel::Worksheet& sheet, long records, long marks) {
  for (long m = 0; m < marks; ++m) {
    const auto row = sheet.Rows(kFirstRecordRow + m * records / marks);
    book.Names()->Add("QarnDestroy" + std::to_string(m + 1), Variant(row));
    row->Font()->SetStrikethrough(true);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << kUsage << "\n";
    return 2;
  }
  const long records = bench::CountArgument(argv[1], kUsage);
  const long marks = bench::CountArgument(argv[2], kUsage);
  if (records < kDemoCustomers || marks > records) {
    std::cerr << kUsage << " (at least 4 records, no more marks than records)\n";
    return 2;
  }
  try {
    testing_support::TestMachine test;
    testing_support::ErpFixture erp{test.machine()};
    testing_support::ExcelFixture excelFixture{test.machine()};
    auto& user = testing_support::ScriptedUser::InstallOn(test.machine());
    auto excelApp = excelFixture.StartExcel();
    testing_support::WorkbookServerRoad road{test, excelApp};
    platform::resources::Install(test.machine());
    test.InstallLanguageLibraries();
    road.Start();
    AddCustomers(erp.database(), records);

    auto book = road.DemoWorkbook();
    road.Retrieve(book);
    auto sheet = book->Worksheets()->Item("Customers");
    const long before = RecordRows(*sheet);
    Mark(*book, *sheet, before, marks);
    user.OnModal("frmDisclaimer", [](platform::forms::Form& disclaimer) {
      disclaimer.Controls<platform::forms::CommandButton>("cmdAgree").UserClick();
    });

    const auto start = std::chrono::steady_clock::now();
    road.Call("SaveQarnRelatedData", book);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << "records before: " << before << " rows\nrecords after: " << RecordRows(*sheet)
              << " rows\nsave: " << seconds << " s\n";
  } catch (const std::exception& error) {
    std::cerr << "bench-save-marks: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
