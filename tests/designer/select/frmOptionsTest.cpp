// The Excel template options: the three options shown by the choices and stored from them, taken
// over by the designer only once the ERP has accepted them, and mirrored into the workbook's
// properties where it has them.
#include "designer/select/frmOptions.h"

#include <functional>

#include "erpsim/CallLog.h"
#include "platform/excel/Excel.h"
#include "platform/office/DocumentProperties.h"
#include "tests/designer/select/CompanionsFixture.h"
#include "tests/support/ExcelFixture.h"

namespace designer::select {
namespace {

namespace forms = platform::forms;
namespace office = platform::office;
using erpsim::Fault;
using platform::automation::Variant;
using Texts = std::vector<std::string>;

// MM and kSaveTemplateOptions together pick out the options save in the ERP simulator: the
// procedure class and dispatch id that the call log is filtered by and that FailNext makes fail.
constexpr auto MM = platform::bridge::ProcedureClass::MappingManager;
constexpr long kSaveTemplateOptions = 110;

// The three context options in the order MultiDocument, LinkToSendToMenu, UseFromClient; the
// defaulted == lets EXPECT_EQ compare whole triples.
struct Flags {
  bool multi, link, client;
  bool operator==(const Flags&) const = default;
};

// Prints a triple such as {0,1,1} so that a failing EXPECT_EQ on Flags shows which option differs.
std::ostream& operator<<(std::ostream& out, const Flags& flags) {
  return out << "{" << flags.multi << "," << flags.link << "," << flags.client << "}";
}

class frmOptionsTest : public CompanionsTest {
 protected:
  // Each test starts on an Excel host with the demo template and main table SACUSCUS, which come
  // back as the first two arguments of every save. The workbook is created here but is attached to
  // the context only by tests that need it.
  frmOptionsTest() {
    context().HostKind = model::kExcel;
    context().TemplateName = std::string(erpsim::kDemoExcelTemplate);
    context().MainTable = "SACUSCUS";
    book = excel.CreateExcel()->Workbooks()->Add();
  }
  void SetFlags(Flags flags) {
    // The flags are written straight into the shared context before the dialog loads, so the
    // dialog takes them as the loaded options.
    context().MultiDocument = flags.multi;
    context().LinkToSendToMenu = flags.link;
    context().UseFromClient = flags.client;
  }
  Flags ContextFlags() {
    return {context().MultiDocument, context().LinkToSendToMenu, context().UseFromClient};
  }
  // The workbook with both usage properties, as the Excel menu library gives a template.
  void KeepWorkbookWithProperties(bool useFromExcel, bool useFromQarn) {
    // Both usage properties are added as booleans before the workbook is attached. The test that
    // attaches a bare workbook relies on this being the only place they are added.
    auto properties = book->CustomDocumentProperties();
    properties->Add("UseFromExcel", false, office::msoPropertyTypeBoolean, Variant(useFromExcel));
    properties->Add("UseFromQarn", false, office::msoPropertyTypeBoolean, Variant(useFromQarn));
    context().ExcelWorkbook = book;
  }
  std::string Property(const char* name) {
    // CStr turns the boolean values into "True" or "False", which is the form the assertions
    // compare against.
    return platform::automation::CStr(book->CustomDocumentProperties()->Item(name)->Value());
  }
  void ShowOptions(std::function<void(frmOptions&)> act) {
    // The handler runs while the modal Show is in progress, so act sees the loaded form; Show
    // returns once the form is unloaded.
    user.OnModal("frmOptions", [act](forms::Form& form) { act(static_cast<frmOptions&>(form)); });
    forms::DefaultInstance<frmOptions>(*process)->Show(forms::vbModal);
  }
  // The selected choices and, in brackets, the choices of where records are selected that can
  // be had.
  static std::string Shown(frmOptions& options) {
    // For example, "optSingle optExcel [optQarn optExcel optQarnExcel ]" means the selected
    // buttons are listed first, each followed by a space, and the enabled location buttons follow
    // in brackets.
    std::string shown;
    for (forms::OptionButton* option : {&options.optMulti, &options.optSingle, &options.optQarn,
                                        &options.optExcel, &options.optQarnExcel})
      if (option->Value()) shown += option->Name() + " ";
    shown += "[";
    for (forms::OptionButton* option : {&options.optQarn, &options.optExcel, &options.optQarnExcel})
      if (option->Enabled()) shown += option->Name() + " ";
    return shown + "]";
  }
  // The flags of the last save, as the ERP received them.
  Texts LastSave() {
    // Returns an empty list when no save reached the ERP. Otherwise it returns each argument of
    // the latest save as Describe renders it, with strings in quotes.
    const auto calls = erp.log().CallsOf(MM, kSaveTemplateOptions);
    Texts arguments;
    if (calls.empty()) return arguments;
    for (const auto& argument : calls.back().arguments)
      arguments.push_back(erpsim::Describe(argument));
    return arguments;
  }

  testing_support::ExcelFixture excel{m.machine()};
  std::shared_ptr<platform::excel::Workbook> book;
};

TEST_F(frmOptionsTest, TheOptionsAreShownByTheChoicesAndOkStoresTheChoices) {
  const std::string all = "[optQarn optExcel optQarnExcel ]";
  // In the sent column, true travels as "1" and false as "2": loaded {false, false, true} is sent
  // as "2", "2", "1". With multi loaded, both rows show Qarn only and store {true, true, false},
  // whatever link and client were.
  struct Case {
    Flags loaded;
    std::string shown;
    Flags stored;
    Texts sent;  // MultiDocument, LinkToSendToMenu, UseFromClient
  } cases[] = {
      {{true, true, false}, "optMulti optQarn [optQarn ]", {true, true, false}, {"1", "1", "2"}},
      {{true, false, true}, "optMulti optQarn [optQarn ]", {true, true, false}, {"1", "1", "2"}},
      {{false, true, false}, "optSingle optQarn " + all, {false, true, false}, {"2", "1", "2"}},
      {{false, false, true}, "optSingle optExcel " + all, {false, false, true}, {"2", "2", "1"}},
      {{false, true, true}, "optSingle optQarnExcel " + all, {false, true, true}, {"2", "1", "1"}},
      // Neither: shown as Excel only, and so stored.
      {{false, false, false}, "optSingle optExcel " + all, {false, false, true}, {"2", "2", "1"}},
  };
  // In each case the properties are first set to the opposite of what should be stored, so a
  // matching read afterwards proves that OK wrote them.
  KeepWorkbookWithProperties(false, false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    SetFlags(c.loaded);
    book->CustomDocumentProperties()->Item("UseFromExcel")->SetValue(Variant(!c.stored.client));
    book->CustomDocumentProperties()->Item("UseFromQarn")->SetValue(Variant(!c.stored.link));
    ShowOptions([&](frmOptions& options) {
      EXPECT_EQ(Shown(options), c.shown);
      // A successful save closes the dialog, which is checked inside the handler.
      options.cmdOK.UserClick();
      EXPECT_FALSE(options.IsLoaded());
    });
    EXPECT_EQ(ContextFlags(), c.stored);
    Texts expected{"\"Customer Overview.xlt\"", "\"SACUSCUS\""};
    expected.insert(expected.end(), c.sent.begin(), c.sent.end());
    EXPECT_EQ(LastSave(), expected);
    EXPECT_EQ(Property("UseFromExcel"), c.stored.client ? "True" : "False");
    EXPECT_EQ(Property("UseFromQarn"), c.stored.link ? "True" : "False");
  }
  // No case raises any message box.
  EXPECT_TRUE(Prompts().empty());
}

TEST_F(frmOptionsTest, TheWorkbookChoiceDecidesWhereRecordsCanBeSelected) {
  // The test starts single-document with Excel only as the location.
  SetFlags({false, false, true});
  ShowOptions([&](frmOptions& options) {
    EXPECT_EQ(options.Caption(), Text(194));
    EXPECT_EQ(options.optQarnExcel.Caption(), Text(347));
    // Choosing multi-document narrows the location to Qarn and moves the selection there.
    options.optMulti.UserClick();
    EXPECT_EQ(Shown(options), "optMulti optQarn [optQarn ]");
    options.optExcel.UserClick();  // out of reach now
    EXPECT_EQ(Shown(options), "optMulti optQarn [optQarn ]");
    options.optSingle.UserClick();  // both, whatever was chosen before
    EXPECT_EQ(Shown(options), "optSingle optQarnExcel [optQarn optExcel optQarnExcel ]");
    options.optQarn.UserClick();
    options.cmdOK.UserClick();
  });
  // Single-document with Qarn is stored as link on and client off.
  EXPECT_EQ(ContextFlags(), (Flags{false, true, false}));
}

TEST_F(frmOptionsTest, ARefusedSaveOrCancelLeavesTheOptionsAsTheyWere) {
  SetFlags({false, true, true});
  KeepWorkbookWithProperties(true, true);
  // The next save is refused with a message output, and the scripted user acknowledges that box
  // with OK.
  erp.faults().FailNext(MM, kSaveTemplateOptions, Fault::MessageOutput("The options are locked."));
  user.WillAnswer(forms::vbOK, "The options are locked.");
  ShowOptions([&](frmOptions& options) {
    options.optMulti.UserClick();
    options.cmdOK.UserClick();
    // After a refused save the dialog stays open, the context is unchanged and the mouse pointer
    // is back to default.
    EXPECT_TRUE(options.IsLoaded());
    EXPECT_EQ(ContextFlags(), (Flags{false, true, true}));
    EXPECT_EQ(forms::ScreenOf(*process).MousePointer(), forms::vbDefault);
    options.cmdCancel.UserClick();
  });
  // The later Cancel neither saves again, as the single logged call shows, nor touches the
  // workbook's properties.
  EXPECT_EQ(ContextFlags(), (Flags{false, true, true}));
  EXPECT_EQ(Property("UseFromExcel"), "True");
  EXPECT_EQ(erp.log().CallsOf(MM, kSaveTemplateOptions).size(), 1u);
  EXPECT_EQ(Prompts(), Texts{"The options are locked."});
}

TEST_F(frmOptionsTest, AWorkbookWithoutTheUsagePropertiesOrNoneAtAllGetsNothing) {
  SetFlags({false, true, false});
  // With a workbook lacking the usage properties, OK still stores the flags, but no property is
  // created.
  context().ExcelWorkbook = book;
  ShowOptions([](frmOptions& options) {
    options.optExcel.UserClick();
    options.cmdOK.UserClick();
  });
  EXPECT_EQ(ContextFlags(), (Flags{false, false, true}));
  EXPECT_EQ(book->CustomDocumentProperties()->Count(), 0);

  // Without any workbook the save still happens. Its last argument is UseFromClient, which is true
  // since the first OK, so it is sent as "1".
  context().ExcelWorkbook = nullptr;
  ShowOptions([](frmOptions& options) { options.cmdOK.UserClick(); });
  EXPECT_EQ(LastSave().back(), "1");
}

TEST_F(frmOptionsTest, ThePropertiesDialogCanChooseAndLockTheWorkbookChoiceBeforeShowing) {
  SetFlags({false, true, true});
  auto options = forms::DefaultInstance<frmOptions>(*process);
  // Setting a value through the default instance before Show loads the form once and narrows the
  // location, as a click would.
  options->optMulti.SetValue(true);  // loads the dialog first, then its click handling runs
  EXPECT_EQ(options->LoadCount(), 1);
  // Disabling both document buttons locks the multi-document choice. Show then reuses this loaded
  // instance, so the preset is kept rather than reloaded from the context.
  options->optMulti.SetEnabled(false);
  options->optSingle.SetEnabled(false);
  ShowOptions([](frmOptions& shown) {
    EXPECT_EQ(Shown(shown), "optMulti optQarn [optQarn ]");
    shown.optSingle.UserClick();
    EXPECT_EQ(Shown(shown), "optMulti optQarn [optQarn ]");
    shown.cmdCancel.UserClick();
  });
  // Cancel leaves the context as it was, and no save reached the ERP.
  EXPECT_EQ(ContextFlags(), (Flags{false, true, true}));
  EXPECT_TRUE(erp.log().CallsOf(MM, kSaveTemplateOptions).empty());
}

}  // namespace
}  // namespace designer::select
