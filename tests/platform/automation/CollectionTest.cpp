/*
 * Checks the automation Collection and array Variants against the runtime's rules. Keys match
 * without regard to letter case. Items keep their insertion order behind a 1-based index, and
 * adding before or after a position shifts the items that follow. Failures raise the runtime's
 * error numbers. Arrays carry their own lower and upper bound for each dimension and are copied as
 * values.
 */
#include "platform/automation/Collection.h"

#include <gtest/gtest.h>

#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"

#include "tests/support/Errors.h"

namespace platform::automation {
namespace {

using testing_support::ErrorNumberOf;

TEST(Collection, KeysIgnoreCaseAndOrderIsKept) {
  Collection c;
  c.Add("one", "Alpha");
  c.Add("two", "beta");
  c.Add("zero", "Zero", Variant(std::int32_t{1}));  // before the first
  // This item has no key, and its after position is the key "BETA", which finds "beta" regardless
  // of case, so "three" lands right after "two", here at the end.
  c.Add("three", std::nullopt, Variant(), Variant("BETA"));
  EXPECT_EQ(c.Count(), 4);
  EXPECT_EQ(c.Item("ALPHA").AsString(), "one");
  EXPECT_EQ(c.Item(1).AsString(), "zero");
  std::vector<std::string> order;
  for (auto& e : c) order.push_back(e.value.AsString());
  EXPECT_EQ(order, (std::vector<std::string>{"zero", "one", "two", "three"}));
  // Removing "one" by its key in another letter case shifts the later items down, so "two" moves
  // from index 3 to 2.
  c.Remove("alpha");
  EXPECT_EQ(c.Item(2).AsString(), "two");
}

TEST(Collection, ErrorsOfTheRuntime) {
  Collection c;
  c.Add(1.0, "k");
  // The duplicate check ignores case, so "K" clashes with the existing "k".
  EXPECT_EQ(ErrorNumberOf([&] { c.Add(2.0, "K"); }), err::kKeyAlreadyInCollection);
  EXPECT_EQ(ErrorNumberOf([&] { c.Item("missing"); }), err::kInvalidProcedureCall);
  EXPECT_EQ(ErrorNumberOf([&] { c.Remove("missing"); }), err::kInvalidProcedureCall);
  // The collection holds a single item, so index 2 is past its end.
  EXPECT_EQ(ErrorNumberOf([&] { c.Item(2); }), err::kSubscriptOutOfRange);
}

TEST(Variant, ArraysAreValuesWithBounds) {
  Array grid(Bound{1, 2}, Bound{0, 2});
  grid(2, 2) = "x";
  Variant a(grid);
  // Copying the Variant copies the array, so writing through b leaves a's cell at "x".
  Variant b = a;
  b.AsArray()(2, 2) = "y";
  EXPECT_EQ(a.AsArray()(2, 2).AsString(), "x");
  EXPECT_EQ(a.AsArray().LBound(1), 1);
  EXPECT_EQ(a.AsArray().UBound(2), 2);
  // The first dimension runs from 1 to 2, so index 0 is outside it; UBound(3) asks for a dimension
  // that this two-dimensional array does not have.
  EXPECT_EQ(ErrorNumberOf([&] { a.AsArray()(0, 0); }), err::kSubscriptOutOfRange);
  EXPECT_EQ(ErrorNumberOf([&] { a.AsArray().UBound(3); }), err::kSubscriptOutOfRange);

  Array list = Array::Of({Variant(std::int32_t{1}), Variant("two")});
  // Array::Of gives a 0-based list, 0..1, as list(1) being "two" shows; ReDimPreserve(2) extends
  // it to 0..2, keeps both items and leaves the new slot Empty.
  list.ReDimPreserve(2);
  EXPECT_EQ(list.UBound(), 2);
  EXPECT_EQ(list(1).AsString(), "two");
  EXPECT_TRUE(list(2).IsEmpty());
  EXPECT_EQ(TypeName(Variant(list)), "Variant()");
  EXPECT_EQ(TypeName(Variant::Nothing()), "Nothing");
  EXPECT_EQ(ErrorNumberOf([] { Variant(3.0).AsString(); }), err::kTypeMismatch);
  EXPECT_EQ(ErrorNumberOf([] { Variant(3.0).AsObject(); }), err::kObjectRequired);
  EXPECT_EQ(ErrorNumberOf([] { Variant::Nothing().As<Collection>(); }), err::kObjectVariableNotSet);
}

}  // namespace
}  // namespace platform::automation
