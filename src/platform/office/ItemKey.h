// The argument of an Office collection's Item: a 1-based index or a name, as a caller may pass
// either (Names(1), Names("Total"), Worksheets(sheetVariant)).
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "platform/automation/Conversions.h"
#include "platform/automation/Variant.h"

namespace platform::office {

class ItemKey {
 public:
  ItemKey(long index) : key_(index) {}
  ItemKey(int index) : key_(static_cast<long>(index)) {}
  ItemKey(const char* name) : key_(std::string(name)) {}
  ItemKey(std::string_view name) : key_(std::string(name)) {}
  ItemKey(const std::string& name) : key_(name) {}
  // A text Variant is a name; anything else is read as an index (13 when it is no number).
  ItemKey(const automation::Variant& v) {
    if (v.IsString())
      key_ = v.AsString();
    else
      key_ = static_cast<long>(automation::CLng(v));
  }

  bool IsName() const { return std::holds_alternative<std::string>(key_); }
  const std::string& name() const { return std::get<std::string>(key_); }
  long index() const { return std::get<long>(key_); }

 private:
  std::variant<long, std::string> key_;
};

}  // namespace platform::office
