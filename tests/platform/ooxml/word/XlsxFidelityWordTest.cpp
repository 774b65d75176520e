// Documents that the model makes are laid out on the page Word gives a new document, in every
// program: they carry that page in their file, and a table Word inserts stays between the
// margins.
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

}  // namespace
}  // namespace platform::ooxml
