// Workbooks as the spreadsheet application saves them, cut to the case: what they hold comes back
// as it was, and every part a save writes is well-formed XML.
#include <gtest/gtest.h>

#include <string>

#include "MinimalWorkbook.h"
#include "ZipFixture.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"

namespace platform::ooxml::excel {
namespace {

using namespace platform::excel;

class OfficeMadeFiles : public OutsideWorkbookTest {
 protected:
  // The text of A1, read from a workbook whose only shared string is `si`.
  std::string ValueOf(const std::string& bytes) {
    const std::string path = system::JoinPath(folder_, "Read.xlsx");
    machine_->files().WriteFile(path, bytes);
    auto excel = fixture_.CreateExcel();
    auto book = excel->Workbooks()->Open(path);
    const std::string value = automation::CStr(book->Worksheets()->Item(1)->Range("A1")->Value());
    book->Close(false);
    return value;
  }
};

constexpr const char* kOneStringCell =
    R"(<sheetData><row r="1"><c r="A1" t="s"><v>0</v></c></row></sheetData>)";

// Whether text is UTF-8 holding only characters XML 1.0 can carry, and no literal CR (which a
// parser would read as a line end).
bool IsWellFormedText(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (lead >= 0x80 && (lead < 0xC2 || lead > 0xF4)) return false;
    if (i + length > text.size()) return false;
    unsigned code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    if ((code < 0x20 && code != '\t' && code != '\n') || (code >= 0xD800 && code <= 0xDFFF) ||
        code == 0xFFFE || code == 0xFFFF)
      return false;
    i += length;
  }
  return true;
}

// Escapes and line ends in a shared string: as written -> the value read -> the same value after
// a save, whose part is well-formed.
TEST_F(OfficeMadeFiles, TextEscapesAndLineEndsComeBackAsTheyWere) {
  struct Case {
    const char* written;
    const char* value;
  } const cases[] = {
      {"a_xFFFE_b",
       "a\xEF\xBF\xBE"
       "b"},
      {"_xFFFF_", "\xEF\xBF\xBF"},
      {"_xD83D__xDE00_", "\xF0\x9F\x98\x80"},  // a pair is one character
      {"x_xD83D_", "x\xED\xA0\xBD"},           // a surrogate on its own
      {"_x0001_", "\x01"},
      {"_x005F_x0041_", "_x0041_"},
      {"a\r\nb", "a\nb"},
      {"a\rb", "a\nb"},
      {"a&#13;\nb", "a\r\nb"},
      {"a_x000D_b", "a\rb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    const std::string si = std::string("<si><t>") + c.written + "</t></si>";
    const std::string bytes = MinimalWorkbook(kOneStringCell, {}, si);
    EXPECT_EQ(ValueOf(bytes), c.value);
    const Package saved = OpenSave(bytes);
    const std::string part = saved.ReadPart("xl/sharedStrings.xml");
    EXPECT_TRUE(IsWellFormedText(part)) << part;
    EXPECT_EQ(ValueOf(saved.Save()), c.value) << part;
  }
}

// Rich text in an inline string keeps its runs, as a shared string's does, while its text reads
// as the whole.
TEST_F(OfficeMadeFiles, InlineRichTextKeepsItsRuns) {
  const std::string runs =
      R"(<r><rPr><b/><sz val="11"/></rPr><t>Bold</t></r><r><t xml:space="preserve"> plain</t></r>)";
  const std::string bytes =
      MinimalWorkbook(R"(<sheetData><row r="1"><c r="A1" t="inlineStr"><is>)" + runs +
                      R"(</is></c></row></sheetData>)");
  EXPECT_EQ(ValueOf(bytes), "Bold plain");
  const Package saved = OpenSave(bytes);
  EXPECT_NE(saved.ReadPart("xl/sharedStrings.xml").find("<si>" + runs + "</si>"), std::string::npos)
      << saved.ReadPart("xl/sharedStrings.xml");
}

// Built-in date and time formats that follow the reader's regional settings are written back as
// their ids, not as fixed codes; a format the system sets is its own.
TEST_F(OfficeMadeFiles, LocaleDependentFormatsStayBuiltIn) {
  const std::string styles = StylesWith(
      R"(<cellXfs count="4"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/>)"
      R"(<xf numFmtId="14" fontId="0" fillId="0" borderId="0" applyNumberFormat="1"/>)"
      R"(<xf numFmtId="22" fontId="0" fillId="0" borderId="0" applyNumberFormat="1"/>)"
      R"(<xf numFmtId="20" fontId="0" fillId="0" borderId="0" applyNumberFormat="1"/></cellXfs>)");
  const std::string cells =
      R"(<sheetData><row r="1"><c r="A1" s="1"><v>46000</v></c><c r="B1" s="2"><v>46000.5</v></c>)"
      R"(<c r="C1" s="3"><v>0.5</v></c><c r="D1"><v>1</v></c></row></sheetData>)";
  const Package saved = OpenSave(MinimalWorkbook(cells, styles), [](Worksheet& sheet) {
    sheet.Range("D1")->SetNumberFormat(automation::Variant("yyyy-mm-dd"));
  });
  const std::string written = saved.ReadPart("xl/styles.xml");
  const std::string xfs = Element(written, "cellXfs");
  for (const char* id : {"14", "22", "20"})
    EXPECT_NE(xfs.find(std::string("numFmtId=\"") + id + "\""), std::string::npos) << id << xfs;
  EXPECT_EQ(Element(written, "numFmts").find("m/d/yyyy"), std::string::npos) << written;
  EXPECT_NE(Element(written, "numFmts").find("yyyy-mm-dd"), std::string::npos) << written;
}

// A format record keeps what the model does not own: a text typed with a leading apostrophe, an
// extension (how in-cell check boxes are stored), also after the model changed the format.
TEST_F(OfficeMadeFiles, FormatRecordsKeepWhatTheModelDoesNotOwn) {
  const std::string extension =
      R"(<extLst><ext uri="{00000000-0000-0000-0000-000000000001}"><check/></ext></extLst>)";
  const std::string styles =
      StylesWith(R"(<cellXfs count="3"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/>)"
                 R"(<xf numFmtId="0" fontId="0" fillId="0" borderId="0" quotePrefix="1"/>)"
                 R"(<xf numFmtId="0" fontId="0" fillId="0" borderId="0">)" +
                 extension + R"(</xf></cellXfs>)");
  const std::string cells =
      R"(<sheetData><row r="1"><c r="A1" s="1" t="inlineStr"><is><t>007</t></is></c>)"
      R"(<c r="B1" s="2" t="b"><v>1</v></c><c r="C1" s="1" t="inlineStr"><is><t>08</t></is></c>)"
      R"(</row></sheetData>)";
  const Package saved = OpenSave(MinimalWorkbook(cells, styles), [](Worksheet& sheet) {
    sheet.Range("C1")->Font()->SetBold(true);
  });
  const std::string xfs = Element(saved.ReadPart("xl/styles.xml"), "cellXfs");
  std::size_t prefixed = 0;
  for (std::size_t at = xfs.find(R"( quotePrefix="1")"); at != std::string::npos;
       at = xfs.find(R"( quotePrefix="1")", at + 1))
    ++prefixed;
  EXPECT_EQ(prefixed, 2u) << xfs;  // A1's, and C1's made bold
  EXPECT_NE(xfs.find(extension + "</xf>"), std::string::npos) << xfs;
}

// A workbook saved as Strict Open XML is refused with a message that says so, and left as it is.
TEST_F(OfficeMadeFiles, AStrictWorkbookIsRefusedByName) {
  const std::string bytes = ooxml_testing::StrictPackage(
      "xl/workbook.xml",
      "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml",
      R"(<workbook xmlns="http://purl.oclc.org/ooxml/spreadsheetml/main" conformance="strict"/>)");
  const std::string path = system::JoinPath(folder_, "Strict.xlsx");
  machine_->files().WriteFile(path, bytes);
  auto excel = fixture_.CreateExcel();
  try {
    excel->Workbooks()->Open(path);
    ADD_FAILURE() << "opened";
  } catch (const automation::AutomationError& error) {
    EXPECT_EQ(error.number(), kExcelError);
    EXPECT_NE(error.description().find("Strict Open XML"), std::string::npos)
        << error.description();
  }
  EXPECT_EQ(machine_->files().ReadFile(path), bytes);
}

}  // namespace
}  // namespace platform::ooxml::excel
