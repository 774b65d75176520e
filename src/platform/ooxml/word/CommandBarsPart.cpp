/*
 * Reads and writes the command bars part reached from the package root's relationships (source
 * ""). Writing reuses the part the existing relationship targets, falling back to the default
 * name, so a rewrite keeps the part where it was. With no bars, it drops the relationship and the
 * part; otherwise it writes the markup and adds a relationship only if none existed.
 */
#include "platform/ooxml/word/CommandBarsPart.h"

#include <string>

#include "platform/ooxml/CommandBarsXml.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/Xml.h"
#include "platform/ooxml/word/WordSchemas.h"

namespace platform::ooxml {

namespace ws = word_schemas;

std::vector<office::CommandBarRecord> ReadCommandBars(const Package& package) {
  const auto part = package.RelatedPart("", ws::kCommandBarsRelationship);
  if (!part) return {};
  return ReadCommandBarsXml(package.ReadXml(*part), *part);
}

void WriteCommandBars(Package& package, const std::vector<office::CommandBarRecord>& bars) {
  Relationships& relationships = package.RelationshipsOf("");
  const Relationship* existing = relationships.FindByType(ws::kCommandBarsRelationship);
  std::string part(ws::kCommandBarsPart);
  if (existing) {
    if (const auto target = package.TargetPart("", *existing)) part = *target;
  }
  if (bars.empty()) {
    if (existing) {
      // The id is copied so the argument to Remove does not refer to the entry being removed.
      const std::string id = existing->id;
      relationships.Remove(id);
      if (package.HasPart(part)) package.RemovePart(part);
    }
    return;
  }
  pugi::xml_document document;
  WriteCommandBarsXml(document, bars);
  package.WriteXml(part, document, ws::kCommandBarsContentType);
  if (!existing) relationships.Add(ws::kCommandBarsRelationship, part);
}

}  // namespace platform::ooxml
