#include "platform/excel/CellValue.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace platform::excel {
namespace {

// Texts on both sides of what a value holds in place, and every other kind.
std::vector<CellValue> EveryKind() {
  return {CellValue(),
          CellValue(2.5),
          CellValue(-0.0),
          CellValue(true),
          CellValue(false),
          CellValue(""),
          CellValue("fifteen bytes!!"),
          CellValue("sixteen bytes!!!"),
          CellValue(std::string(300, 'x')),
          CellValue(SharedText(SharedString{"shared", ""}))};
}

TEST(CellValueTest, EachKindReadsBackAsItWasMade) {
  const std::vector<CellValue> values = EveryKind();
  EXPECT_TRUE(values[0].IsEmpty());
  EXPECT_EQ(values[1].Number(), 2.5);
  EXPECT_FALSE(values[1].Text());
  EXPECT_EQ(values[3].Logical(), true);
  EXPECT_EQ(values[4].Logical(), false);
  EXPECT_FALSE(values[4].Number());
  EXPECT_EQ(values[5].OwnText(), "");
  EXPECT_FALSE(values[5].IsEmpty());  // an empty text is a text
  EXPECT_EQ(values[6].OwnText(), "fifteen bytes!!");
  EXPECT_EQ(values[7].OwnText(), "sixteen bytes!!!");
  EXPECT_EQ(values[8].Text(), std::string(300, 'x'));
  EXPECT_EQ(values[9].Text(), "shared");
  EXPECT_FALSE(values[9].OwnText());
  ASSERT_NE(values[9].Shared(), nullptr);
  EXPECT_EQ(values[9].Shared()->text(), "shared");
}

// Copies and moves keep each value whole (a long text's block and a shared string's reference
// are owned once: the sanitizers see a double free or a leak), and a moved-from value is empty.
TEST(CellValueTest, CopiesAndMovesKeepEveryKind) {
  const std::vector<CellValue> values = EveryKind();
  for (const CellValue& value : values) {
    CellValue copy = value;
    EXPECT_EQ(copy, value);
    CellValue moved = std::move(copy);
    EXPECT_EQ(moved, value);
    EXPECT_TRUE(copy.IsEmpty());
    for (const CellValue& other : values) {
      CellValue target = other;
      target = value;
      EXPECT_EQ(target, value);
      CellValue source = other;
      target = std::move(source);
      EXPECT_EQ(target, other);
    }
  }
}

TEST(CellValueTest, ValuesAreEqualOfOneKindAndAlike) {
  const SharedText shared(SharedString{"same", ""});
  EXPECT_EQ(CellValue("same"), CellValue(std::string("same")));
  EXPECT_EQ(CellValue(std::string(40, 'a')), CellValue(std::string(40, 'a')));
  EXPECT_NE(CellValue(std::string(40, 'a')), CellValue(std::string(41, 'a')));
  EXPECT_EQ(CellValue(shared), CellValue(SharedText(SharedString{"same", "<si/>"})));
  // A text of its own is not the shared string of that text; no number is a logical value.
  EXPECT_NE(CellValue("same"), CellValue(shared));
  EXPECT_NE(CellValue(1.0), CellValue(true));
  EXPECT_NE(CellValue(), CellValue(""));
}

TEST(CellValueTest, ASharedStringLivesWhileACellShowsIt) {
  CellValue kept;
  {
    SharedText text(SharedString{"from the table", "<si><r><t>x</t></r></si>"});
    kept = CellValue(text);
  }
  ASSERT_NE(kept.Shared(), nullptr);
  EXPECT_EQ(kept.Shared()->entry().fileXml, "<si><r><t>x</t></r></si>");
  EXPECT_EQ(kept.Text(), "from the table");
}

}  // namespace
}  // namespace platform::excel
