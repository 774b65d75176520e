// Namespaces, relationship types, content types and part names of word-processing packages that
// the Word reader and writer use, beside the package layer's own (platform/ooxml/Schemas.h).
#pragma once

#include <string_view>

namespace platform::ooxml::word_schemas {

inline constexpr std::string_view kMainNamespace =
    "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
inline constexpr std::string_view kRelationshipsNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// Relationship types.
inline constexpr std::string_view kSettingsRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings";
inline constexpr std::string_view kAttachedTemplateRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/attachedTemplate";
inline constexpr std::string_view kStylesRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";

// Content types of the main part: a document or a template, each also with macros.
inline constexpr std::string_view kDocumentContentType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";
inline constexpr std::string_view kTemplateContentType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml";
inline constexpr std::string_view kMacroDocumentContentType =
    "application/vnd.ms-word.document.macroEnabled.main+xml";
inline constexpr std::string_view kMacroTemplateContentType =
    "application/vnd.ms-word.template.macroEnabledTemplate.main+xml";
inline constexpr std::string_view kSettingsContentType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml";
inline constexpr std::string_view kStylesContentType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml";

inline constexpr std::string_view kMainPart = "word/document.xml";
inline constexpr std::string_view kSettingsPart = "word/settings.xml";
inline constexpr std::string_view kStylesPart = "word/styles.xml";

// The system's own part for a template's command bars, which the format has no place for (its
// markup: ooxml/CommandBarsXml.h). Other suites pass over a relationship type they do not know.
inline constexpr std::string_view kCommandBarsRelationship =
    "urn:kelvane:relationships:command-bars";
inline constexpr std::string_view kCommandBarsContentType =
    "application/vnd.kelvane.command-bars+xml";
inline constexpr std::string_view kCommandBarsPart = "kelvane/commandBars.xml";

// The system's own wrapper in kept markup: what stands after a paragraph rather than before it.
inline constexpr std::string_view kMarkupNamespace = "urn:kelvane:markup";

}  // namespace platform::ooxml::word_schemas
