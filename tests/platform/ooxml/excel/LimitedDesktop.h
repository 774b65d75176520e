// A desktop whose Excel reads and writes workbook files, with the machine's model limits to set:
// for the tests that open files near or past those limits.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/automation/AutomationError.h"
#include "platform/ooxml/ModelLimits.h"
#include "platform/ooxml/excel/PackageWorkbookFiles.h"
#include "platform/system/FileSystem.h"
#include "tests/support/Errors.h"
#include "tests/support/ExcelFixture.h"
#include "tests/support/TestMachine.h"

namespace ooxml_excel_testing {

using testing_support::ErrorOf;

class LimitedDesktop : public ::testing::Test {
 protected:
  LimitedDesktop() { platform::ooxml::excel::InstallWorkbookFiles(machine()); }
  platform::system::Machine& machine() { return test_.machine(); }
  std::string Path(std::string_view name) {
    return platform::system::JoinPath(machine().DocumentsFolder(), name);
  }
  // A limit of ModelLimits.h by its registry value's name; 0 gives the default back.
  void SetLimit(std::string_view name, std::uint32_t value) {
    using platform::system::Hive;
    machine().registry().CreateKey(Hive::CurrentUser, platform::ooxml::kModelLimitsKey);
    machine().registry().SetValue(Hive::CurrentUser, platform::ooxml::kModelLimitsKey, name,
                                  platform::system::RegistryValue::Dword(value));
  }

  testing_support::TestMachine test_;
  testing_support::ExcelFixture fixture_{machine()};
};

}  // namespace ooxml_excel_testing
