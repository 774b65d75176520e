// The records a workbook asks the ERP for in a retrieve: its filter cells, query text and template
// turned into the request, against the simulated ERP and its demo "Customer Overview" template.
#include "exchange/QueryErpData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "erp/DIVereve.h"
#include "erpsim/DemoCompany.h"
#include "exchange/CellbarrowState.h"
#include "exchange/DocumentCreationPi.h"
#include "platform/automation/Collection.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/DispatchObject.h"
#include "platform/bridge/BridgeClasses.h"
#include "platform/excel/Application.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/Worksheets.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/MsgBox.h"
#include "platform/office/DocumentProperties.h"
#include "platform/resources/ResourceServer.h"
#include "platform/system/Machine.h"
#include "platform/system/Process.h"
#include "tests/support/ErpFixture.h"
#include "tests/support/ExcelFixture.h"
#include "tests/support/ScriptedUser.h"
#include "tests/support/TestMachine.h"

namespace exchange::ExcelDataStorage {
namespace {

namespace automation = platform::automation;
namespace excel = platform::excel;
namespace forms = platform::forms;
namespace office = platform::office;
using automation::Variant;
using erpsim::Fault;
using platform::bridge::ProcedureClass;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr std::string_view kCaption = "Creating document(s)...";
// The QueryManager procedure number that Fetches filters the ERP log by and that faults are
// planted on; each logged call of it counts as one fetched record batch.
constexpr long kFetchRecordBatch = 107;

// Each test gets its own simulated machine, an Excel, a scripted user and a started Cellbarrow
// process whose state QueryErpData works on. The collection and blocks members are passed to every
// Query and receive what it hands back, so tests read them afterwards; a later Query in the same
// test overwrites them.
class QueryErpDataFixture : public ::testing::Test {
 protected:
  QueryErpDataFixture() {
    platform::resources::Install(machine());
    test.InstallLanguageLibraries();
    // The process starts in the constructor body, after every member below is initialized, so the
    // ERP and Excel fixtures and the scripted user already exist on the machine when it comes up.
    process = machine().StartProcess({.exeName = "Cellbarrow", .title = "Cellbarrow"});
  }

  platform::system::Machine& machine() { return test.machine(); }
  // The tests read ErpQueryProcedure here to see whether the query procedure was released when the
  // request ended.
  CellbarrowState& state() { return process->State<CellbarrowState>(); }

  // A new workbook made from the demo template: its "Template" property and the given properties.
  std::shared_ptr<excel::Workbook> Workbook(
      const std::map<std::string, std::string>& properties = {}, bool withTemplate = true) {
    auto book = excelApp->Workbooks()->Add();
    auto custom = book->CustomDocumentProperties();
    // Passing withTemplate false leaves the Template property out; the failure table uses this to
    // reach the message titled kCaption.
    if (withTemplate)
      custom->Add("Template", false, office::msoPropertyTypeString,
                  Variant(std::string(erpsim::kDemoExcelTemplate)));
    // Each extra property is a string custom property, e.g. {"QueryString0", "CUSTNO=1001"}.
    for (const auto& [name, value] : properties)
      custom->Add(name, false, office::msoPropertyTypeString, Variant(value));
    return book;
  }
  // A filter cell: the Name on the cell of Sheet1, holding the value (none: empty).
  static void FilterCell(excel::Workbook& book, const std::string& name, const std::string& cell,
                         std::optional<Variant> value) {
    // The Name refers to one cell, e.g. "=Sheet1!B2"; with no value the cell is left empty, and
    // the request still lists it as the name with nothing after the bar.
    book.Names()->Add(name, Variant("=Sheet1!" + cell));
    if (value) book.Worksheets()->Item("Sheet1")->Range(cell)->SetValue(*value);
  }

  // An empty documentMode is the ordinary retrieve; "1" is the per-record mode, in which blocks is
  // filled but the collection stays Nothing.
  bool Query(excel::Workbook& book, std::string documentMode = "") {
    return QueryErpData(*process, book, collection, blocks, documentMode);
  }
  std::vector<erpsim::LogEntry> Fetches() {
    // Only the batch fetches count, so registration and release calls in the log are ignored; a
    // fetch's arguments are read as template (0), query text (1) and filter list (3).
    return erp.log().CallsOf(ProcedureClass::QueryManager, kFetchRecordBatch);
  }
  // The values the collection holds for a field, as texts.
  std::vector<std::string> Values(std::string_view name) {
    std::vector<std::string> texts;
    // The collection is keyed by field name and each item is itself a Collection of values, one
    // per record; the reference dynamic_cast throws std::bad_cast if an item is not one.
    auto& queue = *collection->Item(Variant(std::string(name))).AsObject();
    auto& values = dynamic_cast<automation::Collection&>(queue);
    // Automation collections are 1-based, so the loop runs from 1 up to and including Count.
    for (long i = 1; i <= values.Count(); ++i) texts.push_back(automation::CStr(values.Item(i)));
    return texts;
  }
  // Cancel pressed on the loaded progress window.
  void PressCancel() {
    // The click goes to the process's default DocumentCreationPi, the same window the cancel tests
    // show modeless before querying.
    forms::DefaultInstance<DocumentCreationPi>(*process)->cmdCancel.UserClick();
  }

  // Declaration order is construction order: test must come first because the ERP, Excel and user
  // fixtures take its machine, and excelApp is created from excelFixture.
  testing_support::TestMachine test;
  testing_support::ErpFixture erp{machine()};
  testing_support::ExcelFixture excelFixture{machine()};
  std::shared_ptr<excel::Application> excelApp = excelFixture.CreateExcel();
  testing_support::ScriptedUser& user = testing_support::ScriptedUser::InstallOn(machine());
  std::shared_ptr<platform::system::Process> process;
  records::PropertyCollectionRef collection;
  Variant blocks;
};

// A batch tree without records or blocks, through which the user presses Cancel while it is read.
class CancellingTree : public automation::DispatchObject {
 public:
  explicit CancellingTree(std::function<void()> pressCancel) {
    AddMember("sizeRecord", [pressCancel](automation::CallKind, std::span<Variant>) {
      // The cancel happens while a batch is being read rather than before the query, which lets
      // the test show that it is acted on only after the last batch.
      pressCancel();
      return Variant(0);
    });
    AddMember("sizeBlock", [](automation::CallKind, std::span<Variant>) { return Variant(0); });
  }
};

class QueryErpDataTest : public QueryErpDataFixture {
 protected:
  QueryErpDataTest() {
    erp::DIVereve::EnsureErpSession(*process);
    // The session's own calls are cleared so that Fetches and erp.Lines show only what the query
    // itself did.
    erp.log().Clear();
  }
};

TEST_F(QueryErpDataTest, TheQueryTextIsMadeOfItsPiecesInOrder) {
  const std::string a = "CUSTNO=1001", b = " and GROUP=1", c = " and NAME=x";
  struct Case {
    std::map<std::string, std::string> properties;
    std::string sent;
  };
  // Either QueryString or QueryString0 serves as the first piece, and QueryString wins when both
  // exist, so the "junk" is not sent; pieces are then joined from 1 upward and stop at the first
  // gap, so without QueryString1 the QueryString2 text is dropped; with no properties an empty
  // text is sent.
  const Case cases[] = {
      {{{"QueryString", a}, {"QueryString1", b}}, a + b},
      {{{"QueryString0", a}, {"QueryString1", b}}, a + b},
      {{{"QueryString", a}, {"QueryString0", "junk"}, {"QueryString1", b}}, a + b},
      {{{"QueryString0", a}, {"QueryString2", c}}, a},
      {{}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sent);
    // Clearing per case keeps Fetches to this case's single call.
    erp.log().Clear();
    EXPECT_TRUE(Query(*Workbook(c.properties)));
    const auto fetches = Fetches();
    ASSERT_EQ(fetches.size(), 1u);
    EXPECT_EQ(automation::CStr(fetches[0].arguments[0].value), "@Customer Overview.xlt");
    EXPECT_EQ(automation::CStr(fetches[0].arguments[1].value), c.sent);
  }
  // The collection holds the last case's result, the empty query's, so all four customers are
  // expected.
  EXPECT_THAT(Values("CustomerNumber"), ElementsAre("1001", "1002", "1003", "1004"))
      << "the empty query selects every customer, in key order";
}

TEST_F(QueryErpDataTest, AFilterCellSelectsTheCustomersOfOneGroup) {
  auto book = Workbook();
  // The Names are added with 2 before 0 and B2 is given a value while C3 stays empty; the list
  // still arrives as Cell0 then Cell2.
  FilterCell(*book, "QarnFiltersOnThisCell2", "C3", std::nullopt);
  FilterCell(*book, "QarnFiltersOnThisCell0", "B2", Variant(1));
  ASSERT_TRUE(Query(*book));

  const auto fetches = Fetches();
  ASSERT_EQ(fetches.size(), 1u);
  EXPECT_EQ(fetches[0].arguments[3].list, "QueryFilterList");
  std::vector<std::string> entries;
  for (const Variant& row : fetches[0].arguments[3].rows) entries.push_back(automation::CStr(row));
  EXPECT_THAT(entries, ElementsAre("QarnFiltersOnThisCell0|1", "QarnFiltersOnThisCell2|"));
  // Group 1 selects two of the four demo customers, 1001 and 1004.
  EXPECT_THAT(Values("CustomerNumber"), ElementsAre("1001", "1004")) << "the retail customers";
  EXPECT_THAT(Values("CustomerName"),
              ElementsAre("Alder Quay Chandlery", "Gullstone Harbour Stores"));
  // With a zero lower bound, an upper bound of 9 in the second dimension means 10 columns.
  EXPECT_EQ(blocks.AsArray().UBound(2) + 1, 10) << "one column per repeating field";
  EXPECT_EQ(state().ErpQueryProcedure, nullptr) << "released at the end of the request";
  EXPECT_THAT(user.Boxes(), IsEmpty());
}

TEST_F(QueryErpDataTest, TheErpsMessageOnALaterBatchEndsTheQueryUntouched) {
  // With one record per batch the query needs a second fetch, which is where the message is
  // planted.
  erp.server().SetRecordsPerBatch(1);
  // The first fetch's getNothingMore output is set to an empty Variant so that the run asks for
  // another batch; the second fetch answers with the ERP's message.
  erp.faults().FailNext(ProcedureClass::QueryManager, kFetchRecordBatch,
                        Fault::Output("getNothingMore", Variant()));
  erp.faults().FailNext(ProcedureClass::QueryManager, kFetchRecordBatch,
                        Fault::MessageOutput("The ERP is closing for the night."));
  user.WillAnswer(forms::vbOK, "The ERP is closing for the night.");
  collection = std::make_shared<automation::Collection>();
  // The pointer is kept so the test can check that the same collection object comes back, still
  // empty.
  const auto before = collection.Shared();
  EXPECT_FALSE(Query(*Workbook()));

  EXPECT_EQ(Fetches().size(), 2u);
  EXPECT_EQ(user.Boxes().at(0).title, "Cellbarrow") << "no title of its own";
  EXPECT_EQ(collection.Shared(), before);
  EXPECT_EQ(collection->Count(), 0);
  const auto lines = erp.Lines();
  ASSERT_GE(lines.size(), 3u);
  // The last three log lines are the clean-up after the message: the reset, the QueryManager
  // release and the output's release, in that order.
  EXPECT_THAT(
      std::vector<std::string>(lines.end() - 3, lines.end()),
      ElementsAre(::testing::EndsWith("reset 103"), ::testing::StartsWith("release QueryManager#"),
                  ::testing::EndsWith("release output")));
  EXPECT_EQ(state().ErpQueryProcedure, nullptr);
}

TEST_F(QueryErpDataTest, PerRecordModeReadsTheBatchesButBuildsNoCollection) {
  // Four customers at three per batch take two fetches, 3 records and then 1.
  erp.server().SetRecordsPerBatch(3);
  ASSERT_TRUE(Query(*Workbook(), "1"));
  EXPECT_EQ(Fetches().size(), 2u);
  EXPECT_TRUE(collection.IsNothing());
  EXPECT_FALSE(blocks.IsEmpty());
}

TEST_F(QueryErpDataTest, CancelBeforeTheRequestAsksTheErpNothing) {
  auto book = Workbook();
  // The window is shown and Cancel pressed before Query is called, so the run sees the cancel
  // first; no log line naming QueryManager means the procedure was not even created.
  forms::DefaultInstance<DocumentCreationPi>(*process)->Show(forms::vbModeless);
  PressCancel();
  EXPECT_FALSE(Query(*book));
  EXPECT_THAT(Fetches(), IsEmpty());
  for (const std::string& line : erp.Lines())
    EXPECT_THAT(line, ::testing::Not(::testing::HasSubstr("QueryManager")));
}

TEST_F(QueryErpDataTest, CancelDuringTheBatchesTakesEffectAfterTheLast) {
  // At two per batch the four customers take two fetches; the planted tree replaces the first
  // batch's records, so only 1003 and 1004 reach the collection, and the run still returns false
  // after the second batch.
  erp.server().SetRecordsPerBatch(2);
  // The first batch's tree: reading it, the user presses Cancel.
  auto tree = std::make_shared<CancellingTree>([this] { PressCancel(); });
  erp.faults().FailNext(ProcedureClass::QueryManager, kFetchRecordBatch,
                        Fault::Output("getBatchtree", Variant(automation::ObjectRef(tree))));
  forms::DefaultInstance<DocumentCreationPi>(*process)->Show(forms::vbModeless);
  EXPECT_FALSE(Query(*Workbook()));
  EXPECT_EQ(Fetches().size(), 2u);
  EXPECT_THAT(Values("CustomerNumber"), ElementsAre("1003", "1004"))
      << "the values already handed to the collection";
  EXPECT_THAT(user.Boxes(), IsEmpty());
}

TEST_F(QueryErpDataTest, FailuresAreShownUnderTheirTitles) {
  struct Case {
    std::string what;
    std::optional<Fault> fault;
    bool withTemplate;
    std::string title;
  };
  // A bridge error is shown titled "ERP error"; any other error, and a workbook without Template,
  // are shown under kCaption.
  const Case cases[] = {
      {"a bridge error", Fault::Bridge("the query failed"), true, "ERP error"},
      {"another error", Fault::Other(440, "the bridge broke"), true, std::string(kCaption)},
      {"no Template property", std::nullopt, false, std::string(kCaption)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.fault) erp.faults().FailNext(ProcedureClass::QueryManager, kFetchRecordBatch, *c.fault);
    user.WillAnswer(forms::vbOK, c.fault ? c.fault->description : "");
    EXPECT_FALSE(Query(*Workbook({}, c.withTemplate)));
    EXPECT_EQ(user.Boxes().back().title, c.title);
  }
  // Exactly one box per case, so no case shows a second message.
  EXPECT_EQ(user.Boxes().size(), std::size(cases));
  // The state persists across the cases, and after the failures the query procedure is still set.
  EXPECT_NE(state().ErpQueryProcedure, nullptr) << "not reset on the error path";
}

TEST_F(QueryErpDataTest, AQueryTheErpCannotReadComesBackAsItsMessage) {
  user.WillAnswer(forms::vbOK, "The query cannot be read");
  // The ERP cannot read this query text; its message is shown to the user and no collection is
  // built.
  EXPECT_FALSE(Query(*Workbook({{"QueryString0", "CUSTNO ~ 1001; DROP TABLE records"}})));
  EXPECT_TRUE(collection.IsNothing());
}

using QueryErpDataTestWithoutSession = QueryErpDataFixture;

TEST_F(QueryErpDataTestWithoutSession, TheQueryFailsAtRegistration) {
  // Without a session and with an empty context, registration fails with two boxes, the context
  // message and then the one under kCaption, and no batch is fetched.
  erp.faults().contextEmpty = true;
  user.WillAnswer(forms::vbOK, "ERP context");
  user.WillAnswer(forms::vbOK);
  auto book = Workbook();
  FilterCell(*book, "QarnFiltersOnThisCell0", "B2", Variant(2));
  EXPECT_FALSE(Query(*book));
  ASSERT_EQ(user.Boxes().size(), 2u);
  EXPECT_EQ(user.Boxes()[1].title, kCaption);
  EXPECT_THAT(Fetches(), IsEmpty());
}

}  // namespace
}  // namespace exchange::ExcelDataStorage
