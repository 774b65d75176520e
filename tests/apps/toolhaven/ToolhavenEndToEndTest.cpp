// Toolhaven through the program's start-up on templates the design road made: a stray marker
// leaves the template, the ERP's entry of a marker gone leaves the field list, and what the
// designer inserted stays on both sides.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "apps/toolhaven/Toolhaven.h"
#include "erpsim/DemoCompany.h"
#include "platform/excel/Application.h"
#include "platform/excel/Names.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/system/FileSystem.h"
#include "platform/word/Bookmarks.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/FormFields.h"
#include "platform/word/Range.h"
#include "platform/word/WordConstants.h"
#include "tests/designer/entry/DesignRoadFixture.h"

namespace toolhaven {
namespace {

namespace word = platform::word;
using platform::automation::Variant;
using Names = std::vector<std::string>;

// kFolder is both where the copies go and the folder field of each command line.
constexpr std::string_view kFolder = "C:\\Templates";

class ToolhavenEndToEndTest : public designer::entry::DesignRoadFixture {
 protected:
  // A base template copied into the templates folder under a template's name.
  std::string CopyBaseTemplate(const std::string& base, const std::string& name) {
    // The folder is created first, because the fixture machine may not have it yet.
    const std::string path = platform::system::JoinPath(std::string(kFolder), name);
    machine().files().CreateFolders(std::string(kFolder));
    machine().files().CopyFile(BaseTemplate(base), path);
    return path;
  }
  // The references the ERP keeps for a template, sorted.
  Names Stored(const std::string& name) {
    // Sorting makes the result comparable with sorted marker lists, whatever order the rows come
    // back in.
    auto query =
        erp.database().Prepare("SELECT reference FROM template_properties WHERE template = ?");
    query.Bind(1, name);
    Names references;
    while (query.Step()) references.push_back(query.Text(0));
    std::sort(references.begin(), references.end());
    return references;
  }
  // The flags 1@1@ remove list entries whose marker is missing and markers the list does not name.
  int Validate(std::string_view command, const std::string& name) {
    return ExitStatus(toolhaven::Run(
        machine(), std::string(command) + "@" + std::string(kFolder) + "@" + name + "@1@1@"));
  }
};

// The designer inserts three fields, deletes one and adds Stray. Validation must remove Stray and
// the deleted field's entries, so that the list and the bookmarks then match.
TEST_F(ToolhavenEndToEndTest, AWordTemplateAndItsFieldListComeIntoLine) {
  const std::string name(erpsim::kDemoWordTemplate);
  const std::string path = CopyBaseTemplate("Qarn Related Word Template - Base.dot", name);
  auto app = word.StartWord();
  auto document = app->Documents()->Open(path);
  auto& dialog =
      StartMarrowby("Marrowby.WordIntegrationImpl", Variant(document), Variant(app), name);
  Choose(dialog, "Sales orders", "Order status");
  Choose(dialog, "Sales orders", "Entered at");
  Choose(dialog, "Sales orders", "Order notes");
  // The click runs inside the Marrowby process at its boundary.
  process->RunAtBoundary([&] { dialog.cmdInsert.UserClick(); });
  ASSERT_EQ(document->FormFields()->Count(), 3);
  // The designer deletes one field again; a field nobody mapped comes in.
  document->FormFields()->Item("OrdernotesSales")->Delete();
  const long end = document->Content()->End() - 1;
  document->FormFields()
      ->Add(*document->Range(end, end), word::wdFieldFormTextInput)
      ->SetName("Stray");
  document->Save();
  app->Quit(word::wdDoNotSaveChanges);
  ASSERT_THAT(Stored(name), ::testing::Contains("OrdernotesSales"));

  EXPECT_EQ(Validate("ValidateWordTemplate", name), 0);

  EXPECT_TRUE(user.Boxes().empty());
  app = word.StartWord();
  document = app->Documents()->Open(path);
  Names fields;
  for (const auto& field : document->FormFields()->Items()) fields.push_back(field->Name());
  // The names are the shortened forms the designer gave the two fields that remain.
  EXPECT_EQ(fields, (Names{"OrderstatusSale", "EnteredatSaleso"}));
  Names bookmarks;
  for (const auto& bookmark : document->Bookmarks()->Items()) bookmarks.push_back(bookmark->Name());
  std::sort(bookmarks.begin(), bookmarks.end());
  // Every entry left has its marker: the demo's own entries went with the deleted field's.
  EXPECT_EQ(Stored(name), bookmarks);
  app->Quit(word::wdDoNotSaveChanges);
}

// Addresses repeat under Customers, so inserting them adds a QarnGroup row group. After validation
// the Names must equal the designed ones minus the deleted Credit limit Name, in the same order:
// Stray is gone and the group stays.
TEST_F(ToolhavenEndToEndTest, AnExcelTemplateAndItsFieldListComeIntoLineAndItsRowGroupsStay) {
  const std::string name(erpsim::kDemoExcelTemplate);
  const std::string path = CopyBaseTemplate("Qarn Related Excel Template - Base.xlt", name);
  auto excel = excelFixture.CreateExcel();
  auto book = excel->Workbooks()->Open(path, /*editable=*/true);
  auto& dialog =
      StartMarrowby("Marrowby.ExcelIntegrationImpl", Variant(book), Variant(excel), name);
  Choose(dialog, "Customers", "Customer since");
  Choose(dialog, "Customers", "Credit limit");
  // The customers' addresses repeat: a row group.
  for (auto* node : dialog.TreeView1.Nodes().All())
    if (node->Text() == "Customers" && !node->Expanded()) dialog.TreeView1.UserToggleNode(*node);
  Choose(dialog, "Addresses", "Street");
  Choose(dialog, "Addresses", "City");
  process->RunAtBoundary([&] { dialog.cmdInsert.UserClick(); });
  const auto names = [&] {
    Names texts;
    for (const auto& each : book->Names()->Items()) texts.push_back(each->Name());
    return texts;
  };
  const Names designed = names();
  ASSERT_THAT(designed, ::testing::Contains(::testing::StartsWith("QarnGroup")));
  const auto credit = std::find_if(designed.begin(), designed.end(), [](const std::string& text) {
    return text.starts_with("Creditlimit");
  });
  ASSERT_NE(credit, designed.end());
  const std::string gone = *credit;
  // One field's Name goes; a Name nobody mapped comes in.
  book->Names()->Item(gone)->Delete();
  // Stray refers to a cell no field was mapped to.
  book->Names()->Add("Stray", Variant("=Sheet1!$H$20"));
  book->Save();
  book->Close(false);
  excel->Quit();
  // Before the run, the list still holds the entry whose Name was deleted.
  ASSERT_THAT(Stored(name), ::testing::Contains(gone));

  EXPECT_EQ(Validate("ValidateExcelTemplate", name), 0);

  EXPECT_TRUE(user.Boxes().empty());
  excel = excelFixture.CreateExcel();
  book = excel->Workbooks()->Open(path, /*editable=*/true);
  Names expected;
  for (const auto& text : designed)
    if (text != gone) expected.push_back(text);
  EXPECT_EQ(names(), expected);
  Names fieldNames;
  for (const auto& each : book->Names()->Items())
    if (!each->Name().starts_with("Qarn")) fieldNames.push_back(each->Name());
  std::sort(fieldNames.begin(), fieldNames.end());
  EXPECT_EQ(Stored(name), fieldNames);
  excel->Quit();
}

}  // namespace
}  // namespace toolhaven
