// A word-processing package read into the Word document model (platform/word/DocumentContent.h).
//
// What the model holds is read: the main story's paragraphs and text, tables with their rows and
// cells, fields (a text form field with its name, default text, format and type), bookmarks, the
// custom document properties, the attached template and the command bars of the system's own
// part. Every header and footer that a section names (default, first page, even pages) is read
// the same way into a story of its own type, after the main story, each part once; its source is
// its part (PartOrigin), where the writer puts it back. Text in content controls, hyperlinks,
// smart tags and tables nested in a cell is read as the story's, the elements around it kept as
// wrappers of its characters. Everything else travels as markup in the characters' formats, at
// its place: paragraph, run, table, row and cell properties, section properties inside
// paragraphs, pictures and other objects in runs, tracked changes and wrappers without text (an
// object mark each), markers between runs, and other elements between paragraphs. Parts the
// model does not read (styles, numbering, images) stay in the package, which the content keeps
// as its origin.
//
// A package that is no word-processing document (no main part, or a main part that is not a
// document) raises kFileCorrupt, as does any part that cannot be read. Structures the model
// cannot hold are kept as markup rather than refused: a field whose marks do not match within a
// cell, a table whose rows are not plain rows of cells. A bookmark without its other end is
// dropped, as Word drops it; of two bookmarks of one name the first is kept, the main story's
// before a header's or footer's.
#pragma once

#include <memory>

#include "platform/ooxml/ModelLimits.h"
#include "platform/word/DocumentContent.h"

namespace platform::ooxml {

class Package;

// Limits past which a document is refused (kFileCorrupt), far above what the system makes.
inline constexpr long kMaxStoryCharacters = 16L << 20;
inline constexpr long kMaxBookmarks = 20000;

// A model past the limits is refused as damaged (kFileCorrupt), and so is a file whose reading
// fails in any other way, running out of memory included: only AutomationErrors leave.
std::unique_ptr<word::DocumentContent> ReadWordDocument(
    const Package& package, std::shared_ptr<const word::FileOrigin> origin,
    const ModelLimits& limits = {});

// The Windows path of an attached template as a relationship target gives it ("file:///C:\..."
// or "file:///C:/..." with %-escapes).
std::string TemplatePathOfTarget(std::string_view target);

}  // namespace platform::ooxml
