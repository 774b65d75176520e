/*
 * Writes the Word document model back into a package. The main part is rebuilt around a freshly
 * written body, header and footer stories that changed are rewritten into their own parts, and
 * then come the settings, the custom properties, the command bars and the core properties.
 * WriteWordDocument runs these steps in a fixed order: the body comes before the headers and
 * footers, and the office-document relationship is added only after the main part is written. The
 * template and property helpers first compare what they would write with what the package holds,
 * so unchanged values leave their parts untouched.
 */
#include "platform/ooxml/word/WordprocessingWriter.h"

#include "platform/automation/Collection.h"
#include "platform/ooxml/CoreProperties.h"
#include "platform/ooxml/CustomProperties.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/PartName.h"
#include "platform/ooxml/Schemas.h"
#include "platform/ooxml/Xml.h"
#include "platform/ooxml/word/CommandBarsPart.h"
#include "platform/ooxml/word/ForeignParts.h"
#include "platform/ooxml/word/NewDocumentParts.h"
#include "platform/ooxml/word/PackageOrigin.h"
#include "platform/ooxml/word/SectionPage.h"
#include "platform/ooxml/word/StoryWriter.h"
#include "platform/ooxml/word/WordNames.h"
#include "platform/ooxml/word/WordSchemas.h"
#include "platform/ooxml/word/WordprocessingReader.h"

namespace platform::ooxml {
namespace {

namespace ws = word_schemas;

// Settings that come before the attached template in a settings part, in their order.
constexpr std::string_view kSettingsBeforeTemplate[] = {"writeProtection",
                                                        "view",
                                                        "zoom",
                                                        "removePersonalInformation",
                                                        "removeDateAndTime",
                                                        "doNotDisplayPageBoundaries",
                                                        "displayBackgroundShape",
                                                        "printPostScriptOverText",
                                                        "printFractionalCharacterWidth",
                                                        "printFormsData",
                                                        "embedTrueTypeFonts",
                                                        "embedSystemFonts",
                                                        "saveSubsetFonts",
                                                        "saveFormsData",
                                                        "mirrorMargins",
                                                        "alignBordersAndEdges",
                                                        "bordersDoNotSurroundHeader",
                                                        "bordersDoNotSurroundFooter",
                                                        "gutterAtTop",
                                                        "hideSpellingErrors",
                                                        "hideGrammaticalErrors",
                                                        "activeWritingStyle",
                                                        "proofState",
                                                        "formsDesign"};

// Keeps the macro-enabled form of the current content type and takes template or document from
// kind alone. A macro document saved as a template gets the macro template type, and an empty
// current (a new part) gets a plain type.
std::string MainContentType(WordFileKind kind, std::string_view current) {
  const bool macros =
      current == ws::kMacroDocumentContentType || current == ws::kMacroTemplateContentType;
  if (kind == WordFileKind::Template)
    return std::string(macros ? ws::kMacroTemplateContentType : ws::kTemplateContentType);
  return std::string(macros ? ws::kMacroDocumentContentType : ws::kDocumentContentType);
}

// Builds the main part in a new XML document. The root, its attributes and every element child
// except the first body are copied. The first body keeps its attributes, but its content becomes
// the main story. If the body's last element is a sectPr, that element is appended after the
// story; otherwise the model's page setup is written, when it has one.
void WriteBody(Package& package, const std::string& mainPart, bool exists,
               const word::DocumentContent& content, WordFileKind kind,
               const word::FileOrigin* home) {
  pugi::xml_document document;
  pugi::xml_node root, body, sectionProperties;
  pugi::xml_document read;
  if (exists) {
    // Everything of the main part around the body stays as the package has it: as its origin
    // parsed it once, while nobody has written the part.
    const auto* origin = dynamic_cast<const PackageOrigin*>(home);
    // The origin's parsed copy is used only while the package still reports the part as read.
    // Otherwise the part is parsed again into read, which keeps that copy alive for the rest of
    // the function.
    const pugi::xml_document& base = origin && package.IsAsRead(mainPart)
                                         ? origin->PartXml(mainPart)
                                         : (read = package.ReadXml(mainPart));
    const pugi::xml_node baseRoot = base.document_element();
    const NamespaceNames w(baseRoot, ws::kMainNamespace);
    root = document.append_child(baseRoot.name());
    for (const pugi::xml_attribute& attribute : baseRoot.attributes())
      root.append_attribute(attribute.name()) = attribute.value();
    // Only element children are copied across, so other node kinds directly under the root do not
    // reach the new part.
    for (const pugi::xml_node& child : baseRoot.children()) {
      if (child.type() != pugi::node_element) continue;
      if (!w.Is(child, "body") || body) {
        root.append_copy(child);
        continue;
      }
      body = root.append_child(child.name());
      for (const pugi::xml_attribute& attribute : child.attributes())
        body.append_attribute(attribute.name()) = attribute.value();
      // Only the body's last element child is examined, so a sectPr earlier in the body is not
      // taken as the final section properties.
      for (pugi::xml_node last = child.last_child(); last; last = last.previous_sibling())
        if (last.type() == pugi::node_element) {
          if (w.Is(last, "sectPr")) sectionProperties = last;
          break;
        }
    }
  }
  if (!root) root = document.append_child("w:document");
  const std::string prefix = PrefixFor(root, ws::kMainNamespace, "w");
  PrefixFor(root, ws::kRelationshipsNamespace, "r");
  if (!body) body = root.append_child((prefix + ":body").c_str());

  // ForeignParts gets the main part and the home origin, so that markup from another file can
  // bring its parts along as the story is written.
  ForeignParts foreign(package, mainPart, home);
  StoryWriter(prefix, home, foreign).Write(body, content.MainStory());
  if (sectionProperties)
    body.append_copy(sectionProperties);
  else if (content.pageSetup())
    AppendPageSetup(body, prefix, *content.pageSetup());
  const std::string current = exists ? package.ContentTypeOf(mainPart) : std::string();
  package.WriteXml(mainPart, document, MainContentType(kind, current));
}

// --- Headers and footers -----------------------------------------------------------------------

// A header's or footer's story written into its part: the part's root as it stands, the story as
// its content. The markup of the part itself needs nothing brought along.
void WriteHeaderFooter(Package& package, const PartOrigin& source, const word::Story& story,
                       const word::FileOrigin* home) {
  // The part is read again from the package. Only its root name and attributes are kept, and the
  // story replaces all of its content. The story's own source is passed as the origin, so markup
  // read from this part needs no parts brought along.
  const pugi::xml_document read = package.ReadXml(source.part());
  const pugi::xml_node readRoot = read.document_element();
  pugi::xml_document document;
  pugi::xml_node root = document.append_child(readRoot.name());
  for (const pugi::xml_attribute& attribute : readRoot.attributes())
    root.append_attribute(attribute.name()) = attribute.value();
  const std::string prefix = PrefixFor(root, ws::kMainNamespace, "w");
  PrefixFor(root, ws::kRelationshipsNamespace, "r");
  ForeignParts foreign(package, source.part(), home);
  StoryWriter(prefix, &source, foreign).Write(root, story);
  package.WriteXml(source.part(), document, package.ContentTypeOf(source.part()));
}

// Only the stories changed since they were read are written: every other part stays as it was,
// byte for byte. A story read from another file has no part here.
void WriteHeadersAndFooters(Package& package, const word::DocumentContent& content,
                            const word::FileOrigin* home) {
  // A story is skipped if it has no part origin, is unchanged since reading, belongs to a new
  // package, came from another file, or has a part that is no longer in the package.
  for (const word::Story* story : content.Stories()) {
    const auto* source = dynamic_cast<const PartOrigin*>(story->source().get());
    if (!source || story->AsRead() || !home || source->file() != home ||
        !package.HasPart(source->part()))
      continue;
    WriteHeaderFooter(package, *source, *story, home);
  }
}

// --- The attached template ----------------------------------------------------------------------

std::string StoredTemplate(const Package& package, const std::string& settings) {
  // Gives the template path as the settings part stores it now, or an empty string when there is
  // no attachedTemplate or its id names no relationship.
  const pugi::xml_document document = package.ReadXml(settings);
  const pugi::xml_node root = document.document_element();
  const NamespaceNames w(root, ws::kMainNamespace), r(root, ws::kRelationshipsNamespace);
  const pugi::xml_node attached = w.Child(root, "attachedTemplate");
  const Relationship* relationship =
      attached ? package.RelationshipsOf(settings).Find(r.Attribute(attached, "id").value())
               : nullptr;
  return relationship ? TemplatePathOfTarget(relationship->target) : std::string();
}

// Returns without writing when the stored path already equals path, so the settings part stays as
// it was. Otherwise every attachedTemplate and the relationship it names are removed. A non-empty
// path then gets one new element and one external relationship; an empty path only detaches the
// template.
void WriteAttachedTemplate(Package& package, const std::string& mainPart, const std::string& path) {
  const std::string settings = SettingsPartOf(package, mainPart);
  if (StoredTemplate(package, settings) == path) return;
  pugi::xml_document document = package.ReadXml(settings);
  pugi::xml_node root = document.document_element();
  const std::string w = PrefixFor(root, ws::kMainNamespace, "w");
  const std::string r = PrefixFor(root, ws::kRelationshipsNamespace, "r");
  const NamespaceNames names(root, ws::kMainNamespace), rNames(root, ws::kRelationshipsNamespace);
  Relationships& relationships = package.RelationshipsOf(settings);
  while (const pugi::xml_node old = names.Child(root, "attachedTemplate")) {
    relationships.Remove(rNames.Attribute(old, "id").value());
    root.remove_child(old);
  }
  if (!path.empty()) {
    pugi::xml_node before;  // the last setting that precedes the attached template
    // Each child is tested against every name, so before ends as the last listed setting in
    // document order. When none is found, the new element is placed first in the root.
    for (const pugi::xml_node& child : root.children())
      for (const std::string_view name : kSettingsBeforeTemplate)
        if (names.Is(child, name)) before = child;
    pugi::xml_node element =
        before ? root.insert_child_after((w + ":attachedTemplate").c_str(), before)
               : root.prepend_child((w + ":attachedTemplate").c_str());
    const std::string id = relationships.Add(ws::kAttachedTemplateRelationship,
                                             TargetOfTemplatePath(path), TargetMode::External);
    element.append_attribute((r + ":id").c_str()) = id.c_str();
  }
  package.WriteXml(settings, document, ws::kSettingsContentType);
}

// --- Custom document properties -----------------------------------------------------------------

CustomPropertyType StoredType(long type) {
  // Any other type number is stored as a string property.
  switch (type) {
    case office::msoPropertyTypeNumber:
      return CustomPropertyType::Number;
    case office::msoPropertyTypeBoolean:
      return CustomPropertyType::Boolean;
    case office::msoPropertyTypeDate:
      return CustomPropertyType::Date;
    case office::msoPropertyTypeFloat:
      return CustomPropertyType::Float;
    default:
      return CustomPropertyType::String;
  }
}

// Values are compared only when their types match, which is why b's Get is dereferenced without a
// check. Two empty values are equal; two values of an unlisted non-empty type are never equal.
bool SameValue(const automation::Variant& a, const automation::Variant& b) {
  if (a.Type() != b.Type()) return false;
  if (const auto* x = a.Get<std::int32_t>()) return *x == *b.Get<std::int32_t>();
  if (const auto* x = a.Get<bool>()) return *x == *b.Get<bool>();
  if (const auto* x = a.Get<double>()) return *x == *b.Get<double>();
  if (const auto* x = a.Get<automation::Date>())
    return x->serial == b.Get<automation::Date>()->serial;
  if (a.IsString()) return a.AsString() == b.AsString();
  return a.IsEmpty();
}

// Unchanged properties leave their part as it was.
bool SameProperties(const std::vector<CustomProperty>& a, const std::vector<CustomProperty>& b) {
  // The comparison goes by position, so the same properties in another order count as changed.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].name != b[i].name || a[i].type != b[i].type || !SameValue(a[i].value, b[i].value) ||
        a[i].linkTarget != b[i].linkTarget || a[i].otherXml != b[i].otherXml)
      return false;
  return true;
}

void WriteProperties(Package& package, const word::DocumentContent& content) {
  std::vector<CustomProperty> properties;
  for (const auto& entry : content.properties()->entries()) {
    const office::PropertyRecord& record = entry.record;
    // A link target is kept only for properties linked to content. Properties built from the model
    // never carry otherXml.
    properties.push_back({record.name,
                          StoredType(record.type),
                          record.value,
                          record.linkToContent ? record.linkSource : std::string(),
                          {}});
  }
  // Values of kinds the model does not hold stay as the file has them.
  for (CustomProperty& stored : ReadCustomProperties(package)) {
    // A stored property is carried over only if its type is Other and no model property has its
    // name, ignoring case. When a model property has that name, the model's entry wins.
    if (stored.type != CustomPropertyType::Other) continue;
    bool replaced = false;
    for (const CustomProperty& property : properties)
      replaced = replaced || automation::EqualsIgnoreCase(property.name, stored.name);
    if (!replaced) properties.push_back(std::move(stored));
  }
  // The package is read again for the comparison. The part is written only when the merged list
  // differs from it in content or in order.
  if (!SameProperties(properties, ReadCustomProperties(package)))
    WriteCustomProperties(package, properties);
}

}  // namespace

WordFileKind WordFileKindOf(std::string_view path) {
  // The last dot, backslash or slash decides the kind. If that character is a separator, or there
  // is none, the name has no extension. For example, C:\a.dot\file is a document, and Normal.DOTM
  // is a template.
  const std::size_t dot = path.find_last_of(".\\/");
  if (dot == std::string_view::npos || path[dot] != '.') return WordFileKind::Document;
  const std::string_view extension = path.substr(dot + 1);
  for (const std::string_view kind : {"dot", "dotx", "dotm"})
    if (automation::EqualsIgnoreCase(extension, kind)) return WordFileKind::Template;
  return WordFileKind::Document;
}

std::string TargetOfTemplatePath(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string target = "file:///";
  for (const char c : path) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '\\') {
      target += '/';
    } else if (u <= 0x20 || u >= 0x7F || c == '%' || c == '#' || c == '?') {
      target += '%';
      target += kHex[u >> 4];
      target += kHex[u & 0xF];
    } else {
      target += c;
    }
  }
  return target;
}

void WriteWordDocument(Package& package, const word::DocumentContent& content, WordFileKind kind,
                       const word::FileOrigin* home, const SaveContext& save) {
  const auto main = package.RelatedPart("", schemas::kOfficeDocumentRelationship);
  const std::string mainPart = main.value_or(std::string(ws::kMainPart));
  // If the root relationship names a part that does not exist, the body is built from scratch
  // under that name, and no second relationship is added.
  WriteBody(package, mainPart, main && package.HasPart(mainPart), content, kind, home);
  WriteHeadersAndFooters(package, content, home);
  if (!main) package.RelationshipsOf("").Add(schemas::kOfficeDocumentRelationship, mainPart);
  AddMissingStyles(package, mainPart, save.language);
  WriteAttachedTemplate(package, mainPart, content.attachedTemplate());
  WriteProperties(package, content);
  WriteCommandBars(package, content.commandBars());
  StampCoreProperties(package, save, content.created());
}

}  // namespace platform::ooxml
