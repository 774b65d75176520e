// The design bar's test, filter and publish controls and their Tools twins, set from the template's
// usage properties and Names, with the refresh from the ERP's template header; the header read on
// its own, on the call log; and the properties written.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "addin/TemplateUsage.h"
#include "erpsim/Faults.h"
#include "platform/automation/Conversions.h"
#include "platform/bridge/BridgeClasses.h"
#include "platform/forms/MsgBox.h"
#include "tests/addin/DesignTimeFixture.h"
#include "tests/support/Errors.h"

namespace addin {
namespace {

namespace automation = platform::automation;
namespace office = platform::office;
using platform::bridge::ProcedureClass;
using testing_support::ErrorNumberOf;

// Checks that the design bar's buttons and their Tools submenu twins are enabled or disabled by
// HandleTestControls from the template's usage properties and its Names. It also checks that the
// usage is refreshed by reading the ERP's template header. ReadTemplateUsage is checked
// separately: it reads that header on a procedure object it creates and releases, and it shows any
// error in a message box. The last test checks how WriteTemplateUsageProperties adds or updates
// the two properties. kReadTemplateHeader is MappingManager procedure 138, which the log shows as
// "call 138 ReadTemplateHeader".
constexpr long kReadTemplateHeader = 138;

// The workbook member is initialised before this constructor body runs, so the template exists
// before the ERP session is opened.
class TestControlsFixture : public DesignTimeFixture {
 public:
  TestControlsFixture() { OpenErpSession(); }

  // "+" means enabled and "-" means disabled; the caption number goes in front, as in "38+".
  static std::string Enabled(const ControlRef& control) { return control->Enabled() ? "+" : "-"; }
  // The design bar's controls as "38+ 37- 33+ 40+".
  std::string BarControls() {
    std::string text;
    // The captions are visited in a fixed order, so the expected strings in the cases table can be
    // compared as whole strings.
    for (long caption : {38, 37, 33, 40})
      text += (text.empty() ? "" : " ") + std::to_string(caption) +
              Enabled(AddInButton(kDesignToolbar, caption));
    return text;
  }
  // The Tools submenu's entries as "38+ 37- 31+ 39+".
  std::string ToolsControls() {
    std::string text;
    for (long caption : {38, 37, 31, 39})
      text += (text.empty() ? "" : " ") + std::to_string(caption) + Enabled(ToolsEntry(caption));
    return text;
  }
  // A property's value, "missing", or the value marked when it is not a Boolean.
  std::string Property(std::string_view name) {
    // The first property with the given name decides the result. A Boolean True that is not linked
    // to content gives "True"; a string property "no" gives "no (not a plain Boolean)".
    for (const auto& property : workbook->CustomDocumentProperties()->Items())
      if (property->Name() == name)
        return automation::CStr(property->Value()) +
               (property->Type() == office::msoPropertyTypeBoolean && !property->LinkToContent()
                    ? ""
                    : " (not a plain Boolean)");
    return "missing";
  }
  void SetProperty(std::string_view name, bool value) {
    workbook->CustomDocumentProperties()->Item(name)->SetValue(Variant(value));
  }
  void DeleteProperty(std::string_view name) {
    workbook->CustomDocumentProperties()->Item(name)->Delete();
  }
  std::size_t HeaderReads() {
    // Only MappingManager calls to procedure 138 are counted. The test clears the log before each
    // case, so the count covers only the call under test.
    return erp.log().CallsOf(ProcedureClass::MappingManager, kReadTemplateHeader).size();
  }

  // A template that says "test in the ERP" only, with a Name.
  WorkbookRef workbook = TemplateWorkbook(false, true);
};

// Each row gives a setup step, the retrieve flag to pass, and the expected header reads and error
// number (0 for none). It also gives the expected strings in the form BarControls, ToolsControls
// and Property produce.
struct TestControlsCase {
  std::string_view id;
  std::function<void(TestControlsFixture&)> before;
  bool retrieve;
  std::size_t headerReads;
  long error;
  std::string_view bar;
  std::string_view tools;  // "" when the submenu is gone
  std::string_view useFromExcel;
  std::string_view useFromQarn;
};

// Lets gtest name a failing parameter by its id instead of dumping the struct's bytes.
void PrintTo(const TestControlsCase& c, std::ostream* os) {
  *os << c.id;
}

class KnobworkDesignTimeTestControls : public TestControlsFixture,
                                       public ::testing::WithParamInterface<TestControlsCase> {};

const TestControlsCase kTestControlsCases[] = {
    {"BothPropertiesAndNames", [](TestControlsFixture& f) { f.SetProperty(kUseFromExcel, true); },
     false, 0, 0, "38+ 37+ 33+ 40+", "38+ 37+ 31+ 39+", "True", "True"},
    {"NoNames",
     [](TestControlsFixture& f) {
       // Without the CustomerName Name, buttons 38, 33 and 40 and Tools entries 38, 31 and 39 end
       // up off; 37 stays on and UseFromExcel is written False.
       f.workbook->Names()->Item(automation::Variant("CustomerName"))->Delete();
     },
     false, 0, 0, "38- 37+ 33- 40-", "38- 37+ 31- 39-", "False", "True"},
    {"UseFromExcelMissing",
     [](TestControlsFixture& f) {
       f.DeleteProperty(kUseFromExcel);
       f.SetProperty(kUseFromQarn, false);
     },
     false, 1, 0, "38+ 37+ 33+ 40+", "38+ 37+ 31+ 39+", "True", "True"},
    {"RetrieveReadsAndWritesFirst", nullptr, true, 1, 0, "38+ 37+ 33+ 40+", "38+ 37+ 31+ 39+",
     "True", "True"},
    {"OutputsZeroAndFive",
     [](TestControlsFixture& f) {
       // The ERP row now yields 0 and 5. The refresh therefore sets UseFromQarn back to True
       // although it was set False here, writes UseFromExcel False and disables only 38.
       f.erp.database().Execute(
           "UPDATE templates SET use_from_client = 0, link_to_send_to_menu = 5");
       f.SetProperty(kUseFromQarn, false);
     },
     true, 1, 0, "38- 37+ 33+ 40+", "38- 37+ 31+ 39+", "False", "True"},
    {"ErpMessage",
     [](TestControlsFixture& f) {
       // With no template row the header read ends in an ERP message, answered with OK.
       // UseFromExcel stays missing, and 38 stays off.
       f.erp.database().Execute("DELETE FROM templates");
       f.DeleteProperty(kUseFromExcel);
       f.user.WillAnswer(platform::forms::vbOK, "Customer Overview.xlt");
     },
     false, 1, 0, "38- 37+ 33+ 40+", "38- 37+ 31+ 39+", "missing", "True"},
    {"ToolsSubmenuMissing",
     [](TestControlsFixture& f) {
       f.SetProperty(kUseFromExcel, true);
       // Once the submenu is gone the call raises error 5, but only after the bar has been set, so
       // only the Tools check is skipped.
       Control(*f.Menu(kToolsMenuId), f.Caption(prestow::kToolsSubmenu))->Delete();
     },
     false, 1, 5, "38+ 37+ 33+ 40+", "", "True", "True"},
    {"ButtonEnabledToolsEntryDisabled",
     [](TestControlsFixture& f) {
       f.SetProperty(kUseFromExcel, true);
       // The bar button is already on here; the expected row shows that its Tools twin 38 then
       // stays off.
       f.AddInButton(kDesignToolbar, prestow::kTestInExcel)->SetEnabled(true);
     },
     false, 0, 0, "38+ 37+ 33+ 40+", "38- 37+ 31+ 39+", "True", "True"},
    {"NoWorkbookRaises91AfterTheRefreshReadsItsName",
     [](TestControlsFixture& f) { f.workbook = nullptr; }, false, 0, 91, "38- 37+ 33+ 40+",
     "38- 37+ 31+ 39+", "", ""},
};

TEST_P(KnobworkDesignTimeTestControls, FollowTheUsageAndTheNames) {
  const TestControlsCase& c = GetParam();
  // As after an earlier design session: the test buttons disabled, so that the first update sets
  // them and their Tools twins together.
  typed.RemoveQarnStandalone(excel);
  // Removing the standalone and adding it again resets both the bar and the Tools submenu to the
  // design-time start asserted below.
  typed.QarnStandalone(excel);
  ASSERT_EQ(BarControls(), "38- 37+ 33+ 40+") << "the design-time start";
  ASSERT_EQ(ToolsControls(), "38- 37+ 31+ 39+");
  // Clearing the log here keeps the setup's own calls out of HeaderReads.
  erp.log().Clear();
  if (c.before) c.before(*this);

  // ErrorNumberOf gives the number of the error the call raised, compared with 0 in rows that
  // expect none.
  EXPECT_EQ(ErrorNumberOf([&] { typed.HandleTestControls(excel, workbook, c.retrieve); }), c.error);
  EXPECT_EQ(HeaderReads(), c.headerReads);
  EXPECT_EQ(BarControls(), c.bar);
  // An empty tools string marks the submenu as deleted, so its entries cannot be read.
  if (!c.tools.empty()) {
    EXPECT_EQ(ToolsControls(), c.tools);
  }
  if (workbook) {
    EXPECT_EQ(Property(kUseFromExcel), c.useFromExcel);
    EXPECT_EQ(Property(kUseFromQarn), c.useFromQarn);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, KnobworkDesignTimeTestControls,
                         ::testing::ValuesIn(kTestControlsCases),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace addin

namespace addin {
namespace {

using erpsim::Fault;
using platform::bridge::ProcedureClass;

class KnobworkDesignTimeTemplateUsageTest : public DesignTimeFixture {
 protected:
  // The log's lines with the procedure object's number as "#N".
  std::vector<std::string> Lines() {
    // The last Create entry gives the manager's number. Each occurrence of that number in the
    // lines becomes "#N", so the expected lines do not depend on how objects are numbered.
    long manager = 0;
    for (const auto& entry : erp.server().log().entries())
      if (entry.step == erpsim::Step::Create) manager = entry.manager;
    std::vector<std::string> lines = erp.Lines();
    const std::string number = "#" + std::to_string(manager);
    for (auto& line : lines)
      for (auto at = line.find(number); at != std::string::npos; at = line.find(number))
        line.replace(at, number.size(), "#N");
    return lines;
  }
};

// Every case starts with these five lines: the object is created and reset, a second manager is
// added, its context is set, and the header of the template is read with argument 2.
const std::vector<std::string> kSetUp = {
    "create MappingManager#N", "MappingManager#N reset 104",
    "addmanager MappingManager#N -> MappingManager#N'",
    "MappingManager#N' setcontext 121(\"100/demo/en\")",
    "MappingManager#N' call 138 ReadTemplateHeader(\"Customer Overview.xlt\", 2)"};

// rest is appended to a copy, so kSetUp itself never changes between cases.
std::vector<std::string> SetUpAnd(std::vector<std::string> rest) {
  std::vector<std::string> lines = kSetUp;
  lines.insert(lines.end(), rest.begin(), rest.end());
  return lines;
}

TEST_F(KnobworkDesignTimeTemplateUsageTest, TheHeaderIsReadOnAnObjectOfItsOwnAndErrorsAreShown) {
  // A message output still ends with the closing release and reset. Bridge and other errors only
  // release the object, and each kind is shown under its own title.
  const struct {
    std::string_view name;
    std::optional<Fault> fault;
    bool read;
    std::string_view prompt;  // "" for no box
    std::string_view title;
    std::vector<std::string> lines;
  } cases[] = {
      {"read", std::nullopt, true, "", "",
       SetUpAnd({"MappingManager#N' release output", "MappingManager#N' reset 104",
                 "release MappingManager#N"})},
      {"an ERP message, shown as it stands", Fault::MessageOutput("The template is locked."), false,
       "The template is locked.", "Knobwork",
       SetUpAnd({"MappingManager#N' release output", "MappingManager#N' reset 104",
                 "release MappingManager#N"})},
      {"a bridge error, under 501 and without the closing reset", Fault::Bridge("Table locked"),
       false, "Table locked", "ERP error", SetUpAnd({"release MappingManager#N"})},
      {"another error, under 351 and without the closing reset",
       Fault::Other(70, "Permission denied"), false, "Permission denied",
       "New workbook from a template", SetUpAnd({"release MappingManager#N"})},
  };
  OpenErpSession();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    erp.log().Clear();
    const std::size_t boxes = user.Boxes().size();
    // Only the next call to 138 fails; later cases get the normal header again.
    if (c.fault) erp.faults().FailNext(ProcedureClass::MappingManager, 138, *c.fault);
    // OK is queued only for cases that expect a box, so an unexpected box would find no answer.
    if (!c.prompt.empty()) user.WillAnswer(platform::forms::vbOK);
    bool link = false, use = false;
    EXPECT_EQ(ReadTemplateUsage(Knobwork(), "Customer Overview.xlt", link, use), c.read);
    // Both flags start false, so a read case passes only if the header sets both to true.
    EXPECT_EQ(link && use, c.read) << "written only when read";
    EXPECT_EQ(Lines(), c.lines);
    ASSERT_EQ(user.Boxes().size(), boxes + (c.prompt.empty() ? 0 : 1));
    if (c.prompt.empty()) continue;
    EXPECT_EQ(user.Boxes().back().prompt, c.prompt);
    EXPECT_EQ(user.Boxes().back().title, c.title);
    EXPECT_EQ(user.Boxes().back().buttonSet, platform::forms::vbOKOnly);
  }
}

TEST_F(KnobworkDesignTimeTemplateUsageTest, WithoutAUserSessionTheRegistrationFailsUnder351) {
  // No ERP session is opened in this test, so the registration fails before procedure 138 is ever
  // called.
  user.WillAnswer(platform::forms::vbOK);
  bool link = false, use = false;
  EXPECT_FALSE(ReadTemplateUsage(Knobwork(), "Customer Overview.xlt", link, use));
  ASSERT_EQ(user.Boxes().size(), 1u);
  EXPECT_EQ(user.Boxes()[0].prompt, "The ERP user session is not open.");
  EXPECT_EQ(user.Boxes()[0].title, "New workbook from a template");
  EXPECT_TRUE(erp.log().CallsOf(ProcedureClass::MappingManager, 138).empty());
}

TEST_F(KnobworkDesignTimeTemplateUsageTest, ThePropertiesAreAddedAsBooleansOrGetTheirValue) {
  const auto workbook = TemplateWorkbook(std::nullopt, std::nullopt);
  const auto properties = workbook->CustomDocumentProperties();
  // A pre-existing String property named UseFromQarn receives the new value but keeps its type,
  // while the missing UseFromExcel is added after it as a Boolean.
  properties->Add("UseFromQarn", false, platform::office::msoPropertyTypeString, Variant("no"));
  WriteTemplateUsageProperties(workbook, true, false);
  ASSERT_EQ(properties->Count(), 2);
  const auto useFromQarn = properties->Item(1);
  const auto useFromExcel = properties->Item(2);
  EXPECT_EQ(useFromQarn->Name(), "UseFromQarn");
  EXPECT_EQ(useFromQarn->Value().AsString(), "True") << "the value set, the type kept";
  EXPECT_EQ(useFromExcel->Name(), "UseFromExcel");
  EXPECT_EQ(useFromExcel->Type(), platform::office::msoPropertyTypeBoolean);
  EXPECT_FALSE(useFromExcel->LinkToContent());
  EXPECT_FALSE(platform::automation::CBool(useFromExcel->Value()));
  // A null workbook is passed over without an error.
  EXPECT_NO_THROW(WriteTemplateUsageProperties(nullptr, true, true));
}

}  // namespace
}  // namespace addin
