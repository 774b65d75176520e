// Namespaces, relationship types and content types of SpreadsheetML that the workbook reader and
// writer look for or write.
#pragma once

#include <string_view>

namespace platform::ooxml::excel::schemas {

inline constexpr std::string_view kMainNamespace =
    "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline constexpr std::string_view kOfficeRelationshipsNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
// What a spreadsheet reader understands when content is offered in alternatives: a Choice that
// requires any other namespace is passed over for the Fallback.
inline constexpr std::string_view kUnderstoodNamespaces[] = {kMainNamespace,
                                                             kOfficeRelationshipsNamespace};
// The namespaces of the pre-release forms of 2006 ("http://schemas.openxmlformats.org/
// spreadsheetml/2006/5/main" ...) start so; the reader refuses them as a form it does not read.
inline constexpr std::string_view kPreReleaseNamespaceStem =
    "http://schemas.openxmlformats.org/spreadsheetml/2006/";
// Earlier builds of that year named theirs otherwise ("http://schemas.microsoft.com/office/excel/
// 2006/2"): a foreign main namespace of that year is taken for one of them.
inline constexpr std::string_view kPreReleaseYear = "/2006/";

// Relationship types.
inline constexpr std::string_view kWorksheetRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";
inline constexpr std::string_view kStylesRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
inline constexpr std::string_view kSharedStringsRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings";
inline constexpr std::string_view kCalcChainRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/calcChain";
inline constexpr std::string_view kCommentsRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/comments";
inline constexpr std::string_view kVmlDrawingRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/vmlDrawing";
inline constexpr std::string_view kTableRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/table";
inline constexpr std::string_view kPivotTableRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/pivotTable";
inline constexpr std::string_view kDrawingRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/drawing";
inline constexpr std::string_view kImageRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";

// Content types of the main part: a workbook, a template, and their forms with macros.
inline constexpr std::string_view kWorkbookContentType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml";
inline constexpr std::string_view kTemplateContentType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.template.main+xml";
inline constexpr std::string_view kMacroWorkbookContentType =
    "application/vnd.ms-excel.sheet.macroEnabled.main+xml";
inline constexpr std::string_view kMacroTemplateContentType =
    "application/vnd.ms-excel.template.macroEnabled.main+xml";

inline constexpr std::string_view kWorksheetContentType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml";
inline constexpr std::string_view kStylesContentType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml";
inline constexpr std::string_view kSharedStringsContentType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml";
inline constexpr std::string_view kCommentsContentType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.comments+xml";
inline constexpr std::string_view kVmlDrawingContentType =
    "application/vnd.openxmlformats-officedocument.vmlDrawing";
inline constexpr std::string_view kChartContentType =
    "application/vnd.openxmlformats-officedocument.drawingml.chart+xml";
inline constexpr std::string_view kTableContentType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.table+xml";
inline constexpr std::string_view kPivotCacheContentType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.pivotCacheDefinition+xml";

// Where the parts of a new workbook go.
inline constexpr std::string_view kWorkbookPart = "xl/workbook.xml";
inline constexpr std::string_view kStylesPart = "xl/styles.xml";
inline constexpr std::string_view kSharedStringsPart = "xl/sharedStrings.xml";

}  // namespace platform::ooxml::excel::schemas
