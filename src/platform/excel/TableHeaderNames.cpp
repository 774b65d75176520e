/*
 * Names a table's columns from written header texts: unwritten columns keep their names, and
 * written ones are made unique left to right against a case-folded set.
 */
#include "platform/excel/TableHeaderNames.h"

#include <set>

#include "platform/automation/Text.h"

namespace platform::excel {

std::vector<std::string> HeaderColumnNames(const std::vector<std::string>& columns,
                                           const std::vector<std::optional<std::string>>& written) {
  std::vector<std::string> names = columns;
  std::set<std::string> taken;  // folded
  for (std::size_t k = 0; k < names.size(); ++k)
    if (k >= written.size() || !written[k]) taken.insert(automation::FoldCase(names[k]));
  for (std::size_t k = 0; k < names.size() && k < written.size(); ++k) {
    if (!written[k]) continue;
    const bool empty = written[k]->empty();
    const std::string base = empty ? "Column" : *written[k];
    std::string name = empty ? base + "1" : base;
    // Each placed name joins `taken`, so two headers both written "P1" with no other "P1" become
    // "P1" and "P12"; two empty ones become "Column1" and "Column2".
    for (long n = 2; taken.count(automation::FoldCase(name)) != 0; ++n)
      name = base + std::to_string(n);
    taken.insert(automation::FoldCase(name));
    names[k] = std::move(name);
  }
  return names;
}

}  // namespace platform::excel
