// A template designer's process on a test machine with the language libraries, a scripted user
// (an unexpected message box fails the test), and small builders for the template model.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "designer/writer/WriterState.h"
#include "model/DesignerContext.h"
#include "model/Nodes.h"
#include "model/StagingArrays.h"
#include "model/Tree.h"
#include "platform/excel/Excel.h"
#include "platform/resources/ResourceServer.h"
#include "platform/system/Process.h"
#include "tests/support/ExcelFixture.h"
#include "tests/support/ScriptedUser.h"
#include "tests/support/TestMachine.h"

namespace designer::writer {

struct FieldInfo {
  std::string name;         // Office field name
  std::string description;  // chosen-field text
  std::int32_t direction = 1;
  bool groupby = false;
  std::string domainType = "string";
  std::int32_t digitsAfter = 0;
  bool fromQarn = false;
};

inline std::shared_ptr<model::PropertyNode> Field(const FieldInfo& info) {
  auto field = std::make_shared<model::PropertyNode>();
  field->OfficeFieldName = info.name;
  field->Description = info.description;
  field->Direction = info.direction;
  field->Groupby = info.groupby;
  field->DomainType = info.domainType;
  field->DigitsAfter = info.digitsAfter;
  field->FromQarn = info.fromQarn;
  return field;
}

// A table occurrence under the key path; its fields keyed by their Office field names.
inline std::shared_ptr<model::TableNode> Table(const std::string& fullpath, std::int32_t repeating,
                                               std::initializer_list<FieldInfo> fields) {
  auto node = std::make_shared<model::TableNode>();
  node->Fullpath = fullpath;
  node->QarnTable = fullpath.substr(0, 8);
  node->Repeating = repeating;
  for (const auto& info : fields) node->AddPropertyChild(Field(info), info.name);
  return node;
}

class WriterTest : public ::testing::Test {
 protected:
  WriterTest() {
    platform::resources::Install(m.machine());
    m.InstallLanguageLibraries();
    process = m->StartProcess({.exeName = "Marrowby"});
  }

  model::DesignerContext& context() { return process->State<model::DesignerContext>(); }
  model::Tree& tree() { return process->State<model::Tree>(); }
  WriterState& writer() { return process->State<WriterState>(); }

  // A root occurrence in TableNodes.
  std::shared_ptr<model::TableNode> AddRoot(const std::string& code, std::int32_t repeating,
                                            std::initializer_list<FieldInfo> fields) {
    auto root = Table(code + "$ 1|", repeating, fields);
    tree().AddTableNode(root, root->Fullpath);
    return root;
  }

  testing_support::TestMachine m;
  testing_support::ScriptedUser& user = testing_support::ScriptedUser::InstallOn(m.machine());
  std::shared_ptr<platform::system::Process> process;
};

// The same with Excel as the host: a workbook of its own, the insert location at Sheet1!$C$5.
class ExcelHostTest : public WriterTest {
 protected:
  ExcelHostTest() {
    context().HostKind = model::kExcel;
    context().ExcelApplication = app;
    context().ExcelWorkbook = book;
    At("Sheet1", 5, 3);
  }

  // The insert location, as the dialog sets it.
  void At(const std::string& sheet, std::int32_t row, std::int32_t column) {
    context().ExcelSheet = sheet;
    context().ExcelCell = {row, column};
    book->Worksheets()->Item(sheet)->Activate();
    app->ActiveSheet()->Cells(row, column)->Select();
  }
  std::string RefersTo(const std::string& name) { return book->Names()->Item(name)->RefersTo(); }

  testing_support::ExcelFixture fixture{m.machine()};
  std::shared_ptr<platform::excel::Application> app = fixture.StartExcel();
  std::shared_ptr<platform::excel::Workbook> book = app->ActiveWorkbook();
};

}  // namespace designer::writer
