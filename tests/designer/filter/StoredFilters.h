// A template's filters as the simulated ERP stores them, one line each: group, sequence, filter
// id, and/or code, operator code, fixed-value code and text ("1 3 2 2 1 2
// QarnFiltersOnThisCell0|x").
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/system/Sqlite.h"

namespace designer::filter {

inline std::vector<std::string> StoredFilters(platform::system::SqliteDatabase& db,
                                              std::string_view templateName) {
  auto query = db.Prepare(
      "SELECT group_id || ' ' || sequence || ' ' || filter_id || ' ' || and_or || ' ' || "
      "filter_type || ' ' || fixed_value || ' ' || filter FROM template_filters WHERE "
      "template = ? ORDER BY group_id, sequence, filter_id");
  query.Bind(1, templateName);
  std::vector<std::string> lines;
  while (query.Step()) lines.push_back(query.Text(0));
  return lines;
}

}  // namespace designer::filter
