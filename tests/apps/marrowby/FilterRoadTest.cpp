// The filter road from end to end, as a Word template's macro and the Excel add-in take it: the
// designer's class created through the class registry, FilterQarnData called late bound, the
// designer's conditions set in the editor's rows and stored by OK, then shown again by a new
// Marrowby process.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "apps/conjunctor/Conjunctor.h"
#include "apps/marrowby/Marrowby.h"
#include "designer/filter/frmFilterData.h"
#include "erpsim/DemoCompany.h"
#include "platform/automation/DispatchObject.h"
#include "platform/excel/Excel.h"
#include "platform/forms/Forms.h"
#include "platform/ooxml/excel/PackageWorkbookFiles.h"
#include "platform/resources/ResourceServer.h"
#include "platform/system/FileSystem.h"
#include "tests/designer/filter/StoredFilters.h"
#include "tests/support/ErpFixture.h"
#include "tests/support/ExcelFixture.h"
#include "tests/support/ScriptedUser.h"
#include "tests/support/WordFixture.h"

namespace marrowby {
namespace {

namespace automation = platform::automation;
namespace forms = platform::forms;
using automation::Variant;
using designer::filter::frmFilterData;
using ::testing::ElementsAre;
using Lines = std::vector<std::string>;

class FilterRoadTest : public ::testing::Test {
 protected:
  FilterRoadTest() {
    platform::resources::Install(machine());
    word.test().InstallLanguageLibraries();
    Install(machine());
    conjunctor::Install(machine());
  }
  platform::system::Machine& machine() { return word.machine(); }

  // What the macro or the add-in does: a new object of the class, FilterQarnData by name; then the
  // editor's start-up runs.
  frmFilterData& OpenEditor(automation::ObjectRef& marrowby, std::string_view progId,
                            std::vector<Variant> arguments) {
    marrowby = machine().classes().CreateObject(progId);
    automation::CallByName(marrowby, "FilterQarnData", automation::CallKind::Method, arguments);
    machine().clock().Advance(100);
    auto editor = forms::FindDefaultInstance<frmFilterData>(*machine().RunningProcess(kExeName));
    if (!editor || !editor->IsLoaded()) throw std::runtime_error("no filter editor");
    return *editor;
  }
  // Lets the designer's object go; nothing else holds the process.
  void Release(automation::ObjectRef& marrowby) {
    const auto server = machine().RunningProcess(kExeName);
    marrowby.reset();
    EXPECT_TRUE(server->ended());
  }
  Lines Stored(const std::string& name) {
    return designer::filter::StoredFilters(erp.database(), name);
  }

  testing_support::WordFixture word;
  testing_support::ExcelFixture excel{machine()};
  testing_support::ErpFixture erp{machine()};
  testing_support::ScriptedUser& user = testing_support::ScriptedUser::InstallOn(machine());
};

TEST_F(FilterRoadTest, AWordTemplatesMacroDefinesAFilterThatTheNextProcessShows) {
  const std::string name(erpsim::kDemoWordTemplate);
  automation::ObjectRef marrowby;
  auto& editor =
      OpenEditor(marrowby, "Marrowby.WordIntegrationImpl", {Variant(name), Variant("OrderNumber")});
  editor.ctlConstraint(0).UserSelect(3);
  editor.ctlField(0).UserType("5001");
  editor.cmdOK.UserClick();
  EXPECT_FALSE(editor.IsLoaded());
  // The order lines' quantity filter, which the editor did not hold, is stored as it was.
  EXPECT_THAT(Stored(name), ElementsAre("1 1 1 0 3 1 5001", "3 2 1 0 3 1 0"));
  Release(marrowby);

  auto& again =
      OpenEditor(marrowby, "Marrowby.WordIntegrationImpl", {Variant(name), Variant("OrderNumber")});
  EXPECT_EQ(again.frameFilter.Caption(), "Order number");
  EXPECT_EQ(again.ctlConstraint(0).ListIndex(), 3);
  EXPECT_EQ(again.ctlField(0).Text(), "5001");
  EXPECT_TRUE(user.Boxes().empty());
}

TEST_F(FilterRoadTest, TheAddInDefinesACellFilterThatTheWorkbookAndTheNextProcessKeep) {
  const std::string name(erpsim::kDemoExcelTemplate);
  auto app = excel.StartExcel();
  auto book = app->ActiveWorkbook();
  auto sheet = book->Worksheets()->Item(1L);
  sheet->SetName("Sheet1");
  // The template's customer group cell, which its stored group filter names.
  sheet->Range("B1")->SetValue(Variant("retail"));
  book->Names()->Add("QarnFiltersOnThisCell0", Variant("=Sheet1!$B$1"));
  sheet->Range("C5")->SetValue(Variant(1003.0));

  automation::ObjectRef marrowby;
  auto& editor = OpenEditor(marrowby, "Marrowby.ExcelIntegrationImpl",
                            {Variant(book), Variant(app), Variant(name), Variant("")});
  editor.trvFilterData.UserClickNode(editor.trvFilterData.Nodes().Item(Variant("CustomerNumber")));
  editor.ctlConstraint(0).UserSelect(1);
  editor.ctlFilterType(0).UserSelect(1);
  excel.addIn().Returns("GetReferenceCell", Variant("Sheet1!$C$5"));
  editor.cmdCellSelect(0).UserClick();
  editor.cmdOK.UserClick();
  EXPECT_FALSE(editor.IsLoaded());
  EXPECT_THAT(Stored(name),
              ElementsAre("1 1 1 0 1 2 QarnFiltersOnThisCell1|1003", "1 3 1 0 1 1  1",
                          "1 3 2 2 1 2 QarnFiltersOnThisCell0|retail", "3 2 1 0 3 1 01-01-2024"));
  Release(marrowby);

  // The cell keeps its Name and marking through the workbook's file.
  platform::ooxml::excel::InstallWorkbookFiles(machine());
  const std::string folder = machine().DocumentsFolder();
  machine().files().CreateFolders(folder);
  const std::string path = platform::system::JoinPath(folder, "Customers.xlsx");
  book->SaveAs(path);
  book->Close(false);
  auto reopened = app->Workbooks()->Open(path, true);
  auto cell = reopened->Worksheets()->Item("Sheet1")->Range("C5");
  EXPECT_EQ(cell->Name()->Name(), "QarnFiltersOnThisCell1");
  EXPECT_EQ(cell->NoteText(), "The value of this cell is a filter value of the template.");
  EXPECT_EQ(automation::CLng(cell->Interior()->Pattern()), platform::excel::xlGray75);

  auto& again = OpenEditor(marrowby, "Marrowby.ExcelIntegrationImpl",
                           {Variant(reopened), Variant(app), Variant(name), Variant("")});
  again.trvFilterData.UserClickNode(again.trvFilterData.Nodes().Item(Variant("CustomerNumber")));
  EXPECT_EQ(again.ctlConstraint(0).ListIndex(), 1);
  EXPECT_EQ(again.ctlFilterType(0).ListIndex(), 1);
  EXPECT_EQ(again.txtLocation(0).Text(), "Sheet1!$C$5");

  // Excel gone: Cancel and the form's end cannot reset the add-in, and close all the same.
  app->Quit();
  again.cmdCancel.UserClick();
  EXPECT_FALSE(again.IsLoaded());
  Release(marrowby);
  EXPECT_TRUE(user.Boxes().empty());
}

}  // namespace
}  // namespace marrowby
