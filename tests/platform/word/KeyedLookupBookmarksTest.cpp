// Bookmark names: lookups without regard to letter case beyond ASCII, the hidden bookmarks that
// Word lists only when asked to, and many bookmarks in one document.
#include <gtest/gtest.h>

#include <string>

#include "platform/word/Bookmarks.h"
#include "platform/word/Document.h"
#include "platform/word/FormFields.h"
#include "platform/word/Range.h"
#include "platform/word/Selection.h"
#include "platform/word/WordErrors.h"
#include "tests/platform/word/ErrorOf.h"
#include "tests/platform/word/SentenceDocumentTest.h"

namespace platform::word {
namespace {

class KeyedLookupBookmarksTest : public SentenceDocumentTest {};

TEST_F(KeyedLookupBookmarksTest, LookupsIgnoreLetterCaseBeyondAscii) {
  document->Bookmarks()->Add("Größe", *Words(0, 4));
  document->Bookmarks()->Add("Ørsted", *Words(5, 13));
  document->Bookmarks()->Add("Σύνολο", *Words(15, 19));
  EXPECT_EQ(document->Bookmarks()->Item("GRÖßE")->Range()->Text(), "Dear");
  EXPECT_EQ(document->Bookmarks()->Item("ørsted")->Range()->Text(), "customer");
  EXPECT_EQ(document->Bookmarks()->Item("ΣΎΝΟΛΟ")->Range()->Text(), "your");
  // Adding under a name that differs only in case moves the bookmark.
  document->Bookmarks()->Add("ØRSTED", *Words(20, 25));
  EXPECT_EQ(document->Bookmarks()->Count(), 3);
  EXPECT_EQ(document->Bookmarks()->Item("Ørsted")->Range()->Text(), "order");
  EXPECT_EQ(ErrorOf([&] { document->Bookmarks()->Item("Grosse"); }), wderr::kNoSuchMember);
}

TEST_F(KeyedLookupBookmarksTest, HiddenBookmarksAreListedOnlyWithShowHidden) {
  document->Bookmarks()->Add("Customer", *Words(5, 13));
  document->Bookmarks()->Add("_GoBack", *Words(0, 0));
  document->Bookmarks()->Add("_Ref123", *Words(0, 4));
  auto bookmarks = document->Bookmarks();
  EXPECT_FALSE(bookmarks->ShowHidden());
  EXPECT_EQ(bookmarks->Count(), 1);
  ASSERT_EQ(bookmarks->Items().size(), 1u);
  EXPECT_EQ(bookmarks->Item(1)->Name(), "Customer");
  // By name they are there either way, as in Word.
  EXPECT_TRUE(bookmarks->Exists("_goback"));
  EXPECT_EQ(bookmarks->Item("_Ref123")->Range()->Text(), "Dear");

  bookmarks->SetShowHidden(true);
  EXPECT_TRUE(document->Bookmarks()->ShowHidden()) << "kept with the document";
  EXPECT_EQ(document->Bookmarks()->Count(), 3);
  EXPECT_EQ(document->Bookmarks()->Item(1)->Name(), "_GoBack");
  bookmarks->SetShowHidden(false);
  EXPECT_EQ(document->Bookmarks()->Count(), 1);
}

// Bookmarks removed in the middle (their text deleted) leave every other one found by its name.
TEST_F(KeyedLookupBookmarksTest, ManyBookmarksStayFoundThroughRemovals) {
  constexpr int kCount = 3000;
  for (int i = 0; i < kCount; ++i)
    document->Bookmarks()->Add("Mark" + std::to_string(i), *Words(i % 30, i % 30 + 1));
  document->Bookmarks()->Add("Shipped", *Words(35, 42));
  Words(34, 43)->SetText("");  // " shipped." with the bookmark over it
  EXPECT_FALSE(document->Bookmarks()->Exists("shipped"));
  for (int i = 0; i < kCount; i += 101)
    EXPECT_TRUE(document->Bookmarks()->Exists("MARK" + std::to_string(i))) << i;
  EXPECT_EQ(document->Bookmarks()->Count(), kCount);
}

}  // namespace
}  // namespace platform::word
