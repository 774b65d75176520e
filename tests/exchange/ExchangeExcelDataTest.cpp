// The workbook server's class as the generator reaches it, through the class registry and by
// name: Excel taken or started, a workbook per call, its properties, the progress window's end.
#include "exchange/ExchangeExcelData.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "apps/cellbarrow/Cellbarrow.h"
#include "exchange/CellbarrowState.h"
#include "exchange/DocumentCreationPi.h"
#include "platform/automation/Array.h"
#include "platform/automation/ClassRegistry.h"
#include "platform/automation/Collection.h"
#include "platform/automation/DispatchObject.h"
#include "platform/excel/Application.h"
#include "platform/excel/Constants.h"
#include "platform/excel/ExcelService.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/Worksheets.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/FormsHost.h"
#include "platform/office/DocumentProperties.h"
#include "platform/resources/ResourceServer.h"
#include "platform/system/Clock.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Machine.h"
#include "tests/support/ExcelFixture.h"
#include "tests/support/ScriptedUser.h"
#include "tests/support/TestMachine.h"

namespace exchange {
namespace {

namespace automation = platform::automation;
namespace excel = platform::excel;
namespace forms = platform::forms;
using automation::CallKind;
using automation::Variant;

// The path WriteTemplate writes to and Begin passes on; the Template property holds only its file
// name, Overview.xlt.
constexpr std::string_view kTemplate = "C:\\Temp\\Overview.xlt";
// The caption the progress window and the server's boxes carry once CreateAppAndProgressBar has
// run.
constexpr std::string_view kCaption = "Kelvane - Creating documents";

class ExchangeExcelDataTest : public ::testing::Test {
 protected:
  // Each test gets a machine with resources, language libraries, the animation file and the
  // Cellbarrow program installed; the Excel fixture and the scripted user come from the field
  // initializers below.
  ExchangeExcelDataTest() {
    platform::resources::Install(machine());
    test.InstallLanguageLibraries();
    test.InstallProgramFile("Filecopy.avi");
    cellbarrow::Install(machine());
  }

  platform::system::Machine& machine() { return test.machine(); }

  // The template, written by an Excel of its own that quits afterwards.
  void WriteTemplate(std::string_view path = kTemplate) {
    // A separate Excel writes the template and quits, so none of its workbooks stays open in the
    // Excel under test. Its Name OrderDate points at Sheet1!A1, the cell the fill test reads back.
    auto writer = excel::Application::Start(machine());
    auto book = writer->Workbooks()->Add();
    book->Names()->Add("OrderDate", Variant("=Sheet1!$A$1"));
    machine().files().CreateFolders(platform::system::FolderOf(path));
    book->SaveAs(path);
    writer->Quit();
  }

  // Objects are made through the class registry by ProgId, as the generator makes them, and their
  // methods are then reached by name with CallByName.
  automation::ObjectRef NewObject() { return machine().classes().CreateObject(kExchangeProgId); }
  Variant Call(const automation::ObjectRef& object, std::string_view member,
               std::vector<Variant> args = {}) {
    return automation::CallByName(object, member, CallKind::Method, args);
  }
  // CreateAppAndProgressBar(documents, template) as the generator calls it.
  bool Begin(const automation::ObjectRef& object, std::int32_t documents = 3,
             std::string_view path = kTemplate) {
    // Returns the call's Boolean result: the tests show true when a running Excel was taken and
    // false when a new one was started.
    return Call(object, "CreateAppAndProgressBar", {Variant(documents), Variant(std::string(path))})
        .AsBool();
  }
  std::shared_ptr<platform::system::Process> Server() {
    // The server is looked up by its executable name on each call, so State and Window reach
    // whichever server process is running at that moment.
    return machine().RunningProcess(cellbarrow::kExeName);
  }
  CellbarrowState& State() { return Server()->State<CellbarrowState>(); }
  std::shared_ptr<DocumentCreationPi> Window() {
    return forms::DefaultInstance<DocumentCreationPi>(*Server());
  }
  ExchangeExcelData& Typed(const automation::ObjectRef& object) {
    // Casting the automation object back to its C++ class gives access to the workbook it made;
    // any other class would throw std::bad_cast.
    return dynamic_cast<ExchangeExcelData&>(*object);
  }
  // Workbooks raises an AutomationError for a name it does not hold, which is read here as not
  // open.
  static bool IsOpen(excel::Application& application) {
    try {
      return application.Workbooks()->Item("QarnBaseAddin.xla") != nullptr;
    } catch (const automation::AutomationError&) {
      return false;
    }
  }
  // The add-in's recorded runs of SetInteractiveProperties in call order, each reduced to "on" or
  // "off" from its first argument.
  std::vector<std::string> InteractiveRuns() {
    std::vector<std::string> runs;
    for (const auto& run : excelFixture.addIn().RunsOf("SetInteractiveProperties"))
      runs.push_back(run.arguments.at(0).AsBool() ? "on" : "off");
    return runs;
  }
  Variant Store(
      const automation::ObjectRef& object, std::optional<bool> testing = {},
      std::shared_ptr<automation::Collection> values = std::make_shared<automation::Collection>()) {
    // The values collection, an empty Variant, a 300-character text, "0" and 100 always go in; the
    // testing argument is added only when given, so a call without it takes the method's default.
    std::vector<Variant> args{Variant(automation::ObjectRef(std::move(values))), Variant(),
                              Variant(std::string(300, 'q')), Variant("0"),
                              Variant(std::int32_t{100})};
    if (testing) args.emplace_back(*testing);
    return automation::CallByName(object, "StoreDataInSpreadsheet", CallKind::Method, args);
  }

  testing_support::TestMachine test;
  testing_support::ExcelFixture excelFixture{test.machine()};
  testing_support::ScriptedUser& user = testing_support::ScriptedUser::InstallOn(machine());
};

TEST_F(ExchangeExcelDataTest, ARunningExcelIsTakenAndStaysHiddenUntilTheEnd) {
  WriteTemplate();
  auto running = excelFixture.StartExcel();
  auto object = NewObject();
  EXPECT_TRUE(Begin(object));
  // The running Excel stays hidden while the workbook is made and filled.
  EXPECT_FALSE(running->Visible());
  auto window = Window();
  EXPECT_TRUE(window->Visible());
  EXPECT_EQ(window->Caption(), kCaption);
  EXPECT_EQ(window->ProgressBar1.Max(), 3);
  EXPECT_EQ(window->Label1.Caption().find(std::string(kTemplate)) != std::string::npos, true);

  EXPECT_TRUE(Call(object, "CreateNewSpreadsheet").AsBool());
  // The workbook is made from the template, so its name is the template's base name with a number:
  // Overview1.
  EXPECT_EQ(Typed(object).Workbook()->Name(), "Overview1");
  Store(object);
  EXPECT_FALSE(running->Visible());

  running->SetWindowState(excel::xlMinimized);
  // KillProgressBar(true) hands the Excel back: visible, restored from minimized to normal, with
  // the new workbook active and the template open beside it, the window unloaded and an Escape key
  // sent.
  Call(object, "KillProgressBar", {Variant(true)});
  EXPECT_TRUE(running->Visible());
  EXPECT_EQ(running->WindowState(), excel::xlNormal);
  EXPECT_FALSE(window->IsLoaded());
  EXPECT_EQ(running->ActiveWorkbook().Shared(), Typed(object).Workbook());
  EXPECT_EQ(running->Workbooks()->Item("Overview.xlt")->FullName(), kTemplate);
  EXPECT_EQ(machine().windows().SentKeys().back(), "{ESC}");
}

TEST_F(ExchangeExcelDataTest, WithoutARunningExcelANewOneIsStartedHidden) {
  WriteTemplate();
  auto object = NewObject();
  // With no Excel running, Begin starts one, keeps it hidden, records the template path in the
  // process state and returns false.
  EXPECT_FALSE(Begin(object));
  ASSERT_FALSE(State().ExcelApp.IsNothing());
  EXPECT_FALSE(State().ExcelApp->Visible());
  EXPECT_EQ(State().TemplatePath, kTemplate);
}

TEST_F(ExchangeExcelDataTest, TheAddInWorkbookIsOpenedWhenItIsNot) {
  WriteTemplate();
  auto object = NewObject();
  Begin(object);
  auto& excelApp = *State().ExcelApp;
  // Begin may already have opened the add-in, so it is closed when present to make the
  // precondition hold.
  if (IsOpen(excelApp)) excelApp.Workbooks()->Item("QarnBaseAddin.xla")->Close(false);
  ASSERT_FALSE(IsOpen(excelApp));
  EXPECT_TRUE(Call(object, "CreateNewSpreadsheet").AsBool());
  EXPECT_TRUE(IsOpen(excelApp));
}

TEST_F(ExchangeExcelDataTest, AFirstExcelThatRefusesTheWorkbookIsGivenBackAndASecondTriesOnce) {
  auto running = excelFixture.StartExcel();
  auto object = NewObject();
  // Begin runs before the template exists, so the running Excel cannot make the workbook from it.
  Begin(object);  // the template is not there yet
  // The second Excel starts when the template has come.
  auto& classes = machine().classes();
  // The replaced factory writes the template before starting an Excel, so the second Excel the
  // server starts finds it. The first Excel is made visible again and set aside, and the user sees
  // no box.
  classes.AddFactory("Excel.Application",
                     [&](const automation::ClassRegistration&) -> automation::ObjectRef {
                       WriteTemplate();
                       return excel::Application::Start(machine());
                     });
  EXPECT_TRUE(Call(object, "CreateNewSpreadsheet").AsBool());
  EXPECT_TRUE(running->Visible());
  EXPECT_NE(State().ExcelApp.Shared(), running);
  EXPECT_FALSE(State().ExcelApp->Visible());
  EXPECT_TRUE(user.Boxes().empty());
}

TEST_F(ExchangeExcelDataTest, ATemplateMissingInBothExcelsGivesOneBoxAndFalse) {
  auto object = NewObject();
  Begin(object);
  // No template is ever written, so neither Excel can open it: the user answers one box under the
  // caption, interactivity is turned back on once, the call returns false and no workbook is held.
  user.WillAnswer(forms::vbOK);
  EXPECT_FALSE(Call(object, "CreateNewSpreadsheet").AsBool());
  ASSERT_EQ(user.Boxes().size(), 1u);
  EXPECT_EQ(user.Boxes()[0].title, kCaption);
  EXPECT_EQ(InteractiveRuns(), std::vector<std::string>{"on"});
  EXPECT_EQ(Typed(object).Workbook(), nullptr);
}

TEST_F(ExchangeExcelDataTest, AfterCancelNoWorkbookIsMadeAndNothingIsSaid) {
  WriteTemplate();
  auto object = NewObject();
  Begin(object);
  // After Cancel, CreateNewSpreadsheet makes no workbook and returns false.
  Window()->cmdCancel.UserClick();
  EXPECT_FALSE(Call(object, "CreateNewSpreadsheet").AsBool());
  EXPECT_EQ(State().ExcelApp->Workbooks()->Count(), 0);
  State().ExcelApp->Workbooks()->Add();  // the user's own, with a cell to select
  Call(object, "KillProgressBar");
  // KillProgressBar does not clear the cancel: the call still fails, silently. Only the new run
  // started by the next Begin clears it.
  EXPECT_FALSE(Call(object, "CreateNewSpreadsheet").AsBool());
  EXPECT_TRUE(user.Boxes().empty());
  Begin(object);  // a new run
  EXPECT_TRUE(Call(object, "CreateNewSpreadsheet").AsBool());
}

TEST_F(ExchangeExcelDataTest, TheWorkbookGetsItsPropertiesInOrder) {
  WriteTemplate();
  // The locale's short date is d.M.yyyy and the clock reads 31 December 2003, 9:30; the Generated
  // property still reads "12-31-2003", so it does not follow the locale.
  machine().locale().SetValue("sShortDate", "d.M.yyyy");
  machine().locale().SetValue("sDate", ".");
  static_cast<platform::system::FakeClock&>(machine().clock())
      .SetNow(automation::Date::FromCivil(2003, 12, 31, 9, 30));
  for (const bool testing : {false, true}) {
    SCOPED_TRACE(testing);
    auto object = NewObject();
    Begin(object);
    Call(object, "CreateNewSpreadsheet");
    // The runs are cleared before each Store, so only that Store's calls are counted:
    // interactivity off, then back on.
    excelFixture.addIn().ClearRuns();
    if (testing)
      Store(object, true);
    else
      Store(object);
    auto properties = Typed(object).Workbook()->CustomDocumentProperties();
    std::vector<std::string> names;
    for (const auto& property : properties->Items()) names.push_back(property->Name());
    // With testing true, the dated property is named TestFromTemplate and holds the template's
    // full path instead of the date.
    const std::string dated = testing ? "TestFromTemplate" : "Generated";
    EXPECT_EQ(names, (std::vector<std::string>{"Template", dated, "QueryString0", "QueryString1",
                                               "Company Nr."}));
    EXPECT_EQ(properties->Item("Template")->Value().AsString(), "Overview.xlt");
    EXPECT_EQ(properties->Item(dated)->Value().AsString(),
              testing ? std::string(kTemplate) : "12-31-2003");
    // Company Nr. is stored as a number property, not as text.
    EXPECT_EQ(properties->Item("Company Nr.")->Type(), platform::office::msoPropertyTypeNumber);
    EXPECT_EQ(InteractiveRuns(), (std::vector<std::string>{"off", "on"}));
  }
  // A template path without "\": the whole path.
  auto object = NewObject();
  Begin(object);
  Call(object, "CreateNewSpreadsheet");
  // A template path without a backslash: the Template property takes the whole path.
  State().TemplatePath = "Overview.xlt";
  Store(object);
  EXPECT_EQ(
      Typed(object).Workbook()->CustomDocumentProperties()->Item("Template")->Value().AsString(),
      "Overview.xlt");
  EXPECT_TRUE(user.Boxes().empty());
}

TEST_F(ExchangeExcelDataTest, EachDocumentIsFilledWithItsValuesAndTheBarCountsTheDocuments) {
  WriteTemplate();
  auto object = NewObject();
  Begin(object, 2);
  for (const char* date : {"01-02-2024", "03-04-2024"}) {
    Call(object, "CreateNewSpreadsheet");
    // The values collection is keyed by the Name to fill, here OrderDate over A1, and each entry
    // is a collection holding that document's value; the cell's text then shows the date as given.
    auto queue = std::make_shared<automation::Collection>();
    queue->Add(Variant(std::string(date)));
    auto values = std::make_shared<automation::Collection>();
    values->Add(Variant(automation::ObjectRef(queue)), "OrderDate");
    Store(object, {}, values);
    auto cell = Typed(object).Workbook()->Worksheets()->Item(1)->Range("A1");
    EXPECT_EQ(automation::CStr(cell->Text()), date);
  }
  // The second document's fill runs on from the first document's end of the bar.
  EXPECT_GT(Window()->ProgressBar1.Value(), 1);
  EXPECT_TRUE(user.Boxes().empty());
}

TEST_F(ExchangeExcelDataTest, WithoutTheAddInNothingIsWrittenAndTheReasonIsShown) {
  WriteTemplate();
  auto object = NewObject();
  Begin(object);
  Call(object, "CreateNewSpreadsheet");
  // Excel no longer knows the add-in, and its workbook is not open.
  machine().Service<excel::ExcelService>().addIns().clear();
  if (IsOpen(*State().ExcelApp))
    State().ExcelApp->Workbooks()->Item("QarnBaseAddin.xla")->Close(false);
  excelFixture.addIn().ClearRuns();
  user.WillAnswer(forms::vbOK);
  Store(object);
  ASSERT_EQ(user.Boxes().size(), 1u);
  EXPECT_EQ(user.Boxes()[0].title, kCaption);
  EXPECT_NE(user.Boxes()[0].prompt, "");
  // Store shows one box with a reason, writes no custom properties and records no
  // SetInteractiveProperties run.
  EXPECT_EQ(Typed(object).Workbook()->CustomDocumentProperties()->Count(), 0);
  EXPECT_EQ(InteractiveRuns(), std::vector<std::string>{});  // the macro is gone with its add-in
}

TEST_F(ExchangeExcelDataTest, FiltersAreTheTextsOfTheirNamesCellsDatesInTheErpsOrder) {
  WriteTemplate();
  auto object = NewObject();
  Begin(object);
  Call(object, "CreateNewSpreadsheet");
  auto book = Typed(object).Workbook();
  auto sheet = book->Worksheets()->Item(1);
  sheet->Range("A1")->SetValue(Variant(automation::Date::FromCivil(2003, 12, 31, 23, 5, 9)));
  sheet->Range("A2")->SetValue(Variant(automation::Date::FromCivil(2003, 1, 2)));
  sheet->Range("A3")->SetValue(Variant("north"));
  book->Names()->Add("Stamp", Variant("=Sheet1!$A$1"));
  book->Names()->Add("Day", Variant("=Sheet1!$A$2"));
  book->Names()->Add("Region", Variant("=Sheet1!$A$3"));
  // Each name is paired by position with the type at the same index, and the results come back in
  // that order.
  Variant references(automation::Array::Of(
      {Variant("Stamp"), Variant("Day"), Variant("Region"), Variant("Missing")}));
  Variant types(automation::Array::Of({Variant(std::int32_t{8}), Variant(std::int32_t{7}),
                                       Variant(std::int32_t{1}), Variant(std::int32_t{1})}));
  // The third argument is passed by reference: CallByName writes the result array back into
  // byReference[2], one entry per name, so its upper bound is 3.
  std::vector<Variant> byReference{references, types, Variant()};
  automation::CallByName(object, "GetFiltersForSpreadsheet", CallKind::Method, byReference);
  const auto& got = byReference[2].AsArray();
  ASSERT_EQ(got.UBound(1), 3);
  // Dates come back as day-month-year, unlike the Generated property's month-day-year; a name the
  // workbook lacks gives an empty text.
  EXPECT_EQ(got(0).AsString(), "31-12-2003 23:05:09");
  EXPECT_EQ(got(1).AsString(), "02-01-2003");
  EXPECT_EQ(got(2).AsString(), "north");
  EXPECT_EQ(got(3).AsString(), "");

  // A single name instead of an array of names raises a type mismatch.
  std::vector<Variant> noArray{Variant("Stamp"), types, Variant()};
  try {
    automation::CallByName(object, "GetFiltersForSpreadsheet", CallKind::Method, noArray);
    ADD_FAILURE() << "no error";
  } catch (const automation::AutomationError& error) {
    EXPECT_EQ(error.number(), automation::err::kTypeMismatch);
  }
}

}  // namespace
}  // namespace exchange
