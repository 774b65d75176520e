// The data carried by a drag and drop between controls (the OLE drag events of a list view).
#pragma once

#include <map>

#include "platform/automation/Variant.h"

namespace platform::forms {

// Clipboard formats, used as keys: a DataObject holds at most one value per format.
inline constexpr int vbCFText = 1;
inline constexpr int vbCFBitmap = 2;
inline constexpr int vbCFFiles = 15;

// Drop effects a drop target reports.
inline constexpr long vbDropEffectNone = 0;
inline constexpr long vbDropEffectCopy = 1;
inline constexpr long vbDropEffectMove = 2;

// The state argument of a drag-over: entering, leaving or moving over a target.
inline constexpr int vbEnter = 0;
inline constexpr int vbLeave = 1;
inline constexpr int vbOver = 2;

inline constexpr int vbOLEDragManual = 0;
inline constexpr int vbOLEDragAutomatic = 1;
inline constexpr int vbOLEDropNone = 0;
inline constexpr int vbOLEDropManual = 1;

class DataObject {
 public:
  // Replaces any value already stored for that format.
  void SetData(automation::Variant value, int format = vbCFText) {
    data_[format] = std::move(value);
  }
  // A format never set gives an empty Variant; GetFormat tells that case apart from a stored empty
  // value.
  automation::Variant GetData(int format = vbCFText) const {
    const auto found = data_.find(format);
    return found == data_.end() ? automation::Variant() : found->second;
  }
  bool GetFormat(int format) const { return data_.count(format) > 0; }
  void Clear() { data_.clear(); }

 private:
  std::map<int, automation::Variant> data_;
};

}  // namespace platform::forms
