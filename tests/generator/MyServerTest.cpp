// The server object: opening the request on the ERP, preparing a Word or an Excel run, and
// Cancel in a Word run.
#include "generator/MyServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/automation/Conversions.h"
#include "platform/automation/DispatchObject.h"
#include "platform/forms/MsgBox.h"
#include "platform/system/Machine.h"
#include "platform/word/Range.h"
#include "tests/generator/PapermintFixture.h"

namespace generator {
namespace {

namespace automation = platform::automation;
namespace word = platform::word;
using automation::Variant;
using ::testing::ElementsAre;

class MyServerTest : public PapermintFixture {
 protected:
  // Returns the Word registered as running under its ProgID, or null when none runs or the object
  // is no Word application.
  std::shared_ptr<word::Application> RunningWord() {
    return std::dynamic_pointer_cast<word::Application>(
        machine().classes().GetRunning(word::WordHost::kProgId));
  }
};

// A server whose start-up prepares the run and leaves the record loop out; a test begins documents
// as the loop counts them.
class FillingServer : public MyServer {
 public:
  using MyServer::MyServer;
  // Leaves the record loop out: performAction returns empty without touching the request.
  Variant performAction(std::string&, std::string&) override { return {}; }
  // Counts a begun document the way the loop would; the Cancel cases below show that with none
  // begun, the document being filled stays open.
  void BeginDocument() { ++addedDocuments_; }
};

// Stands in for the workbook server's class: records what it is told.
class RecordingExchange : public automation::DispatchObject {
 public:
  // Copies the arguments of each CreateAppAndProgressBar call into calls and answers false.
  explicit RecordingExchange(std::vector<std::vector<Variant>>& calls) {
    AddMember("CreateAppAndProgressBar", [&calls](automation::CallKind, std::span<Variant> args) {
      calls.emplace_back(args.begin(), args.end());
      return Variant(false);
    });
  }
};

TEST_F(MyServerTest, TheRequestIsOpenedOnOneQueryObjectThatStaysOpenForTheRecordLoop) {
  MyServer& server = Prepare(Line("3"));
  erp.log().Clear();
  server.readCommandString();
  // The request is opened on one query object, which is created, reset, added under a second name,
  // given the session context and asked for request 17. Afterwards only its output is released, so
  // the object stays open for the loop.
  EXPECT_THAT(erp.Lines(), ElementsAre("create QueryManager#2", "QueryManager#2 reset 103",
                                       "addmanager QueryManager#2 -> QueryManager#2'",
                                       "QueryManager#2' setcontext 113(\"100/demo/en\")",
                                       "QueryManager#2' call 131 ReadDocumentRequest(\"17\")",
                                       "QueryManager#2' release output"));
  // Document type 3 takes no Word and no form field collection, while the template still comes
  // from the line.
  EXPECT_EQ(server.AddedDocument(), 0);
  EXPECT_EQ(server.Application(), nullptr);
  EXPECT_EQ(server.FormFieldCollection(), nullptr);
  EXPECT_EQ(server.Template(), "C:\\Users\\user\\Temp\\Offer.dot");
}

TEST_F(MyServerTest, FillTextFieldReadsTheErpTextOnTheRequestsObject) {
  MyServer& server = Prepare(Line("3"));
  server.readCommandString();
  erp.log().Clear();
  std::string number = "1";
  // The ERP text comes back with each line ended by a newline, and an unknown number gives an
  // empty string.
  EXPECT_EQ(server.FillTextField(number),
            "Long-standing customer.\nPrefers deliveries on Mondays.\n");
  number = "99";
  EXPECT_EQ(server.FillTextField(number), "");
  // Both reads go to the object opened for the request, and each is followed by releasing its
  // output.
  EXPECT_THAT(erp.Lines(), ElementsAre("QueryManager#2' call 112 ReadErpText(\"1\")",
                                       "QueryManager#2' release output",
                                       "QueryManager#2' call 112 ReadErpText(\"99\")",
                                       "QueryManager#2' release output"));
}

TEST_F(MyServerTest, AWordRunShowsTheWindowWithTheTemplateAndStartsWordWhenNoneRuns) {
  ASSERT_EQ(RunningWord(), nullptr);
  // The "%s" in the path shows that the caption holds the path as written; the documents field 7
  // becomes the bar's maximum.
  auto& server = Prepare<FillingServer>("Qarn@SetTemplate@C:\\a %s b.dot@1@7@0@17@100@1@");
  server.readCommandString();
  auto window = Window();
  EXPECT_TRUE(window->Visible());
  EXPECT_EQ(window->Label1.Caption(), "Creating documents from the template C:\\a %s b.dot ...");
  EXPECT_EQ(window->ProgressBar1.Min(), 0);
  EXPECT_EQ(window->ProgressBar1.Max(), 7);
  EXPECT_EQ(window->ProgressBar1.Value(), 0);
  ASSERT_NE(server.Application(), nullptr);
  // With no Word running, the run starts one, and that Word is the one then registered as running.
  EXPECT_EQ(server.Application().Shared(), RunningWord());
}

TEST_F(MyServerTest, AWordRunTakesTheWordThatIsRunning) {
  auto running = word.StartWord();
  auto& server = Prepare<FillingServer>(Line());
  server.readCommandString();
  EXPECT_EQ(server.Application().Shared(), running);
}

TEST_F(MyServerTest, AnExcelRunKeepsTheWindowHiddenAndPreparesTheWorkbookServerByName) {
  std::vector<std::vector<Variant>> calls;
  // Registering the workbook server's class under its ProgID makes the run create a
  // RecordingExchange.
  machine().classes().RegisterClass(
      {std::string(kExchangeProgId), "{6E1C3B52-0D7A-4C1E-9A61-3F0B2D8C7A10}", "Cellbarrow.exe"},
      [&calls](const automation::ClassRegistration&) -> automation::ObjectRef {
        return std::make_shared<RecordingExchange>(calls);
      });
  auto& server = Prepare<FillingServer>("Qarn@SetTemplate@C:\\Temp\\Overview.xlt@2@4@0@18@100@0@");
  server.readCommandString();
  EXPECT_FALSE(Window()->Visible());
  ASSERT_EQ(calls.size(), 1u);
  ASSERT_EQ(calls[0].size(), 2u);
  // The document count 4 comes first, held as a 32-bit integer, and the template path comes
  // second.
  EXPECT_EQ(automation::CLng(calls[0][0]), 4);
  EXPECT_NE(calls[0][0].Get<std::int32_t>(), nullptr);
  EXPECT_EQ(calls[0][1].AsString(), "C:\\Temp\\Overview.xlt");
  // An Excel run neither holds a Word nor starts one.
  EXPECT_EQ(server.Application(), nullptr);
  EXPECT_EQ(RunningWord(), nullptr);
}

TEST_F(MyServerTest, AnExcelRunWithoutTheWorkbookServerStopsAtTheLoopsFirstCallOnIt) {
  MyServer& server = Prepare("Qarn@SetTemplate@C:\\Temp\\Overview.xlt@2@4@0@18@100@0@");
  // Without the class registered, the first call on the workbook server raises this error; its box
  // is answered and the process ends.
  user.WillAnswer(platform::forms::vbOK, "Object variable or With block variable not set");
  EXPECT_FALSE(process->RunAtBoundary([&] { server.readCommandString(); }));
  EXPECT_TRUE(process->ended());
  EXPECT_TRUE(RequestRead());
  ASSERT_EQ(user.Boxes().size(), 1u);
  EXPECT_EQ(user.Boxes()[0].title, kCaption);
}

struct CancelCase {
  std::string name;
  int otherDocuments;  // open in Word besides the one being filled
  int begun;           // documents the loop began
  int left;            // documents open afterwards
  bool wordRuns;
};

TEST_F(MyServerTest, CancelClosesTheDocumentBeingFilledUnsavedAndShowsOrQuitsWord) {
  // With nothing begun, the filling document stays, leaving 2 open. With one begun, it is closed
  // unsaved, and Word quits if nothing else is open; otherwise Word is shown with screen updating
  // back on and its window active.
  const CancelCase cases[] = {
      {"the only document", 0, 1, 0, false},
      {"another document stays", 1, 1, 1, true},
      {"nothing begun yet", 1, 0, 2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto app = word.StartWord();
    for (int i = 0; i < c.otherDocuments; ++i) app->Documents()->Add();
    auto& server = Prepare<FillingServer>(Line());
    server.readCommandString();
    ASSERT_EQ(server.Application().Shared(), app);
    auto filling = app->Documents()->Add();
    filling->Content()->SetText("unsaved");
    // Screen updating is turned off as during a fill, so the test can see Cancel turn it back on.
    app->SetScreenUpdating(false);
    for (int i = 0; i < c.begun; ++i) server.BeginDocument();

    // RunAtBoundary returns false because the click ends the process.
    EXPECT_FALSE(process->RunAtBoundary([&] { Window()->cmdCancel.UserClick(); }));
    EXPECT_TRUE(process->ended());
    EXPECT_EQ(app->running(), c.wordRuns);
    if (c.wordRuns) {
      EXPECT_EQ(app->Documents()->Count(), c.left);
      EXPECT_TRUE(app->Visible());
      EXPECT_TRUE(app->ScreenUpdating());
      EXPECT_EQ(machine().windows().Active(), app->windowHandle());
      app->Quit(word::wdDoNotSaveChanges);
    }
  }
  // No case saved any document, including the one being filled.
  EXPECT_EQ(word.files().writes(), 0);
}

TEST_F(MyServerTest, UnloadProgressIndicatorLeavesAnExcelRunAlone) {
  auto running = word.StartWord();
  auto document = running->Documents()->Add();
  auto& server = Prepare<FillingServer>("Qarn@SetTemplate@C:\\Temp\\Overview.xlt@2@4@0@18@100@0@");
  server.readCommandString();
  server.BeginDocument();
  // In an Excel run the running Word is left as it was: running, hidden, with its one document
  // open.
  server.UnloadProgressIndicator();
  EXPECT_TRUE(running->running());
  EXPECT_EQ(running->Documents()->Count(), 1);
  EXPECT_FALSE(running->Visible());
}

}  // namespace
}  // namespace generator
