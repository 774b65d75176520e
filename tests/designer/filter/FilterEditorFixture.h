// The filter editor as the designer meets it: opened through a public class on a Marrowby process
// with the demo ERP, Word, Excel with the stand-in add-in, the language libraries, the Conjunctor
// library and a scripted user; its start-up step runs when the fake clock passes 100 ms.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "apps/conjunctor/Conjunctor.h"
#include "common/TextLoader.h"
#include "designer/entry/ExcelIntegrationImpl.h"
#include "designer/entry/WordIntegrationImpl.h"
#include "designer/filter/frmFilterData.h"
#include "erpsim/DemoCompany.h"
#include "model/DesignerContext.h"
#include "platform/excel/Excel.h"
#include "platform/forms/Forms.h"
#include "platform/resources/ResourceServer.h"
#include "platform/system/Machine.h"
#include "tests/support/ErpFixture.h"
#include "tests/support/ExcelFixture.h"
#include "tests/support/ScriptedUser.h"
#include "tests/support/WordFixture.h"

namespace designer::filter {

class FilterEditorTest : public ::testing::Test {
 protected:
  FilterEditorTest() {
    platform::resources::Install(machine());
    conjunctor::Install(machine());
    word.test().InstallLanguageLibraries();
    process = machine().StartProcess({.exeName = "Marrowby", .title = "Marrowby"});
  }

  platform::system::Machine& machine() { return word.machine(); }
  model::DesignerContext& context() { return process->State<model::DesignerContext>(); }
  std::string Text(long number) { return common::GetResourceString(*process, number); }

  // FilterQarnData of the public class, without the start-up yet.
  frmFilterData& ShowFromExcel(std::string reference = "",
                               std::string name = std::string(erpsim::kDemoExcelTemplate)) {
    auto x = std::make_shared<entry::ExcelIntegrationImpl>(process);
    client = x;
    x->FilterQarnData(book, excel, name, reference);
    return Editor();
  }
  frmFilterData& ShowFromWord(std::string field,
                              std::string name = std::string(erpsim::kDemoWordTemplate)) {
    auto w = std::make_shared<entry::WordIntegrationImpl>(process);
    client = w;
    w->FilterQarnData(name, field);
    return Editor();
  }
  // The same with the start-up step run.
  frmFilterData& OpenFromExcel(std::string reference = "") {
    ShowFromExcel(std::move(reference));
    return StartUp();
  }
  frmFilterData& OpenFromWord(std::string field) {
    ShowFromWord(std::move(field));
    return StartUp();
  }
  frmFilterData& StartUp() {
    machine().clock().Advance(100);
    return Editor();
  }
  frmFilterData& Editor() {
    auto editor = platform::forms::FindDefaultInstance<frmFilterData>(*process);
    if (!editor) throw std::runtime_error("the filter editor was never made");
    return *editor;
  }
  platform::forms::Node& NodeAt(const std::string& key) {
    return Editor().trvFilterData.Nodes().Item(platform::automation::Variant(key));
  }
  // The tree, one line per node in index order: a dot per level, text, [image], "b" when bold.
  std::vector<std::string> TreeLines() {
    std::vector<std::string> lines;
    for (platform::forms::Node* node : Editor().trvFilterData.Nodes().All()) {
      std::string line;
      for (auto* up = node->Parent(); up; up = up->Parent()) line += ".";
      line += node->Text() + " [" + std::to_string(node->Image()) + "]";
      if (node->Bold()) line += " b";
      lines.push_back(line);
    }
    return lines;
  }
  void Sql(const std::string& statement) { erp.database().Execute(statement); }

  testing_support::WordFixture word;
  testing_support::ExcelFixture excelFixture{machine()};
  testing_support::ErpFixture erp{machine()};
  testing_support::ScriptedUser& user = testing_support::ScriptedUser::InstallOn(machine());
  std::shared_ptr<platform::excel::Application> excel = excelFixture.CreateExcel();
  std::shared_ptr<platform::excel::Workbook> book = excel->Workbooks()->Add();
  std::shared_ptr<platform::system::Process> process;
  std::shared_ptr<platform::automation::Object> client;  // the caller's object keeps the process
};

}  // namespace designer::filter
