#include "platform/ooxml/excel/SheetElementEdits.h"

#include <functional>

#include <pugixml.hpp>

#include "platform/ooxml/Xml.h"
#include "platform/ooxml/excel/PlaceEdits.h"

namespace platform::ooxml::excel {
namespace {

using namespace platform::excel;

// Sets an attribute (or text) that an edit changed; gives back whether it did.
bool Set(pugi::xml_attribute attribute, const std::optional<std::string>& edited) {
  if (!edited) return false;
  attribute.set_value(edited->c_str());
  return true;
}

bool SetText(pugi::xml_node node, const std::optional<std::string>& edited) {
  if (!edited) return false;
  node.text().set(edited->c_str());
  return true;
}

// The children of `parent` named so, removed when `keep` says they lost their place; whether any
// changed.
bool EachChild(pugi::xml_node parent, std::string_view name,
               const std::function<bool(pugi::xml_node, bool& gone)>& edit) {
  bool changed = false;
  for (pugi::xml_node child = parent.first_child(); child;) {
    const pugi::xml_node next = child.next_sibling();
    bool gone = false;
    if (child.type() == pugi::node_element && LocalName(child) == name) {
      changed |= edit(child, gone);
      if (gone) {
        parent.remove_child(child);
        changed = true;
      }
    }
    child = next;
  }
  return changed;
}

long CountChildren(pugi::xml_node parent, std::string_view name) {
  long count = 0;
  for (pugi::xml_node child : parent.children())
    count += child.type() == pugi::node_element && LocalName(child) == name;
  return count;
}

// Keeps a `count` attribute right, where the element has one.
void Recount(pugi::xml_node parent, std::string_view child, const char* attribute = "count") {
  if (pugi::xml_attribute count = parent.attribute(attribute)) count = CountChildren(parent, child);
}

// A list of areas in an attribute: gone when all of them went.
bool EditListAttribute(pugi::xml_node node, const char* name, const SheetEdit& edit, bool& gone) {
  const auto edited = EditAreaList(node.attribute(name).value(), edit);
  if (edited && edited->empty()) gone = true;
  return Set(node.attribute(name), edited);
}

// A single area in an attribute: gone when its cells went.
bool EditAreaAttribute(pugi::xml_node node, const char* name, const SheetEdit& edit, bool& gone) {
  const auto edited = EditAreaText(node.attribute(name).value(), edit);
  if (edited && edited->empty()) gone = true;
  return Set(node.attribute(name), edited);
}

bool EditMerges(pugi::xml_node merges, const SheetEdit& edit) {
  const bool changed = EachChild(merges, "mergeCell", [&](pugi::xml_node merge, bool& gone) {
    const bool moved = EditAreaAttribute(merge, "ref", edit, gone);
    // A merge of one cell is none.
    const auto area = ParseAreas(merge.attribute("ref").value());
    gone |= area && area->size() == 1 && area->front().RowCount() == 1 &&
            area->front().ColumnCount() == 1;
    return moved;
  });
  Recount(merges, "mergeCell");
  return changed;
}

// Every formula under `rule` (a <formula>, an <xm:f> of an extension), as a rule over `before`
// that now covers `after`.
bool EditRuleFormulas(pugi::xml_node rule, std::string_view before, std::string_view after,
                      const FormulaEdit& edit) {
  bool changed = false;
  for (pugi::xml_node node : rule.children()) {
    if (node.type() != pugi::node_element) continue;
    const std::string_view name = LocalName(node);
    const bool formula =
        name == "formula" || name == "formula1" || name == "formula2" || name == "f";
    if (HoldsElements(node))
      changed |= EditRuleFormulas(node, before, after, edit);
    else if (formula)
      changed |= SetText(node, EditRuleFormula(node.text().get(), before, after, edit));
  }
  return changed;
}

// A conditional format or validation: its areas in an attribute (`sqref`) or a child
// (<xm:sqref>), then its formulas as seen from what is left of them.
bool EditRule(pugi::xml_node rule, const FormulaEdit& edit, bool& gone) {
  pugi::xml_node sqrefChild = ChildByLocalName(rule, "sqref");
  const std::string before = sqrefChild ? sqrefChild.text().get() : rule.attribute("sqref").value();
  std::string after = before;
  bool changed = false;
  if (edit.onEditedSheet) {
    if (const auto edited = EditAreaList(before, edit.edit)) {
      if (edited->empty()) {
        gone = true;
        return true;
      }
      after = *edited;
      changed = true;
      if (sqrefChild)
        sqrefChild.text().set(after.c_str());
      else
        rule.attribute("sqref").set_value(after.c_str());
    }
  }
  return EditRuleFormulas(rule, before, after, edit) || changed;
}

// A sort's range and the columns it sorts by.
bool EditSort(pugi::xml_node sort, const SheetEdit& edit, bool& gone) {
  bool changed = EditAreaAttribute(sort, "ref", edit, gone);
  changed |= EachChild(sort, "sortCondition", [&](pugi::xml_node condition, bool& lost) {
    return EditAreaAttribute(condition, "ref", edit, lost);
  });
  return changed;
}

bool EditFilter(pugi::xml_node filter, const SheetEdit& edit, bool& gone) {
  const auto before = ParseAreas(filter.attribute("ref").value());
  bool changed = EditAreaAttribute(filter, "ref", edit, gone);
  const auto after = ParseAreas(filter.attribute("ref").value());
  if (changed && !gone && before && after)
    FollowFilterColumns(filter, before->front(), after->front(), edit);
  changed |= EachChild(filter, "sortState",
                       [&](pugi::xml_node sort, bool& lost) { return EditSort(sort, edit, lost); });
  return changed;
}

// Page breaks: a break stands above the row (left of the column) after its id, and moves with
// that row; it goes with it. One with no row of the sheet after it stays as stored.
bool EditBreaks(pugi::xml_node breaks, bool rows, const SheetEdit& edit) {
  const bool changed = EachChild(breaks, "brk", [&](pugi::xml_node brk, bool& gone) {
    const auto id = LineNumber(brk.attribute("id").value(), rows ? kMaxRows : kMaxColumns);
    if (!id || *id < 1) return false;
    const long after = *id + 1;
    Area place = rows ? Area::Rows(after, after) : Area::Columns(after, after);
    if (!AdjustArea(place, edit)) {
      gone = true;
      return true;
    }
    const long moved = (rows ? place.top : place.left) - 1;
    if (moved == *id) return false;
    brk.attribute("id") = moved;
    return true;
  });
  Recount(breaks, "brk");
  Recount(breaks, "brk", "manualBreakCount");
  return changed;
}

// The extensions' conditional formats, validations and sparklines (x14), wherever they stand in
// the list.
bool EditExtensions(pugi::xml_node node, const FormulaEdit& edit) {
  bool changed = false;
  for (pugi::xml_node child = node.first_child(); child;) {
    const pugi::xml_node next = child.next_sibling();
    if (child.type() == pugi::node_element) {
      const std::string_view name = LocalName(child);
      if (name == "conditionalFormatting" || name == "dataValidation" || name == "sparkline") {
        bool gone = false;
        changed |= EditRule(child, edit, gone);
        if (gone) node.remove_child(child);
        if (gone && name == "dataValidation") Recount(node, "dataValidation");
      } else {
        changed |= EditExtensions(child, edit);
      }
    }
    child = next;
  }
  return changed;
}

// Elements that list places: each child names cells in an attribute (one area, or a list of
// them); a child whose cells all went goes, and the element once it lists none.
struct Listing {
  std::string_view element, child;
  const char* attribute;
  bool list;
};
constexpr Listing kListings[] = {
    {"hyperlinks", "hyperlink", "ref", false},
    {"ignoredErrors", "ignoredError", "sqref", true},
    {"protectedRanges", "protectedRange", "sqref", true},
    {"cellWatches", "cellWatch", "r", false},
};

bool EditListing(pugi::xml_node element, const Listing& listing, const SheetEdit& edit,
                 bool& gone) {
  const bool changed = EachChild(element, listing.child, [&](pugi::xml_node child, bool& lost) {
    return listing.list ? EditListAttribute(child, listing.attribute, edit, lost)
                        : EditAreaAttribute(child, listing.attribute, edit, lost);
  });
  Recount(element, listing.child);
  gone = !HoldsElements(element);
  return changed;
}

const Listing* FindListing(std::string_view name) {
  for (const Listing& listing : kListings)
    if (listing.element == name) return &listing;
  return nullptr;
}

// The element after the edit, in place; whether it changed; `gone` when nothing is left of it.
bool EditElement(std::string_view name, pugi::xml_node element, const FormulaEdit& edit,
                 bool& gone) {
  if (name == "conditionalFormatting") return EditRule(element, edit, gone);
  if (name == "extLst") return EditExtensions(element, edit);
  if (!edit.onEditedSheet) return false;
  const SheetEdit& moves = edit.edit;
  if (const Listing* listing = FindListing(name))
    return EditListing(element, *listing, moves, gone);
  if (name == "autoFilter") return EditFilter(element, moves, gone);
  if (name == "sortState") return EditSort(element, moves, gone);
  bool changed = false;
  if (name == "mergeCells")
    changed = EditMerges(element, moves);
  else if (name == "rowBreaks" || name == "colBreaks")
    changed = EditBreaks(element, name == "rowBreaks", moves);
  gone = changed && !HoldsElements(element);
  return changed;
}

// Whether the element can name a place the edit moves: on another sheet only a formula that
// names a sheet, or a deleted table column, can.
bool MayChange(std::string_view name, std::string_view xml, const FormulaEdit& edit) {
  const bool formulas = name == "conditionalFormatting" || name == "extLst";
  if (!edit.onEditedSheet) return formulas && MayFollowEdit(xml, edit);
  return formulas || FindListing(name) || name == "autoFilter" || name == "sortState" ||
         name == "mergeCells" || name == "rowBreaks" || name == "colBreaks";
}

}  // namespace

std::optional<std::string> EditSheetElement(std::string_view name, std::string_view xml,
                                            const FormulaEdit& edit) {
  if (!MayChange(name, xml, edit)) return std::nullopt;
  pugi::xml_document document = ParseXml(xml, name);
  bool gone = false;
  if (!EditElement(name, document.document_element(), edit, gone)) return std::nullopt;
  if (gone) return std::string();
  return SerializeXmlNode(document.document_element());
}

std::optional<std::string> EditValidationElement(std::string_view xml, const FormulaEdit& edit) {
  if (!MayFollowEdit(xml, edit)) return std::nullopt;
  pugi::xml_document document = ParseXml(xml, "dataValidation");
  bool gone = false;
  if (!EditRule(document.document_element(), edit, gone)) return std::nullopt;
  if (gone) return std::string();
  return SerializeXmlNode(document.document_element());
}

}  // namespace platform::ooxml::excel
