/*
 * Gives a main part a styles part and a settings part when it lacks them. Both first look for the
 * main part's relationship of that type through ExistingRelatedPart, and leave the package as it
 * is when the related part exists. Otherwise AddPart parses built-in markup, writes it under a
 * part name no part uses yet, and adds a relationship to it from the main part. For styles, the
 * run defaults first get the new document's font, its size and the given language.
 */
#include "platform/ooxml/word/NewDocumentParts.h"

#include "platform/ooxml/Package.h"
#include "platform/ooxml/PartName.h"
#include "platform/ooxml/Xml.h"
#include "platform/ooxml/word/WordSchemas.h"

namespace platform::ooxml {
namespace {

namespace ws = word_schemas;

// The styles of a new document; the defaults' font, size and language are set on it.
constexpr std::string_view kNewStyles =
    R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
    R"(<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts/><w:sz/><w:szCs/><w:lang/></w:rPr>)"
    R"(</w:rPrDefault><w:pPrDefault/></w:docDefaults>)"
    R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/>)"
    R"(<w:qFormat/></w:style>)"
    R"(<w:style w:type="character" w:default="1" w:styleId="DefaultParagraphFont">)"
    R"(<w:name w:val="Default Paragraph Font"/><w:uiPriority w:val="1"/><w:semiHidden/>)"
    R"(<w:unhideWhenUsed/></w:style>)"
    R"(<w:style w:type="table" w:default="1" w:styleId="TableNormal"><w:name w:val="Normal Table"/>)"
    R"(<w:uiPriority w:val="99"/><w:semiHidden/><w:unhideWhenUsed/><w:tblPr>)"
    R"(<w:tblInd w:w="0" w:type="dxa"/><w:tblCellMar><w:top w:w="0" w:type="dxa"/>)"
    R"(<w:left w:w="108" w:type="dxa"/><w:bottom w:w="0" w:type="dxa"/>)"
    R"(<w:right w:w="108" w:type="dxa"/></w:tblCellMar></w:tblPr></w:style>)"
    R"(<w:style w:type="numbering" w:default="1" w:styleId="NoList"><w:name w:val="No List"/>)"
    R"(<w:uiPriority w:val="99"/><w:semiHidden/><w:unhideWhenUsed/></w:style>)"
    R"(</w:styles>)";

// Zoom at 100 percent and a default tab stop of 720 twentieths of a point, half an inch.
constexpr std::string_view kNewSettings =
    R"(<w:settings xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
    R"(<w:zoom w:percent="100"/><w:defaultTabStop w:val="720"/>)"
    R"(<w:characterSpacingControl w:val="doNotCompress"/></w:settings>)";

void SetAttributes(pugi::xml_node node, std::initializer_list<const char*> names,
                   const std::string& value) {
  // Attributes are appended, not replaced, so the elements must be empty, as the built-in markup
  // has them.
  for (const char* name : names) node.append_attribute(name) = value.c_str();
}

// The part of the main part's first relationship of a type, when that part exists.
std::optional<std::string> ExistingRelatedPart(const Package& package, const std::string& mainPart,
                                               std::string_view type) {
  auto part = package.RelatedPart(mainPart, type);
  // A relationship whose part is missing counts as none, so a new part is made.
  if (part && !package.HasPart(*part)) part.reset();
  return part;
}

// A part name beside the main part that no part has yet: `stem`.xml, else `stem`1.xml ...
std::string FreePartName(const Package& package, std::string_view stem) {
  std::string name = std::string(stem) + ".xml";
  // If "word/styles.xml" is taken this tries "word/styles1.xml", then "word/styles2.xml", until
  // one is free.
  for (int n = 1; package.HasPart(name); ++n) name = std::string(stem) + std::to_string(n) + ".xml";
  return name;
}

std::string AddPart(Package& package, const std::string& mainPart, std::string_view stem,
                    const pugi::xml_document& document, std::string_view type,
                    std::string_view contentType) {
  // The part is written first, then the main part gets a relationship targeting it relative to its
  // own location.
  const std::string name = FreePartName(package, stem);
  package.WriteXml(name, document, contentType);
  package.RelationshipsOf(mainPart).Add(type, RelativeTarget(mainPart, name));
  return name;
}

}  // namespace

void AddMissingStyles(Package& package, const std::string& mainPart, std::string_view language) {
  if (ExistingRelatedPart(package, mainPart, ws::kStylesRelationship)) return;
  pugi::xml_document styles = ParseXml(kNewStyles, ws::kStylesPart);
  pugi::xml_node run =
      styles.document_element().child("w:docDefaults").child("w:rPrDefault").child("w:rPr");
  // The same font name goes into each of the four script attributes.
  SetAttributes(run.child("w:rFonts"), {"w:ascii", "w:eastAsia", "w:hAnsi", "w:cs"},
                std::string(kNewDocumentFont));
  // Sizes are in half points.
  SetAttributes(run.child("w:sz"), {"w:val"}, std::to_string(kNewDocumentFontSize * 2));
  // With kNewDocumentFontSize 12 both sizes are written as "24".
  SetAttributes(run.child("w:szCs"), {"w:val"}, std::to_string(kNewDocumentFontSize * 2));
  // With no language the lang element is removed instead of being left without values.
  if (language.empty())
    run.remove_child("w:lang");
  else
    SetAttributes(run.child("w:lang"), {"w:val", "w:eastAsia"}, std::string(language));
  AddPart(package, mainPart, "word/styles", styles, ws::kStylesRelationship,
          ws::kStylesContentType);
}

std::string SettingsPartOf(Package& package, const std::string& mainPart) {
  // An existing settings part is returned as it is, unchanged.
  if (auto part = ExistingRelatedPart(package, mainPart, ws::kSettingsRelationship)) return *part;
  return AddPart(package, mainPart, "word/settings", ParseXml(kNewSettings, ws::kSettingsPart),
                 ws::kSettingsRelationship, ws::kSettingsContentType);
}

}  // namespace platform::ooxml
