// The processes of the workbook server and of the document generator on one test machine, with
// the English language library, for the procedures both deliverables share.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "platform/resources/ResourceServer.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Locale.h"
#include "platform/system/Machine.h"
#include "platform/system/Process.h"
#include "tests/support/TestMachine.h"

namespace exchange::records {

// Text 105 of both groups as the English library has it, for the name "%s".
inline std::string MissingText(std::string_view name) {
  return "[The ERP sent no value for " + std::string(name) + "]";
}

class RecordsFixture : public ::testing::Test {
 protected:
  RecordsFixture() {
    platform::resources::Install(machine());
    test.InstallLanguageLibraries();
  }

  platform::system::Machine& machine() { return test.machine(); }
  platform::system::Locale& locale() { return machine().locale(); }

  std::shared_ptr<platform::system::Process> Start(std::string_view exeName) {
    return machine().StartProcess({.exeName = std::string(exeName), .title = std::string(exeName)});
  }

  // Regional settings with "." between the date's parts and "," as the decimal separator.
  void UseDottedSettings() {
    locale().SetValue("sShortDate", "dd.MM.yyyy");
    locale().SetValue("sDate", ".");
    locale().SetValue("sDecimal", ",");
    locale().SetValue("sThousand", ".");
    locale().SetValue("sTimeFormat", "HH:mm:ss");
  }

  // Replaces the English library of the program folder by one line of text.
  void UseEnglishLibrary(std::string_view line) {
    const auto file =
        machine().files().HostPath(machine().ProgramFolder()) / "lang" / "reszdl20.dll";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << line << "\n";
  }

  testing_support::TestMachine test;
};

}  // namespace exchange::records
