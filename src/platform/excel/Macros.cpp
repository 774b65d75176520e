/*
 * Keeps macros in the order they were added and finds one by a linear scan, so when two entries
 * match a name the first added wins; nothing rejects duplicates.
 */
#include "platform/excel/Macros.h"

#include "platform/automation/Collection.h"

namespace platform::excel {

void Macros::Add(std::string qualifiedName, Macro macro) {
  macros_.emplace_back(std::move(qualifiedName), std::move(macro));
}

const Macro* Macros::Find(std::string_view procedure) const {
  // A name with a dot matches only a whole stored name. A plain name also matches the part after a
  // stored name's first dot: "Run" finds "Module1.Run".
  const bool qualified = procedure.find('.') != std::string_view::npos;
  for (const auto& [name, macro] : macros_) {
    if (automation::EqualsIgnoreCase(name, procedure)) return &macro;
    const auto dot = name.find('.');
    if (!qualified && dot != std::string::npos &&
        automation::EqualsIgnoreCase(std::string_view(name).substr(dot + 1), procedure))
      return &macro;
  }
  return nullptr;
}

}  // namespace platform::excel
