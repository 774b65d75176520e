// Whatever goes wrong inside a reader leaves it as an AutomationError, never as another exception.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

#include "platform/automation/AutomationError.h"
#include "platform/ooxml/ModelLimits.h"
#include "platform/ooxml/PackageErrors.h"

namespace platform::ooxml {
namespace {

long NumberOf(const std::function<void()>& read) {
  try {
    ReadingFile(read);
  } catch (const automation::AutomationError& error) {
    return error.number();
  }
  return 0;
}

TEST(HardeningReaders, EveryFailureInsideAReaderIsTheFileLayersError) {
  EXPECT_EQ(NumberOf([] { throw std::bad_alloc(); }), kFileCorrupt);
  EXPECT_EQ(NumberOf([] { throw std::length_error("vector"); }), kFileCorrupt);
  EXPECT_EQ(NumberOf([] { throw std::out_of_range("map::at"); }), kFileCorrupt);
  EXPECT_EQ(NumberOf([] { automation::Raise(53); }), 53) << "the reader's own errors pass";
  EXPECT_EQ(ReadingFile([] { return 7; }), 7);
}

TEST(HardeningReaders, TheBudgetRefusesPastEitherLimit) {
  ModelBudget bytes({.maxModelBytes = 1000, .maxCells = 10});
  // The text, and for each of its three tags a node and a text the tag may end.
  bytes.ChargeXml("<a><b/></a>");
  EXPECT_EQ(bytes.bytes(), 11u + 3 * 2 * 64);
  EXPECT_EQ(NumberOf([&] { bytes.Charge(800); }), kFileCorrupt);
  ModelBudget cells({.maxModelBytes = 1u << 20, .maxCells = 2});
  cells.ChargeCell(0);
  cells.ChargeCell(10);
  EXPECT_EQ(NumberOf([&] { cells.ChargeCell(0); }), kFileCorrupt);
}

}  // namespace
}  // namespace platform::ooxml
