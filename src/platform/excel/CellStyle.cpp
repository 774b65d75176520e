/*
 * Interns each distinct CellStyle once, id 0 being the default, finding existing ids through an
 * ordered index.
 */
#include "platform/excel/CellStyle.h"

namespace platform::excel {

StyleTable::StyleTable() {
  styles_.emplace_back();
  index_.emplace(styles_.front(), 0);
}

void StyleTable::SetDefault(const CellStyle& style) {
  if (styles_.size() != 1) return;
  // The old default's key must go, since it no longer matches the stored style.
  index_.clear();
  styles_.front() = style;
  index_.emplace(style, 0);
}

StyleId StyleTable::Intern(const CellStyle& style) {
  if (auto it = index_.find(style); it != index_.end()) return it->second;
  const auto id = static_cast<StyleId>(styles_.size());
  styles_.push_back(style);
  index_.emplace(style, id);
  return id;
}

StyleId StyleTable::Modify(StyleId id, const std::function<void(CellStyle&)>& change) {
  // The change works on a copy, so other cells with this id keep their format.
  CellStyle style = styles_[id];
  change(style);
  return Intern(style);
}

}  // namespace platform::excel
