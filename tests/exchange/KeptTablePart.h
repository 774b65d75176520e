// A table written into a kept workbook file as another program writes it: the tests that open
// such a file and find a table in the way of their edits.
#pragma once

#include <string>

#include "platform/ooxml/Package.h"

namespace exchange {

// A table "Records" over `ref` (two columns, "Key" and "Value", headed on its first row) in the
// sheet part `sheetPart`, whose text `sheetXml` the caller writes back.
inline void AddRecordsTable(platform::ooxml::Package& package, const std::string& sheetPart,
                            std::string& sheetXml, const std::string& ref) {
  const std::string id = package.RelationshipsOf(sheetPart).Add(
      "http://schemas.openxmlformats.org/officeDocument/2006/relationships/table",
      "../tables/table1.xml");
  if (sheetXml.find("xmlns:r=") == std::string::npos)
    sheetXml.insert(
        sheetXml.find("<worksheet") + 10,
        R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")");
  sheetXml.insert(sheetXml.rfind("</worksheet>"),
                  R"(<tableParts count="1"><tablePart r:id=")" + id + R"("/></tableParts>)");
  package.WritePart(
      "xl/tables/table1.xml",
      R"(<table xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" id="1" )"
      R"(name="Records" displayName="Records" ref=")" +
          ref + R"("><autoFilter ref=")" + ref +
          R"("/><tableColumns count="2"><tableColumn id="1" name="Key"/>)"
          R"(<tableColumn id="2" name="Value"/></tableColumns></table>)",
      "application/vnd.openxmlformats-officedocument.spreadsheetml.table+xml");
}

}  // namespace exchange
