// What the Excel tests share: a machine with Excel and a new workbook, and error capture.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/automation/AutomationError.h"
#include "platform/excel/Excel.h"
#include "tests/support/ExcelFixture.h"
#include "tests/support/TestMachine.h"

namespace platform::excel {

inline long ErrorOf(auto&& f) {
  try {
    f();
  } catch (const automation::AutomationError& e) {
    return e.number();
  }
  return 0;
}

class ExcelTest : public ::testing::Test {
 protected:
  ExcelTest() : excelFixture(machine.machine()) {
    excel = excelFixture.StartExcel();
    book = excel->ActiveWorkbook();
    sheet = book->Worksheets()->Item(1);
  }

  testing_support::TestMachine machine;
  testing_support::ExcelFixture excelFixture;
  std::shared_ptr<Application> excel;
  std::shared_ptr<Workbook> book;
  std::shared_ptr<Worksheet> sheet;
};

}  // namespace platform::excel
