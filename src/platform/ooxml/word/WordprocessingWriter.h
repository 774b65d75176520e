// The Word document model written into a word-processing package.
//
// The writer starts from the package the document was read from (its origin) or from a new one,
// and writes only what the model holds: the main part's body, each header and footer story
// changed since it was read into its own part (its root as the part has it), the attached
// template in the settings part, the custom document properties and the command bars part, and
// what the save records of itself (core properties). Every other part is left as it was, byte for
// byte, and so is everything in the main part outside its body. The body's last section
// properties are the package's own, whatever story is written into it.
//
// Markup kept in the characters' formats is written back at its place. Markup that came from
// another file (pasted from another document) brings the parts it refers to (pictures, headers)
// along, under relationships of this package.
#pragma once

#include <string_view>

#include "platform/ooxml/CoreProperties.h"
#include "platform/word/DocumentContent.h"

namespace platform::ooxml {

class Package;

// A template (.dot, .dotx, .dotm) or a document (any other name): the main part's content type.
enum class WordFileKind { Document, Template };
WordFileKind WordFileKindOf(std::string_view path);

// `home` is the origin the package was opened from (null for a new package): markup of that
// origin needs no parts brought along. The save is stamped into the core properties; a package
// without styles or settings gets a new document's (NewDocumentParts.h).
void WriteWordDocument(Package& package, const word::DocumentContent& content, WordFileKind kind,
                       const word::FileOrigin* home, const SaveContext& save = {});

// The relationship target that names a template at a Windows path ("file:///C:/...").
std::string TargetOfTemplatePath(std::string_view path);

}  // namespace platform::ooxml
