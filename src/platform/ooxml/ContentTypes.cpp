/*
 * Keeps the package's content-type table as two ordered lists of (key, content type) pairs:
 * defaults keyed by file extension, and overrides keyed by part name stored without its leading
 * "/". Parse fills the lists from the XML and Serialize writes them back in the same order. Every
 * change goes through Put or RemoveOverride, which set modified_ only when a list actually
 * changes. ContentTypeOf resolves a part by checking its override first and then the default for
 * its extension. Assign uses that lookup to add an override only when the answer differs.
 */
#include "platform/ooxml/ContentTypes.h"

#include <algorithm>

#include "platform/ooxml/PackageErrors.h"
#include "platform/ooxml/PartName.h"
#include "platform/ooxml/Schemas.h"
#include "platform/ooxml/Xml.h"

namespace platform::ooxml {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// This is a linear search that returns the first match, so a later duplicate key (which Parse can
// read) is never seen by lookups or changes. Extensions and part names both compare through
// SamePartName.
Entries::const_iterator FindKey(const Entries& entries, std::string_view key) {
  return std::find_if(entries.begin(), entries.end(),
                      [&](const auto& entry) { return SamePartName(entry.first, key); });
}

// A new key is appended at the end. An existing key has its value replaced in place, keeping its
// position. modified is only ever set to true, never cleared, so setting a value equal to the
// stored one leaves the flag as it was.
void Put(Entries& entries, std::string_view key, std::string_view value, bool& modified) {
  auto found = FindKey(entries, key);
  if (found == entries.end()) {
    entries.emplace_back(std::string(key), std::string(value));
    modified = true;
  } else if (found->second != value) {
    // Converts the const_iterator from FindKey into an index so the entry can be written through
    // the non-const vector.
    entries[found - entries.begin()].second = std::string(value);
    modified = true;
  }
}

}  // namespace

ContentTypes ContentTypes::Standard() {
  ContentTypes types;
  types.defaults_ = {{"rels", std::string(schemas::kRelationshipsContentType)},
                     {"xml", std::string(schemas::kXmlContentType)}};
  // A fresh table has no copy in any file, so it is marked changed and gets written.
  types.modified_ = true;
  return types;
}

ContentTypes ContentTypes::Parse(const pugi::xml_document& document) {
  ContentTypes types;
  const pugi::xml_node root = document.document_element();
  // Only the local name is compared, so any namespace prefix on the root is accepted.
  if (LocalName(root) != "Types") RaiseCorrupt(std::string(kContentTypesPart) + ": no Types");
  for (pugi::xml_node entry : root.children()) {
    // Skips comments, whitespace and other non-element nodes.
    if (entry.type() != pugi::node_element) continue;
    const std::string_view kind = LocalName(entry);
    const pugi::xml_attribute contentType = entry.attribute("ContentType");
    if (kind == "Default") {
      const pugi::xml_attribute extension = entry.attribute("Extension");
      if (!extension || !contentType)
        RaiseCorrupt(std::string(kContentTypesPart) + ": a Default lacks its attributes");
      // Entries keep document order. Duplicates are kept as read, not merged.
      types.defaults_.emplace_back(extension.value(), contentType.value());
    } else if (kind == "Override") {
      // A missing PartName reads as an empty value and fails the size check below. "/" alone is
      // also rejected, because stripping it would leave no name.
      const std::string_view partName = entry.attribute("PartName").value();
      if (!contentType || partName.size() < 2 || partName.front() != '/')
        RaiseCorrupt(std::string(kContentTypesPart) + ": an Override lacks its attributes");
      // For example, "/word/document.xml" is stored as "word/document.xml". Serialize puts the
      // slash back. Elements other than Default and Override are ignored.
      types.overrides_.emplace_back(std::string(partName.substr(1)), contentType.value());
    }
  }
  return types;
}

std::string ContentTypes::Serialize() const {
  pugi::xml_document document;
  pugi::xml_node root = document.append_child("Types");
  // Declared as the default namespace, so the Default and Override children need no prefix.
  root.append_attribute("xmlns") = schemas::kContentTypesNamespace.data();
  for (const auto& [extension, contentType] : defaults_) {
    pugi::xml_node entry = root.append_child("Default");
    entry.append_attribute("Extension") = extension.c_str();
    entry.append_attribute("ContentType") = contentType.c_str();
  }
  for (const auto& [part, contentType] : overrides_) {
    pugi::xml_node entry = root.append_child("Override");
    entry.append_attribute("PartName") = ("/" + part).c_str();
    entry.append_attribute("ContentType") = contentType.c_str();
  }
  return SerializeXml(document);
}

std::string ContentTypes::ContentTypeOf(std::string_view part) const {
  if (const std::string* type = Override(part)) return *type;
  // For example, "word/document.xml" with no override of its own falls back to the default for
  // "xml".
  if (const std::string* type = Default(ExtensionOf(part))) return *type;
  return {};
}

const std::string* ContentTypes::Default(std::string_view extension) const {
  const auto found = FindKey(defaults_, extension);
  // The pointer goes into defaults_. Any later change that reallocates or erases entries can leave
  // it dangling.
  return found == defaults_.end() ? nullptr : &found->second;
}

const std::string* ContentTypes::Override(std::string_view part) const {
  const auto found = FindKey(overrides_, part);
  return found == overrides_.end() ? nullptr : &found->second;
}

void ContentTypes::SetDefault(std::string_view extension, std::string_view contentType) {
  Put(defaults_, extension, contentType, modified_);
}

void ContentTypes::SetOverride(std::string_view part, std::string_view contentType) {
  Put(overrides_, part, contentType, modified_);
}

void ContentTypes::RemoveOverride(std::string_view part) {
  const auto found = FindKey(overrides_, part);
  if (found == overrides_.end()) return;
  // Only the first matching entry is erased.
  overrides_.erase(found);
  modified_ = true;
}

void ContentTypes::Assign(std::string_view part, std::string_view contentType) {
  // If the default for the part's extension already gives contentType, nothing is added. An
  // unknown part asked for "" also matches the empty answer, so no override is added for it.
  if (ContentTypeOf(part) == contentType) return;
  SetOverride(part, contentType);
}

}  // namespace platform::ooxml
