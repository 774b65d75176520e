/*
 * Copies into the workbook's package the parts that a copied sheet's kept elements reach through
 * relationships, and maps each old relationship id to the copy's new one. Copy parses each such
 * element, collects its id attributes and passes each to CopyRelationship. That step keeps
 * external hyperlinks and copies tables and drawings. CopyTree copies a part and, recursively,
 * what it relates to, but images are not copied. Copied tables take names and ids past those of
 * the workbook's tables, which ClaimTables gathers once. WithCopiedRelationships then rewrites an
 * element's ids from the map.
 */
#include "platform/ooxml/excel/SheetCopyParts.h"

#include <algorithm>
#include <vector>

#include "platform/automation/AutomationError.h"
#include "platform/automation/Text.h"
#include "platform/excel/TableCopyName.h"
#include "platform/ooxml/PartName.h"
#include "platform/ooxml/Xml.h"
#include "platform/ooxml/excel/SheetTables.h"
#include "platform/ooxml/excel/SpreadsheetSchemas.h"

namespace platform::ooxml::excel {
namespace {

// The attributes of an element and what it holds that name a relationship ("r:id").
std::vector<pugi::xml_attribute> RelationshipAttributes(pugi::xml_node node) {
  // Attribute names ending in ":id" count, but a namespace declaration such as xmlns:id does not.
  // Children are searched depth first, so ids come in document order.
  std::vector<pugi::xml_attribute> found;
  for (pugi::xml_attribute attribute : node.attributes()) {
    const std::string_view name = attribute.name();
    if (name.ends_with(":id") && !name.starts_with("xmlns")) found.push_back(attribute);
  }
  for (pugi::xml_node child : node.children())
    if (child.type() == pugi::node_element)
      for (pugi::xml_attribute attribute : RelationshipAttributes(child))
        found.push_back(attribute);
  return found;
}

// "xl/charts/chart1.xml" -> "xl/charts/chart", ".xml".
std::pair<std::string, std::string> StemOf(const std::string& part) {
  const std::string_view extension = ExtensionOf(part);
  // Trailing digits are cut so that the copy's number is chosen afresh.
  std::string stem = part.substr(0, part.size() - extension.size() - (extension.empty() ? 0 : 1));
  while (!stem.empty() && stem.back() >= '0' && stem.back() <= '9') stem.pop_back();
  return {std::move(stem), extension.empty() ? std::string() : "." + std::string(extension)};
}

}  // namespace

std::string NewPartName(const Package& package, std::string_view stem, std::string_view extension) {
  // Takes the lowest free number: with chart1.xml and chart2.xml present, the stem
  // "xl/charts/chart" gives chart3.xml.
  for (int n = 1;; ++n) {
    std::string name = std::string(stem) + std::to_string(n) + std::string(extension);
    if (!package.HasPart(name)) return name;
  }
}

// One Source is made per Copy call, so a part reached twice while copying one sheet is copied
// once. Names are folded so that references written in a different case still meet.
struct SheetCopyParts::Source {
  const Package& package;
  const KeptSheet& kept;
  std::map<std::string, std::string> copied;  // the copy of each part, by its folded name
};

SheetCopyParts::SheetCopyParts(Package& package, const EditedParts* workbookEdits,
                               const std::set<std::string>& names)
    : package_(package), workbookEdits_(workbookEdits), tableNames_(names) {}

CopiedRelationships SheetCopyParts::Copy(const KeptSheet& kept, const std::string& copyPart) {
  CopiedRelationships ids;
  const bool any =
      std::any_of(kept.elements.begin(), kept.elements.end(),
                  [](const KeptElement& element) { return element.usesRelationships; });
  if (!kept.package || !any) return ids;
  // The source bytes are parsed once for each distinct source, keyed by address, and reused by
  // later copies.
  std::unique_ptr<Package>& owned = sources_[kept.package.get()];
  if (!owned) owned = std::make_unique<Package>(Package::FromBytes(*kept.package));
  Source source{*owned, kept, {}};
  if (!owned->HasPart(kept.part) || !owned->RelationshipsReadable(kept.part)) return ids;
  const Relationships& relationships = owned->RelationshipsOf(kept.part);
  for (const KeptElement& element : kept.elements) {
    if (!element.usesRelationships) continue;
    const pugi::xml_document document = ParseXml(element.xml, kept.part);
    for (pugi::xml_attribute attribute : RelationshipAttributes(document.document_element())) {
      const std::string id = attribute.value();
      const Relationship* relationship = relationships.Find(id);
      // An id named twice is copied once, and an id the sheet's relationships lack stays unmapped.
      if (ids.contains(id) || !relationship) continue;
      try {
        if (auto copied = CopyRelationship(source, element.name, *relationship, copyPart))
          ids.emplace(id, std::move(*copied));
      } catch (const automation::AutomationError&) {
        // A part that cannot be read stays the original's; the copy goes without it.
      }
    }
  }
  return ids;
}

std::optional<std::string> SheetCopyParts::CopyRelationship(Source& source,
                                                            std::string_view element,
                                                            const Relationship& relationship,
                                                            const std::string& copyPart) {
  Relationships& own = package_.RelationshipsOf(copyPart);
  // An external target is carried over only for hyperlinks, as a new relationship from the copy.
  if (relationship.targetMode == TargetMode::External)
    return element == "hyperlinks" ? std::optional(own.Add(relationship.type, relationship.target,
                                                           TargetMode::External))
                                   : std::nullopt;
  const auto part = source.package.TargetPart(source.kept.part, relationship);
  if (!part || !source.package.HasPart(*part)) return std::nullopt;
  std::string copied;
  // Only tables reached from tableParts and drawings reached from drawing are copied; any other
  // relationship stays unmapped.
  if (element == "tableParts" && relationship.type == schemas::kTableRelationship)
    copied = CopyTable(source, *part);
  else if (element == "drawing" && relationship.type == schemas::kDrawingRelationship)
    copied = CopyTree(source, *part, TextOf(source, *part));
  else
    return std::nullopt;
  // The new relationship points at the copied part relative to the copy's sheet, and the id it
  // returns is what the element's attribute becomes.
  return package_.RelationshipsOf(copyPart).Add(relationship.type,
                                                RelativeTarget(copyPart, copied));
}

std::string SheetCopyParts::TextOf(const Source& source, const std::string& part) const {
  // Pending edits come before stored bytes: the kept sheet's own edits first, then the workbook's.
  if (const auto found = source.kept.editedParts.find(part); found != source.kept.editedParts.end())
    return *found->second;
  if (workbookEdits_)
    if (const auto found = workbookEdits_->find(part); found != workbookEdits_->end())
      return *found->second;
  return source.package.ReadPart(part);
}

std::string SheetCopyParts::CopyTable(Source& source, const std::string& part) {
  pugi::xml_document document = ParseXml(TextOf(source, part), part);
  pugi::xml_node table = document.document_element();
  // This runs before any name is chosen, so the free name is checked against every table already
  // in the package.
  ClaimTables();
  // The name the copy took as it was made, which its formulas name; else the first free one.
  const auto copied = source.kept.copiedTableNames.find(part);
  std::string name;
  if (copied != source.kept.copiedTableNames.end()) {
    name = copied->second;
    // The name is recorded folded, so a later copy cannot take it in another case.
    tableNames_.insert(automation::FoldCase(name));
  } else {
    name = FreeTableName(table.attribute("name").value());
  }
  if (!table.attribute("id")) table.append_attribute("id");
  // The id is one past the highest seen: with tables of ids 1 and 3, the copy gets 4 and the next
  // copy gets 5.
  table.attribute("id") = ++lastTableId_;
  NameTable(table, name);
  return CopyTree(source, part, SerializeXml(document));
}

std::string SheetCopyParts::CopyTree(Source& source, const std::string& part, std::string text) {
  const auto [stem, extension] = StemOf(part);
  const std::string name = NewPartName(package_, stem, extension);
  // The copy is recorded before the part's relationships are followed, so a relationship leading
  // back to this part reuses the copy instead of recursing without end.
  source.copied[FoldPartName(part)] = name;
  std::string contentType = source.package.ContentTypeOf(part);
  if (contentType.empty()) contentType = "application/octet-stream";
  package_.WritePart(name, std::move(text), contentType);
  // A part whose relationships cannot be read is copied alone.
  if (!source.package.RelationshipsReadable(part)) return name;
  for (const Relationship& relationship : source.package.RelationshipsOf(part).items()) {
    Relationship copy = relationship;
    // External targets, and targets the source lacks, keep their relationship unchanged.
    const auto next = relationship.targetMode == TargetMode::Internal
                          ? source.package.TargetPart(part, relationship)
                          : std::nullopt;
    if (next && source.package.HasPart(*next)) {
      // Pictures are shared; the rest (charts and what they hold) is the copy's own.
      std::string target = *next;
      if (relationship.type != schemas::kImageRelationship) {
        const auto found = source.copied.find(FoldPartName(*next));
        target = found != source.copied.end() ? found->second
                                              : CopyTree(source, *next, TextOf(source, *next));
      }
      copy.target = RelativeTarget(name, target);
    }
    package_.RelationshipsOf(name).Add(std::move(copy));
  }
  return name;
}

// The names and ids of the workbook's tables, once, before the first copy takes its own.
void SheetCopyParts::ClaimTables() {
  if (tablesClaimed_) return;
  tablesClaimed_ = true;
  for (const std::string& part : package_.PartNames()) {
    if (package_.ContentTypeOf(part) != schemas::kTableContentType) continue;
    try {
      const pugi::xml_document document = package_.ReadXml(part);
      const pugi::xml_node table = document.document_element();
      // A table with no id reads as 0, which leaves the highest id as it was.
      lastTableId_ = std::max<unsigned long>(lastTableId_, table.attribute("id").as_ullong());
      for (const char* attribute : {"name", "displayName"})
        tableNames_.insert(automation::FoldCase(table.attribute(attribute).value()));
    } catch (const automation::AutomationError&) {
      // Not ours to read; its name is not known to clash.
    }
  }
}

std::string SheetCopyParts::FreeTableName(const std::string& name) {
  // The candidate is claimed as it is tested. Insert succeeds only for a name not taken in any
  // case, and it leaves that name taken for later copies.
  return platform::excel::CopiedTableName(name, [&](const std::string& candidate) {
    return tableNames_.insert(automation::FoldCase(candidate)).second;
  });
}

std::optional<std::string> WithCopiedRelationships(const std::string& xml,
                                                   const CopiedRelationships& ids) {
  pugi::xml_document document = ParseXml(xml, "worksheet");
  const std::vector<pugi::xml_attribute> attributes =
      RelationshipAttributes(document.document_element());
  if (attributes.empty()) return std::nullopt;  // it names them some other way
  for (pugi::xml_attribute attribute : attributes) {
    const auto found = ids.find(attribute.value());
    // Any id with no copy gives nullopt for the whole element rather than a partly rewritten one.
    if (found == ids.end()) return std::nullopt;
    // Assigning through the attribute handle changes the parsed document in place.
    attribute = found->second.c_str();
  }
  return SerializeXmlNode(document.document_element());
}

}  // namespace platform::ooxml::excel
