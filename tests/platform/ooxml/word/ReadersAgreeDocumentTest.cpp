// Saved documents as other programs read them: fields nested in another field's code stay code,
// their results too, so that no reader shows them as text.
#include <gtest/gtest.h>

#include <regex>

#include "DocxFixture.h"
#include "platform/word/Fields.h"

namespace platform::ooxml {
namespace {

std::string Shown(const char* text) {
  return std::string("<w:r><w:t>") + text + "</w:t></w:r>";
}
// A SEQ field whose result is written as `result` (code inside another field's code, shown text
// elsewhere).
std::string Seq(const char* name, const std::string& result) {
  return FieldCharRun("begin") + InstrTextRun(std::string(" SEQ ") + name + " ") +
         FieldCharRun("separate") + result + FieldCharRun("end");
}

class ReadersAgreeNestedFields : public DocxTest {};

TEST_F(ReadersAgreeNestedFields, FieldsInAFieldsCodeStayCodeAndInItsResultStayText) {
  const struct {
    const char* where;
    std::string paragraph;
    long fields;
    const char* shownText;  // what the saved document shows as text, in its order
  } cases[] = {
      // A table-of-contents entry numbered by two sequences: all of it is code.
      {"in the code",
       FieldCharRun("begin") + InstrTextRun(R"( TC "Marker Field: )") +
           Seq("Letter", InstrTextRun("A")) + Seq("Number", InstrTextRun("11")) +
           InstrTextRun(R"(" \l 1 )") + FieldCharRun("end"),
       3, ""},
      // A reference whose result holds a number of its own: that is shown text.
      {"in the result",
       FieldCharRun("begin") + InstrTextRun(" REF Marker ") + FieldCharRun("separate") +
           Shown("Marker") + Seq("Number", Shown("11")) + FieldCharRun("end"),
       2, "Marker11"},
  };
  auto word = StartWord();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    const Resaved saved = ResaveParagraph(*word, c.paragraph);
    EXPECT_EQ(saved.fields, c.fields);
    std::string shown;
    const std::regex text(R"(<w:t(?: [^>]*)?>([^<]*)</w:t>)");
    for (auto it = std::sregex_iterator(saved.xml.begin(), saved.xml.end(), text);
         it != std::sregex_iterator(); ++it)
      shown += (*it)[1];
    EXPECT_EQ(shown, c.shownText) << saved.xml;

    // Read again, the same fields.
    auto again = word->Documents()->Open(Path("Saved.docx"));
    EXPECT_EQ(again->Fields()->Count(), c.fields);
    again->Close();
  }
}

}  // namespace
}  // namespace platform::ooxml
