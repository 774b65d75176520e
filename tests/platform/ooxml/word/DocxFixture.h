// Word on a test machine with documents as files: Word installed and the file format installed
// as its DocumentFiles service, as the programs have it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ZipFixture.h"
#include "platform/automation/AutomationError.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/word/DocxFiles.h"
#include "platform/system/Machine.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/Range.h"
#include "platform/word/WordHost.h"
#include "tests/support/TestMachine.h"

namespace platform::ooxml {

class DocxTest : public ::testing::Test {
 protected:
  DocxTest() {
    word::Install(machine());
    InstallWordFiles(machine());
  }

  system::Machine& machine() { return test_.machine(); }
  system::FileSystem& files() { return machine().files(); }
  std::string Path(std::string_view name) {
    return system::JoinPath(machine().DocumentsFolder(), name);
  }
  std::shared_ptr<word::Application> StartWord() {
    return std::dynamic_pointer_cast<word::Application>(
        machine().classes().CreateObject("Word.Application"));
  }
  Package Saved(std::string_view path) { return Package::Open(files(), path); }
  // The number and description of what f raises; 0 when nothing.
  template <class F>
  static std::pair<long, std::string> ErrorOf(F&& f) {
    try {
      f();
    } catch (const automation::AutomationError& error) {
      return {error.number(), error.description()};
    }
    return {0, {}};
  }

  testing_support::TestMachine test_;
};

}  // namespace platform::ooxml
