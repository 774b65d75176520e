// The map between the Strict form's names and the usual ones, and its use on a part's text: only
// names in attribute values move, and each comes back as it was.
#include <gtest/gtest.h>

#include "platform/ooxml/StrictForm.h"

namespace platform::ooxml {
namespace {

// Each case pairs a Strict name with the usual name it maps to; an empty usual name marks a name
// neither map may change: one both forms share, a pre-release spreadsheet name, or an unknown name
// under the Strict stem.
TEST(StrictAndSoundStrictForm, NamesMapBothWaysAndSharedOnesStay) {
  const struct {
    const char* strict;
    const char* transitional;  // "" where the forms share the name
  } cases[] = {
      {"http://purl.oclc.org/ooxml/spreadsheetml/main",
       "http://schemas.openxmlformats.org/spreadsheetml/2006/main"},
      {"http://purl.oclc.org/ooxml/officeDocument/relationships/officeDocument",
       "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument"},
      {"http://purl.oclc.org/ooxml/officeDocument/relationships/extendedProperties",
       "http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties"},
      {"http://purl.oclc.org/ooxml/officeDocument/customProperties",
       "http://schemas.openxmlformats.org/officeDocument/2006/custom-properties"},
      {"http://purl.oclc.org/ooxml/drawingml/wordprocessingDrawing",
       "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing"},
      {"http://schemas.openxmlformats.org/package/2006/relationships", ""},
      {"http://schemas.openxmlformats.org/markup-compatibility/2006", ""},
      {"http://schemas.openxmlformats.org/spreadsheetml/2006/7/main", ""},  // a pre-release form
      {"http://purl.oclc.org/ooxml/somethingElse/main", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.strict);
    // Both lookups are asked of the same name here, and the empty answer means it has no other
    // spelling.
    if (!*c.transitional) {
      EXPECT_EQ(TransitionalName(c.strict), "");
      EXPECT_EQ(StrictName(c.strict), "");
      continue;
    }
    // Every mapped name must survive the trip through both maps unchanged.
    EXPECT_EQ(TransitionalName(c.strict), c.transitional);
    EXPECT_EQ(StrictName(c.transitional), c.strict);
  }
}

TEST(StrictAndSoundStrictForm, OnlyAttributeValuesOfATextMove) {
  const std::string main = "http://purl.oclc.org/ooxml/wordprocessingml/main";
  const std::string usual = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
  // Puts `uri` in two namespace declarations, one double- and one single-quoted, and `quoted` in a
  // comment, in quoted text and inside a CDATA section; w:x holds an unescaped ">" in its value.
  auto text = [](const std::string& uri, const std::string& quoted) {
    return "<?xml version=\"1.0\"?>\r\n<!-- \"" + quoted + "\" -->\n<w:document xmlns:w=\"" + uri +
           "\" xmlns:a='" + uri + "' w:x=\"a > b\"><w:t>\"" + quoted + "\" &amp; '" + quoted +
           "'</w:t><![CDATA[<x y=\"" + quoted + "\"/>]]></w:document>";
  };
  const std::string strict = text(main, main);
  // Only the two declarations change: the Strict name stays in the comment, the text and the CDATA
  // section, and the CRLF after the declaration is kept.
  const std::string read = ToTransitionalXml(strict);
  EXPECT_EQ(read, text(usual, main));
  EXPECT_EQ(ToStrictXml(read), strict);
}

}  // namespace
}  // namespace platform::ooxml
