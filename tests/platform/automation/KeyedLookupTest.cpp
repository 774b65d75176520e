// Keys compared without regard to letter case over Unicode, and a Collection that finds its keys
// through a hash index while it keeps its order and its 1-based index through every change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/automation/AutomationError.h"
#include "platform/automation/Collection.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/Text.h"
#include "tests/support/Errors.h"

namespace platform::automation {
namespace {

using testing_support::ErrorNumberOf;

TEST(KeyedLookupCase, LettersBeyondAsciiFoldAsOfficeFoldsThem) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  } cases[] = {
      {"Straße", "STRAßE", true},
      {"Ärger", "ärger", true},
      {"ÖL", "öl", true},
      {"Übersicht", "ÜBERSICHT", true},
      {"Øresund", "øresund", true},
      {"Ålesund", "ÅLESUND", true},
      {"Æble", "æble", true},
      {"ΣΟΦΟΣ", "σοφος", true},
      {"ΣΟΦΟΣ", "σοφοσ", true},
      {"Ωmega", "ωMEGA", true},
      {"Straße", "Strasse", false},
      {"Ä", "A", false},
      {"ø", "o", false},
      {"Kunde", "Kunde ", false},
      {"", "", true},
      // An ASCII start decides alone only where it already differs.
      {"KONTO ä", "konto Ä", true},
      {"Konto Ä", "Kunto ä", false},
      {"Konto", "Konto Ä", false},
      // Bytes that are not UTF-8 compare exactly, and do not swallow what follows them.
      {"\xC4rger", "\xE4rger", false},
      {"\xFFX", "\xFFx", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EqualsIgnoreCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
    EXPECT_EQ(FoldCase(c.a) == FoldCase(c.b), c.equal) << c.a << " / " << c.b;
  }
  EXPECT_EQ(FoldCase("Tabelle ÄÖÜ Ørsted ΔΣ"), "tabelle äöü ørsted δσ");
}

TEST(KeyedLookupCase, CollectionKeysBeyondAscii) {
  Collection c;
  c.Add("street", "Straße");
  c.Add("island", "Øya");
  c.Add("word", "Λόγος");
  EXPECT_EQ(c.Item("STRAßE").AsString(), "street");
  EXPECT_EQ(c.Item("øYA").AsString(), "island");
  EXPECT_EQ(c.Item("ΛΌΓΟΣ").AsString(), "word");
  EXPECT_EQ(ErrorNumberOf([&] { c.Add("again", "ØYA"); }), err::kKeyAlreadyInCollection);
  EXPECT_EQ(ErrorNumberOf([&] { c.Item("Strasse"); }), err::kInvalidProcedureCall);
  EXPECT_EQ(c.Count(), 3);
}

// Every change that moves items (adding before or after, removing in the middle) leaves each key
// finding its own item and each index its place.
TEST(KeyedLookupCollection, KeysFollowTheirItemsThroughEveryChange) {
  Collection c;
  for (int i = 1; i <= 6; ++i) c.Add(Variant(std::int32_t{i}), "k" + std::to_string(i));
  c.Add(Variant(std::int32_t{0}), "k0", Variant("K1"));                          // first
  c.Add(Variant(std::int32_t{35}), "k35", Variant(), Variant(std::int32_t{4}));  // after k3
  c.Add(Variant(std::int32_t{99}));                                              // no key
  c.Remove(Variant("k2"));
  c.Remove(Variant(std::int32_t{1}));  // k0
  const std::vector<int> expected = {1, 3, 35, 4, 5, 6, 99};
  ASSERT_EQ(c.Count(), static_cast<long>(expected.size()));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(CLng(c.Item(static_cast<long>(i + 1))), expected[i]);
    if (expected[i] == 99) continue;  // the item without a key
    EXPECT_EQ(CLng(c.Item("K" + std::to_string(expected[i]))), expected[i]);
  }
  EXPECT_FALSE(c.Contains("k0"));
  EXPECT_FALSE(c.Contains("k2"));
  c.Add(Variant(std::int32_t{2}), "k2");  // a removed key is free again
  EXPECT_EQ(CLng(c.Item(c.Count())), 2);
  c.Clear();
  EXPECT_FALSE(c.Contains("k1"));
  c.Add(Variant(std::int32_t{1}), "k1");
  EXPECT_EQ(CLng(c.Item("K1")), 1);
}

// Items without keys first: the first key may come in front of them, and once every key is gone,
// a key may come again.
TEST(KeyedLookupCollection, KeysComeAndGoAmongItemsWithoutKeys) {
  Collection c;
  c.Add(Variant(std::int32_t{1}));
  c.Add(Variant(std::int32_t{2}));
  c.Add(Variant(std::int32_t{0}), "k0", Variant(std::int32_t{1}));  // first
  c.Add(Variant(std::int32_t{3}), "k3");
  EXPECT_EQ(CLng(c.Item("K0")), 0);
  EXPECT_EQ(CLng(c.Item("K3")), 3);
  EXPECT_EQ(CLng(c.Item(4)), 3);
  c.Remove(Variant("k3"));
  c.Remove(Variant("k0"));
  EXPECT_FALSE(c.Contains("k0"));
  c.Add(Variant(std::int32_t{4}));
  c.Add(Variant(std::int32_t{5}), "k5", Variant(), Variant(std::int32_t{1}));  // second
  c.Remove(Variant(std::int32_t{1}));
  std::vector<long> order;
  for (const auto& entry : c) order.push_back(CLng(entry.value));
  EXPECT_EQ(order, (std::vector<long>{5, 2, 4}));
  EXPECT_EQ(CLng(c.Item("K5")), 5);
}

TEST(KeyedLookupCollection, ManyKeysEachFindTheirItem) {
  constexpr int kCount = 40000;  // more than a 16-bit count holds
  Collection c;
  for (int i = 0; i < kCount; ++i) c.Add(Variant(std::int32_t{i}), "Key" + std::to_string(i));
  c.Remove(Variant("key0"));
  EXPECT_EQ(c.Count(), kCount - 1);
  for (int i = 1; i < kCount; i += 997) {
    EXPECT_EQ(CLng(c.Item("KEY" + std::to_string(i))), i);
    EXPECT_EQ(CLng(c.Item(static_cast<long>(i))), i);
  }
}

}  // namespace
}  // namespace platform::automation
