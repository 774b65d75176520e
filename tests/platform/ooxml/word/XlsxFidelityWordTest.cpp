// Documents that the model makes are laid out on the page Word gives a new document, in every
// program: they carry that page in their file, and a table Word inserts stays between the
// margins. A table read from a file comes back as it was.
#include <numeric>

#include "DocxFixture.h"
#include "platform/system/Locale.h"
#include "platform/word/Tables.h"

namespace platform::ooxml {
namespace {

class XlsxFidelityWordPage : public DocxTest {
 protected:
  // The widths of a table's columns, in points.
  static std::vector<double> Widths(const word::Table& table) {
    std::vector<double> widths;
    auto columns = table.Columns();
    for (long c = 1; c <= columns->Count(); ++c) widths.push_back(columns->Item(c)->Width());
    return widths;
  }
  static double Sum(const std::vector<double>& widths) {
    return std::accumulate(widths.begin(), widths.end(), 0.0);
  }
};

TEST_F(XlsxFidelityWordPage, ANewDocumentHasTheLocalesPageAndTablesFitBetweenItsMargins) {
  struct Case {
    const char* locale;
    const char* page;
    double textWidth;
  } const cases[] = {
      {"00000409", "<w:pgSz w:w=\"12240\" w:h=\"15840\"/>", 468.0},  // Letter
      {"00000407", "<w:pgSz w:w=\"11906\" w:h=\"16838\"/>", 451.3},  // A4
  };
  for (const Case& c : cases) {
    machine().locale().SetValue("Locale", c.locale);
    auto word = StartWord();
    auto document = word->Documents()->Add();
    auto table = document->Tables()->Add(*document->Content(), 2, 4);
    const auto widths = Widths(*table);
    ASSERT_EQ(widths.size(), 4u);
    EXPECT_NEAR(Sum(widths), c.textWidth, 0.01) << c.locale;
    EXPECT_DOUBLE_EQ(widths[0], widths[3]);

    const std::string path = Path("Page.docx");
    document->SaveAs(path);
    const std::string xml = Saved(path).ReadPart("word/document.xml");
    EXPECT_NE(xml.find("<w:sectPr>" + std::string(c.page) +
                       "<w:pgMar w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" "
                       "w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/>"
                       "</w:sectPr></w:body>"),
              std::string::npos)
        << xml;
    document->Close(0);

    // Opened where Letter is the rule, the document keeps its own page.
    machine().locale().SetValue("Locale", "00000409");
    auto reopened = word->Documents()->Open(path);
    reopened->Content()->SetText("");
    auto another = reopened->Tables()->Add(*reopened->Content(), 1, 2);
    EXPECT_NEAR(Sum(Widths(*another)), c.textWidth, 0.01) << c.locale;
    reopened->Close(0);
    word->Quit();
  }
}

TEST_F(XlsxFidelityWordPage, AutoFitAndDistributeWidthKeepTheTableWithinTheMargins) {
  auto word = StartWord();
  auto document = word->Documents()->Add();
  auto table = document->Tables()->Add(*document->Content(), 1, 1);
  for (int i = 0; i < 3; ++i) table->Columns()->Add();  // each as wide as the page's text
  EXPECT_NEAR(Sum(Widths(*table)), 4 * 468.0, 0.01);
  table->Columns()->DistributeWidth();
  EXPECT_NEAR(Sum(Widths(*table)), 468.0, 0.01);
  EXPECT_DOUBLE_EQ(Widths(*table)[0], 117.0);

  table->Cell(1, 1)->Range()->SetText(std::string(200, 'x'));
  table->Columns()->AutoFit();
  const auto fitted = Widths(*table);
  EXPECT_NEAR(Sum(fitted), 468.0, 0.01);
  EXPECT_GT(fitted[0], fitted[1]);
}

// A table as another suite writes it: a bookmark over its last two columns, and cells without
// properties of their own beside one with them.
constexpr std::string_view kTableDocument =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
    R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><w:body>)"
    R"(<w:tbl><w:tblPr><w:tblW w:w="0" w:type="auto"/></w:tblPr>)"
    R"(<w:tblGrid><w:gridCol w:w="3000"/><w:gridCol w:w="3000"/><w:gridCol w:w="3000"/></w:tblGrid>)"
    R"(<w:tr><w:tc><w:tcPr><w:tcW w:w="3000" w:type="dxa"/></w:tcPr><w:p><w:r><w:t>Item</w:t></w:r></w:p></w:tc>)"
    R"(<w:tc><w:p><w:bookmarkStart w:id="0" w:name="Amounts" w:colFirst="1" w:colLast="2"/><w:r><w:t>Net</w:t></w:r></w:p></w:tc>)"
    R"(<w:tc><w:p><w:r><w:t>Gross</w:t></w:r></w:p></w:tc></w:tr>)"
    R"(<w:tr><w:tc><w:p><w:r><w:t>Desk</w:t></w:r></w:p></w:tc><w:tc><w:p><w:r><w:t>100</w:t></w:r></w:p></w:tc>)"
    R"(<w:tc><w:p><w:r><w:t>119</w:t></w:r><w:bookmarkEnd w:id="0"/></w:p></w:tc></w:tr></w:tbl>)"
    R"(<w:p><w:r><w:t>Before</w:t></w:r></w:p>)"
    R"(<w:sectPr><w:pgSz w:w="11906" w:h="16838"/></w:sectPr>)"
    R"(</w:body></w:document>)";

class XlsxFidelityWordTable : public DocxTest {};

TEST_F(XlsxFidelityWordTable, ColumnBookmarksAndCellsWithoutPropertiesStayAsTheyCame) {
  std::vector<ooxml_testing::RawEntry> entries = ooxml_testing::ForeignDocumentEntries();
  for (auto& entry : entries)
    if (entry.name == "word/document.xml") entry.data = kTableDocument;
  const std::string path = Path("Table.docx");
  files().CreateFolders(machine().DocumentsFolder());
  files().WriteFile(path, ooxml_testing::BuildZip(entries));

  auto word = StartWord();
  auto document = word->Documents()->Open(path);
  const long end = document->Content()->End() - 1;
  document->Range(end - 6, end)->SetText("After");
  document->Save();

  std::string expected(kTableDocument);
  expected.replace(expected.find("Before"), 6, "After");
  EXPECT_EQ(Saved(path).ReadPart("word/document.xml"), expected);
}

}  // namespace
}  // namespace platform::ooxml
