// Variant of the Basic runtime: Empty, Null, Boolean, Integer (16-bit), Long (32-bit), Double,
// Currency, Date, String, Object (possibly Nothing) and arrays of Variants with one or two
// dimensions and their own lower bounds. Arrays are values: copying a Variant copies its array.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/automation/Date.h"
#include "platform/automation/Object.h"

namespace platform::automation {

// VarType() numbers.
enum class VarType : int {
  Empty = 0,
  Null = 1,
  Integer = 2,
  Long = 3,
  Double = 5,
  Currency = 6,
  Date = 7,
  String = 8,
  Object = 9,
  Boolean = 11,
  Array = 0x2000 | 12,  // vbArray + vbVariant
};

// Currency: a fixed-point number with four decimals.
struct Currency {
  std::int64_t scaled = 0;  // value * 10000
  static Currency FromDouble(double value);
  double ToDouble() const { return static_cast<double>(scaled) / 10000.0; }
  auto operator<=>(const Currency&) const = default;
};

class Array;

class Variant {
 public:
  struct NullTag {};

  Variant() = default;
  Variant(NullTag) : value_(NullTag{}) {}
  Variant(bool v) : value_(v) {}
  Variant(std::int16_t v) : value_(v) {}
  Variant(std::int32_t v) : value_(v) {}
  // A long that does not fit a Long raises 6.
  Variant(long v);
  Variant(double v) : value_(v) {}
  Variant(Currency v) : value_(v) {}
  Variant(Date v) : value_(v) {}
  Variant(std::string v) : value_(std::move(v)) {}
  Variant(std::string_view v) : value_(std::string(v)) {}
  Variant(const char* v) : value_(std::string(v)) {}
  Variant(ObjectRef v) : value_(std::move(v)) {}
  template <class T>
  requires std::is_base_of_v<Object, T> Variant(std::shared_ptr<T> v)
      : value_(ObjectRef(std::move(v))) {}
  Variant(Array array);

  Variant(const Variant& other);
  Variant(Variant&&) noexcept = default;
  Variant& operator=(const Variant& other);
  Variant& operator=(Variant&&) noexcept = default;
  ~Variant();

  static Variant Null() { return Variant(NullTag{}); }
  // An Object variant that holds Nothing.
  static Variant Nothing() { return Variant(ObjectRef()); }

  VarType Type() const;
  bool IsEmpty() const { return value_.index() == 0; }
  bool IsNull() const { return std::holds_alternative<NullTag>(value_); }
  bool IsObject() const { return std::holds_alternative<ObjectRef>(value_); }
  bool IsNothing() const { return IsObject() && !std::get<ObjectRef>(value_); }
  bool IsArray() const { return std::holds_alternative<ArrayBox>(value_); }
  bool IsString() const { return std::holds_alternative<std::string>(value_); }
  // IsNumeric of the runtime without text parsing: Boolean, Integer, Long, Double, Currency.
  bool IsNumber() const;

  // Exact accessors: raise 13 when the variant holds another type (no conversion).
  const std::string& AsString() const;
  bool AsBool() const;
  Date AsDate() const;
  // The object, or 424 when the variant holds no object; Nothing gives a null ref.
  ObjectRef AsObject() const;
  // The object cast to T: 91 when Nothing, 13 when it is another class.
  template <class T>
  std::shared_ptr<T> As() const;
  Array& AsArray();
  const Array& AsArray() const;

  template <class T>
  const T* Get() const {
    return std::get_if<T>(&value_);
  }

 private:
  struct ArrayBox {
    std::unique_ptr<Array> array;
  };
  std::variant<std::monostate, NullTag, bool, std::int16_t, std::int32_t, double, Currency, Date,
               std::string, ObjectRef, ArrayBox>
      value_;
};

[[noreturn]] void RaiseTypeMismatch();
[[noreturn]] void RaiseObjectNotSet();

template <class T>
std::shared_ptr<T> Variant::As() const {
  ObjectRef object = AsObject();
  if (!object) RaiseObjectNotSet();
  auto typed = std::dynamic_pointer_cast<T>(object);
  if (!typed) RaiseTypeMismatch();
  return typed;
}

// The runtime's TypeName(): "Empty", "Null", "Integer", "Long", "Double", "Currency", "Date",
// "String", "Boolean", "Nothing", the object's own name, or the element name + "()".
std::string TypeName(const Variant& v);

}  // namespace platform::automation

#include "platform/automation/Array.h"
