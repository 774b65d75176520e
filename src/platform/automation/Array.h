// Arrays of the Basic runtime: one or two dimensions, each with its own lower bound. Indexing out
// of range raises 9; Preserve resizes keep elements where they stay in range.
#pragma once

#include <cstddef>
#include <vector>

namespace platform::automation {

class Variant;

struct Bound {
  long lower = 0;
  long upper = -1;  // upper < lower: no elements
  long Count() const { return upper >= lower ? upper - lower + 1 : 0; }
};

class Array {
 public:
  Array() = default;
  // A one-dimensional array lower..upper.
  Array(long lower, long upper);
  // A two-dimensional array (lower1..upper1, lower2..upper2).
  Array(Bound first, Bound second);
  // A zero-based one-dimensional array of the given values.
  static Array Of(std::vector<Variant> values);

  int Dimensions() const { return static_cast<int>(bounds_.size()); }
  // LBound / UBound; dimension counts from 1; 9 for a dimension the array lacks.
  long LBound(int dimension = 1) const;
  long UBound(int dimension = 1) const;
  std::size_t Size() const;

  Variant& operator()(long i);
  const Variant& operator()(long i) const;
  Variant& operator()(long i, long j);
  const Variant& operator()(long i, long j) const;

  // ReDim: new bounds, every element Empty.
  void ReDim(long lower, long upper);
  // ReDim Preserve: only the last dimension may change.
  void ReDimPreserve(long upper);

  // Elements in storage order: the first index varies fastest, as in the runtime.
  const std::vector<Variant>& Elements() const { return elements_; }

 private:
  std::size_t Offset(long i) const;
  std::size_t Offset(long i, long j) const;

  std::vector<Bound> bounds_;
  std::vector<Variant> elements_;
};

}  // namespace platform::automation
