// What the Excel tests share: a machine with Excel and a new workbook, and error capture.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "platform/automation/AutomationError.h"
#include "platform/excel/Excel.h"
#include "platform/ooxml/ModelLimits.h"
#include "platform/system/Registry.h"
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

  // A new workbook, its first sheet the test's, under the machine's model limit of `megabytes`.
  void NewBookUnderLimit(std::uint32_t megabytes) {
    auto& registry = machine.machine().registry();
    registry.CreateKey(system::Hive::CurrentUser, ooxml::kModelLimitsKey);
    registry.SetValue(system::Hive::CurrentUser, ooxml::kModelLimitsKey, "MaxModelMegabytes",
                      system::RegistryValue::Dword(megabytes));
    book = excel->Workbooks()->Add(automation::Variant(static_cast<std::int32_t>(xlWBATWorksheet)));
    sheet = book->Worksheets()->Item(1);
  }

  testing_support::TestMachine machine;
  testing_support::ExcelFixture excelFixture;
  std::shared_ptr<Application> excel;
  std::shared_ptr<Workbook> book;
  std::shared_ptr<Worksheet> sheet;
};

}  // namespace platform::excel
