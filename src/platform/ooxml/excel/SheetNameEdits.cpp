#include "platform/ooxml/excel/SheetNameEdits.h"

#include <pugixml.hpp>

#include "platform/automation/Text.h"
#include "platform/excel/FormulaEdits.h"
#include "platform/ooxml/Xml.h"
#include "platform/ooxml/excel/PlaceEdits.h"

namespace platform::ooxml::excel {
namespace {

// Elements whose text is a formula.
bool HoldsFormula(std::string_view name) {
  return name == "formula" || name == "formula1" || name == "formula2" || name == "f" ||
         name == "calculatedColumnFormula" || name == "totalsRowFormula" || name == "definedName";
}

// Every formula at or under `node`, renamed in place; whether any changed.
bool RenameFormulas(pugi::xml_node node, std::string_view from, std::string_view to) {
  if (!HoldsElements(node)) {
    if (!HoldsFormula(LocalName(node))) return false;
    const auto renamed = platform::excel::RenameSheetIn(node.text().get(), from, to);
    if (renamed) node.text().set(renamed->c_str());
    return renamed.has_value();
  }
  bool changed = false;
  for (pugi::xml_node child : node.children())
    if (child.type() == pugi::node_element) changed |= RenameFormulas(child, from, to);
  return changed;
}

// A formula names another sheet only with "!".
bool MayNameSheet(std::string_view xml) {
  return xml.find('!') != std::string_view::npos;
}

}  // namespace

std::optional<std::string> RenameSheetInElement(std::string_view xml, std::string_view from,
                                                std::string_view to) {
  if (!MayNameSheet(xml)) return std::nullopt;
  pugi::xml_document document = ParseXml(xml, "element");
  if (!RenameFormulas(document.document_element(), from, to)) return std::nullopt;
  return SerializeXmlNode(document.document_element());
}

std::optional<std::string> RenameSheetInPart(std::string_view xml, std::string_view partName,
                                             std::string_view from, std::string_view to) {
  if (!MayNameSheet(xml)) return std::nullopt;
  pugi::xml_document document = ParseXml(xml, partName);
  if (!RenameFormulas(document.document_element(), from, to)) return std::nullopt;
  return SerializeXml(document);
}

std::optional<std::string> RenameSheetInPivotCache(std::string_view xml, std::string_view partName,
                                                   std::string_view from, std::string_view to) {
  if (xml.find("worksheetSource") == std::string_view::npos) return std::nullopt;
  pugi::xml_document document = ParseXml(xml, partName);
  pugi::xml_attribute sheet = WorkbookSheetSource(document.document_element()).attribute("sheet");
  if (!sheet || automation::FoldCase(sheet.value()) != automation::FoldCase(from))
    return std::nullopt;
  sheet.set_value(std::string(to).c_str());
  return SerializeXml(document);
}

}  // namespace platform::ooxml::excel
