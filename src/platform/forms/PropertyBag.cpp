/*
 * Stores named Variant values in writing order, matching names case-insensitively, and drops any
 * value equal to its default. EqualsDefault decides that equality: objects by pointer, except that
 * two StdFonts match when their fonts are equal; Empty only with Empty; numbers by their double
 * values; strings exactly; anything else unequal.
 */
#include "platform/forms/PropertyBag.h"

#include <algorithm>

#include "platform/automation/Conversions.h"
#include "platform/automation/Text.h"
#include "platform/forms/StdFont.h"

namespace platform::forms {

using automation::Variant;

namespace {

bool SameObject(const Variant& a, const Variant& b) {
  const auto left = a.AsObject();
  const auto right = b.AsObject();
  // The same pointer, including two null objects, counts as the same object.
  if (left == right) return true;
  const auto* leftFont = dynamic_cast<const StdFont*>(left.get());
  const auto* rightFont = dynamic_cast<const StdFont*>(right.get());
  return leftFont && rightFont && leftFont->font == rightFont->font;
}

}  // namespace

bool EqualsDefault(const Variant& value, const Variant& defaultValue) {
  // An object never equals a non-object, whichever side it is on.
  if (value.IsObject() || defaultValue.IsObject())
    return value.IsObject() && defaultValue.IsObject() && SameObject(value, defaultValue);
  if (value.IsEmpty() || defaultValue.IsEmpty()) return value.IsEmpty() && defaultValue.IsEmpty();
  if (value.IsNumber() && defaultValue.IsNumber())
    return automation::CDbl(value) == automation::CDbl(defaultValue);
  if (value.IsString() && defaultValue.IsString())
    return value.AsString() == defaultValue.AsString();
  // Mixed kinds such as the number 1 and the string "1" are unequal, so the value is written.
  return false;
}

Variant PropertyBag::ReadProperty(std::string_view name, const Variant& defaultValue) const {
  for (const auto& [key, value] : values_)
    if (automation::EqualsIgnoreCase(key, name)) return value;
  return defaultValue;
}

void PropertyBag::WriteProperty(std::string_view name, const Variant& value,
                                const Variant& defaultValue) {
  // Removing earlier entries first means a rewrite moves the name to the end of Names(), and a
  // write of a default value clears an old one: WriteProperty("size", 8, 8) leaves no "Size".
  std::erase_if(values_, [name](const auto& entry) {
    return automation::EqualsIgnoreCase(entry.first, name);
  });
  if (!EqualsDefault(value, defaultValue)) values_.emplace_back(std::string(name), value);
}

bool PropertyBag::Contains(std::string_view name) const {
  return std::any_of(values_.begin(), values_.end(), [name](const auto& entry) {
    return automation::EqualsIgnoreCase(entry.first, name);
  });
}

std::vector<std::string> PropertyBag::Names() const {
  std::vector<std::string> names;
  for (const auto& entry : values_) names.push_back(entry.first);
  return names;
}

}  // namespace platform::forms
