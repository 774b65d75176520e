/*
 * Checks a calculation chain part against the sheets. It parses the part, requires a calcChain
 * root, and walks each c element in order, carrying the last sheet id forward. It rejects the
 * chain on an unknown sheet, an unreadable cell reference, a missing cell or a cell without a
 * formula.
 */
#include "platform/ooxml/excel/CalcChain.h"

#include "platform/ooxml/Xml.h"
#include "platform/ooxml/excel/SheetReader.h"

namespace platform::ooxml::excel {

bool CalcChainNamesFormulas(
    std::string_view xml,
    const std::map<unsigned long, const platform::excel::SheetModel*>& sheets) {
  const pugi::xml_document document = ParseXml(xml, "calcChain");
  const pugi::xml_node root = document.document_element();
  if (LocalName(root) != "calcChain") return false;
  unsigned long sheetId = 0;  // an entry without a sheet id is on the sheet of the one before
  for (pugi::xml_node entry : root.children()) {
    if (entry.type() != pugi::node_element || LocalName(entry) != "c") continue;
    // An i that cannot be read as a number gives 0, which matches only if the map has a sheet
    // keyed 0.
    if (const pugi::xml_attribute i = entry.attribute("i")) sheetId = i.as_ullong(0);
    const auto sheet = sheets.find(sheetId);
    long row = 0, column = 0;
    if (sheet == sheets.end() || !ParseCellReference(entry.attribute("r").value(), row, column))
      return false;
    const platform::excel::Cell* cell = sheet->second->FindCell(row, column);
    if (!cell || !cell->formula()) return false;
  }
  // A chain with no c entries passes.
  return true;
}

}  // namespace platform::ooxml::excel
