/*
 * Rewrites the relationship references in markup taken from another origin so that they point into
 * the package being written. Adopt gathers the attributes whose prefix resolves to the
 * relationships namespace. It then resolves each id through SourceOf, which opens the origin's
 * package once and remembers it, and through MapRelationship, which adds a relationship to the
 * written part and caches the new id per origin and old id. An internal target that the written
 * package lacks is copied by CopyPart, together with each part it refers to, under names FreeName
 * picks. parts_ remembers every copy per origin.
 */
#include "platform/ooxml/word/ForeignParts.h"

#include <vector>

#include "platform/automation/AutomationError.h"
#include "platform/ooxml/PartName.h"
#include "platform/ooxml/Schemas.h"
#include "platform/ooxml/Xml.h"
#include "platform/ooxml/word/Markup.h"
#include "platform/ooxml/word/PackageOrigin.h"
#include "platform/ooxml/word/WordSchemas.h"

namespace platform::ooxml {
void ForeignParts::Adopt(pugi::xml_node node, const word::FileOrigin& origin) {
  // The references are gathered before the source is looked up, so markup without any never opens
  // the origin's package.
  std::vector<pugi::xml_attribute> references;
  ForEachElement(node, [&](const pugi::xml_node& at) {
    for (pugi::xml_attribute attribute : at.attributes()) {
      const std::string_view prefix = PrefixOf(attribute.name());
      // Namespace declarations are skipped, and an unprefixed attribute has no namespace in XML,
      // so only prefixed attributes can be references.
      if (!prefix.empty() && prefix != "xmlns" &&
          NamespaceAt(at, prefix) == word_schemas::kRelationshipsNamespace)
        references.push_back(attribute);
    }
  });
  if (references.empty()) return;
  Source* source = SourceOf(origin);
  // An origin that is not a package, or that failed to open, leaves every reference as it is.
  if (!source) return;
  for (pugi::xml_attribute& attribute : references)
    attribute.set_value(MapRelationship(origin, *source, attribute.value()).c_str());
}

ForeignParts::Source* ForeignParts::SourceOf(const word::FileOrigin& origin) {
  // The result is cached even when it is null, so an origin that does not open is tried only once
  // per write.
  auto found = sources_.find(&origin);
  if (found != sources_.end()) return found->second.get();
  const auto* partOrigin = dynamic_cast<const PartOrigin*>(&origin);
  // A PartOrigin is read through its file; any other origin is its own file.
  const word::FileOrigin* file = partOrigin ? partOrigin->file() : &origin;
  std::unique_ptr<Source> source;
  if (const auto* packageOrigin = dynamic_cast<const PackageOrigin*>(file)) {
    try {
      Package package = packageOrigin->Open();
      // A PartOrigin names its part; a file origin stands for the part its package's
      // office-document relationship names.
      const auto part = partOrigin ? std::optional<std::string>(partOrigin->part())
                                   : package.RelatedPart("", schemas::kOfficeDocumentRelationship);
      // home is true only when the file is the very origin of the package being written, compared
      // by address.
      if (part) source.reset(new Source{std::move(package), *part, file == home_});
    } catch (const automation::AutomationError&) {
      // An origin that no longer reads gives nothing to bring along.
    }
  }
  return (sources_[&origin] = std::move(source)).get();
}

std::string ForeignParts::MapRelationship(const word::FileOrigin& origin, Source& source,
                                          const std::string& id) {
  // The cache key is (origin, old id), so the same id from two origins maps separately.
  const auto key = std::make_pair(&origin, id);
  if (const auto found = relationships_.find(key); found != relationships_.end())
    return found->second;
  const Relationship* relationship = source.package.RelationshipsOf(source.part).Find(id);
  // An id the source part does not know, or an internal target it lacks, comes back unchanged and
  // is not cached.
  if (!relationship) return id;
  std::string mapped;
  Relationships& own = package_.RelationshipsOf(part_);
  if (relationship->targetMode == TargetMode::External) {
    // An external target is not a part, so its target is carried over as it is.
    mapped = own.Add(relationship->type, relationship->target, TargetMode::External);
  } else {
    const auto part = source.package.TargetPart(source.part, *relationship);
    if (!part || !source.package.HasPart(*part)) return id;
    // A home part the package still has is referred to in place; anything else is copied, home
    // parts the package no longer has included.
    const std::string target =
        source.home && package_.HasPart(*part) ? *part : CopyPart(origin, source, *part);
    // The target is made relative to part_, the part whose relationships receive it.
    mapped = own.Add(relationship->type, RelativeTarget(part_, target));
  }
  relationships_[key] = mapped;
  return mapped;
}

std::string ForeignParts::CopyPart(const word::FileOrigin& origin, Source& source,
                                   const std::string& first) {
  // Copies the part and, without recursion, every part it refers to, keeping their ids.
  std::vector<std::string> work{first};
  // The returned string lives in parts_, keyed by origin and FoldPartName of the source name; an
  // empty value means the part is not copied yet.
  auto nameOf = [&](const std::string& part) -> std::string& {
    return parts_[std::make_pair(&origin, FoldPartName(part))];
  };
  // A part already copied for this origin returns its earlier name, so it is written only once.
  if (!nameOf(first).empty()) return nameOf(first);
  // The name is taken before the loop, so a part that refers back to `first` does not queue it
  // again.
  nameOf(first) = FreeName(first);
  while (!work.empty()) {
    const std::string part = work.back();
    work.pop_back();
    const std::string target = nameOf(part);
    std::string contentType = source.package.ContentTypeOf(part);
    // A source part without a content type is written as generic binary data.
    if (contentType.empty()) contentType = "application/octet-stream";
    package_.WritePart(target, source.package.ReadPart(part), contentType);
    for (const Relationship& relationship : source.package.RelationshipsOf(part).items()) {
      Relationship copy = relationship;
      if (relationship.targetMode == TargetMode::Internal) {
        const auto next = source.package.TargetPart(part, relationship);
        if (next && source.package.HasPart(*next)) {
          std::string& name = nameOf(*next);
          // On the first sight of a referred part, a name is reserved and the part is queued;
          // later references only reuse that name.
          if (name.empty()) {
            name = FreeName(*next);
            work.push_back(*next);
          }
          // The copied relationship points from the copy's new location to the referred part's new
          // name.
          copy.target = RelativeTarget(target, name);
        }
      }
      Relationships& relationships = package_.RelationshipsOf(target);
      // The original id is kept, and an id already present in the target's relationships is not
      // added a second time.
      if (!relationships.Find(copy.id)) relationships.Add(std::move(copy));
    }
  }
  return nameOf(first);
}

std::string ForeignParts::FreeName(const std::string& part) const {
  // A name counts as taken when the package has it or when a copy already made uses it.
  auto taken = [&](const std::string& name) {
    if (package_.HasPart(name)) return true;
    for (const auto& [key, value] : parts_)
      if (SamePartName(value, name)) return true;
    return false;
  };
  if (!taken(part)) return part;
  const std::string_view extension = ExtensionOf(part);
  // The stem drops the extension and its dot: "image1.png" has extension "png" and stem "image1",
  // and gives "image1_2.png", then "image1_3.png".
  const std::string stem =
      extension.empty() ? part : part.substr(0, part.size() - extension.size() - 1);
  for (long n = 2;; ++n) {
    std::string name = stem + "_" + std::to_string(n);
    if (!extension.empty()) name += "." + std::string(extension);
    if (!taken(name)) return name;
  }
}

}  // namespace platform::ooxml
