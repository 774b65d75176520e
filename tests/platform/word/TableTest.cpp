// Tables through the object model: cells and their end marks, columns, rows copied and pasted,
// and the selection moving through them the way the field writer drives it.
#include <gtest/gtest.h>

#include "platform/word/Bookmarks.h"
#include "platform/word/FormFields.h"
#include "platform/word/Range.h"
#include "platform/word/Selection.h"
#include "platform/word/StoryCharacters.h"
#include "platform/word/Tables.h"
#include "platform/word/WordErrors.h"
#include "tests/platform/word/ErrorOf.h"
#include "tests/support/WordFixture.h"

namespace platform::word {
namespace {

const std::string kEndOfCell(kEndOfCellText);

class TableTest : public ::testing::Test {
 protected:
  // Each test starts Word and gets a new, empty document to work in.
  TableTest() : word(fixture.StartWord()), document(word->Documents()->Add()) {}

  Selection& selection() { return *word->Selection(); }

  // Adds a text form field at the selection, names it, and sets its text. The name also gives the
  // field a bookmark, which the tests look up.
  std::shared_ptr<FormField> AddField(const std::string& name, const std::string& text) {
    auto field = document->FormFields()->Add(*selection().Range(), wdFieldFormTextInput);
    field->SetName(name);
    field->TextInput()->EditType(wdRegularText, text);
    return field;
  }

  // A table of two rows at the selection with one field per column in its second row.
  std::shared_ptr<Table> FieldTable(const std::vector<std::string>& names) {
    // Two rows, one column. Every name after the first adds a column, and its field goes at the
    // start of the second row's cell in that column.
    auto table = document->Tables()->Add(*selection().Range(), 2, 1);
    for (std::size_t c = 0; c < names.size(); ++c) {
      if (c > 0) table->Columns()->Add();
      table->Cell(2, static_cast<long>(c + 1))->Select();
      selection().Collapse();
      AddField(names[c], names[c] + " text");
    }
    return table;
  }

  // Names in the order the FormFields collection lists them.
  std::vector<std::string> FormFieldNames() {
    std::vector<std::string> names;
    for (const auto& field : document->FormFields()->Items()) names.push_back(field->Name());
    return names;
  }

  testing_support::WordFixture fixture;
  std::shared_ptr<Application> word;
  std::shared_ptr<Document> document;
};

TEST_F(TableTest, ATwoByOneTableGrowsByColumnAdds) {
  auto table = document->Tables()->Add(*selection().Range(), 2, 1);
  EXPECT_EQ(table->Columns()->Count(), 1);
  table->Columns()->Add();
  table->Columns()->Add();
  EXPECT_EQ(table->Columns()->Count(), 3);
  EXPECT_EQ(table->Rows()->Count(), 2);
  table->Cell(1, 3)->Range()->SetText("a long heading");
  // AutoFit fits each column to its text, so the long heading widens column 3. DistributeWidth
  // then makes all columns equally wide.
  table->Columns()->AutoFit();
  EXPECT_GT(table->Columns()->Item(3)->Width(), table->Columns()->Item(1)->Width());
  table->Columns()->DistributeWidth();
  for (long c = 2; c <= 3; ++c)
    EXPECT_DOUBLE_EQ(table->Columns()->Item(c)->Width(), table->Columns()->Item(1)->Width());
  // An empty cell reads as its end mark alone.
  EXPECT_EQ(table->Cell(2, 3)->Range()->Text(), kEndOfCell);
  // Row 3 and column 4 are both one past the table.
  EXPECT_EQ(ErrorOf([&] { table->Cell(3, 1); }), wderr::kNoSuchMember);
  EXPECT_EQ(ErrorOf([&] { table->Cell(1, 4); }), wderr::kNoSuchMember);
}

TEST_F(TableTest, ACellsTextEndsInTheTwoCharacterEndOfCellMark) {
  auto table = FieldTable({"Qty"});
  const std::string cellText = table->Cell(2, 1)->Range()->Text();
  EXPECT_EQ(cellText, "Qty text" + kEndOfCell);
  // Dropping the two-character mark leaves the same text the field's bookmark reads.
  EXPECT_EQ(cellText.substr(0, cellText.size() - 2),
            document->Bookmarks()->Item("Qty")->Range()->Text());
  EXPECT_EQ(table->Cell(1, 1)->Range()->Text(), kEndOfCell);
}

TEST_F(TableTest, InformationTellsWhetherARangeIsInATable) {
  selection().SetText("Above");
  selection().Collapse(wdCollapseEnd);
  selection().TypeParagraph();
  FieldTable({"A", "B"});
  EXPECT_EQ(document->Range(0, 2)->Information(wdWithInTable).AsBool(), false);
  // Outside a table the row number comes back as -1.
  EXPECT_EQ(*document->Range(0, 2)->Information(wdEndOfRangeRowNumber).Get<std::int32_t>(), -1);
  selection().GoTo(wdGoToBookmark, {}, {}, "B");
  EXPECT_TRUE(selection().Information(wdWithInTable).AsBool());
  EXPECT_EQ(*selection().Information(wdEndOfRangeRowNumber).Get<std::int32_t>(), 2);
  EXPECT_TRUE(document->Bookmarks()->Item("A")->Range()->Information(wdWithInTable).AsBool());
  // One before the end of the content is the story's last paragraph mark, below the table.
  const long after = document->Content()->End() - 1;
  EXPECT_FALSE(document->Range(after, after)->Information(wdWithInTable).AsBool());
}

TEST_F(TableTest, NoTableGoesInsideATableOrAField) {
  auto table = FieldTable({"A"});
  table->Cell(1, 1)->Select();
  selection().Collapse();
  EXPECT_EQ(ErrorOf([&] { document->Tables()->Add(*selection().Range(), 2, 1); }),
            wderr::kTableNotAllowedHere);
  const auto field = document->Bookmarks()->Item("A")->Range();
  // One past the field's start lies inside the field, where a table is refused as it is in a cell.
  const auto inside = document->Range(field->Start() + 1, field->Start() + 1);
  EXPECT_EQ(ErrorOf([&] { document->Tables()->Add(*inside, 1, 1); }), wderr::kTableNotAllowedHere);
  EXPECT_EQ(document->Tables()->Count(), 1);
}

TEST_F(TableTest, PastedRowsKeepTheirFormFieldsNames) {
  auto table = FieldTable({"Item", "Price"});
  selection().GoTo(wdGoToBookmark, {}, {}, "Price");
  selection().SelectRow();
  selection().Copy();
  // After two pastes the table has two copies of the second row. The bookmarked row becomes row 4,
  // so both copies land above it.
  selection().Paste();
  selection().Paste();
  EXPECT_EQ(table->Rows()->Count(), 4);
  EXPECT_EQ(FormFieldNames(),
            (std::vector<std::string>{"Item", "Price", "Item", "Price", "Item", "Price"}));
  // The copies carry the names; the bookmarks stay with the row they were made for.
  EXPECT_EQ(document->Bookmarks()->Count(), 2);
  EXPECT_EQ(*document->Bookmarks()
                 ->Item("Item")
                 ->Range()
                 ->Information(wdEndOfRangeRowNumber)
                 .Get<std::int32_t>(),
            4);
  EXPECT_EQ(table->Cell(3, 2)->Range()->Text(), "Price text" + kEndOfCell);
  EXPECT_EQ(document->Tables()->Count(), 1);
}

TEST_F(TableTest, CutContentCarriesTablesFieldsAndBookmarksToAnotherDocument) {
  selection().SetText("Intro");
  selection().Collapse(wdCollapseEnd);
  selection().TypeParagraph();
  FieldTable({"Qty"});
  const std::string text = document->Content()->Text();
  document->Content()->Cut();
  // Cutting the whole content leaves only the last paragraph mark.
  EXPECT_EQ(document->Content()->Text(), "\r");
  EXPECT_EQ(document->Tables()->Count(), 0);
  EXPECT_EQ(document->Bookmarks()->Count(), 0);

  auto other = word->Documents()->Add();
  other->Range(0, 0)->Paste();
  // The pasted content keeps its own last mark, and the new document keeps its mark after it.
  EXPECT_EQ(other->Content()->Text(), text + "\r");
  EXPECT_EQ(other->Tables()->Count(), 1);
  EXPECT_EQ(other->FormFields()->Item(1)->Name(), "Qty");
  EXPECT_TRUE(other->Bookmarks()->Item("Qty")->Range()->Information(wdWithInTable).AsBool());

  // Pasted over a whole story, the content's last paragraph mark takes the place of the story's:
  // a story rebuilt this way again and again does not grow.
  auto third = word->Documents()->Add();
  third->Content()->SetText("Old text");
  third->Content()->Paste();
  // Pasted over the whole story, the content's last mark replaces the story's, so the text equals
  // the cut text with no extra "\r".
  EXPECT_EQ(third->Content()->Text(), text);
  EXPECT_EQ(third->FormFields()->Item(1)->Name(), "Qty");
}

TEST_F(TableTest, PasteWithAnEmptyClipboardAndCopyOfNothingAreRefused) {
  fixture.machine().clipboard().Clear();
  EXPECT_EQ(ErrorOf([&] { selection().Paste(); }), wderr::kNotAvailable);
  // The selection in the new document is an empty point, so there is nothing to copy. SelectRow is
  // refused there because the point is not in a table.
  EXPECT_EQ(ErrorOf([&] { selection().Copy(); }), wderr::kNotAvailable);
  EXPECT_EQ(ErrorOf([&] { selection().SelectRow(); }), wderr::kNotAvailable);
}

// The field writer's moves: a field per line below a table, then a field table below that.
TEST_F(TableTest, TheSelectionLeavesATableDownwardsAndLinesFollowEachOther) {
  FieldTable({"A"});
  ASSERT_TRUE(selection().Information(wdWithInTable).AsBool());
  while (selection().Information(wdWithInTable).AsBool()) selection().MoveDown();
  selection().TypeParagraph();
  for (const char* name : {"X", "Y"}) {
    AddField(name, name);
    selection().EndKey(wdLine);
    selection().TypeParagraph();
    selection().TypeParagraph();
  }
  const long tableEnd = document->Tables()->Item(1)->Rows()->Item(2)->Range()->End();
  // One "\r" typed below the table, then "X" and "Y", each followed by two paragraph marks, then
  // the story's last mark. Each field reads as its text.
  EXPECT_EQ(document->Range(tableEnd)->Text(), "\rX\r\rY\r\r\r");

  while (selection().Information(wdWithInTable).AsBool()) selection().MoveDown();
  selection().TypeParagraph();
  selection().TypeParagraph();
  auto second = document->Tables()->Add(*selection().Range(), 2, 1);
  second->Cell(2, 1)->Select();
  selection().Collapse();
  EXPECT_EQ(*selection().Information(wdEndOfRangeRowNumber).Get<std::int32_t>(), 2);
  EXPECT_EQ(document->Tables()->Count(), 2);
  // The selection's Tables holds only the table the selection is in, not both of the document's
  // tables.
  EXPECT_EQ(selection().Tables()->Count(), 1);
  EXPECT_EQ(selection().Tables()->Item(1)->Rows()->Count(), 2);
}

}  // namespace
}  // namespace platform::word
