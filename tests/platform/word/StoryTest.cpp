// The document model under the object model: anchors following edits, tables kept whole, fields
// kept whole, and whole stories loaded and read back.
#include "platform/word/Story.h"

#include <gtest/gtest.h>

#include "platform/word/DocumentContent.h"
#include "platform/word/StoryCharacters.h"
#include "platform/word/WordErrors.h"
#include "tests/platform/word/ErrorOf.h"

namespace platform::word {
namespace {

// Held as a std::string so expected texts can be built with +.
const std::string kEndOfCell(kEndOfCellText);

// The bookmark "b" covers 6..11, "world" in "Hello world!". Text inserted at its start lands
// before it (start 6 becomes 8), and text inserted at its end stays outside it. Deleting 5..8 ("
// wo") leaves "rld" starting at 5. Deleting 9..12 ("ld!") leaves "wor".
TEST(Story, BookmarksFollowEveryEdit) {
  struct Case {
    const char* what;
    std::function<void(Story&)> edit;
    const char* text;  // the bookmark's text afterwards; null when it is gone
    long start;
  } cases[] = {
      {"insert before", [](Story& s) { s.InsertText(0, "XX"); }, "world", 8},
      {"insert at its start", [](Story& s) { s.InsertText(6, "XX"); }, "world", 8},
      {"insert at its end", [](Story& s) { s.InsertText(11, "XX"); }, "world", 6},
      {"insert inside", [](Story& s) { s.InsertText(8, "XX"); }, "woXXrld", 6},
      {"delete before", [](Story& s) { s.Delete(0, 3); }, "world", 3},
      {"delete across its start", [](Story& s) { s.Delete(5, 8); }, "rld", 5},
      {"delete across its end", [](Story& s) { s.Delete(9, 12); }, "wor", 6},
      {"delete its text", [](Story& s) { s.Delete(6, 11); }, nullptr, 0},
      {"delete everything", [](Story& s) { s.Delete(0, s.Length()); }, nullptr, 0},
  };
  for (const Case& c : cases) {
    Story story(wdMainTextStory);
    story.InsertText(0, "Hello world!");
    story.AddBookmark("b", 6, 11);
    c.edit(story);
    // Looked up as "B" after being added as "b": names are found without regard to case.
    const Story::Bookmark* bookmark = story.FindBookmark("B");
    if (!c.text) {
      EXPECT_EQ(bookmark, nullptr) << c.what;
      continue;
    }
    ASSERT_NE(bookmark, nullptr) << c.what;
    EXPECT_EQ(story.Text(bookmark->span->start, bookmark->span->end), c.text) << c.what;
    EXPECT_EQ(bookmark->span->start, c.start) << c.what;
  }
}

TEST(Story, TheLastParagraphMarkAndTypedStructureCannotBeMade) {
  Story story(wdMainTextStory);
  // "\r\n" becomes one paragraph mark, a lone "\n" becomes "\r", and the structure characters are
  // dropped; the closing "\r" in the result is the story's own last mark.
  story.InsertText(0, "a\r\nb\nc\x07\x13\x15\x1e");
  EXPECT_EQ(story.characters(), "a\rb\rc\r");
  // Deleting the whole story still leaves its last paragraph mark.
  story.Delete(0, story.Length());
  EXPECT_EQ(story.characters(), "\r");
}

TEST(Story, TablesStayWholeWhenTextAroundAndInsideIsDeleted) {
  Story story(wdMainTextStory);
  story.InsertText(0, "ab\rcd");
  // The story is "ab\rcd\r", so position 3 is the start of the "cd" paragraph.
  const Story::Id table = story.InsertTable(3, 2, 2);  // between "ab\r" and "cd\r"
  ASSERT_EQ(story.TableAt(3)->id, table);
  auto rows = story.Rows(*story.FindTable(table));
  // Each insert shifts the positions after it, so the rows are read again before the next insert.
  story.InsertText(rows[0].cells[0].start, "x1");
  rows = story.Rows(*story.FindTable(table));
  story.InsertText(rows[1].cells[1].start, "y2");
  // Text shows every cell mark and each row's end mark as kEndOfCell. Row 1 reads "x1", mark,
  // mark, row end; row 2 reads mark, "y2", mark, row end.
  EXPECT_EQ(story.Text(0, story.Length()), "ab\rx1" + kEndOfCell + kEndOfCell + kEndOfCell +
                                               kEndOfCell + "y2" + kEndOfCell + kEndOfCell +
                                               "cd\r");

  // From "b" into the first cell: the paragraph mark before the table and every mark stay.
  story.Delete(1, 4);
  // Delete(1, 4) covers "b", the mark at 2 and the "x" at 3. Only "b" and "x" go, so the text
  // reads "a\r1".
  EXPECT_EQ(story.Text(0, 3), "a\r1");
  EXPECT_EQ(story.Rows(*story.FindTable(table)).size(), 2u);

  // A whole row goes; then the whole table.
  rows = story.Rows(*story.FindTable(table));
  // rows[0].end() is where the first row stops, so the whole row goes and its row end mark goes
  // with it.
  story.Delete(rows[0].start, rows[0].end());
  rows = story.Rows(*story.FindTable(table));
  ASSERT_EQ(rows.size(), 1u);
  // A cell's span from start to mark is its content without the end mark.
  EXPECT_EQ(story.Text(rows[0].cells[1].start, rows[0].cells[1].mark), "y2");
  // The range reaches into the table and on to the end; the table goes whole and the story's last
  // paragraph mark stays.
  story.Delete(1, story.Length());
  EXPECT_TRUE(story.tables().empty());
  EXPECT_EQ(story.characters(), "a\r");
}

TEST(Story, TheParagraphBetweenTwoTablesKeepsItsMark) {
  Story story(wdMainTextStory);
  story.InsertTable(0, 1, 1);
  const long between = story.tables()[0].span->end;
  story.InsertText(between, "mid\r");
  // The second table starts right after "mid\r".
  story.InsertTable(between + 4, 1, 1);
  // "mid" goes, but the "\r" that separates the two tables stays.
  story.Delete(between, between + 4);
  EXPECT_EQ(story.tables().size(), 2u);
  EXPECT_EQ(story.characters().substr(between, 1), "\r");
}

// A fragment of characters only, with no fields, tables or bookmarks.
Fragment Fragment1(std::string characters) {
  Fragment fragment;
  fragment.characters = std::move(characters);
  return fragment;
}

TEST(Story, LoadRefusesMalformedContent) {
  const std::string cell = std::string(1, kCellEndMark), row = std::string(1, kRowEndMark);
  // A field as its characters: begin, the code " PAGE ", the separator, the result "1", the end.
  const std::string field =
      std::string(1, kFieldBegin) + " PAGE " + kFieldSeparator + "1" + kFieldEnd;
  struct Case {
    const char* what;
    Fragment fragment;
  } cases[] = {
      {"no last paragraph mark", Fragment1("abc")},
      {"a cell mark outside a table", Fragment1("a" + cell + row + "\r")},
      {"a field without its record", Fragment1(field + "\r")},
      {"a field without an end",
       [&] {
         // A field begin with no matching end before the paragraph mark.
         Fragment f = Fragment1(std::string(1, kFieldBegin) + "x\r");
         return f;
       }()},
      {"a bookmark beyond the text",
       [] {
         Fragment f = Fragment1("ab\r");
         // The end 9 lies past the three characters "ab\r".
         f.bookmarks.push_back({0, 9, "b"});
         return f;
       }()},
      {"two bookmarks of one name",
       [] {
         Fragment f = Fragment1("ab\r");
         f.bookmarks.push_back({0, 1, "Name"});
         // The second name differs from the first only in case, so both count as one name.
         f.bookmarks.push_back({1, 2, "NAME"});
         return f;
       }()},
      {"a field across cells",
       [&] {
         // Characters 0..5 are begin, cell mark, field end, cell mark, row mark. The field record
         // 0..3 begins in the first cell and ends in the second.
         Fragment f = Fragment1(std::string(1, kFieldBegin) + cell + kFieldEnd + cell + row + "\r");
         f.tables.push_back({0, 5, {}});
         f.fields.push_back({0, 3, {}});
         return f;
       }()},
  };
  for (const Case& c : cases) {
    Story story(wdMainTextStory);
    // Every case must be refused with kCommandFailed, not merely with some other error.
    EXPECT_EQ(ErrorOf([&] { story.Load(c.fragment); }), wderr::kCommandFailed) << c.what;
  }
}

TEST(Story, ASnapshotLoadsBackAsItWas) {
  DocumentContent content;
  Story& main = content.MainStory();
  main.InsertText(0, "Intro\r");
  const Story::Id table = main.InsertTable(6, 2, 2);
  const long cell = main.Rows(*main.FindTable(table))[1].cells[0].start;
  // The field goes at an empty range at the start of the second row's first cell.
  const Story::Id field = content.AddTextFormField(main, cell, cell);
  content.RenameFormField(main, field, "Amount");
  main.SetResult(field, "12");
  main.AddBookmark("Intro", 0, 5);

  DocumentContent copy;
  copy.MainStory().Load(main.Snapshot());
  const Story& loaded = copy.MainStory();
  EXPECT_EQ(loaded.characters(), main.characters());
  EXPECT_EQ(loaded.Text(0, loaded.Length()), main.Text(0, main.Length()));
  ASSERT_EQ(loaded.fields().size(), 1u);
  EXPECT_EQ(loaded.fields()[0].data.form->name, "Amount");
  EXPECT_EQ(loaded.Result(loaded.fields()[0]), "12");
  EXPECT_EQ(loaded.tables().size(), 1u);
  EXPECT_EQ(loaded.tables()[0].properties.columnWidths, main.tables()[0].properties.columnWidths);
  // Renaming the form field gave it a bookmark "Amount", and the loaded story has it too. It is
  // found here in lower case.
  ASSERT_NE(loaded.FindBookmark("amount"), nullptr);
  EXPECT_EQ(*loaded.FindBookmark("amount")->span, *main.FindBookmark("Amount")->span);

  const auto clone = content.Clone();
  EXPECT_EQ(clone->MainStory().characters(), main.characters());
  // The clone holds both bookmarks, "Intro" and the form field's "Amount".
  EXPECT_EQ(clone->MainStory().bookmarks().size(), 2u);
}

// A bookmark over table columns keeps its columns with the rows it spans; text taken out of one
// of its cells is text again.
TEST(XlsxFidelityWordStory, AColumnBookmarkKeepsItsColumnsOnlyWithItsRows) {
  Story story(wdMainTextStory);
  const Story::Id table = story.InsertTable(0, 2, 2);
  story.InsertText(story.Rows(*story.FindTable(table))[0].cells[1].start, "Net");
  // The snapshot is taken before the column bookmarks are added to it, so only the loaded story
  // has them.
  Fragment content = story.Snapshot();
  // Positions read before Load still hold, because the loaded content is this story's own
  // snapshot.
  const auto rows = story.Rows(*story.FindTable(table));
  const long net = rows[0].cells[1].start;
  content.bookmarks.push_back({net, rows[1].cells[1].mark, "Amounts", BookmarkColumns{1, 1}});
  content.bookmarks.push_back({net, net + 3, "Net", BookmarkColumns{1, 1}});
  story.Load(content);

  // The copy runs from the story's start to the end of the second row, over every row the
  // bookmarks span.
  const Fragment rowsCopy = story.Copy(0, rows[1].end());
  ASSERT_EQ(rowsCopy.bookmarks.size(), 2u);
  for (const auto& bookmark : rowsCopy.bookmarks)
    EXPECT_EQ(bookmark.columns, (BookmarkColumns{1, 1})) << bookmark.name;
  // Only the "Net" text is copied; its bookmark comes along but without its columns.
  const Fragment textCopy = story.Copy(net, net + 3);
  ASSERT_EQ(textCopy.bookmarks.size(), 1u);
  EXPECT_FALSE(textCopy.bookmarks[0].columns);
}

}  // namespace
}  // namespace platform::word
