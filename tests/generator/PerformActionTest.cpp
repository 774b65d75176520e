// The record loop end to end through the command line on the demo ERP: the records of a request
// fetched batch by batch, one document per record or one for all, the end of the run, the stop on
// an error with Word or Excel given back, and the runtime deletion of the template.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "apps/cellbarrow/Cellbarrow.h"
#include "erpsim/BatchTree.h"
#include "generator/DeleteTemplateFile.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/DispatchObject.h"
#include "platform/bridge/BridgeClasses.h"
#include "platform/excel/Application.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/forms/MsgBox.h"
#include "platform/office/DocumentProperties.h"
#include "platform/system/FileSystem.h"
#include "tests/generator/WordFillFixture.h"
#include "tests/support/ExcelFixture.h"

namespace generator {
namespace {

namespace automation = platform::automation;
namespace word = platform::word;
namespace fs = std::filesystem;
using automation::CallKind;
using automation::Variant;
using erpsim::SentField;
using platform::bridge::ProcedureClass;
using ::testing::ElementsAre;

// The ERP side hands runtime runs a copy in the user's Temp folder, the one place they delete from.
constexpr std::string_view kTemplate = "C:\\Users\\user\\Temp\\Offer.dot";

// Builds the placeholder a form field shows when the fetched record carries no value for that
// field, as the expectations below read it; the tests compare fill results against it and check
// that runtime output holds none.
std::string Missing(std::string_view name) {
  return "[The ERP sent no value for " + std::string(name) + "]";
}

// Adds helpers to PapermintFixture for writing the order template, reading what the running Word
// holds, scripting the next record batch, and reading the QueryManager part of the ERP call log.
class PerformActionTest : public PapermintFixture {
 protected:
  // The demo order template as the designer lays it out: the order's fields on lines, the lines'
  // fields in the second row of a table.
  void WriteTemplate() {
    // Writes at kTemplate, the same path Line() names by default, so the request that RunMain
    // passes finds this template.
    word.WriteDocument(kTemplate, [](word::Document& document) {
      // Three order fields, each on its own line, then a two-row table whose second row holds the
      // three line fields; a document with one table row of fields therefore has six form fields,
      // and each further line row adds three.
      DocumentBuilder(document)
          .Field("OrderNumber", "OrderNumber")
          .Line()
          .Field("OrderDate", "OrderDate")
          .Line()
          .Field("CustomerName", "CustomerName")
          .Line()
          .Table({{"LineNumber", "LineNumber"}, {"Quantity", "Quantity"}, {"ItemText", "Item"}});
    });
  }
  // A runtime run removes the template; a test run or a stopped run leaves it in place.
  bool TemplateExists() { return machine().files().FileExists(kTemplate); }

  // Null when no Word is registered as running; Documents then answers an empty list.
  std::shared_ptr<word::Application> RunningWord() {
    return std::dynamic_pointer_cast<word::Application>(
        machine().classes().GetRunning(word::WordHost::kProgId));
  }
  std::vector<std::shared_ptr<word::Document>> Documents() {
    auto app = RunningWord();
    return app ? app->Documents()->Items() : std::vector<std::shared_ptr<word::Document>>{};
  }
  // What the form fields of a test run show, in document order.
  static std::vector<std::string> Results(word::Document& document) {
    std::vector<std::string> results;
    for (const auto& field : document.FormFields()->Items()) results.push_back(field->Result());
    return results;
  }
  // The next batch answers these records instead of the request's own.
  void NextBatch(const std::vector<std::vector<SentField>>& records) {
    // Queues a fault on QueryManager procedure 107, the batch fetch, whose "getBatchtree" output
    // becomes a batch tree built from these records, so the run fills from them instead of the
    // demo data; an empty list gives a batch without records.
    erp.faults().FailNext(
        ProcedureClass::QueryManager, 107,
        erpsim::Fault::Output("getBatchtree", Variant(erpsim::NewBatchTree(records, {}))));
  }
  std::vector<std::string> QueryLines() {
    std::vector<std::string> lines;
    for (const auto& line : erp.Lines())
      if (line.find("QueryManager") != std::string::npos) lines.push_back(line);
    return lines;
  }
  // The request's object reset and released after its last batch, as the last steps on it.
  bool ResetAndReleasedAtTheEnd() {
    // The next-to-last QueryManager line must end with the reset call 103 and the last must
    // release the object; fewer than two lines, or any call after the release, fails the check.
    const auto lines = QueryLines();
    return lines.size() >= 2 && lines[lines.size() - 2].ends_with("' reset 103") &&
           lines.back().starts_with("release QueryManager#");
  }
  // False both when no default instance is found and when one is found but is not loaded.
  bool WindowLoaded() {
    auto window = platform::forms::FindDefaultInstance<DocumentCreationPi>(*process);
    return window && window->IsLoaded();
  }
};

// Line arguments are type, documents, run mode, key and document mode: type "1" is Word, document
// mode "1" gives one document per record, and the demo request answers the four orders 5001 to
// 5004.
TEST_F(PerformActionTest, OneWordDocumentPerOrderOfTheDemoRequest) {
  // Run mode "0" is the test run, "1" the runtime run; each pass writes the template again because
  // runtime deletes it.
  for (const std::string runMode : {"0", "1"}) {
    SCOPED_TRACE("run mode " + runMode);
    WriteTemplate();
    RunMain(Line("1", "4", runMode, "17", "1"));
    const auto documents = Documents();
    ASSERT_EQ(documents.size(), 4u);
    const std::string numbers[] = {"5001", "5002", "5003", "5004"};
    for (std::size_t i = 0; i < documents.size(); ++i) {
      const std::string text = documents[i]->Content()->Text();
      EXPECT_NE(text.find(numbers[i]), std::string::npos) << text;
      // A test run keeps the six fields with the order number first; a runtime run replaces them
      // with plain text that holds no placeholder.
      if (runMode == "0") {
        const auto results = Results(*documents[i]);
        ASSERT_EQ(results.size(), 6u);
        EXPECT_EQ(results[0], numbers[i]);
      } else {
        EXPECT_EQ(documents[i]->FormFields()->Count(), 0) << "plain text where the fields were";
        EXPECT_EQ(text.find("[The ERP"), std::string::npos) << text;
      }
    }
    if (runMode == "0") {
      // Field 2 is CustomerName, the third field of the first order.
      EXPECT_EQ(Results(*documents[0])[2], "Alder Quay Chandlery");
    }
    auto app = RunningWord();
    EXPECT_TRUE(app->Visible());
    EXPECT_EQ(machine().windows().Active(), app->windowHandle());
    EXPECT_FALSE(WindowLoaded());
    // Only the runtime pass removes the template.
    EXPECT_EQ(TemplateExists(), runMode == "0") << "runtime deletes the template";
    EXPECT_TRUE(ResetAndReleasedAtTheEnd());
    EXPECT_TRUE(user.Boxes().empty());
    // Quitting Word and clearing the log keeps the second pass from counting the first pass's
    // documents and log lines.
    app->Quit(word::wdDoNotSaveChanges);
    erp.log().Clear();
  }
}

// One order per fetch gives four fetches; document mode "0" puts all orders in one document, whose
// field row is repeated for each order line.
TEST_F(PerformActionTest, OneWordDocumentForAllOrdersOverSeveralBatchesRepeatsTheLineRow) {
  WriteTemplate();
  erp.server().SetRecordsPerBatch(1);
  RunMain(Line("1", "1", "0", "17", "0"));
  const auto documents = Documents();
  ASSERT_EQ(documents.size(), 1u);
  // One heading row plus one row per line: the four orders have 2, 1, 3 and 1 lines, which makes
  // seven.
  EXPECT_EQ(TableRows(*documents[0]), std::vector<long>{8}) << "a heading and the seven lines";
  const auto results = Results(*documents[0]);
  // Three order fields, then three fields for each of the seven line rows.
  ASSERT_EQ(results.size(), 3u + 7 * 3);
  std::vector<std::string> lineNumbers;
  // Index 3 is the first LineNumber field and every third field after it is the next one; the
  // numbering restarts at 1 with each order.
  for (std::size_t i = 3; i < results.size(); i += 3) lineNumbers.push_back(results[i]);
  EXPECT_THAT(lineNumbers, ElementsAre("1", "2", "1", "1", "2", "3", "1"));
  std::vector<std::string> continuations;
  // The third argument of each fetch is its continuation text: empty for the first fetch, and
  // different from one later fetch to the next.
  for (const auto& call : erp.log().CallsOf(ProcedureClass::QueryManager, 107))
    continuations.push_back(automation::CStr(call.arguments.at(2).value));
  ASSERT_EQ(continuations.size(), 4u);
  EXPECT_EQ(continuations[0], "");
  EXPECT_NE(continuations[1], continuations[2]);
  EXPECT_TRUE(user.Boxes().empty());
}

// Each case scripts the next batch and runs against a Word started beforehand, which the run must
// use and hand back visible with screen updating on.
TEST_F(PerformActionTest, TheEdgesOfARequest) {
  struct Case {
    std::string name;
    std::string runMode, documentMode;
    std::vector<std::vector<SentField>> records;
    std::vector<std::vector<std::string>> results;  // per document, its first three fields
    bool stopped;                                   // a message, the run stopped
  };
  // In "texts and numbers" the expected results read: the text-typed "0" shows a single blank, a
  // double keeps its leading number ("12.5abc" gives "12.5") or becomes 0, and the capitalised
  // type "String" counts as no value, like the absent CustomerName. In the last case the second
  // record's long "abc" stops the run after the first document.
  const Case cases[] = {
      {"no records, one per record", "1", "1", {}, {}, false},
      {"no records, one for all",
       "0",
       "0",
       {},
       {{Missing("OrderNumber"), Missing("OrderDate"), Missing("CustomerName")}},
       false},
      {"texts and numbers",
       "0",
       "1",
       {{{"text", "OrderNumber", "0"},
         {"double", "OrderDate", "12.5abc"},
         {"double", "CustomerName", "abc"}},
        {{"String", "OrderNumber", "x"}, {"string", "OrderDate", "b"}}},
       {{" ", "12.5", "0"}, {Missing("OrderNumber"), "b", Missing("CustomerName")}},
       false},
      {"a long that is no number",
       "1",
       "1",
       {{{"string", "OrderNumber", "Alpha"}}, {{"long", "OrderNumber", "abc"}}},
       {{"Alpha"}},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteTemplate();
    auto word = this->word.StartWord();
    NextBatch(c.records);
    // Only the stopping case expects a box; the scripted user answers it with OK, matched by "Type
    // mismatch".
    if (c.stopped) user.WillAnswer(platform::forms::vbOK, "Type mismatch");
    RunMain(Line("1", "4", c.runMode, "17", c.documentMode));
    const auto documents = word->Documents()->Items();
    ASSERT_EQ(documents.size(), c.results.size());
    for (std::size_t d = 0; d < documents.size(); ++d) {
      // Runtime documents hold plain text, so only the first expected value is searched for in it.
      if (c.runMode == "1") {
        EXPECT_NE(documents[d]->Content()->Text().find(c.results[d][0]), std::string::npos);
        continue;
      }
      auto results = Results(*documents[d]);
      // Only the first three fields are compared; a document that has fewer is padded with empty
      // strings.
      results.resize(3);
      EXPECT_EQ(results, c.results[d]);
    }
    EXPECT_TRUE(word->Visible()) << "shown at the end, or given back after the error";
    EXPECT_TRUE(word->ScreenUpdating());
    // A stopped run skips the reset and release and keeps the template, even in runtime.
    EXPECT_EQ(ResetAndReleasedAtTheEnd(), !c.stopped);
    EXPECT_EQ(TemplateExists(), c.runMode == "0" || c.stopped);
    if (c.stopped) {
      ASSERT_EQ(user.Boxes().size(), 1u);
      EXPECT_EQ(user.Boxes()[0].title, kCaption);
    }
    word->Quit(word::wdDoNotSaveChanges);
    erp.log().Clear();
  }
}

// Two records per batch in runtime, one document per record: the first fetch only has its
// "getErrmess" output emptied, so it passes and makes two documents; the second fetch raises the
// bridge fault "gone".
TEST_F(PerformActionTest, ABridgeErrorInALaterBatchStopsTheRunUnderItsOwnTitle) {
  WriteTemplate();
  erp.server().SetRecordsPerBatch(2);
  user.WillAnswer(platform::forms::vbOK, "gone");
  // The first fetch passes; the second fails.
  erp.faults().FailNext(ProcedureClass::QueryManager, 107,
                        erpsim::Fault::Output("getErrmess", Variant("")));
  erp.faults().FailNext(ProcedureClass::QueryManager, 107, erpsim::Fault::Bridge("gone"));
  RunMain(Line("1", "4", "1", "17", "1"));
  EXPECT_EQ(Documents().size(), 2u) << "the first batch's documents stay";
  ASSERT_EQ(user.Boxes().size(), 1u);
  // The title of the ERP error box, not the window caption a type mismatch is shown under.
  EXPECT_EQ(user.Boxes()[0].title, kErpErrorTitle);
  EXPECT_TRUE(TemplateExists());
}

// Stands in for the workbook server's class: CreateNewSpreadsheet answers in turn what the test
// gives, and every call is recorded with its arguments.
class ScriptedExchange : public automation::DispatchObject {
 public:
  struct Call {
    std::string member;
    std::vector<Variant> args;
  };
  // The answers of the first, second and later CreateNewSpreadsheet calls; calls past the end
  // answer true.
  std::vector<bool> creates;
  // When set, every StoreDataInSpreadsheet raises "object variable not set".
  bool storeFails = false;
  std::vector<Call> calls;

  ScriptedExchange() {
    for (const char* member : {"CreateAppAndProgressBar", "CreateNewSpreadsheet",
                               "StoreDataInSpreadsheet", "KillProgressBar"})
      AddMember(member, [this, member = std::string(member)](CallKind, std::span<Variant> args) {
        // Recorded before it raises, so a failing store still shows in Members.
        calls.push_back({member, {args.begin(), args.end()}});
        if (member == "StoreDataInSpreadsheet" && storeFails)
          automation::Raise(automation::err::kObjectVariableNotSet);
        if (member != "CreateNewSpreadsheet") return Variant();
        // The current call is already recorded, so made counts from 1: the third create reads
        // creates[2].
        const std::size_t made = Made();
        return Variant(made <= creates.size() ? creates[made - 1] : true);
      });
  }
  std::size_t Made() const {
    std::size_t n = 0;
    for (const auto& call : calls) n += call.member == "CreateNewSpreadsheet";
    return n;
  }
  std::vector<std::string> Members() const {
    std::vector<std::string> members;
    for (const auto& call : calls) members.push_back(call.member);
    return members;
  }
};

class PerformActionExcelTest : public PerformActionTest {
 protected:
  PerformActionExcelTest() {
    // Every creation of the workbook server's class through this registration answers the same
    // ScriptedExchange object.
    machine().classes().RegisterClass(
        {std::string(kExchangeProgId), "{6E1C3B52-0D7A-4C1E-9A61-3F0B2D8C7A10}", "Cellbarrow.exe"},
        [this](const automation::ClassRegistration&) -> automation::ObjectRef { return exchange; });
  }
  std::shared_ptr<ScriptedExchange> exchange = std::make_shared<ScriptedExchange>();
};

// Type "2" is Excel, in a test run with one workbook per record; the second create answers false,
// so that record gets no store and a KillProgressBar follows, and the third record still gets its
// workbook.
TEST_F(PerformActionExcelTest, AWorkbookThatCannotBeMadeIsSkippedAndTheRunGoesOn) {
  exchange->creates = {true, false, true};
  NextBatch({{{"string", "CustomerName", "one"}},
             {{"string", "CustomerName", "two"}},
             {{"string", "CustomerName", "three"}}});
  RunMain("Qarn@SetTemplate@C:\\Temp\\Overview.xlt@2@3@0@18@100@1@");
  EXPECT_THAT(exchange->Members(),
              ElementsAre("CreateAppAndProgressBar", "CreateNewSpreadsheet",
                          "StoreDataInSpreadsheet", "CreateNewSpreadsheet", "KillProgressBar",
                          "CreateNewSpreadsheet", "StoreDataInSpreadsheet", "KillProgressBar"));
  // calls[2] is the first store; its values collection holds the record's single field, and [4]
  // carries the 100 the line gives after the key.
  const auto& store = exchange->calls[2].args;
  ASSERT_EQ(store.size(), 6u);
  auto values = std::dynamic_pointer_cast<automation::Collection>(store[0].AsObject());
  ASSERT_NE(values, nullptr);
  EXPECT_EQ(values->Count(), 1);
  EXPECT_EQ(store[2].AsString(), "SACUSCUS CUSTNO 1001-1004");
  EXPECT_EQ(store[3].AsString(), "1");
  EXPECT_EQ(automation::CLng(store[4]), 100);
  EXPECT_TRUE(automation::CBool(store[5])) << "a test run";
  // Calls 4 and 7 are the two KillProgressBar calls; both get true, where the stopped run in the
  // next test gets false.
  for (std::size_t i : {4u, 7u}) EXPECT_TRUE(automation::CBool(exchange->calls[i].args.at(0)));
  EXPECT_TRUE(user.Boxes().empty());
}

TEST_F(PerformActionExcelTest, AFailingWorkbookServerStopsTheRunAndItsWindowIsTakenDown) {
  exchange->storeFails = true;
  user.WillAnswer(platform::forms::vbOK, "Object variable");
  // Runtime, so the first store's fault stops the run at once.
  RunMain("Qarn@SetTemplate@C:\\Temp\\Overview.xlt@2@3@1@18@100@1@");
  EXPECT_THAT(exchange->Members(), ElementsAre("CreateAppAndProgressBar", "CreateNewSpreadsheet",
                                               "StoreDataInSpreadsheet", "KillProgressBar"));
  EXPECT_FALSE(automation::CBool(exchange->calls.back().args.at(0)))
      << "the template is not opened for a run that stopped";
  ASSERT_EQ(user.Boxes().size(), 1u);
  EXPECT_EQ(user.Boxes()[0].title, kCaption);
}

// Real Excel with the workbook server installed; a runtime run in document mode "0" with the
// template in the user's Temp folder.
TEST_F(PerformActionTest, AnExcelRunThroughTheWorkbookServerGivesOneWorkbookWithItsProperties) {
  testing_support::ExcelFixture excel(machine());
  cellbarrow::Install(machine());
  WriteExcelTemplate(machine(), "C:\\Users\\user\\Temp\\Overview.xlt");
  RunMain("Qarn@SetTemplate@C:\\Users\\user\\Temp\\Overview.xlt@2@1@1@18@100@0@");
  auto app = std::dynamic_pointer_cast<platform::excel::Application>(
      machine().classes().GetRunning("Excel.Application"));
  ASSERT_NE(app, nullptr);
  std::vector<std::shared_ptr<platform::excel::Workbook>> made;
  for (const auto& book : app->Workbooks()->Items())
    if (!book->IsAddin() && book->Path().empty()) made.push_back(book);
  ASSERT_EQ(made.size(), 1u);
  auto properties = made[0]->CustomDocumentProperties();
  // The property holds the template's file name without its folder.
  EXPECT_EQ(automation::CStr(properties->Item("Template")->Value()), "Overview.xlt");
  EXPECT_FALSE(automation::CStr(properties->Item("Generated")->Value()).empty());
  EXPECT_EQ(automation::CStr(properties->Item("QueryString0")->Value()),
            "SACUSCUS CUSTNO 1001-1004");
  EXPECT_EQ(automation::CLng(properties->Item("Company Nr.")->Value()), 100);
  EXPECT_TRUE(app->Visible());
  EXPECT_FALSE(machine().files().FileExists("C:\\Users\\user\\Temp\\Overview.xlt")) << "runtime";
  EXPECT_TRUE(user.Boxes().empty());
}

// Runtime mode deletes the ERP's copy of the template: only a writable template file that lies,
// every link of its path resolved, inside the user's Temp folder.
using OutputSafetyDeletion = PerformActionTest;

TEST_F(OutputSafetyDeletion, OnlyAWritableTemplateFileInsideTheUsersTempFolderIsDeleted) {
  const std::string run = platform::system::JoinPath(machine().GetTempPathA(), "Kelvane ERP run");
  machine().files().CreateFolders(run);
  machine().files().CreateFolders("C:\\Elsewhere");
  // HostPath maps machine paths to real paths, so std::filesystem can make the links, the folder
  // named like a template and the read-only file.
  const fs::path temp = machine().files().HostPath(run);
  const fs::path elsewhere = machine().files().HostPath("C:\\Elsewhere");
  fs::create_directories(temp / "folder.dot");
  const auto write = [&](const fs::path& file) {
    std::ofstream(file) << "x";
    return file;
  };
  write(temp / "real.dot");
  fs::create_symlink(temp / "real.dot", temp / "link.dot");
  write(temp / "letter.docx");
  // Removing every write bit leaves locked.xltx read-only.
  fs::permissions(write(temp / "locked.xltx"),
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  write(temp / "copy.DOT");
  write(temp / "book.xltm");
  write(elsewhere / "precious.dot");
  // A folder link inside Temp that points outside it, so "linked\precious.dot" only looks as if it
  // lay inside.
  fs::create_symlink(elsewhere, temp / "linked");
  fs::create_symlink(elsewhere / "precious.dot", temp / "to-precious.dot");
  struct Case {
    std::string path;  // in the run's folder unless it has a drive
    bool deleted;
  };
  const Case cases[] = {{"folder.dot", false},
                        {"link.dot", false},
                        {"letter.docx", false},
                        {"missing.dot", false},
                        {"locked.xltx", false},
                        {"C:\\Elsewhere\\precious.dot", false},
                        {"linked\\precious.dot", false},
                        {"to-precious.dot", false},
                        {"folder.dot\\..\\..\\..\\..\\..\\Elsewhere\\precious.dot", false},
                        {"copy.DOT", true},
                        {"book.xltm", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string path =
        c.path.starts_with("C:") ? c.path : platform::system::JoinPath(run, c.path);
    const fs::path host = machine().files().HostPath(path);
    // symlink_status makes a link count by itself, not by its target; missing.dot starts and stays
    // absent.
    const bool there = fs::exists(fs::symlink_status(host));
    EXPECT_EQ(DeleteTemplateFile(machine(), path), c.deleted);
    EXPECT_EQ(fs::exists(fs::symlink_status(host)), there && !c.deleted);
  }
  // link.dot was refused, and its target real.dot was not removed through it either.
  EXPECT_TRUE(fs::exists(temp / "real.dot")) << "a link's target stays too";
  EXPECT_TRUE(fs::exists(elsewhere / "precious.dot"));
}

}  // namespace
}  // namespace generator
