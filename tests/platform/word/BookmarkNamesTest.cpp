// Word's rule for bookmark names, which a form field's name shares: 1 to 40 characters, letters of
// any script, digits and underscores, not beginning with a digit. Names that read as a cell
// reference are bookmarks like any other; only Excel refuses them as Names.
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

class BookmarkNamesTest : public SentenceDocumentTest {};

std::string Repeated(std::string_view piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

TEST_F(BookmarkNamesTest, BookmarksAndFormFieldsTakeEveryNameOfWordsRule) {
  struct Case {
    std::string name;
    bool accepted;
  };
  const Case cases[] = {
      {"Customer", true},
      {"Order_No", true},
      {"Field2ndaddress", true},
      {"F1", true},
      {"Q1", true},
      {"VAT20", true},
      {"AB12", true},
      {"R1C1", true},
      {"rc", true},
      {"xfd1048576", true},
      {"Ärger", true},
      {"Straße", true},
      {"_hidden", true},
      {Repeated("a", 40), true},
      {Repeated("Ä", 40), true},  // 40 characters, 80 bytes
      {"", false},
      {"1st", false},
      {"2023Tax", false},
      {"a b", false},
      {"a-b", false},
      {"Order.No", false},
      {Repeated("a", 41), false},
      {Repeated("Ä", 41), false},
  };
  // The form field stands in a document of its own, so that its bookmark meets none of the above.
  auto other = word->Documents()->Add();
  word->Selection()->SetText("Order");
  auto order = other->Content();
  order->SetEnd(5);
  auto field = other->FormFields()->Add(*order, wdFieldFormTextInput);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsValidBookmarkName(c.name), c.accepted);
    const long error = ErrorOf([&] { document->Bookmarks()->Add(c.name, *Words(0, 4)); });
    EXPECT_EQ(error, c.accepted ? 0 : wderr::kBadBookmarkName);
    EXPECT_EQ(document->Bookmarks()->Exists(c.name), c.accepted);

    // A form field's name is its bookmark's; "" only leaves the field without one.
    if (c.name.empty()) continue;
    const std::string before = field->Name();
    EXPECT_EQ(ErrorOf([&] { field->SetName(c.name); }), c.accepted ? 0 : wderr::kBadBookmarkName);
    EXPECT_EQ(field->Name(), c.accepted ? c.name : before);
  }
}

}  // namespace
}  // namespace platform::word
