/*
 * Implements the Variant, the Currency conversion, the Array and the default late-binding members
 * of Object. A Variant holds exactly one alternative of a std::variant. Its accessors return the
 * held value only when it has exactly the type asked for, and otherwise raise an automation error
 * without converting. Arrays sit behind a unique_ptr box, so the copy constructor and copy
 * assignment copy them deeply. Array keeps one bound per dimension and a single flat vector of
 * elements, in which the first subscript varies fastest.
 */
#include "platform/automation/Variant.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include "platform/automation/AutomationError.h"

namespace platform::automation {

Object::~Object() = default;

// Both defaults ignore their arguments and raise member-not-supported, so an object answers late
// binding only where a derived class overrides it.
Variant Object::Invoke(std::string_view, CallKind, std::span<Variant>) {
  Raise(err::kMemberNotSupported);
}

Variant Object::InvokeId(long, std::span<Variant>, CallKind) {
  Raise(err::kMemberNotSupported);
}

// Rounds to the nearest ten-thousandth: 1.23456 scales to 12345.6 and becomes 12346. The negated
// test also raises for NaN, whose comparison is false, and keeps the cast to int64 in range.
Currency Currency::FromDouble(double value) {
  const double scaled = std::nearbyint(value * 10000.0);
  if (!(std::fabs(scaled) < 9.2e18)) Raise(err::kOverflow);
  return Currency{static_cast<std::int64_t>(scaled)};
}

void RaiseTypeMismatch() {
  Raise(err::kTypeMismatch);
}
void RaiseObjectNotSet() {
  Raise(err::kObjectVariableNotSet);
}

// Checks against the 32-bit range so that a Long variant never holds a truncated value; where long
// is itself 32 bits, the test never fires.
Variant::Variant(long v) {
  if (v < INT32_MIN || v > INT32_MAX) Raise(err::kOverflow);
  value_ = static_cast<std::int32_t>(v);
}

Variant::Variant(Array array) : value_(ArrayBox{std::make_unique<Array>(std::move(array))}) {}

// ArrayBox cannot be copied, so the array is copied into a new box by hand; the if constexpr only
// lets the generic branch compile for that alternative, which it never reaches.
Variant::Variant(const Variant& other) {
  if (const auto* box = std::get_if<ArrayBox>(&other.value_)) {
    value_ = ArrayBox{std::make_unique<Array>(*box->array)};
  } else {
    std::visit(
        [this](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (!std::is_same_v<T, ArrayBox>) value_ = v;
        },
        other.value_);
  }
}

// Copies first and then moves in, so that if copying an array throws, this variant stays as it
// was.
Variant& Variant::operator=(const Variant& other) {
  if (this != &other) {
    Variant copy(other);
    *this = std::move(copy);
  }
  return *this;
}

Variant::~Variant() = default;

VarType Variant::Type() const {
  // Indexed by the alternative's position in value_, so this table must list the types in the same
  // order as the std::variant.
  static constexpr VarType kTypes[] = {VarType::Empty,    VarType::Null, VarType::Boolean,
                                       VarType::Integer,  VarType::Long, VarType::Double,
                                       VarType::Currency, VarType::Date, VarType::String,
                                       VarType::Object,   VarType::Array};
  return kTypes[value_.index()];
}

bool Variant::IsNumber() const {
  switch (Type()) {
    case VarType::Boolean:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Double:
    case VarType::Currency:
      return true;
    default:
      return false;
  }
}

const std::string& Variant::AsString() const {
  if (const auto* s = std::get_if<std::string>(&value_)) return *s;
  RaiseTypeMismatch();
}

bool Variant::AsBool() const {
  if (const auto* b = std::get_if<bool>(&value_)) return *b;
  RaiseTypeMismatch();
}

Date Variant::AsDate() const {
  if (const auto* d = std::get_if<Date>(&value_)) return *d;
  RaiseTypeMismatch();
}

ObjectRef Variant::AsObject() const {
  if (const auto* o = std::get_if<ObjectRef>(&value_)) return *o;
  Raise(err::kObjectRequired);
}

Array& Variant::AsArray() {
  if (auto* box = std::get_if<ArrayBox>(&value_)) return *box->array;
  RaiseTypeMismatch();
}

const Array& Variant::AsArray() const {
  if (const auto* box = std::get_if<ArrayBox>(&value_)) return *box->array;
  RaiseTypeMismatch();
}

std::string TypeName(const Variant& v) {
  switch (v.Type()) {
    case VarType::Empty:
      return "Empty";
    case VarType::Null:
      return "Null";
    case VarType::Boolean:
      return "Boolean";
    case VarType::Integer:
      return "Integer";
    case VarType::Long:
      return "Long";
    case VarType::Double:
      return "Double";
    case VarType::Currency:
      return "Currency";
    case VarType::Date:
      return "Date";
    case VarType::String:
      return "String";
    case VarType::Object:
      // Nothing has no object to ask; any other object names itself through its TypeName override.
      return v.IsNothing() ? "Nothing" : v.AsObject()->TypeName();
    case VarType::Array:
      return "Variant()";
  }
  return "Unknown";
}

// Array ---------------------------------------------------------------------------------------

Array::Array(long lower, long upper) {
  ReDim(lower, upper);
}

Array::Array(Bound first, Bound second) : bounds_{first, second} {
  elements_.resize(static_cast<std::size_t>(first.Count()) *
                   static_cast<std::size_t>(second.Count()));
}

Array Array::Of(std::vector<Variant> values) {
  Array a;
  // Zero-based with one dimension; an empty vector gives bounds 0 to -1 and no elements.
  a.bounds_ = {Bound{0, static_cast<long>(values.size()) - 1}};
  a.elements_ = std::move(values);
  return a;
}

long Array::LBound(int dimension) const {
  if (dimension < 1 || dimension > Dimensions()) Raise(err::kSubscriptOutOfRange);
  return bounds_[dimension - 1].lower;
}

long Array::UBound(int dimension) const {
  if (dimension < 1 || dimension > Dimensions()) Raise(err::kSubscriptOutOfRange);
  return bounds_[dimension - 1].upper;
}

std::size_t Array::Size() const {
  return elements_.size();
}

std::size_t Array::Offset(long i) const {
  if (Dimensions() != 1 || i < bounds_[0].lower || i > bounds_[0].upper)
    Raise(err::kSubscriptOutOfRange);
  return static_cast<std::size_t>(i - bounds_[0].lower);
}

std::size_t Array::Offset(long i, long j) const {
  if (Dimensions() != 2 || i < bounds_[0].lower || i > bounds_[0].upper || j < bounds_[1].lower ||
      j > bounds_[1].upper)
    Raise(err::kSubscriptOutOfRange);
  // The first subscript varies fastest: with both dimensions starting at 1 and 3 elements in the
  // first, (2, 2) lands at 1 + 1 * 3 = 4.
  return static_cast<std::size_t>(i - bounds_[0].lower) +
         static_cast<std::size_t>(j - bounds_[1].lower) *
             static_cast<std::size_t>(bounds_[0].Count());
}

Variant& Array::operator()(long i) {
  return elements_[Offset(i)];
}
const Variant& Array::operator()(long i) const {
  return elements_[Offset(i)];
}
Variant& Array::operator()(long i, long j) {
  return elements_[Offset(i, j)];
}
const Variant& Array::operator()(long i, long j) const {
  return elements_[Offset(i, j)];
}

void Array::ReDim(long lower, long upper) {
  // An upper bound equal to lower - 1 is allowed and gives an empty array; every element is reset
  // to Empty.
  if (upper < lower - 1) Raise(err::kSubscriptOutOfRange);
  bounds_ = {Bound{lower, upper}};
  elements_.assign(static_cast<std::size_t>(bounds_[0].Count()), Variant());
}

void Array::ReDimPreserve(long upper) {
  if (bounds_.empty()) {
    ReDim(0, upper);
    return;
  }
  // Only the last dimension may change. It varies slowest, so resizing the flat vector keeps every
  // existing element at its offset and only appends or drops whole slices, each of stride
  // elements.
  Bound& last = bounds_.back();
  if (upper < last.lower - 1) Raise(err::kSubscriptOutOfRange);
  last.upper = upper;
  std::size_t stride = 1;
  for (std::size_t d = 0; d + 1 < bounds_.size(); ++d)
    stride *= static_cast<std::size_t>(bounds_[d].Count());
  elements_.resize(stride * static_cast<std::size_t>(last.Count()));
}

}  // namespace platform::automation
