// The store of a sheet's rows reads and changes as an ordered map from row number to row does,
// with whole rows renumbered at once: every step is done to the store and to a std::map beside
// it, and the two must list the same rows after each.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/excel/CellAddress.h"
#include "platform/excel/RowStore.h"

namespace platform::excel {
namespace {

using Listed = std::vector<std::pair<long, StyleId>>;

// A row's tag is its style, so that each row can be told from the one that took its place.
class StoreBesideMap {
 public:
  void Make(long row, StyleId tag) {
    const auto [it, made] = store_.try_emplace(row);
    const auto [expected, mapMade] = map_.try_emplace(row, tag);
    EXPECT_EQ(made, mapMade) << "row " << row;
    EXPECT_EQ(it->first, row);
    if (made) it->second.style = tag;
  }
  void Erase(long row) {
    const auto it = store_.find(row);
    ASSERT_EQ(it != store_.end(), map_.contains(row)) << "row " << row;
    if (it == store_.end()) return;
    const auto next = store_.erase(it);
    const auto expected = std::next(map_.find(row));
    ExpectSamePlace(next, expected);
    map_.erase(row);
  }
  void EraseRows(long first, long last) {
    const auto next = store_.erase(store_.lower_bound(first), store_.upper_bound(last));
    map_.erase(map_.lower_bound(first), map_.upper_bound(last));
    ExpectSamePlace(next, map_.upper_bound(last));
  }
  // Rows whose tags are odd, between `first` and `last`.
  void EraseOdd(long first, long last) {
    store_.EraseIf(first, last, [](const auto& row) { return row.second.style % 2 == 1; });
    std::erase_if(map_, [&](const auto& row) {
      return row.first >= first && row.first <= last && row.second % 2 == 1;
    });
  }
  // Rows inserted above `from` (by > 0), or the rows above it deleted (by < 0), as a sheet does.
  void Shift(long from, long by) {
    if (by < 0) EraseRows(from + by, from - 1);
    store_.Shift(from, by);
    std::map<long, StyleId> moved;
    for (const auto& [row, tag] : map_) {
      const long to = row >= from ? row + by : row;
      if (to <= kMaxRows) moved.emplace(to, tag);
    }
    map_ = std::move(moved);
  }
  void LookUp(long row) {
    const RowStore& store = store_;
    ExpectSamePlace(store.lower_bound(row), map_.lower_bound(row));
    ExpectSamePlace(store.upper_bound(row), map_.upper_bound(row));
    ExpectSamePlace(store.find(row), map_.find(row));
  }
  // Both list the same rows, forwards and backwards.
  void Compare() const {
    ASSERT_EQ(store_.size(), map_.size());
    ASSERT_EQ(store_.empty(), map_.empty());
    Listed listed;
    for (const auto& [row, data] : store_) listed.emplace_back(row, data.style);
    ASSERT_EQ(listed, Listed(map_.begin(), map_.end()));
    Listed backwards;
    for (auto it = store_.end(); it != store_.begin();) {
      --it;
      backwards.emplace_back(it->first, it->second.style);
    }
    ASSERT_EQ(backwards, Listed(map_.rbegin(), map_.rend()));
  }

  RowStore& store() { return store_; }

 private:
  template <typename It>
  void ExpectSamePlace(It it, std::map<long, StyleId>::const_iterator expected) const {
    if (expected == map_.end()) {
      EXPECT_TRUE(it == RowStore::const_iterator(store_.end()));
      return;
    }
    ASSERT_FALSE(it == RowStore::const_iterator(store_.end())) << "row " << expected->first;
    EXPECT_EQ(it->first, expected->first);
    EXPECT_EQ(it->second.style, expected->second);
  }

  RowStore store_;
  std::map<long, StyleId> map_;
};

TEST(EditCostRowStore, SeededStepsListWhatAMapLists) {
  for (unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    auto between = [&](long low, long high) {
      return std::uniform_int_distribution<long>(low, high)(random);
    };
    StoreBesideMap both;
    StyleId tag = 0;
    // Rows gather in a few thousand at the top, with a few near the sheet's end.
    auto anyRow = [&] {
      return between(0, 9) == 0 ? between(kMaxRows - 600, kMaxRows) : between(1, 3000);
    };
    for (long row = 1; row <= 1200; ++row) both.Make(row, ++tag);  // filled from the top down
    for (int step = 0; step < 1000; ++step) {
      switch (between(0, 9)) {
        case 0:
        case 1:
        case 2:
          for (long n = between(1, 40), row = anyRow(); n > 0; --n, ++row)
            if (row <= kMaxRows) both.Make(row, ++tag);
          break;
        case 3:
          both.Erase(anyRow());
          break;
        case 4: {
          const long first = anyRow();
          both.EraseRows(first, first + between(0, 600));
          break;
        }
        case 5: {
          const long first = anyRow();
          both.EraseOdd(first, first + between(0, 900));
          break;
        }
        case 6:
          both.Shift(anyRow(), between(1, 300));
          break;
        case 7: {
          const long from = between(2, 3000);
          both.Shift(from, -between(1, from - 1));
          break;
        }
        default:
          for (int n = 0; n < 8; ++n) both.LookUp(anyRow());
      }
      both.Compare();
      if (testing::Test::HasFatalFailure()) return;
    }
  }
}

// Rows 1 to 1024 filled in order make full blocks; the cases touch their borders.
struct EdgeCase {
  const char* name;
  bool filled;
  std::function<void(StoreBesideMap&)> steps;
};

const EdgeCase kEdgeCases[] = {
    {"EmptyStore", false,
     [](StoreBesideMap& s) {
       s.LookUp(1);
       s.EraseRows(1, kMaxRows);
       s.Shift(1, 5);
       s.Shift(10, -5);
       s.EraseOdd(1, kMaxRows);
     }},
    {"ShiftAtFirstRow", true,
     [](StoreBesideMap& s) {
       s.Shift(1, 3);
       s.Shift(4, -3);
       s.Shift(1, 1);
     }},
    {"ShiftAtLastRow", true,
     [](StoreBesideMap& s) {
       s.Shift(1024, 10);
       s.Shift(1034, -9);
       s.Shift(1025, 100);
     }},
    {"RowsPastTheSheetsEndDropped", true,
     [](StoreBesideMap& s) {
       s.Make(kMaxRows - 1, 5000);
       s.Make(kMaxRows, 5001);
       s.Shift(kMaxRows - 1, 1);
       s.Shift(600, kMaxRows - 1000);
       s.LookUp(kMaxRows);
     }},
    {"WholeBlockErased", true,
     [](StoreBesideMap& s) {
       s.EraseRows(257, 512);
       s.LookUp(256);
       s.LookUp(257);
       s.LookUp(513);
       s.EraseRows(1, 256);
       s.EraseOdd(1, kMaxRows);
     }},
    {"FirstRowsOfABlockErasedAndMadeAgain", true,
     [](StoreBesideMap& s) {
       s.EraseRows(10, 20);  // room at the end of the block before
       s.EraseOdd(257, 300);
       s.Make(257, 5000);
       s.LookUp(257);
       s.Erase(258);
       s.Make(258, 5001);
     }},
    {"BoundsAtBlockBorders", true,
     [](StoreBesideMap& s) {
       for (long row : {0L, 1L, 255L, 256L, 257L, 512L, 513L, 1024L, 1025L}) s.LookUp(row);
       s.Erase(257);
       s.Erase(256);
       for (long row : {255L, 256L, 257L, 258L}) s.LookUp(row);
     }},
    {"RowsMadeInTheMiddleOfFullBlocks", true,
     [](StoreBesideMap& s) {
       s.Shift(300, 600);
       for (long row = 300; row < 900; ++row) s.Make(row, 7000 + row);
       s.Shift(256, 1);
       s.Make(256, 9000);
       s.LookUp(257);
     }},
    {"RowsMadeOneAfterAnotherAboveTheRowsUnderThem", true,
     [](StoreBesideMap& s) {
       s.Shift(1000, 2000);
       for (long row = 1000; row < 3000; ++row) s.Make(row, 7000 + row);
       s.LookUp(2999);
       s.LookUp(3000);
     }},
};

void PrintTo(const EdgeCase& c, std::ostream* out) {
  *out << c.name;
}

class EditCostRowStoreEdges : public testing::TestWithParam<EdgeCase> {};

TEST_P(EditCostRowStoreEdges, ListsWhatAMapLists) {
  StoreBesideMap both;
  if (GetParam().filled)
    for (long row = 1; row <= 1024; ++row) both.Make(row, static_cast<StyleId>(row));
  GetParam().steps(both);
  both.Compare();
}

INSTANTIATE_TEST_SUITE_P(, EditCostRowStoreEdges, testing::ValuesIn(kEdgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A row's cells stay where they are while other rows are made beside it and its block splits.
TEST(EditCostRowStore, CellsStayWhileRowsAreMadeBesideThem) {
  RowStore store;
  for (long row = 1; row <= 511; row += 2) store[row];  // a full block
  Cell& cell = store[129].GetOrCreate(3, 0);
  for (long row = 2; row <= 512; row += 2) store[row];
  store.Shift(100, 1000);
  EXPECT_EQ(store.at(1129).Find(3), &cell);
}

}  // namespace
}  // namespace platform::excel
