// The parts the word processor writes for every document, which a document made by the model
// lacks: styles with the document defaults (the font and size of a new document, the user's
// language) and the four styles every document has, and settings. Another suite shows a
// document without them in its own default font.
//
// A package that has a part keeps it as it is: these only fill what is missing.
#pragma once

#include <string>
#include <string_view>

namespace platform::ooxml {

class Package;

// The font and size in points of a new document's text.
inline constexpr std::string_view kNewDocumentFont = "Times New Roman";
inline constexpr int kNewDocumentFontSize = 12;

// Adds a styles part to a main part that has none; `language` is a tag such as "en-US".
void AddMissingStyles(Package& package, const std::string& mainPart, std::string_view language);

// The main part's settings part, made with a new document's settings when it has none.
std::string SettingsPartOf(Package& package, const std::string& mainPart);

}  // namespace platform::ooxml
