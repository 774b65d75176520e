// What the public members store in the designer context over two calls in one process: the Office
// objects of the first caller that passes them stay, except that the Excel NewQarnTemplate and a
// PropertiesQarnTemplate given an Excel replace the Excel; host kind, template name and reference
// follow the latest call. One template dialog is open at a time: each call's dialog is closed
// before the next call.
#include <functional>
#include <vector>

#include "erpsim/DemoCompany.h"
#include "tests/designer/entry/EntryFixture.h"

namespace designer::entry {
namespace {

using platform::automation::Variant;

class DesignerContextStoreTest : public EntryTest {
 protected:
  // The user closes the dialogs a call opened (the callers still hold their objects).
  void CloseDialogs() {
    for (auto* form : platform::forms::FormsOf(*process).Forms()) form->Unload();
  }
  // Two Words and two Excels, each with a document or workbook: the callers.
  WordWithDocument w1 = NewWord(), w2 = NewWord();
  ExcelWithBook x1 = NewExcel(), x2 = NewExcel();
};

// Which caller's object a slot holds: 0 none, 1 the first, 2 the second.
struct Stored {
  int wordDocument, wordApplication, excelWorkbook, excelApplication;
};

TEST_F(DesignerContextStoreTest, StoreOnceOverTwoCalls) {
  using Call = std::function<void(WordIntegrationImpl&, ExcelIntegrationImpl&, int caller)>;
  const auto words = [&](int caller) { return caller == 1 ? w1 : w2; };
  const auto excels = [&](int caller) { return caller == 1 ? x1 : x2; };
  const Call wordStart = [&](WordIntegrationImpl& w, ExcelIntegrationImpl&, int caller) {
    auto [app, doc] = words(caller);
    std::string name = "Word" + std::to_string(caller) + ".dot";
    w.StartMarrowby(doc, app, name);
  };
  const Call wordTree = [&](WordIntegrationImpl& w, ExcelIntegrationImpl&, int caller) {
    auto [app, doc] = words(caller);
    std::string field = "Field" + std::to_string(caller),
                name = "Word" + std::to_string(caller) + ".dot";
    w.ShowBookmarkTree(doc, app, field, name);
  };
  const Call excelStart = [&](WordIntegrationImpl&, ExcelIntegrationImpl& x, int caller) {
    auto [app, book] = excels(caller);
    std::string name = "Excel" + std::to_string(caller) + ".xlt";
    x.StartMarrowby(book, app, name);
  };
  const Call excelWizard = [&](WordIntegrationImpl&, ExcelIntegrationImpl& x, int caller) {
    auto [app, book] = excels(caller);
    std::string name = "Excel" + std::to_string(caller) + ".xlt";
    x.StartMarrowbyWizard(book, app, name);
  };
  const Call excelNew = [&](WordIntegrationImpl&, ExcelIntegrationImpl& x, int caller) {
    auto app = excels(caller).excel;
    x.NewQarnTemplate(app);
  };
  // The properties dialog reads the template's record: one the ERP keeps.
  const Call excelProperties = [&](WordIntegrationImpl&, ExcelIntegrationImpl& x, int) {
    std::string name(erpsim::kDemoExcelTemplate);
    x.PropertiesQarnTemplate(name);
  };
  const Call excelPropertiesWithExcel = [&](WordIntegrationImpl&, ExcelIntegrationImpl& x,
                                            int caller) {
    auto app = excels(caller).excel;
    std::string name(erpsim::kDemoExcelTemplate);
    x.PropertiesQarnTemplate(name, app);
  };
  const Call excelFilter = [&](WordIntegrationImpl&, ExcelIntegrationImpl& x, int caller) {
    auto [app, book] = excels(caller);
    std::string name = "Excel" + std::to_string(caller) + ".xlt", cell = "Sheet1!$A$1";
    x.FilterQarnData(book, app, name, cell);
  };
  const Call excelLink = [&](WordIntegrationImpl&, ExcelIntegrationImpl& x, int caller) {
    auto [app, book] = excels(caller);
    std::string name = "Excel" + std::to_string(caller) + ".xlt";
    x.LinkExistingExcelToQarn(book, app, name);
  };

  struct Case {
    const char* what;
    Call first, second;
    Stored stored;
  };
  const std::vector<Case> cases = {
      {"Word Start twice keeps the first Word", wordStart, wordStart, {1, 1, 0, 0}},
      {"Word Start, then the field tree with other objects", wordStart, wordTree, {1, 1, 0, 0}},
      {"Excel Start, then the wizard", excelStart, excelWizard, {0, 0, 1, 1}},
      {"NewQarnTemplate's Excel stays for a later Start", excelNew, excelStart, {0, 0, 2, 1}},
      {"NewQarnTemplate replaces a stored Excel", excelStart, excelNew, {0, 0, 1, 2}},
      {"Properties without an Excel keeps it", excelStart, excelProperties, {0, 0, 1, 1}},
      {"Properties with an Excel replaces it", excelStart, excelPropertiesWithExcel, {0, 0, 1, 2}},
      {"the filter editor, then the link", excelFilter, excelLink, {0, 0, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    process = StartMarrowbyProcess();
    auto w = WordObject();
    auto x = ExcelObject();
    c.first(*w, *x, 1);
    CloseDialogs();
    c.second(*w, *x, 2);
    const auto which = [](const auto& stored, const auto& first, const auto& second) {
      return stored == nullptr ? 0 : stored == first ? 1 : stored == second ? 2 : -1;
    };
    EXPECT_EQ(which(context().WordDocument, w1.document, w2.document), c.stored.wordDocument);
    EXPECT_EQ(which(context().WordApplication, w1.word, w2.word), c.stored.wordApplication);
    EXPECT_EQ(which(context().ExcelWorkbook, x1.book, x2.book), c.stored.excelWorkbook);
    EXPECT_EQ(which(context().ExcelApplication, x1.excel, x2.excel), c.stored.excelApplication);
  }
}

TEST_F(DesignerContextStoreTest, HostKindTemplateAndReferenceFollowTheLatestCall) {
  auto w = WordObject();
  auto x = ExcelObject();
  std::string excelName = "Offer.xlt", cell = "Sheet1!$C$5";
  x.get()->FilterQarnData(x1.book, x1.excel, excelName, cell);
  EXPECT_EQ(context().HostKind, model::kExcel);
  EXPECT_EQ(context().OfficeReference, "Sheet1!$C$5");
  CloseDialogs();

  std::string wordName = "Letter.dot", field = "CustomerName";
  w->ShowBookmarkTree(w1.document, w1.word, field, wordName);
  EXPECT_EQ(context().HostKind, model::kWord);
  EXPECT_EQ(context().TemplateName, "Letter.dot");
  EXPECT_EQ(context().OfficeReference, "CustomerName");
  CloseDialogs();

  // The Excel OpenQarnTemplate changes nothing; the Word one records the template, shows nothing.
  std::string other = "Other.xlt";
  x->OpenQarnTemplate(other);
  EXPECT_EQ(context().HostKind, model::kWord);
  EXPECT_EQ(context().TemplateName, "Letter.dot");
  const long forms = LoadedForms();
  std::string opened = "Opened.dot";
  w->OpenQarnTemplate(opened);
  EXPECT_EQ(context().HostKind, model::kWord);
  EXPECT_EQ(context().TemplateName, "Opened.dot");
  EXPECT_EQ(LoadedForms(), forms);
  // Under an open template dialog it only says which dialog to finish first.
  x->StartMarrowby(x1.book, x1.excel, excelName);
  user.WillAnswer(platform::forms::vbOK);
  w->OpenQarnTemplate(other);
  EXPECT_EQ(context().HostKind, model::kExcel);
  EXPECT_EQ(context().TemplateName, excelName);
  EXPECT_EQ(LoadedForms(), forms + 1);  // the field selection dialog, nothing for OpenQarnTemplate
  CloseDialogs();

  EXPECT_FALSE(context().LinkExisting);
  x->LinkExistingExcelToQarn(x2.book, x2.excel, excelName);
  EXPECT_TRUE(context().LinkExisting);
  EXPECT_EQ(context().HostKind, model::kExcel);
}

}  // namespace
}  // namespace designer::entry
