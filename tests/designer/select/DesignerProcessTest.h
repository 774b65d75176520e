// The template designer's process as its dialogs find it: Word and Excel on a test machine with the
// language libraries and the demo ERP, a scripted user, a Marrowby process that a public class
// object keeps alive, and an ERP user session already open (as the member that showed the dialog
// opened it).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "apps/conjunctor/Conjunctor.h"
#include "common/TextLoader.h"
#include "erp/DIVereve.h"
#include "model/DesignerContext.h"
#include "platform/excel/Excel.h"
#include "platform/resources/ResourceServer.h"
#include "platform/system/Machine.h"
#include "platform/system/Process.h"
#include "tests/support/ErpFixture.h"
#include "tests/support/ExcelFixture.h"
#include "tests/support/ScriptedUser.h"
#include "tests/support/WordFixture.h"

namespace designer::select {

class DesignerProcessTest : public ::testing::Test {
 protected:
  DesignerProcessTest() {
    platform::resources::Install(machine());
    conjunctor::Install(machine());
    word.test().InstallLanguageLibraries();
    process = machine().StartProcess({.exeName = "Marrowby", .title = "Marrowby"});
    process->AddClientObject();
    EXPECT_TRUE(erp::DIVereve::EnsureErpSession(*process));
    erp.log().Clear();
  }

  platform::system::Machine& machine() { return word.machine(); }
  model::DesignerContext& context() { return process->State<model::DesignerContext>(); }
  std::string Text(long number) { return common::GetResourceString(*process, number); }

  testing_support::WordFixture word;
  testing_support::ExcelFixture excelFixture{machine()};
  testing_support::ErpFixture erp{machine()};
  testing_support::ScriptedUser& user = testing_support::ScriptedUser::InstallOn(machine());
  std::shared_ptr<platform::excel::Application> excel = excelFixture.StartExcel();
  std::shared_ptr<platform::excel::Workbook> book = excel->ActiveWorkbook();
  std::shared_ptr<platform::system::Process> process;
};

}  // namespace designer::select
