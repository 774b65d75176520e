/*
 * Converts command bar records to and from a commandBars XML document, with one bar element per
 * bar and control elements nested to any depth under it. Reading checks the root element, then
 * Reader turns each bar's attributes, and recursively each control's, into record fields. Any
 * attribute left out takes a fallback, and a number or flag that cannot be parsed raises a
 * corrupt-file error naming `where`. Writing walks the same records and omits each attribute that
 * equals its fallback, so the fallbacks on both sides must stay identical for a written document
 * to read back into the same records.
 */
#include "platform/ooxml/CommandBarsXml.h"

#include <optional>
#include <string>

#include "platform/ooxml/PackageErrors.h"
#include "platform/ooxml/Xml.h"

namespace platform::ooxml {
namespace {

using office::CommandBarControlRecord;
using office::CommandBarRecord;

// --- Reading ------------------------------------------------------------------------------------

class Reader {
 public:
  // Keeps only a view of `where`, so the text it points at must outlive the reader; it serves
  // solely to prefix error messages.
  explicit Reader(std::string_view where) : where_(where) {}

  // An absent attribute yields `fallback`; an empty optional from LongAttribute means text that
  // does not parse, which is refused rather than defaulted.
  long Long(const pugi::xml_node& node, const char* name, long fallback) const {
    const std::optional<long> value = LongAttribute(node, name, fallback);
    if (!value) RaiseCorrupt(std::string(where_) + ": " + name + " is not a number");
    return *value;
  }

  // Accepts exactly "1", "true", "0" and "false"; any other text, an empty value included, is
  // refused, while a missing attribute gives `fallback`.
  bool Flag(const pugi::xml_node& node, const char* name, bool fallback) const {
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) return fallback;
    const std::string_view text = attribute.value();
    if (text == "1" || text == "true") return true;
    if (text == "0" || text == "false") return false;
    RaiseCorrupt(std::string(where_) + ": " + name + " is not a flag");
  }

  // A missing attribute reads as an empty string, the same value the writer leaves out, so an
  // empty text and an absent one read back alike.
  static std::string Text(const pugi::xml_node& node, const char* name) {
    return UnescapeXmlText(node.attribute(name).value());
  }

  // Recurses into each control so submenus keep their nesting and order; text nodes, comments and
  // elements of any other name are skipped rather than refused.
  std::vector<CommandBarControlRecord> Controls(const pugi::xml_node& parent) const {
    std::vector<CommandBarControlRecord> controls;
    for (const pugi::xml_node& node : parent.children()) {
      if (node.type() != pugi::node_element || LocalName(node) != "control") continue;
      CommandBarControlRecord control;
      control.type = Long(node, "type", office::msoControlButton);
      control.id = Long(node, "id", 1);
      control.caption = Text(node, "caption");
      control.tooltipText = Text(node, "tooltipText");
      control.onAction = Text(node, "onAction");
      control.tag = Text(node, "tag");
      control.parameter = Text(node, "parameter");
      control.beginGroup = Flag(node, "beginGroup", false);
      control.enabled = Flag(node, "enabled", true);
      control.visible = Flag(node, "visible", true);
      control.builtIn = Flag(node, "builtIn", false);
      control.temporary = Flag(node, "temporary", false);
      control.state = Long(node, "state", office::msoButtonUp);
      control.style = Long(node, "style", 0);
      control.faceId = Long(node, "faceId", 0);
      control.face = Text(node, "face");
      control.commandBar = Text(node, "commandBar");
      control.controls = Controls(node);
      controls.push_back(std::move(control));
    }
    return controls;
  }

  // Unlike a control, a bar is hidden when `visible` is absent, and the writer relies on the same
  // default.
  CommandBarRecord Bar(const pugi::xml_node& node) const {
    CommandBarRecord bar;
    bar.name = Text(node, "name");
    bar.builtIn = Flag(node, "builtIn", false);
    bar.type = Long(node, "type", office::msoBarTypeNormal);
    bar.visible = Flag(node, "visible", false);
    bar.enabled = Flag(node, "enabled", true);
    bar.temporary = Flag(node, "temporary", false);
    bar.position = Long(node, "position", office::msoBarTop);
    bar.protection = Long(node, "protection", 0);
    bar.controls = Controls(node);
    return bar;
  }

 private:
  std::string_view where_;
};

// --- Writing ------------------------------------------------------------------------------------

void SetText(pugi::xml_node node, const char* name, const std::string& value) {
  // An empty text is left out entirely, which Reader::Text reads back as empty.
  if (!value.empty()) node.append_attribute(name) = EscapeXmlText(value).c_str();
}

// Writes only values that differ from the reader's fallback, so the attribute set stays minimal
// and still round-trips.
void SetLong(pugi::xml_node node, const char* name, long value, long fallback) {
  if (value != fallback) node.append_attribute(name) = std::to_string(value).c_str();
}

void SetFlag(pugi::xml_node node, const char* name, bool value, bool fallback) {
  if (value != fallback) node.append_attribute(name) = value ? "1" : "0";
}

// Mirrors Reader::Controls attribute for attribute with the same defaults; a change to one needs
// the same change to the other, or omitted attributes read back differently.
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
    SetFlag(node, "builtIn", control.builtIn, false);
    SetFlag(node, "temporary", control.temporary, false);
    SetLong(node, "state", control.state, office::msoButtonUp);
    SetLong(node, "style", control.style, 0);
    SetLong(node, "faceId", control.faceId, 0);
    SetText(node, "face", control.face);
    SetText(node, "commandBar", control.commandBar);
    WriteControls(node, control.controls);
  }
}

}  // namespace

// Only elements named bar directly under the root are read, in document order; other children are
// ignored.
std::vector<CommandBarRecord> ReadCommandBarsXml(const pugi::xml_document& document,
                                                 std::string_view where) {
  const pugi::xml_node root = document.document_element();
  if (LocalName(root) != "commandBars")
    RaiseCorrupt(std::string(where) + ": the command bars part holds something else");
  const Reader reader(where);
  std::vector<CommandBarRecord> bars;
  for (const pugi::xml_node& node : root.children())
    if (node.type() == pugi::node_element && LocalName(node) == "bar")
      bars.push_back(reader.Bar(node));
  return bars;
}

std::vector<CommandBarRecord> CommandBarsFromXml(std::string_view text, std::string_view where) {
  return ReadCommandBarsXml(ParseXml(text, where), where);
}

void WriteCommandBarsXml(pugi::xml_document& document, const std::vector<CommandBarRecord>& bars) {
  pugi::xml_node root = document.append_child("commandBars");
  // The namespace goes on the root as the default namespace, so every bar and control element
  // falls under it.
  root.append_attribute("xmlns") = std::string(kCommandBarsNamespace).c_str();
  for (const CommandBarRecord& bar : bars) {
    pugi::xml_node node = root.append_child("bar");
    // The name is written even when empty, unlike every other text attribute.
    node.append_attribute("name") = EscapeXmlText(bar.name).c_str();
    SetFlag(node, "builtIn", bar.builtIn, false);
    SetLong(node, "type", bar.type, office::msoBarTypeNormal);
    SetFlag(node, "visible", bar.visible, false);
    SetFlag(node, "enabled", bar.enabled, true);
    SetFlag(node, "temporary", bar.temporary, false);
    SetLong(node, "position", bar.position, office::msoBarTop);
    SetLong(node, "protection", bar.protection, 0);
    WriteControls(node, bar.controls);
  }
}

std::string CommandBarsToXml(const std::vector<CommandBarRecord>& bars) {
  pugi::xml_document document;
  WriteCommandBarsXml(document, bars);
  return SerializeXml(document);
}

}  // namespace platform::ooxml
