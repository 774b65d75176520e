// Text form fields and their bookmarks through the object model.
#include <gtest/gtest.h>

#include "platform/word/Bookmarks.h"
#include "platform/word/Fields.h"
#include "platform/word/FormFields.h"
#include "platform/word/Range.h"
#include "platform/word/Selection.h"
#include "tests/platform/word/ErrorOf.h"
#include "tests/support/WordFixture.h"

namespace platform::word {
namespace {

// Each test starts one instance with one new, empty document that holds the selection, so field
// and bookmark calls made through the selection act on that document.
class FormFieldTest : public ::testing::Test {
 protected:
  // word is declared before document, so it is already set when the initializer calls Documents on
  // it.
  FormFieldTest() : word(fixture.StartWord()), document(word->Documents()->Add()) {}

  Selection& selection() { return *word->Selection(); }

  // A text form field at the selection, named and showing text, as the field writer makes one.
  std::shared_ptr<FormField> AddField(const std::string& name, const std::string& text) {
    // EditType with wdRegularText sets the field's default text, which is also what the field
    // shows as its result.
    auto field = selection().FormFields()->Add(*selection().Range(), wdFieldFormTextInput);
    field->SetName(name);
    field->TextInput()->EditType(wdRegularText, text);
    return field;
  }

  testing_support::WordFixture fixture;
  std::shared_ptr<Application> word;
  std::shared_ptr<Document> document;
};

TEST_F(FormFieldTest, AFormFieldCarriesABookmarkOfItsName) {
  auto field = selection().FormFields()->Add(*selection().Range(), wdFieldFormTextInput);
  // A new text field gets the first free name of the form TextN and a bookmark of that name, found
  // regardless of case.
  EXPECT_EQ(field->Name(), "Text1");
  EXPECT_EQ(field->Type(), wdFieldFormTextInput);
  EXPECT_TRUE(document->Bookmarks()->Exists("TEXT1"));

  // Renaming the field renames its bookmark: the old name disappears and the count stays at one.
  field->SetName("Customer");
  field->TextInput()->EditType(wdRegularText, "Customer name");
  EXPECT_EQ(field->Result(), "Customer name");
  EXPECT_EQ(field->TextInput()->Default(), "Customer name");
  EXPECT_FALSE(document->Bookmarks()->Exists("Text1"));
  ASSERT_EQ(document->Bookmarks()->Count(), 1);
  EXPECT_EQ(document->Bookmarks()->Item("customer")->Name(), "Customer");
  EXPECT_EQ(document->Bookmarks()->Item(1)->Range()->Text(), "Customer name");
  EXPECT_EQ(document->FormFields()->Item("CUSTOMER")->Result(), "Customer name");
  // The field code stays out of the text.
  EXPECT_EQ(document->Content()->Text(), "Customer name\r");
  // The next new field takes the first free default name again.
  selection().EndKey(wdLine);
  // Text1 is free again since the first field was renamed, so the new field reuses it.
  EXPECT_EQ(selection().FormFields()->Add(*selection().Range(), wdFieldFormTextInput)->Name(),
            "Text1");
}

TEST_F(FormFieldTest, BookmarksAndFieldsMoveWithEditsBeforeAfterAndInside) {
  selection().SetText("Dear  ,");
  selection().Collapse(wdCollapseStart);
  selection().SetStart(5);
  // Start 5 puts the field between the two spaces of "Dear  ,".
  auto field = AddField("Name", "Name");
  auto bookmark = document->Bookmarks()->Item("Name");
  const long start = bookmark->Range()->Start(), end = bookmark->Range()->End();

  // Inserting 7 characters before the bookmark shifts both of its ends by 7.
  document->Range(0, 0)->SetText("Hello. ");
  EXPECT_EQ(bookmark->Range()->Start(), start + 7);
  EXPECT_EQ(bookmark->Range()->End(), end + 7);
  // Text inserted exactly at the bookmark's end lands outside it, so the end stays where it was.
  document->Range(end + 7, end + 7)->SetText(" and friends");
  EXPECT_EQ(bookmark->Range()->End(), end + 7);
  EXPECT_EQ(document->Content()->Text(), "Hello. Dear Name and friends ,\r");

  // SetResult replaces the field's shown text, and the bookmark grows to cover the new text.
  field->SetResult("Ann Smith");
  EXPECT_EQ(bookmark->Range()->Text(), "Ann Smith");
  EXPECT_EQ(document->Fields()->Item(1)->Index(), 1);
  // Deleting the 7 inserted characters brings the bookmark back to its first start, and the field
  // keeps its name.
  document->Range(0, 7)->SetText("");
  EXPECT_EQ(bookmark->Range()->Start(), start);
  EXPECT_EQ(document->FormFields()->Item(1)->Name(), "Name");
  EXPECT_EQ(document->Content()->Text(), "Dear Ann Smith and friends ,\r");
}

TEST_F(FormFieldTest, DeletingAFormFieldDeletesItsBookmark) {
  AddField("First", "first");
  selection().EndKey(wdLine);
  selection().TypeParagraph();
  auto second = AddField("Second", "second");

  // Deleting the field found through the bookmark's range removes its bookmark too, and the
  // remaining field is renumbered to index 1.
  document->Bookmarks()->Item("first")->Range()->Fields()->Item(1)->Delete();
  EXPECT_FALSE(document->Bookmarks()->Exists("First"));
  EXPECT_EQ(document->FormFields()->Count(), 1);
  EXPECT_EQ(document->Fields()->Item(1)->Index(), 1);

  second->Delete();
  EXPECT_EQ(document->Bookmarks()->Count(), 0);
  // Calls on a deleted field object raise kObjectDeleted.
  EXPECT_EQ(ErrorOf([&] { second->Name(); }), wderr::kObjectDeleted);
  // Only two paragraph marks remain: the one TypeParagraph added and the one that ends the
  // document.
  EXPECT_EQ(document->Content()->Text(), "\r\r");
}

TEST_F(FormFieldTest, TypingOverASelectedFieldLeavesPlainText) {
  auto field = AddField("City", "City");
  document->FormFields()->Item(1)->Select();
  EXPECT_EQ(selection().Text(), "City");
  // Typing over a selected whole field replaces it with plain text, so the field and its bookmark
  // both go.
  selection().SetText("Oslo");
  EXPECT_EQ(selection().Text(), "Oslo");
  EXPECT_EQ(document->FormFields()->Count(), 0);
  EXPECT_FALSE(document->Bookmarks()->Exists("City"));
  EXPECT_EQ(document->Content()->Text(), "Oslo\r");
}

TEST_F(FormFieldTest, GoToABookmarkSelectsIt) {
  selection().SetText("Total: ");
  selection().Collapse(wdCollapseEnd);
  AddField("Total", "0.00");
  // Going to the first page moves the selection to the start of the document.
  selection().GoTo(wdGoToPage, wdGoToFirst);
  EXPECT_EQ(selection().Start(), 0);

  // Bookmark names match regardless of case; GoTo both returns the bookmark's range and selects
  // it.
  const auto range = selection().GoTo(wdGoToBookmark, {}, {}, "total");
  EXPECT_EQ(range->Text(), "0.00");
  EXPECT_EQ(selection().Text(), "0.00");
  EXPECT_EQ(selection().Start(), range->Start());
  EXPECT_EQ(selection().FormFields()->Item(1)->Result(), "0.00");
  EXPECT_EQ(ErrorOf([&] { selection().GoTo(wdGoToBookmark, {}, {}, "Missing"); }),
            wderr::kBookmarkDoesNotExist);
}

TEST_F(FormFieldTest, BookmarksAreListedByNameWithTheirStory) {
  for (const char* name : {"beta", "Alpha", "gamma"}) {
    AddField(name, name);
    selection().EndKey(wdLine);
  }
  // A header story is made directly in the document's content state, so that one bookmark stands
  // outside the main text.
  Story& header = document->state()->content->AddStory(wdPrimaryHeaderStory);
  header.InsertText(0, "Page head");
  header.AddBookmark("Delta", 0, 4);
  std::vector<std::string> names;
  for (const auto& bookmark : document->Bookmarks()->Items()) names.push_back(bookmark->Name());
  // Items sorts by name without regard to case and mixes stories: Delta from the header falls
  // between beta and gamma.
  EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "beta", "Delta", "gamma"}));
  EXPECT_EQ(document->Bookmarks()->Item("delta")->StoryType(), wdPrimaryHeaderStory);
  // The bookmark spans characters 0 to 4 of "Page head", which gives "Page".
  EXPECT_EQ(document->Bookmarks()->Item("delta")->Range()->Text(), "Page");
  EXPECT_EQ(document->Bookmarks()->Item("alpha")->StoryType(), wdMainTextStory);
  // Item with an unknown name raises kNoSuchMember.
  EXPECT_EQ(ErrorOf([&] { document->Bookmarks()->Item("nothing"); }), wderr::kNoSuchMember);
}

}  // namespace
}  // namespace platform::word
