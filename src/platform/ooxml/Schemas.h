// Namespaces, relationship types and content types that the package layer itself writes or looks
// for. The Word and Excel layers keep theirs beside their own readers.
#pragma once

#include <string_view>

namespace platform::ooxml::schemas {

inline constexpr std::string_view kContentTypesNamespace =
    "http://schemas.openxmlformats.org/package/2006/content-types";
inline constexpr std::string_view kRelationshipsNamespace =
    "http://schemas.openxmlformats.org/package/2006/relationships";
inline constexpr std::string_view kCustomPropertiesNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/custom-properties";
inline constexpr std::string_view kVariantTypesNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes";
inline constexpr std::string_view kCorePropertiesNamespace =
    "http://schemas.openxmlformats.org/package/2006/metadata/core-properties";
inline constexpr std::string_view kDublinCoreNamespace = "http://purl.org/dc/elements/1.1/";
inline constexpr std::string_view kDublinCoreTermsNamespace = "http://purl.org/dc/terms/";
inline constexpr std::string_view kDublinCoreTypesNamespace = "http://purl.org/dc/dcmitype/";
inline constexpr std::string_view kSchemaInstanceNamespace =
    "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr std::string_view kExtendedPropertiesNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/extended-properties";

// Relationship types.
inline constexpr std::string_view kOfficeDocumentRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
// The main part's relationship in a Strict Open XML package.
inline constexpr std::string_view kStrictOfficeDocumentRelationship =
    "http://purl.oclc.org/ooxml/officeDocument/relationships/officeDocument";
inline constexpr std::string_view kCorePropertiesRelationship =
    "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties";
inline constexpr std::string_view kExtendedPropertiesRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties";
inline constexpr std::string_view kCustomPropertiesRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/custom-properties";

// Content types.
inline constexpr std::string_view kRelationshipsContentType =
    "application/vnd.openxmlformats-package.relationships+xml";
inline constexpr std::string_view kXmlContentType = "application/xml";
inline constexpr std::string_view kCustomPropertiesContentType =
    "application/vnd.openxmlformats-officedocument.custom-properties+xml";
inline constexpr std::string_view kCorePropertiesContentType =
    "application/vnd.openxmlformats-package.core-properties+xml";
inline constexpr std::string_view kExtendedPropertiesContentType =
    "application/vnd.openxmlformats-officedocument.extended-properties+xml";

// Where new property parts go.
inline constexpr std::string_view kCorePropertiesPart = "docProps/core.xml";
inline constexpr std::string_view kExtendedPropertiesPart = "docProps/app.xml";

// Where a new custom properties part goes; the format identifier every custom property carries.
inline constexpr std::string_view kCustomPropertiesPart = "docProps/custom.xml";
inline constexpr std::string_view kCustomPropertiesFormatId =
    "{D5CDD505-2E9C-101B-9397-08002B2CF9AE}";

}  // namespace platform::ooxml::schemas
