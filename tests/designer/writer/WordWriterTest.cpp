// The Word field writer and the insertion walk in Word: form fields on lines of their own, field
// tables of at most ten columns, the column counter shared down a root's walk, and the one retry
// when Word refuses a table.
#include <gtest/gtest.h>

#include "common/TextLoader.h"
#include "designer/writer/FieldInsertion.h"
#include "designer/writer/WordFieldWriter.h"
#include "platform/automation/ClassRegistry.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/FormFields.h"
#include "platform/word/Range.h"
#include "platform/word/Selection.h"
#include "platform/word/Tables.h"
#include "platform/word/WordErrors.h"
#include "platform/word/WordHost.h"
#include "tests/designer/writer/WriterFixture.h"

namespace designer::writer {
namespace {

namespace word = platform::word;
using platform::automation::AutomationError;

class WordWriterTest : public WriterTest {
 protected:
  // A Word host with one document per record. In this mode a root repeating once is written as
  // form fields and a repeating one as table fields, as the tests below show.
  WordWriterTest() {
    context().HostKind = model::kWord;
    context().MultiDocument = true;
    context().WordApplication = app;
    context().WordDocument = document;
  }

  // Registers the Word classes on the test machine and creates the application by its ProgID.
  static std::shared_ptr<word::Application> StartWord(platform::system::Machine& machine) {
    word::Install(machine);
    return std::dynamic_pointer_cast<word::Application>(
        machine.classes().CreateObject("Word.Application"));
  }

  std::string Text() { return document->Content()->Text(); }
  std::shared_ptr<word::Table> TableAt(long index) { return document->Tables()->Item(index); }
  // Row 2 of a field table holds the form field; row 1 is the empty heading row.
  std::string CellField(long table, long column) {
    return TableAt(table)->Cell(2, column)->Range()->FormFields()->Item(1)->Name();
  }
  // Fields F1 ... Fn of one table.
  static std::vector<FieldInfo> Fields(int from, int to) {
    std::vector<FieldInfo> fields;
    for (int i = from; i <= to; ++i)
      fields.push_back(
          {.name = "Field" + std::to_string(i), .description = "F" + std::to_string(i)});
    return fields;
  }
  // Table takes an initializer_list, so a vector of fields is added one by one to an empty
  // occurrence.
  std::shared_ptr<model::TableNode> Node(const std::string& path, std::int32_t repeating,
                                         const std::vector<FieldInfo>& fields) {
    auto node = Table(path, repeating, {});
    for (const auto& info : fields) node->AddPropertyChild(Field(info), info.name);
    return node;
  }

  // Declared after the base's machine, so it is built once the machine exists; the document is
  // created in the application started here.
  std::shared_ptr<word::Application> app = StartWord(m.machine());
  std::shared_ptr<word::Document> document = app->Documents()->Add();
};

TEST_F(WordWriterTest, FormFieldsEachOnALineOfTheirOwnWithAnEmptyLineAfter) {
  AddRoot("SACUSCUS", 1,
          {{.name = "CustName", .description = "Name (Customers)"},
           {.name = "Old", .description = "Loaded (Customers)", .fromQarn = true},
           {.name = "CustTown", .description = "Town (Customers)"}});
  InsertSelectedFields(*process, 2);

  // Each field's text is followed by an empty paragraph, and the last mark belongs to the
  // document. The FromQarn field is written neither as text nor as a form field.
  EXPECT_EQ(Text(), "Name (Customers)\r\rTown (Customers)\r\r\r");
  const auto fields = document->FormFields();
  ASSERT_EQ(fields->Count(), 2);
  EXPECT_EQ(fields->Item(1)->Name(), "CustName");
  EXPECT_EQ(fields->Item(1)->Type(), word::wdFieldFormTextInput);
  EXPECT_EQ(fields->Item(2)->Name(), "CustTown");
  EXPECT_EQ(writer().InsertedFieldCount, 2);
  EXPECT_TRUE(app->ScreenUpdating());
  EXPECT_TRUE(user.Boxes().empty());
}

// The root's 8 fields fill columns 1 to 8. The child carries on with the shared column counter (9
// and 10), then starts a new table for Field11 and Field12.
TEST_F(WordWriterTest, TableModeFieldsFillTablesOfTenColumnsAcrossParentAndChild) {
  context().MultiDocument = false;  // every table in table mode
  auto root = AddRoot("SAORDHDR", 1, {});
  for (const auto& info : Fields(1, 8)) root->AddPropertyChild(Field(info), info.name);
  auto child = Node("SAORDHDR$ 1|SAORDLIN by order$ 4|", 3, Fields(9, 12));
  root->AddTableChild(child, child->Fullpath);
  InsertSelectedFields(*process, 12);

  ASSERT_EQ(document->Tables()->Count(), 2);
  EXPECT_EQ(TableAt(1)->Columns()->Count(), 10);
  EXPECT_EQ(TableAt(2)->Columns()->Count(), 2);
  EXPECT_EQ(TableAt(1)->Rows()->Count(), 2);
  EXPECT_EQ(CellField(1, 1), "Field1");
  EXPECT_EQ(CellField(1, 9), "Field9") << "the child continues its parent's table";
  EXPECT_EQ(CellField(1, 10), "Field10");
  EXPECT_EQ(CellField(2, 1), "Field11");
  EXPECT_EQ(CellField(2, 2), "Field12");
  // "\r\a" is how Word reports the text of an empty cell.
  EXPECT_EQ(TableAt(1)->Cell(1, 1)->Range()->Text(), "\r\a") << "the heading row stays empty";
  EXPECT_EQ(TableAt(2)->Columns()->Item(1)->Width(), TableAt(2)->Columns()->Item(2)->Width());
  EXPECT_EQ(writer().InsertedFieldCount, 12);
}

// The root repeats 3 times and goes into a table. The customer, repeating once, becomes a form
// field outside any table. The lines then need a second table after that form field.
TEST_F(WordWriterTest, AFormFieldBetweenTableFieldsLeavesTheTableAndStartsANewOne) {
  auto root = AddRoot("SAORDHDR", 3, {{.name = "OrderNo", .description = "Order"}});
  auto customer = Node("SAORDHDR$ 1|SACUSCUS by customer$ 2|", 1,
                       {{.name = "CustName", .description = "Customer"}});
  auto lines = Node("SAORDHDR$ 1|SACUSCUS by customer$ 2|SAORDLIN by customer$ 4|", 3,
                    {{.name = "LineNo", .description = "Line"}});
  customer->AddTableChild(lines, lines->Fullpath);
  root->AddTableChild(customer, customer->Fullpath);
  InsertSelectedFields(*process, 3);

  ASSERT_EQ(document->Tables()->Count(), 2);
  EXPECT_EQ(CellField(1, 1), "OrderNo");
  EXPECT_EQ(CellField(2, 1), "LineNo");
  const auto customerField = document->FormFields()->Item("CustName");
  EXPECT_FALSE(
      platform::automation::CBool(customerField->Range()->Information(word::wdWithInTable)));
  EXPECT_LT(TableAt(1)->Cell(2, 1)->Range()->End(), customerField->Range()->Start());
  EXPECT_LT(customerField->Range()->End(), TableAt(2)->Cell(1, 1)->Range()->Start());
}

TEST_F(WordWriterTest, SelectedTextIsCollapsedNotReplacedByATable) {
  document->Content()->SetText("Hello world");
  const auto selection = app->Selection();
  // Selects "world" (characters 6 to 11) so the test can check that the table does not overwrite
  // it.
  selection->SetStart(6);
  selection->SetEnd(11);
  InsertWordTable(*process);

  ASSERT_EQ(document->Tables()->Count(), 1);
  EXPECT_TRUE(Text().starts_with("Hello \r\r")) << Text();
  EXPECT_TRUE(Text().ends_with("world\r")) << "split off below the table, not replaced";
  EXPECT_TRUE(platform::automation::CBool(selection->Information(word::wdWithInTable)));
  // The selection ends in row 2, the field row beneath the heading.
  EXPECT_EQ(platform::automation::CLng(selection->Information(word::wdEndOfRangeRowNumber)), 2);
}

TEST_F(WordWriterTest, ARefusedTableIsTriedOnceMore) {
  int tries = 0;
  const auto refuseOnce = [&](word::Document& doc, const word::Range& at) {
    // Only the first attempt is refused, so the single retry succeeds and the user sees nothing.
    if (++tries == 1) word::RaiseWordError(word::wderr::kTableNotAllowedHere, "Not here");
    return doc.Tables()->Add(at, 2, 1);
  };
  InsertWordTable(*process, refuseOnce);
  EXPECT_EQ(tries, 2);
  EXPECT_EQ(document->Tables()->Count(), 1);
  EXPECT_TRUE(user.Boxes().empty());

  // Refused again: the second refusal goes to the caller.
  const auto refuse = [&](word::Document&, const word::Range&) -> std::shared_ptr<word::Table> {
    ++tries;
    word::RaiseWordError(word::wderr::kTableNotAllowedHere, "Not here");
  };
  tries = 0;
  try {
    InsertWordTable(*process, refuse);
    ADD_FAILURE() << "no error";
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), word::wderr::kTableNotAllowedHere);
  }
  // Exactly one retry: the error from the second attempt reaches the caller.
  EXPECT_EQ(tries, 2);

  // Any other error is shown under the program's title, once.
  const auto fail = [&](word::Document&, const word::Range&) -> std::shared_ptr<word::Table> {
    ++tries;
    word::RaiseWordError(word::wderr::kCommandFailed, "Broken");
  };
  tries = 0;
  user.WillAnswer(platform::forms::vbOK, "Broken");
  InsertWordTable(*process, fail);
  // Errors other than a refused table are not retried.
  EXPECT_EQ(tries, 1);
  EXPECT_EQ(user.Boxes().back().icon, platform::forms::vbCritical);
  // A table error is titled with the process's exe name, set in WriterTest, while a failing form
  // field below uses the designer's resource title.
  EXPECT_EQ(user.Boxes().back().title, "Marrowby");
}

TEST_F(WordWriterTest, AFailingFieldIsShownUnderTheDesignerTitleAndNotCounted) {
  user.WillAnswer(platform::forms::vbOK);
  // Without a Word application the form field cannot be inserted.
  context().WordApplication = nullptr;
  InsertWordFormField(*process, "F1", "F1");

  ASSERT_EQ(user.Boxes().size(), 1u);
  EXPECT_EQ(user.Boxes()[0].icon, platform::forms::vbCritical);
  EXPECT_EQ(user.Boxes()[0].title, common::GetResourceString(*process, 135));
  EXPECT_EQ(writer().InsertedFieldCount, 0);
}

// Fields stored in the ERP under names that read as cell references are Word bookmarks like any
// other: each form field is named as its field.
using BookmarkNamesWriterTest = WordWriterTest;

// F1 to F12 would read as cell references in Excel, yet each one is kept unchanged as its form
// field's name and split 10 and 2 across the tables.
TEST_F(BookmarkNamesWriterTest, TwelveTableFieldsNamedLikeCellsFillTablesOfTenAndTwo) {
  context().MultiDocument = false;  // one document for all records: every table in table mode
  auto root = AddRoot("SAORDHDR", 1, {});
  for (int i = 1; i <= 12; ++i) {
    const std::string name = "F" + std::to_string(i);
    root->AddPropertyChild(Field({.name = name, .description = "Field " + name}), name);
  }
  InsertSelectedFields(*process, 12);

  EXPECT_TRUE(user.Boxes().empty());
  ASSERT_EQ(document->Tables()->Count(), 2);
  EXPECT_EQ(TableAt(1)->Columns()->Count(), 10);
  EXPECT_EQ(TableAt(2)->Columns()->Count(), 2);
  for (long column = 1; column <= 10; ++column)
    EXPECT_EQ(CellField(1, column), "F" + std::to_string(column));
  EXPECT_EQ(CellField(2, 1), "F11");
  EXPECT_EQ(CellField(2, 2), "F12");
  EXPECT_EQ(writer().InsertedFieldCount, 12);
}

}  // namespace
}  // namespace designer::writer
