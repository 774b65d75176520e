/*
 * Builds package fixtures for table tests. TablePart writes a table whose autoFilter covers the
 * same ref as the table. WorkbookWithTable starts from DataAndSummaryParts and adds sheet1, which
 * holds the given rows and one tablePart, and that sheet's relationships. It also adds sheet2,
 * which holds the summary XML, and the table part, then packs them with PackageOf.
 */
#include "TableWorkbook.h"

#include <vector>

#include "MinimalWorkbook.h"

namespace platform::ooxml::excel {
namespace {

// Declares both the main and the relationships namespace, so the r:id on sheet1's tablePart has a
// bound prefix.
constexpr const char* kMain =
    R"(xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")";

}  // namespace

// The attributes string is placed raw after ref, so a non-empty one needs its own leading space.
// The id is always 1, and name is also used as displayName.
std::string TablePart(const std::string& name, const std::string& ref, const std::string& columns,
                      const std::string& attributes) {
  return R"(<table xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" id="1" name=")" +
         name + R"(" displayName=")" + name + R"(" ref=")" + ref + "\"" + attributes +
         R"(><autoFilter ref=")" + ref + R"("/>)" + columns +
         R"(<tableStyleInfo name="TableStyleMedium2" showRowStripes="1"/></table>)";
}

std::string WorkbookWithTable(const std::string& rows, const std::string& table,
                              const std::string& summary, const std::string& names) {
  std::vector<FixturePart> parts = DataAndSummaryParts(names);
  // The rels entry rId1 targets ../tables/table1.xml, which is relative to xl/worksheets, so it
  // resolves to xl/tables/table1.xml.
  parts.insert(
      parts.end(),
      {
          {"xl/worksheets/sheet1.xml", kWorksheetType,
           std::string("<worksheet ") + kMain + "><sheetData>" + rows +
               R"(</sheetData><tableParts count="1"><tablePart r:id="rId1"/></tableParts></worksheet>)"},
          {"xl/worksheets/_rels/sheet1.xml.rels", "",
           RelationshipsXml({{"rId1", "table", "../tables/table1.xml"}})},
          {"xl/worksheets/sheet2.xml", kWorksheetType,
           std::string("<worksheet ") + kMain + ">" + summary + "</worksheet>"},
          {kTablePart, "application/vnd.openxmlformats-officedocument.spreadsheetml.table+xml",
           table},
      });
  return PackageOf(parts);
}

}  // namespace platform::ooxml::excel
