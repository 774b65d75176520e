/*
 * Rewrites the formula texts inside kept XML. Each rewrite parses the text with pugixml, walks its
 * elements, and passes the text of each leaf element with a formula-holding name to a
 * `FormulaRewrite` callback. It serializes only when some formula changed, and otherwise returns
 * nullopt. A sheet rename builds its callback from `RenameSheetIn`, after a cheap check on the raw
 * text. A pivot cache instead has the `sheet` attribute of its worksheet source compared and
 * replaced.
 */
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
  // Matched by local name only, so a prefixed "x:f" counts as "f".
  return name == "formula" || name == "formula1" || name == "formula2" || name == "f" ||
         name == "calculatedColumnFormula" || name == "totalsRowFormula" || name == "definedName";
}

// Every formula at or under `node`, rewritten in place; whether any changed.
bool RewriteFormulas(pugi::xml_node node, const FormulaRewrite& rewrite) {
  // A node with element children is never itself taken as a formula. Only a leaf whose name passes
  // HoldsFormula has its whole text passed to the rewrite.
  if (!HoldsElements(node)) {
    if (!HoldsFormula(LocalName(node))) return false;
    const auto rewritten = rewrite(node.text().get());
    // The text is replaced only when the callback gives one. A nullopt leaves the node untouched
    // and counts as no change.
    if (rewritten) node.text().set(rewritten->c_str());
    return rewritten.has_value();
  }
  // `|=` rather than `||`, so every child is still visited after one has changed.
  bool changed = false;
  for (pugi::xml_node child : node.children())
    if (child.type() == pugi::node_element) changed |= RewriteFormulas(child, rewrite);
  return changed;
}

FormulaRewrite SheetRename(std::string_view from, std::string_view to) {
  // The lambda captures the views, not copies, so the caller's `from` and `to` texts must outlive
  // the returned function. Here the function is used only within the call that builds it.
  return [from, to](std::string_view formula) {
    return platform::excel::RenameSheetIn(formula, from, to);
  };
}

// A formula names another sheet only with "!".
bool MayNameSheet(std::string_view xml) {
  // A quick check on the raw text: with no '!' anywhere, no formula can name a sheet, and parsing
  // is skipped.
  return xml.find('!') != std::string_view::npos;
}

}  // namespace

std::optional<std::string> RewriteFormulasInElement(std::string_view xml,
                                                    const FormulaRewrite& rewrite) {
  pugi::xml_document document = ParseXml(xml, "element");
  // Nothing changed, so nullopt, without serializing the element again.
  if (!RewriteFormulas(document.document_element(), rewrite)) return std::nullopt;
  return SerializeXmlNode(document.document_element());
}

std::optional<std::string> RewriteFormulasInPart(std::string_view xml, std::string_view partName,
                                                 const FormulaRewrite& rewrite) {
  pugi::xml_document document = ParseXml(xml, partName);
  if (!RewriteFormulas(document.document_element(), rewrite)) return std::nullopt;
  // Unlike the element form, this serializes the whole document rather than just its root element.
  return SerializeXml(document);
}

std::optional<std::string> RenameSheetInElement(std::string_view xml, std::string_view from,
                                                std::string_view to) {
  if (!MayNameSheet(xml)) return std::nullopt;
  return RewriteFormulasInElement(xml, SheetRename(from, to));
}

std::optional<std::string> RenameSheetInPart(std::string_view xml, std::string_view partName,
                                             std::string_view from, std::string_view to) {
  if (!MayNameSheet(xml)) return std::nullopt;
  return RewriteFormulasInPart(xml, partName, SheetRename(from, to));
}

std::optional<std::string> RenameSheetInPivotCache(std::string_view xml, std::string_view partName,
                                                   std::string_view from, std::string_view to) {
  // Substring test before parsing, so a cache with no worksheet source is never parsed.
  if (xml.find("worksheetSource") == std::string_view::npos) return std::nullopt;
  pugi::xml_document document = ParseXml(xml, partName);
  pugi::xml_attribute sheet = WorkbookSheetSource(document.document_element()).attribute("sheet");
  // Sheet names are compared case-folded, so "Data" matches "DATA". A missing attribute or a
  // different name gives nullopt.
  if (!sheet || automation::FoldCase(sheet.value()) != automation::FoldCase(from))
    return std::nullopt;
  sheet.set_value(std::string(to).c_str());
  return SerializeXml(document);
}

}  // namespace platform::ooxml::excel
