// A Marrowby process on a test machine with Word, Excel and the stand-in add-in, the demo ERP, the
// language libraries and a scripted user: the public classes are created on that process as a
// client's CreateObject would.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "apps/conjunctor/Conjunctor.h"
#include "common/TextLoader.h"
#include "designer/entry/ExcelIntegrationImpl.h"
#include "designer/entry/WordIntegrationImpl.h"
#include "model/DesignerContext.h"
#include "platform/excel/Excel.h"
#include "platform/forms/Forms.h"
#include "platform/resources/ResourceServer.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Machine.h"
#include "tests/support/ErpFixture.h"
#include "tests/support/Errors.h"
#include "tests/support/ExcelFixture.h"
#include "tests/support/ScriptedUser.h"
#include "tests/support/WordFixture.h"

namespace designer::entry {

class EntryTest : public ::testing::Test {
 protected:
  EntryTest() {
    platform::resources::Install(machine());
    conjunctor::Install(machine());
    word.test().InstallLanguageLibraries();
    process = StartMarrowbyProcess();
  }

  platform::system::Machine& machine() { return word.machine(); }
  std::shared_ptr<platform::system::Process> StartMarrowbyProcess() {
    return machine().StartProcess({.exeName = "Marrowby", .title = "Marrowby"});
  }
  model::DesignerContext& context() { return process->State<model::DesignerContext>(); }
  std::string Text(long number) { return common::GetResourceString(*process, number); }
  long LoadedForms() { return platform::forms::FormsOf(*process).Count(); }
  // A base template of the build's program folder, copied into the machine's program folder.
  std::string BaseTemplate(const std::string& name) {
    namespace fs = std::filesystem;
    fs::copy_file(fs::path(KELVANE_PROGRAM_DIR) / name,
                  machine().files().HostPath(machine().ProgramFolder()) / name,
                  fs::copy_options::overwrite_existing);
    return platform::system::JoinPath(machine().ProgramFolder(), name);
  }

  std::shared_ptr<WordIntegrationImpl> WordObject() {
    return std::make_shared<WordIntegrationImpl>(process);
  }
  std::shared_ptr<ExcelIntegrationImpl> ExcelObject() {
    return std::make_shared<ExcelIntegrationImpl>(process);
  }
  // An Excel started by automation with one workbook.
  struct ExcelWithBook {
    std::shared_ptr<platform::excel::Application> excel;
    std::shared_ptr<platform::excel::Workbook> book;
  };
  ExcelWithBook NewExcel() {
    auto app = excelFixture.CreateExcel();
    return {app, app->Workbooks()->Add()};
  }
  struct WordWithDocument {
    std::shared_ptr<platform::word::Application> word;
    std::shared_ptr<platform::word::Document> document;
  };
  WordWithDocument NewWord() {
    auto app = word.StartWord();
    return {app, app->Documents()->Add()};
  }

  testing_support::WordFixture word;
  testing_support::ExcelFixture excelFixture{machine()};
  testing_support::ErpFixture erp{machine()};
  testing_support::ScriptedUser& user = testing_support::ScriptedUser::InstallOn(machine());
  std::shared_ptr<platform::system::Process> process;
};

using testing_support::ErrorOf;

}  // namespace designer::entry
