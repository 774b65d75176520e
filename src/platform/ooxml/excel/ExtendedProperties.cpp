/*
 * Adds an extended-properties part only when the package root's relationships have no relationship
 * of that type; an existing part is never touched. It builds the Properties document with pugixml,
 * including a worksheet count and one title per sheet name. It writes the part under the first
 * free name and then links it from the package root.
 */
#include "platform/ooxml/excel/ExtendedProperties.h"

#include "platform/ooxml/Package.h"
#include "platform/ooxml/Schemas.h"
#include "platform/ooxml/Xml.h"

namespace platform::ooxml::excel {
namespace {

namespace s = schemas;

void AppendText(pugi::xml_node parent, const char* name, const std::string& text) {
  parent.append_child(name).append_child(pugi::node_pcdata).set_value(EscapeXmlText(text).c_str());
}

// Returns the vt:vector so the caller can append entries; the size attribute must equal the number
// of children appended afterwards.
pugi::xml_node AppendVector(pugi::xml_node parent, const char* name, std::size_t size,
                            const char* baseType) {
  pugi::xml_node vector = parent.append_child(name).append_child("vt:vector");
  vector.append_attribute("size") = static_cast<unsigned long long>(size);
  vector.append_attribute("baseType") = baseType;
  return vector;
}

}  // namespace

void AddMissingExtendedProperties(Package& package, const std::vector<std::string>& sheetNames) {
  Relationships& relationships = package.RelationshipsOf("");
  if (relationships.FindByType(s::kExtendedPropertiesRelationship)) return;
  pugi::xml_document document;
  pugi::xml_node root = document.append_child("Properties");
  root.append_attribute("xmlns") = std::string(s::kExtendedPropertiesNamespace).c_str();
  root.append_attribute("xmlns:vt") = std::string(s::kVariantTypesNamespace).c_str();
  AppendText(root, "Application", "Kelvane");
  AppendText(root, "DocSecurity", "0");
  AppendText(root, "ScaleCrop", "false");
  // The kinds of parts with their counts, then the parts' titles in that order.
  pugi::xml_node pairs = AppendVector(root, "HeadingPairs", 2, "variant");
  AppendText(pairs.append_child("vt:variant"), "vt:lpstr", "Worksheets");
  // This count and the titles vector both come from sheetNames.size(), so the heading agrees with
  // the number of titles.
  AppendText(pairs.append_child("vt:variant"), "vt:i4", std::to_string(sheetNames.size()));
  pugi::xml_node titles = AppendVector(root, "TitlesOfParts", sheetNames.size(), "lpstr");
  for (const std::string& name : sheetNames) AppendText(titles, "vt:lpstr", name);
  AppendText(root, "LinksUpToDate", "false");
  AppendText(root, "SharedDoc", "false");
  AppendText(root, "HyperlinksChanged", "false");
  std::string name(s::kExtendedPropertiesPart);
  // If docProps/app.xml is taken, docProps/app1.xml is tried, then app2.xml, and so on until a
  // name is free.
  for (int n = 1; package.HasPart(name); ++n) name = "docProps/app" + std::to_string(n) + ".xml";
  package.WriteXml(name, document, s::kExtendedPropertiesContentType);
  // Added after the write, so the relationship names the part under the name actually chosen.
  relationships.Add(s::kExtendedPropertiesRelationship, name);
}

}  // namespace platform::ooxml::excel
