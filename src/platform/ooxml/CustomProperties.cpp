/*
 * Reads and writes the custom properties part, converting each property element's typed value
 * child into a CustomProperty record and back. ReadCustomProperties follows the package-level
 * relationship, and ReadProperty classifies each value by the local name of its element.
 * WriteCustomProperties rebuilds the whole part from the list, numbering pids upward from
 * kFirstPropertyId, and WriteValue emits one typed child per property. Values of unrecognized
 * kinds travel as XML text captured by OtherXml and are parsed back in on write. A round trip
 * normalizes types: integers of any width come back as vt:i4 or vt:r8, and every real as vt:r8.
 */
#include "platform/ooxml/CustomProperties.h"

#include <charconv>
#include <cstdio>
#include <limits>
#include <optional>

#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/Date.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/PackageErrors.h"
#include "platform/ooxml/Schemas.h"
#include "platform/ooxml/Xml.h"
#include "platform/ooxml/ZipReader.h"

namespace platform::ooxml {
namespace {

using automation::Variant;
// Ids are reassigned by list position on every write. For example, three properties get pids 2, 3
// and 4, whatever they had before.
constexpr int kFirstPropertyId = 2;  // 0 and 1 are reserved in property sets

// The whole text must be consumed. Leading spaces, a leading "+" and trailing characters all fail;
// for example, "12 " gives nullopt, as does the empty string.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "2024-05-01T12:30:00Z", with optional time, fraction of a second and zone (not applied).
std::optional<automation::Date> ParseDateTime(std::string_view text) {
  int year, month, day, hour = 0, minute = 0;
  double second = 0;
  char tail[16] = "";
  // The text is copied so sscanf gets a terminated string, and capped at 64 characters.
  const std::string copy(text.substr(0, 64));
  const int read = std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d:%lf%15s", &year, &month, &day,
                               &hour, &minute, &second, tail);
  // sscanf returns 3 for a date alone (midnight), or 6 or 7 with a time. A count of 4 or 5 means
  // the time stopped partway. For example, "2024-05-01T12:30" reads 5 and is rejected. The tail
  // holding a zone such as "Z" is read but never applied.
  if (read < 3 || (read > 3 && read < 6)) return std::nullopt;
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second < 0 ||
      second >= 61)
    return std::nullopt;
  // The fraction of a second is added as a fraction of a day. For example, "12:30:00.5" gives
  // whole = 0 plus 0.5 / 86400 of a day.
  const auto whole = static_cast<int>(second);
  automation::Date date = automation::Date::FromCivil(year, month, day, hour, minute, whole);
  date.serial += (second - whole) / 86400.0;
  return date;
}

// Writes the date's own civil fields with a "Z" suffix and no zone shift, and only whole seconds,
// matching the way ParseDateTime ignores the zone.
std::string FormatDateTime(automation::Date date) {
  const automation::CivilDateTime civil = date.ToCivil();
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", civil.year, civil.month,
                civil.day, civil.hour, civil.minute, civil.second);
  return text;
}

// std::to_chars without a precision gives the shortest text that reads back as the same double;
// for example, 0.1 becomes "0.1".
std::string FormatDouble(double value) {
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return std::string(text, end);
}

// The value element copied as text, its namespace prefix made "vt" as the writer declares it.
std::string OtherXml(const pugi::xml_node& value) {
  pugi::xml_document copy;
  pugi::xml_node root = copy.append_copy(value);
  const std::string_view name = value.name();
  const std::size_t colon = name.find(':');
  const std::string prefix(colon == std::string_view::npos ? "" : name.substr(0, colon + 1));
  for (pugi::xml_node node = root; node;) {
    if (node.type() == pugi::node_element && !prefix.empty() &&
        std::string_view(node.name()).substr(0, prefix.size()) == prefix)
      node.set_name(("vt:" + std::string(node.name() + prefix.size())).c_str());
    if (node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node && node != root && !node.next_sibling()) node = node.parent();
    node = node == root ? pugi::xml_node() : node.next_sibling();
  }
  return SerializeXmlNode(root);
}

// The last element child is taken as the value. The name is unescaped here and escaped again by
// WriteCustomProperties.
CustomProperty ReadProperty(const pugi::xml_node& node, std::string_view partName) {
  const std::string where(partName);
  const pugi::xml_attribute name = node.attribute("name");
  pugi::xml_node value;
  for (pugi::xml_node child : node.children())
    if (child.type() == pugi::node_element) value = child;
  if (!name || !value) RaiseCorrupt(where + ": a property lacks its name or value");
  CustomProperty property;
  property.name = UnescapeXmlText(name.value());
  property.linkTarget = node.attribute("linkTarget").value();
  const std::string_view kind = LocalName(value);
  const std::string_view text = value.text().get();
  auto bad = [&]() {
    RaiseCorrupt(where + ": property \"" + PrintableName(property.name) + "\" is not a " +
                 std::string(kind));
  };
  // Integers of every width are parsed as long long. A value that fits in 32 bits becomes Number,
  // a larger one Float; for example, "3000000000" under ui4 reads as Float 3e9. A ui8 above the
  // long long range fails to parse and is reported as corrupt.
  if (kind == "i1" || kind == "i2" || kind == "i4" || kind == "i8" || kind == "int" ||
      kind == "ui1" || kind == "ui2" || kind == "ui4" || kind == "ui8" || kind == "uint") {
    const auto number = ParseNumber<long long>(text);
    if (!number) bad();
    if (*number >= std::numeric_limits<std::int32_t>::min() &&
        *number <= std::numeric_limits<std::int32_t>::max()) {
      property.type = CustomPropertyType::Number;
      property.value = Variant(static_cast<std::int32_t>(*number));
    } else {
      property.type = CustomPropertyType::Float;
      property.value = Variant(static_cast<double>(*number));
    }
  } else if (kind == "r4" || kind == "r8" || kind == "decimal") {
    const auto number = ParseNumber<double>(text);
    if (!number) bad();
    property.type = CustomPropertyType::Float;
    property.value = Variant(*number);
  } else if (kind == "bool") {
    // Only these four spellings are accepted. "1" reads as true and "0" as false.
    if (text != "true" && text != "false" && text != "1" && text != "0") bad();
    property.type = CustomPropertyType::Boolean;
    property.value = Variant(text == "true" || text == "1");
  } else if (kind == "filetime" || kind == "date") {
    const auto date = ParseDateTime(text);
    if (!date) bad();
    property.type = CustomPropertyType::Date;
    property.value = Variant(*date);
  } else if (kind == "lpwstr" || kind == "lpstr" || kind == "bstr") {
    property.type = CustomPropertyType::String;
    property.value = Variant(UnescapeXmlText(text));
  } else {
    // Any other kind keeps its XML so it can be written back unchanged.
    property.type = CustomPropertyType::Other;
    property.otherXml = OtherXml(value);
  }
  return property;
}

void WriteValue(pugi::xml_node node, const CustomProperty& property) {
  auto typed = [&](const char* kind, const std::string& text) {
    node.append_child(kind).text().set(text.c_str());
  };
  switch (property.type) {
    case CustomPropertyType::Number:
      typed("vt:i4", std::to_string(automation::CLng(property.value)));
      break;
    case CustomPropertyType::Float:
      typed("vt:r8", FormatDouble(automation::CDbl(property.value)));
      break;
    case CustomPropertyType::Boolean:
      typed("vt:bool", automation::CBool(property.value) ? "true" : "false");
      break;
    case CustomPropertyType::Date:
      typed("vt:filetime", FormatDateTime(automation::CDate(property.value)));
      break;
    case CustomPropertyType::String:
      typed("vt:lpwstr", EscapeXmlText(automation::CStr(property.value)));
      break;
    case CustomPropertyType::Other:
      // The stored XML is parsed as a fragment under the property node. Text that does not parse
      // raises an invalid procedure call.
      if (!node.append_buffer(property.otherXml.data(), property.otherXml.size()))
        automation::Raise(automation::err::kInvalidProcedureCall);
      break;
  }
}

}  // namespace

std::vector<CustomProperty> ReadCustomProperties(const Package& package) {
  const std::optional<std::string> part =
      package.RelatedPart("", schemas::kCustomPropertiesRelationship);
  // Without the relationship the result is an empty list. Errors from reading the related part
  // propagate.
  if (!part) return {};
  const pugi::xml_document document = package.ReadXml(*part);
  const pugi::xml_node root = document.document_element();
  if (LocalName(root) != "Properties") RaiseCorrupt(*part + ": no Properties");
  std::vector<CustomProperty> properties;
  // Only property elements are read; other children of the root are skipped.
  for (pugi::xml_node node : root.children())
    if (node.type() == pugi::node_element && LocalName(node) == "property")
      properties.push_back(ReadProperty(node, *part));
  return properties;
}

void WriteCustomProperties(Package& package, const std::vector<CustomProperty>& properties) {
  Relationships& relationships = package.RelationshipsOf("");
  std::optional<std::string> part;
  if (const Relationship* existing =
          relationships.FindByType(schemas::kCustomPropertiesRelationship)) {
    part = package.TargetPart("", *existing);
    // An existing relationship is dropped, together with its part, when it names no part or the
    // list is empty. After that, an empty list returns with nothing left behind, and a non-empty
    // one is written as a new part with a new relationship.
    if (!part || properties.empty()) {
      if (part) package.RemovePart(*part);
      relationships.Remove(std::string(existing->id));
      part.reset();
    }
  }
  if (properties.empty()) return;

  // The part is rebuilt from the list alone, so nothing else the old part held is carried over.
  pugi::xml_document document;
  pugi::xml_node root = document.append_child("Properties");
  root.append_attribute("xmlns") = schemas::kCustomPropertiesNamespace.data();
  root.append_attribute("xmlns:vt") = schemas::kVariantTypesNamespace.data();
  int id = kFirstPropertyId;
  for (const CustomProperty& property : properties) {
    pugi::xml_node node = root.append_child("property");
    node.append_attribute("fmtid") = schemas::kCustomPropertiesFormatId.data();
    node.append_attribute("pid") = id++;
    node.append_attribute("name") = EscapeXmlText(property.name).c_str();
    if (!property.linkTarget.empty())
      node.append_attribute("linkTarget") = property.linkTarget.c_str();
    WriteValue(node, property);
  }
  // An existing part is rewritten where it is. Otherwise the standard custom properties part name
  // is used, and a relationship to it is added below.
  const std::string name = part ? *part : std::string(schemas::kCustomPropertiesPart);
  package.WriteXml(name, document, schemas::kCustomPropertiesContentType);
  if (!part) relationships.Add(schemas::kCustomPropertiesRelationship, name);
}

}  // namespace platform::ooxml
