// A formula edited in place reads exactly as the edited copy does, and keeps its memory to its
// text: within its own buffer where the result fits, else in one buffer of exactly its size.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/excel/FormulaEdits.h"
#include "platform/excel/TextSplices.h"

namespace platform::excel {
namespace {

const SheetEdit kColumnsInserted = StructuralEdit{1, Area::Columns(2, 2), Shift::Right};
const SheetEdit kColumnDeleted = StructuralEdit{1, Area::Columns(2, 2), Shift::Left};
const SheetEdit kRowsDeleted = StructuralEdit{1, Area::Rows(3, 4), Shift::Up};

const DeletedTableColumns kTable{
    "T", {"Key", "Qty", "Price", "Total"}, {false, true, false, false}};

struct Case {
  const char* before;
  const SheetEdit* edit;
  const char* after;  // nullptr: the edit leaves the text alone
  bool onEditedSheet = true;
  const char* sheet = "Sheet1";  // the edited sheet's name
};

const Case kCases[] = {
    // Grows: columns Y and Z become Z and AA.
    {"=Y1+Z2*SUM(B3:Z3)", &kColumnsInserted, "=Z1+AA2*SUM(C3:AA3)"},
    // Shrinks: AA and AB become Z and AA.
    {"=AA1+AB2-$AA$3", &kColumnDeleted, "=Z1+AA2-$Z$3"},
    // Shrinks and grows along the way: "B7" reads "#REF!" between two that shrink.
    {"=AA1+B7+AA2+SUM(B1:B9)", &kColumnDeleted, "=Z1+#REF!+Z2+SUM(#REF!)"},
    {"=SUM(A1:A9)+A4+A12", &kRowsDeleted, "=SUM(A1:A7)+#REF!+A10"},
    // Quoted sheet names, the edited one among them; texts in quotes stay.
    {"='My Data'!Z1+'It''s'!B2+Sheet1!B2", &kColumnsInserted, "='My Data'!AA1+'It''s'!B2+Sheet1!B2",
     false, "My Data"},
    {"=\"B2\"&B2&\"Z9 \"\"Z9\"\"\"&Z9", &kColumnsInserted, "=\"B2\"&C2&\"Z9 \"\"Z9\"\"\"&AA9"},
    // A 3D reference spanning other sheets stays.
    {"='My Data:Other'!B2+'My Data'!B2", &kColumnsInserted, "='My Data:Other'!B2+'My Data'!C2",
     false, "My Data"},
    // Bytes of UTF-8 characters belong to names: "B2é" and "éB2" are names, not references.
    {"=B2\xc3\xa9+\xc3\xa9"
     "B2+'\xc3\x89t\xc3\xa9'!B2+B2",
     &kColumnsInserted,
     "=B2\xc3\xa9+\xc3\xa9"
     "B2+'\xc3\x89t\xc3\xa9'!B2+C2"},
    // Names and functions that look like references stay, a moved reference is written in capitals;
    // a Name's text has no "=".
    {"LOG10(A1)+A1B+b2+$b$2", &kColumnsInserted, "LOG10(A1)+A1B+C2+$C$2"},
    // Deleted table columns: a range of columns shrinks, a deleted one reads "#REF!".
    {"SUM(T[[Qty]:[Total]])+T[Qty]+T[Key]", &kColumnDeleted, "SUM(T[[Price]:[Total]])+#REF!+T[Key]",
     false},
    {"=A1+Sheet2!Z1", &kColumnsInserted, nullptr},
    {"=Other!Z1", &kColumnsInserted, nullptr, false},
};

FormulaEdit EditOf(const Case& c) {
  return FormulaEdit{*c.edit, c.sheet, c.onEditedSheet, std::span(&kTable, 1)};
}

// The case's formula, and the same repeated until it is long, as text of exactly its size and
// as text with room to spare.
std::vector<std::string> TextsOf(const char* formula) {
  std::string longer = formula;
  while (longer.size() < 5000)
    longer += std::string("+") + (formula[0] == '=' ? formula + 1 : formula);
  std::string roomy = longer;
  roomy.reserve(roomy.size() * 2);
  return {formula, std::string(longer), roomy};
}

TEST(EditCostLongFormulas, InPlaceReadsAsTheEditedCopy) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.before);
    const FormulaEdit edit = EditOf(c);
    const auto copy = EditFormula(c.before, edit);
    EXPECT_EQ(copy.value_or("unchanged"), c.after ? c.after : "unchanged");
    std::vector<std::string> texts = TextsOf(c.before);
    for (std::string& text : texts) {
      const std::string before = text;
      const auto expected = EditFormula(before, edit);
      const char* const buffer = text.data();
      const bool fits = expected && expected->size() <= text.capacity();
      EXPECT_EQ(EditFormulaInPlace(text, edit), expected.has_value());
      EXPECT_EQ(text, expected.value_or(before));
      if (fits) {
        EXPECT_EQ(text.data(), buffer) << "a result that fits is made in the text's buffer";
      }
    }
  }
}

TEST(EditCostLongFormulas, TextKeepsItsBufferOrTakesOneOfExactlyItsSize) {
  std::string shrinking = "=0", growing = "=0";
  for (int k = 1; k <= 500; ++k) {
    shrinking += "+AA" + std::to_string(k);
    growing += "+Z" + std::to_string(k);
  }
  // Buffers of exactly their size, as a text read or set has.
  shrinking = std::string(shrinking);
  growing = std::string(growing);

  const char* const kept = shrinking.data();
  const std::size_t shrinkingSize = shrinking.size();
  ASSERT_TRUE(EditFormulaInPlace(shrinking, FormulaEdit{kColumnDeleted, "Sheet1", true}));
  EXPECT_EQ(shrinking.data(), kept);
  EXPECT_EQ(shrinking.size(), shrinkingSize - 500);
  EXPECT_TRUE(shrinking.ends_with("+Z499+Z500"));

  const std::size_t size = growing.size();
  ASSERT_TRUE(EditFormulaInPlace(growing, FormulaEdit{kColumnsInserted, "Sheet1", true}));
  EXPECT_EQ(growing.size(), size + 500);
  EXPECT_EQ(growing.capacity(), growing.size());
}

// Splices of every kind, in any mix of growing and shrinking, made in place read as made into a
// new text, whatever room the text has.
TEST(EditCostLongFormulas, SplicesInPlaceReadAsAppliedToACopy) {
  std::mt19937 random(141);
  auto upTo = [&](std::size_t most) {
    return std::uniform_int_distribution<std::size_t>(0, most)(random);
  };
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    for (std::size_t k = upTo(120); k > 0; --k) text += static_cast<char>('a' + upTo(25));
    TextSplices splices;
    std::string expected;
    std::size_t at = 0;
    while (at < text.size() && upTo(3) > 0) {
      const std::size_t next = at + upTo(std::min<std::size_t>(8, text.size() - at));
      const std::size_t length = upTo(std::min<std::size_t>(6, text.size() - next));
      const std::string with(upTo(9), static_cast<char>('A' + upTo(25)));
      splices.Add(next, length, with);
      expected += text.substr(at, next - at) + with;
      at = next + length;
    }
    expected += text.substr(at);
    SCOPED_TRACE(text);
    EXPECT_EQ(splices.Applied(text), expected);
    std::string inPlace = text;
    inPlace.reserve(text.size() + upTo(20));
    splices.ApplyInPlace(inPlace);
    EXPECT_EQ(inPlace, expected);
  }
}

}  // namespace
}  // namespace platform::excel
