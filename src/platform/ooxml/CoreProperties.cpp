/*
 * Records a save in the package's core properties part, which is reached through the package-level
 * relationship of that type and created, with its relationship, when absent. SaveContextOf gathers
 * the user, clock time and locale from the Machine. StampCoreProperties reads or builds the XML
 * and replaces each element's text through SetElement. Times pass through CorePropertyTime, which
 * converts local civil time to UTC text. The last modifier and modified time are written on every
 * stamped save; the creator and created time are written only when a creation time is given.
 */
#include "platform/ooxml/CoreProperties.h"

#include <cstdio>
#include <ctime>

#include "platform/automation/AutomationError.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/PackageErrors.h"
#include "platform/ooxml/Schemas.h"
#include "platform/ooxml/Xml.h"
#include "platform/system/Locale.h"
#include "platform/system/Machine.h"

namespace platform::ooxml {
namespace {

namespace s = schemas;

// One element of the core properties: its namespace, its usual prefix and its local name.
struct CoreElement {
  std::string_view uri;
  const char* prefix;
  std::string_view name;
};

// Each constant's prefix is handed to PrefixFor together with the namespace. The element is then
// looked up and named with the prefix that call returns.
constexpr CoreElement kCreator{s::kDublinCoreNamespace, "dc", "creator"};
constexpr CoreElement kLastModifiedBy{s::kCorePropertiesNamespace, "cp", "lastModifiedBy"};
constexpr CoreElement kCreated{s::kDublinCoreTermsNamespace, "dcterms", "created"};
constexpr CoreElement kModified{s::kDublinCoreTermsNamespace, "dcterms", "modified"};

// Sets an element of the root to `text`, adding it when the root has none; a time carries the
// type readers expect of it.
void SetElement(pugi::xml_node root, const CoreElement& element, const std::string& text,
                bool time) {
  const std::string prefix = PrefixFor(root, element.uri, element.prefix);
  const std::string qualified = prefix + ":" + std::string(element.name);
  pugi::xml_node node = root.child(qualified.c_str());
  if (!node) node = root.append_child(qualified.c_str());
  while (node.first_child()) node.remove_child(node.first_child());
  node.append_child(pugi::node_pcdata).set_value(EscapeXmlText(text).c_str());
  // Only time elements get the xsi:type attribute. An existing one is overwritten rather than
  // duplicated.
  if (!time) return;
  const std::string xsi = PrefixFor(root, s::kSchemaInstanceNamespace, "xsi");
  const std::string type = xsi + ":type";
  const std::string value = PrefixFor(root, s::kDublinCoreTermsNamespace, "dcterms") + ":W3CDTF";
  pugi::xml_attribute attribute = node.attribute(type.c_str());
  if (!attribute) attribute = node.append_attribute(type.c_str());
  attribute = value.c_str();
}

pugi::xml_document NewCoreProperties() {
  pugi::xml_document document;
  // A new root declares the namespaces under the same prefixes the CoreElement constants use, plus
  // dcmitype, which nothing in this file writes.
  pugi::xml_node root = document.append_child("cp:coreProperties");
  root.append_attribute("xmlns:cp") = std::string(s::kCorePropertiesNamespace).c_str();
  root.append_attribute("xmlns:dc") = std::string(s::kDublinCoreNamespace).c_str();
  root.append_attribute("xmlns:dcterms") = std::string(s::kDublinCoreTermsNamespace).c_str();
  root.append_attribute("xmlns:dcmitype") = std::string(s::kDublinCoreTypesNamespace).c_str();
  root.append_attribute("xmlns:xsi") = std::string(s::kSchemaInstanceNamespace).c_str();
  return document;
}

}  // namespace

SaveContext SaveContextOf(system::Machine& machine) {
  // The time always comes from the Machine's clock, so a context built here always stamps.
  return {machine.userName(), machine.clock().Now(), machine.locale().Value("LocaleName")};
}

// The civil fields are read as local time. tm_isdst = -1 lets mktime decide whether daylight
// saving applies, and gmtime_r turns the result into UTC fields. For example, 10:00 local in a
// zone one hour ahead of UTC becomes "…T09:00:00Z".
std::string CorePropertyTime(automation::Date localTime) {
  const automation::CivilDateTime civil = localTime.ToCivil();
  std::tm local{};
  local.tm_year = civil.year - 1900;
  local.tm_mon = civil.month - 1;
  local.tm_mday = civil.day;
  local.tm_hour = civil.hour;
  local.tm_min = civil.minute;
  local.tm_sec = civil.second;
  local.tm_isdst = -1;
  const std::time_t moment = std::mktime(&local);
  std::tm utc{};
  // If the local time cannot be converted, the local fields are written unchanged, still marked Z.
  if (moment == -1 || !gmtime_r(&moment, &utc)) utc = local;
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", utc.tm_year + 1900,
                utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
  return text;
}

void StampCoreProperties(Package& package, const SaveContext& save,
                         const std::optional<automation::Date>& created) {
  // Without a time nothing is written at all, not even the creator.
  if (!save.now) return;
  Relationships& relationships = package.RelationshipsOf("");
  std::optional<std::string> part;
  if (const Relationship* existing = relationships.FindByType(s::kCorePropertiesRelationship))
    part = package.TargetPart("", *existing);
  pugi::xml_document document;
  // When the relationship names a part the package lacks, a fresh document is built and later
  // written under that same related name.
  if (part && package.HasPart(*part)) {
    try {
      document = package.ReadXml(*part);
    } catch (const automation::AutomationError& error) {
      // Only damage to this part is tolerated; any other error propagates to the caller.
      if (error.number() != kFileCorrupt) throw;
      return;  // not ours to mend: the part travels as the file has it
    }
    // A document without a root element is left untouched.
    if (!document.document_element()) return;
  } else {
    document = NewCoreProperties();
  }
  pugi::xml_node root = document.document_element();
  const std::string modified = CorePropertyTime(*save.now);
  if (created) {
    SetElement(root, kCreator, save.user, false);
    SetElement(root, kCreated, CorePropertyTime(*created), true);
  }
  SetElement(root, kLastModifiedBy, save.user, false);
  SetElement(root, kModified, modified, true);
  // An existing part keeps its location; otherwise the standard core properties part name is used.
  const std::string name = part.value_or(std::string(s::kCorePropertiesPart));
  package.WriteXml(name, document, s::kCorePropertiesContentType);
  // The relationship is added only when none was found, so repeated saves do not stack
  // relationships.
  if (!part) relationships.Add(s::kCorePropertiesRelationship, name);
}

}  // namespace platform::ooxml
