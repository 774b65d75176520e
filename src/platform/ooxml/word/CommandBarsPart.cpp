#include "platform/ooxml/word/CommandBarsPart.h"

#include <charconv>
#include <string>

#include "platform/ooxml/Package.h"
#include "platform/ooxml/PackageErrors.h"
#include "platform/ooxml/Xml.h"
#include "platform/ooxml/word/WordSchemas.h"

namespace platform::ooxml {
namespace {

using office::CommandBarControlRecord;
using office::CommandBarRecord;
namespace ws = word_schemas;

// --- Reading ------------------------------------------------------------------------------------

long LongAttribute(const pugi::xml_node& node, const char* name, long fallback) {
  const pugi::xml_attribute attribute = node.attribute(name);
  if (!attribute) return fallback;
  const std::string_view text = attribute.value();
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size())
    RaiseCorrupt(std::string(ws::kCommandBarsPart) + ": " + name + " is not a number");
  return value;
}

bool FlagAttribute(const pugi::xml_node& node, const char* name, bool fallback) {
  const pugi::xml_attribute attribute = node.attribute(name);
  if (!attribute) return fallback;
  const std::string_view text = attribute.value();
  if (text == "1" || text == "true") return true;
  if (text == "0" || text == "false") return false;
  RaiseCorrupt(std::string(ws::kCommandBarsPart) + ": " + name + " is not a flag");
}

std::string TextAttribute(const pugi::xml_node& node, const char* name) {
  return UnescapeXmlText(node.attribute(name).value());
}

std::vector<CommandBarControlRecord> ReadControls(const pugi::xml_node& parent) {
  std::vector<CommandBarControlRecord> controls;
  for (const pugi::xml_node& node : parent.children()) {
    if (node.type() != pugi::node_element || LocalName(node) != "control") continue;
    CommandBarControlRecord control;
    control.type = LongAttribute(node, "type", office::msoControlButton);
    control.id = LongAttribute(node, "id", 1);
    control.caption = TextAttribute(node, "caption");
    control.tooltipText = TextAttribute(node, "tooltipText");
    control.onAction = TextAttribute(node, "onAction");
    control.tag = TextAttribute(node, "tag");
    control.parameter = TextAttribute(node, "parameter");
    control.beginGroup = FlagAttribute(node, "beginGroup", false);
    control.enabled = FlagAttribute(node, "enabled", true);
    control.visible = FlagAttribute(node, "visible", true);
    control.style = LongAttribute(node, "style", 0);
    control.faceId = LongAttribute(node, "faceId", 0);
    control.controls = ReadControls(node);
    controls.push_back(std::move(control));
  }
  return controls;
}

// --- Writing ------------------------------------------------------------------------------------

void SetText(pugi::xml_node node, const char* name, const std::string& value) {
  if (!value.empty()) node.append_attribute(name) = EscapeXmlText(value).c_str();
}

void SetLong(pugi::xml_node node, const char* name, long value, long fallback) {
  if (value != fallback) node.append_attribute(name) = std::to_string(value).c_str();
}

void SetFlag(pugi::xml_node node, const char* name, bool value, bool fallback) {
  if (value != fallback) node.append_attribute(name) = value ? "1" : "0";
}

void WriteControls(pugi::xml_node parent, const std::vector<CommandBarControlRecord>& controls) {
  for (const CommandBarControlRecord& control : controls) {
    pugi::xml_node node = parent.append_child("control");
    SetLong(node, "type", control.type, office::msoControlButton);
    SetLong(node, "id", control.id, 1);
    SetText(node, "caption", control.caption);
    SetText(node, "tooltipText", control.tooltipText);
    SetText(node, "onAction", control.onAction);
    SetText(node, "tag", control.tag);
    SetText(node, "parameter", control.parameter);
    SetFlag(node, "beginGroup", control.beginGroup, false);
    SetFlag(node, "enabled", control.enabled, true);
    SetFlag(node, "visible", control.visible, true);
    SetLong(node, "style", control.style, 0);
    SetLong(node, "faceId", control.faceId, 0);
    WriteControls(node, control.controls);
  }
}

}  // namespace

std::vector<CommandBarRecord> ReadCommandBars(const Package& package) {
  const auto part = package.RelatedPart("", ws::kCommandBarsRelationship);
  if (!part) return {};
  const pugi::xml_document document = package.ReadXml(*part);
  const pugi::xml_node root = document.document_element();
  if (LocalName(root) != "commandBars")
    RaiseCorrupt(*part + ": the command bars part holds something else");
  std::vector<CommandBarRecord> bars;
  for (const pugi::xml_node& node : root.children()) {
    if (node.type() != pugi::node_element || LocalName(node) != "bar") continue;
    CommandBarRecord bar;
    bar.name = TextAttribute(node, "name");
    bar.builtIn = FlagAttribute(node, "builtIn", false);
    bar.visible = FlagAttribute(node, "visible", false);
    bar.enabled = FlagAttribute(node, "enabled", true);
    bar.position = LongAttribute(node, "position", office::msoBarTop);
    bar.protection = LongAttribute(node, "protection", 0);
    bar.controls = ReadControls(node);
    bars.push_back(std::move(bar));
  }
  return bars;
}

void WriteCommandBars(Package& package, const std::vector<CommandBarRecord>& bars) {
  Relationships& relationships = package.RelationshipsOf("");
  const Relationship* existing = relationships.FindByType(ws::kCommandBarsRelationship);
  std::string part(ws::kCommandBarsPart);
  if (existing) {
    if (const auto target = package.TargetPart("", *existing)) part = *target;
  }
  if (bars.empty()) {
    if (existing) {
      const std::string id = existing->id;
      relationships.Remove(id);
      if (package.HasPart(part)) package.RemovePart(part);
    }
    return;
  }
  pugi::xml_document document;
  pugi::xml_node root = document.append_child("commandBars");
  root.append_attribute("xmlns") = std::string(ws::kCommandBarsNamespace).c_str();
  for (const CommandBarRecord& bar : bars) {
    pugi::xml_node node = root.append_child("bar");
    node.append_attribute("name") = EscapeXmlText(bar.name).c_str();
    SetFlag(node, "builtIn", bar.builtIn, false);
    SetFlag(node, "visible", bar.visible, false);
    SetFlag(node, "enabled", bar.enabled, true);
    SetLong(node, "position", bar.position, office::msoBarTop);
    SetLong(node, "protection", bar.protection, 0);
    WriteControls(node, bar.controls);
  }
  package.WriteXml(part, document, ws::kCommandBarsContentType);
  if (!existing) relationships.Add(ws::kCommandBarsRelationship, part);
}

}  // namespace platform::ooxml
