// A workbook of two sheets with a table, made to the case: "Data" holding the table, "Summary"
// beside it.
#pragma once

#include <string>

namespace platform::ooxml::excel {

inline constexpr const char* kTablePart = "xl/tables/table1.xml";

// A table's part: its name, range, columns (<tableColumn> elements) and what its root adds.
std::string TablePart(const std::string& name, const std::string& ref, const std::string& columns,
                      const std::string& attributes = {});

// A workbook whose sheet "Data" holds `rows` and the table `table` (kTablePart), beside a sheet
// "Summary" holding `summary` (what follows its <sheetData>); `names` are <definedName> elements.
std::string WorkbookWithTable(const std::string& rows, const std::string& table,
                              const std::string& summary = "<sheetData/>",
                              const std::string& names = {});

}  // namespace platform::ooxml::excel
