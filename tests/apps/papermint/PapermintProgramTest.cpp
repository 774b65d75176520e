// The papermint program's step on a desktop of its own: Papermint run from the command line on
// the demo ERP, and what it left open in Word and Excel kept as files in the output folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "apps/cellbarrow/Cellbarrow.h"
#include "apps/desktop/PapermintRun.h"
#include "apps/papermint/Papermint.h"
#include "erpsim/Faults.h"
#include "platform/excel/Application.h"
#include "platform/excel/Install.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Timer.h"
#include "platform/office/DocumentProperties.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/excel/PackageWorkbookFiles.h"
#include "platform/ooxml/word/DocxFiles.h"
#include "platform/resources/ResourceServer.h"
#include "platform/system/FileSystem.h"
#include "platform/word/Application.h"
#include "platform/word/Bookmarks.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/FormFields.h"
#include "platform/word/Range.h"
#include "platform/word/WordHost.h"
#include "tests/apps/papermint/PapermintDesk.h"
#include "tests/platform/ooxml/word/HeaderStoriesFixture.h"
#include "tests/support/ErpFixture.h"
#include "tests/support/ExcelFixture.h"
#include "tests/support/ScriptedUser.h"
#include "tests/support/TestMachine.h"

namespace papermint {
namespace {

namespace fs = std::filesystem;
namespace word = platform::word;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A runtime run over the desk's template yields four documents under plain sequential names. Each
// holds its own order number and keeps no form field.
TEST_F(PapermintProgramTest, TheDemoOrdersAreKeptAsDocxFilesEachWithItsOrder) {
  WriteTemplate();
  const auto outcome = Run();
  EXPECT_EQ(outcome.folderError, "");
  EXPECT_THAT(outcome.saved, ElementsAre("C:\\Out\\Document1.docx", "C:\\Out\\Document2.docx",
                                         "C:\\Out\\Document3.docx", "C:\\Out\\Document4.docx"));
  const std::string numbers[] = {"5001", "5002", "5003", "5004"};
  // The `i < 4` bound keeps numbers[i] in range even when the run returns more paths than
  // expected. The ElementsAre check above already reports that case.
  for (std::size_t i = 0; i < outcome.saved.size() && i < 4; ++i) {
    const std::string text = SavedText(outcome.saved[i]);
    EXPECT_THAT(text, HasSubstr(numbers[i]));
    EXPECT_THAT(text, HasSubstr("|fields 0")) << "runtime: plain text where the fields were";
  }
  EXPECT_THAT(SavedText(outcome.saved[0]), HasSubstr("Alder Quay Chandlery"));
  EXPECT_FALSE(machine().files().FileExists(kTemplate)) << "runtime deletes the template";
  std::vector<std::string> left;
  // The host folder is listed directly, so an owner file or write probe left behind would show up
  // here.
  for (const auto& entry : fs::directory_iterator(machine().files().HostPath(kOut)))
    left.push_back(entry.path().filename().string());
  // directory_iterator yields no defined order, so the names are sorted before ElementsAre
  // compares them in order.
  std::sort(left.begin(), left.end());
  EXPECT_THAT(left,
              ElementsAre("Document1.docx", "Document2.docx", "Document3.docx", "Document4.docx"))
      << "no owner file and no probe left behind";
  EXPECT_TRUE(user.Boxes().empty());
}

// Word holds only the documents the run is still working on: each finished one is on disk under
// its own name and closed before the run ends, and none was saved before its fill was done.
TEST_F(PapermintProgramTest, FinishedDocumentsAreOnDiskAndClosedWhileTheRunGoesOn) {
  WriteTemplate();
  // Highest counts seen at any timer pump during the run. Both start at zero, and std::max only
  // raises them.
  std::size_t mostOpen = 0, mostOnDisk = 0;
  auto& pumps = machine().Service<platform::forms::TimerQueue>();
  // Runs on every pump. It sums documents across all running Word instances, not just one. The
  // folder is checked first because it does not exist until the output folder is prepared.
  const auto looking = pumps.AddPumpObserver([&] {
    std::size_t open = 0;
    for (const auto& object : machine().classes().AllRunning(word::WordHost::kProgId))
      if (auto app = std::dynamic_pointer_cast<word::Application>(object))
        open += static_cast<std::size_t>(app->Documents()->Count());
    mostOpen = std::max(mostOpen, open);
    if (machine().files().FolderExists(kOut))
      mostOnDisk = std::max(mostOnDisk, machine().files().ListFiles(kOut).size());
  });
  desktop::PapermintRun run;
  run.argumentText = "Qarn@SetTemplate@" + std::string(kTemplate) + "@1@4@1@17@100@1@";
  run.outFolder = machine().files().HostPath(kOut);
  run.keptTogether = 1;
  const auto outcome = desktop::RunPapermint(machine(), run);
  // Removed before SavedText starts Word instances of its own, so those instances are never
  // counted in the maxima.
  pumps.RemovePumpObserver(looking);
  // Exactly two: a lower maximum would mean documents were never open together, a higher one that
  // finished documents stayed open.
  EXPECT_EQ(mostOpen, 2u) << "the document being filled and at most the one finished before it";
  // Three of four before the run ended: every document but the last was written while later ones
  // were still being filled.
  EXPECT_EQ(mostOnDisk, 3u) << "all but the last document on disk before the run ended";
  ASSERT_THAT(outcome.saved, ElementsAre("C:\\Out\\Document1.docx", "C:\\Out\\Document2.docx",
                                         "C:\\Out\\Document3.docx", "C:\\Out\\Document4.docx"));
  const std::string numbers[] = {"5001", "5002", "5003", "5004"};
  for (std::size_t i = 0; i < 4; ++i) {
    const std::string text = SavedText(outcome.saved[i]);
    EXPECT_THAT(text, HasSubstr(numbers[i]));
    EXPECT_THAT(text, HasSubstr("|fields 0")) << "saved once every field was filled";
  }
  // After the run the folder holds only the four documents. A leftover temporary or partial file
  // would raise the count.
  EXPECT_EQ(machine().files().ListFiles(kOut).size(), 4u) << "no temporary file left behind";
  EXPECT_TRUE(user.Boxes().empty());
}

// "Document1.docx" and "Document1 (2).docx" are taken, so the first document goes to the next free
// suffix, "(3)". "Document2.docx" is free and keeps its plain name.
TEST_F(PapermintProgramTest, AFileThatIsThereIsNeverReplaced) {
  WriteTemplate();
  machine().files().CreateFolders(kOut);
  machine().files().WriteFile("C:\\Out\\Document1.docx", "mine");
  machine().files().WriteFile("C:\\Out\\Document1 (2).docx", "mine too");
  // Run mode "0" is a test run. The fields and the template are kept, as the last two checks show.
  const auto outcome = Run("0");
  ASSERT_EQ(outcome.saved.size(), 4u);
  EXPECT_EQ(outcome.saved[0], "C:\\Out\\Document1 (3).docx");
  EXPECT_EQ(outcome.saved[1], "C:\\Out\\Document2.docx");
  EXPECT_EQ(machine().files().ReadFile("C:\\Out\\Document1.docx"), "mine");
  EXPECT_EQ(machine().files().ReadFile("C:\\Out\\Document1 (2).docx"), "mine too");
  // Four fields, because WriteTemplate adds OrderNumber, CustomerName, LineNumber and Quantity,
  // and a test run leaves them all as fields.
  EXPECT_THAT(SavedText(outcome.saved[0]), HasSubstr("|fields 4")) << "a test run keeps fields";
  EXPECT_TRUE(machine().files().FileExists(kTemplate)) << "a test run keeps the template";
}

TEST_F(PapermintProgramTest, AFolderThatCannotBeWrittenStopsBeforePapermintStarts) {
  WriteTemplate();
  // A file at "C:\Blocker" makes the folder "C:\Blocker\Out" impossible to create.
  machine().files().WriteFile("C:\\Blocker", "a file where a folder would go");
  // Cleared so that erp.Lines() shows only what this run asked of the ERP. Any line would mean
  // Papermint had been started.
  erp.log().Clear();
  const auto outcome = Run("1", "C:\\Blocker\\Out");
  EXPECT_NE(outcome.folderError, "");
  EXPECT_TRUE(outcome.saved.empty());
  EXPECT_TRUE(erp.Lines().empty()) << "Papermint was not started";
  EXPECT_TRUE(machine().files().FileExists(kTemplate));
}

// `progress` is an ostringstream, not a terminal. The output must therefore be whole lines, with
// no carriage-return redraws or escape sequences.
TEST_F(PapermintProgramTest, ProgressIsWrittenAsLinesWhenNotOnATerminal) {
  WriteTemplate();
  Run();
  const std::string text = progress.str();
  EXPECT_THAT(text, HasSubstr("] Creating the document Document1 ..."));
  EXPECT_THAT(text, HasSubstr("] Creating the document Document4 ..."));
  EXPECT_EQ(text.find('\r'), std::string::npos) << "no redrawing outside a terminal";
  EXPECT_EQ(text.find("\x1b"), std::string::npos);
  EXPECT_EQ(text.back(), '\n');
}

// An Excel test run with run mode "0". The template is opened as well, but only the workbook made
// from it is kept.
TEST_F(PapermintProgramTest, AnExcelRunKeepsItsWorkbookButNotTheTemplateNorTheAddIn) {
  testing_support::ExcelFixture excel(machine());
  platform::ooxml::excel::InstallWorkbookFiles(machine());
  cellbarrow::Install(machine());
  generator::WriteExcelTemplate(machine(), "C:\\Temp\\Overview.xlt");
  desktop::PapermintRun run;
  run.argumentText = "Qarn@SetTemplate@C:\\Temp\\Overview.xlt@2@1@0@18@100@0@";
  run.outFolder = machine().files().HostPath(kOut);
  const auto outcome = desktop::RunPapermint(machine(), run);
  ASSERT_EQ(outcome.saved.size(), 1u) << "a test run opens the template too; it is not kept";
  // "Overview" is eight characters, so only the template's name must begin the file name; whatever
  // follows it is left unchecked.
  EXPECT_EQ(platform::system::FileNameOf(outcome.saved[0]).substr(0, 8), "Overview");
  EXPECT_TRUE(outcome.saved[0].ends_with(".xlsx"));
  auto reader = platform::excel::Application::Start(machine());
  auto book = reader->Workbooks()->Open(outcome.saved[0]);
  // The kept workbook records in its custom properties which template it was made from.
  EXPECT_EQ(book->CustomDocumentProperties()->Item("TestFromTemplate")->Value().AsString(),
            "C:\\Temp\\Overview.xlt");
  reader->Quit();
  EXPECT_TRUE(user.Boxes().empty());
}

// The exit status and the line on standard error of a Papermint run, with the files that changed:
// the documents kept and the template, which a runtime run deletes once it has carried the request
// out whole and no other run touches.
using ExitStatusesPapermint = PapermintProgramTest;

// Every case rewrites the template, since a runtime run may have deleted it. Each case also writes
// to its own folder, named after the case, so kept counts never include another case's files.
TEST_F(ExitStatusesPapermint, TheStatusTheReasonAndTheFilesChangedAgree) {
  using platform::bridge::ProcedureClass;
  const std::string tail = "@1@4@1@17@100@1@";  // Word, runtime, one document per record
  const std::string line = "Qarn@SetTemplate@" + std::string(kTemplate) + tail;
  // `boxes` is the number of message boxes each case expects, each answered with OK. `reason` is
  // compared only as a prefix. `kept` and `templateKept` describe the files afterwards.
  const struct {
    const char* name;
    std::string line;
    std::function<void()> fault;
    int boxes;
    int status;
    std::string reason;  // its beginning
    std::size_t kept;
    bool templateKept;
  } cases[] = {
      {"a request carried out", line, {}, 0, 0, "", 4, false},
      {"a test run",
       "Qarn@SetTemplate@" + std::string(kTemplate) + "@1@4@0@17@100@1@",
       {},
       0,
       0,
       "",
       4,
       true},
      {"a first field other than Qarn",
       "Qran@SetTemplate@" + std::string(kTemplate) + tail,
       {},
       1,
       2,
       "the argument text does not begin with \"Qarn@\"",
       0,
       true},
      {"no field at all",
       "Qarn",
       {},
       1,
       2,
       "the argument text: Invalid procedure call or argument",
       0,
       true},
      {"a request other than SetTemplate",
       "Qarn@GetTemplate@" + std::string(kTemplate) + tail,
       {},
       0,
       2,
       "the request \"GetTemplate\" is not \"SetTemplate\"",
       0,
       true},
      {"only eight fields",
       "Qarn@SetTemplate@" + std::string(kTemplate) + "@1@4@1@17@100@",
       {},
       1,
       2,
       "the argument text: Invalid procedure call or argument",
       0,
       true},
      {"the ERP refusing the request", line,
       [&] {
         // Arms a one-time fault on the simulated ERP for the next call of this procedure class
         // and number. The run then meets it as a bridge error carrying this message.
         erp.faults().FailNext(ProcedureClass::QueryManager, 131,
                               erpsim::Fault::Bridge("The request is unknown"));
       },
       1, 1, "the ERP reported an error: The request is unknown", 0, true},
      {"the ERP failing a batch", line,
       [&] {
         erp.faults().FailNext(ProcedureClass::QueryManager, 107,
                               erpsim::Fault::Bridge("The ERP went away"));
       },
       1, 1, "the ERP reported an error: The ERP went away", 0, true},
      {"a document type of neither",
       "Qarn@SetTemplate@" + std::string(kTemplate) + "@3@4@1@17@100@1@",
       {},
       0,
       1,
       "nothing was made: the document type \"3\"",
       0,
       true},
      {"a template that is not there",
       "Qarn@SetTemplate@C:\\Users\\user\\Temp\\None.dot" + tail,
       {},
       4,
       1,
       "the document 1 was not made: ",
       0,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteTemplate();
    const std::string out = "C:\\Out\\" + std::string(c.name);
    // Armed after WriteTemplate and just before the run, so the fault is consumed by the run's own
    // ERP call.
    if (c.fault) c.fault();
    for (int i = 0; i < c.boxes; ++i) user.WillAnswer(platform::forms::vbOK);
    // Baseline count, because the scripted user's box list grows across all cases in the loop.
    const std::size_t boxes = user.Boxes().size();
    desktop::PapermintRun run;
    run.argumentText = c.line;
    run.outFolder = machine().files().HostPath(out);
    const auto outcome = desktop::RunPapermint(machine(), run);
    const auto end = desktop::EndOf(outcome);
    EXPECT_EQ(end.status, c.status);
    // An empty expected reason requires an empty reason. Otherwise only the start is compared: the
    // template-missing case checks "the document 1 was not made: " and ignores the text after it.
    EXPECT_EQ(c.reason.empty() ? end.reason : end.reason.substr(0, c.reason.size()), c.reason);
    EXPECT_TRUE(user.AllUsed());
    // Confirms that every scripted answer was used and no extra box appeared. Reporting the status
    // must not show a box of its own.
    EXPECT_EQ(user.Boxes().size(), boxes + c.boxes) << "the status adds no box";
    EXPECT_EQ(outcome.saved.size(), c.kept);
    // The template survives every case except a runtime run that carried the request out.
    EXPECT_EQ(machine().files().FileExists(kTemplate), c.templateKept);
  }
}

// A template file with a page header and footer: the fill writes the form fields of the
// document's collection, which are its main text's as in Word, so the header's and footer's
// fields and bookmarks come through the run and the kept file as the template has them.
class HeaderStoriesPapermint : public PapermintProgramTest {};

// The same check as the standalone header test, but through the desk's Run. That run sends the
// same request line and also writes progress.
TEST_F(HeaderStoriesPapermint, TheMainTextIsFilledAndTheHeaderAndFooterComeThroughAsTheyWere) {
  header_stories::WriteOrderTemplate(machine().files(), kTemplate);
  const auto original = platform::ooxml::Package::Open(machine().files(), kTemplate);
  const auto outcome = Run();
  ASSERT_EQ(outcome.saved.size(), 4u);
  EXPECT_TRUE(user.Boxes().empty());

  // Opened as a package, so the header and footer parts are read as stored rather than through
  // Word.
  const auto kept = platform::ooxml::Package::Open(machine().files(), outcome.saved[0]);
  for (const std::string part : {"word/header1.xml", "word/footer1.xml"})
    EXPECT_EQ(kept.ReadPart(part), original.ReadPart(part)) << part;
  auto app = std::dynamic_pointer_cast<word::Application>(
      machine().classes().CreateObject(word::WordHost::kProgId));
  auto document = app->Documents()->Open(outcome.saved[0]);
  // Only the main text, already filled: order 5001 and its date, each ending in a paragraph mark.
  EXPECT_EQ(document->Content()->Text(), "Order 5001\rof 3/4/2024\r");
  EXPECT_EQ(document->FormFields()->Count(), 0) << "runtime: the main text's fields are text";
  // The fields found under these bookmarks keep their template results, so the fill left the
  // header and footer alone.
  for (const auto& [name, result] : {std::pair{"ItemText", "Item"}, {"FootText", "Foot"}}) {
    auto fields = document->Bookmarks()->Item(name)->Range()->FormFields();
    ASSERT_EQ(fields->Count(), 1) << name;
    EXPECT_EQ(fields->Item(1)->Result(), result) << name;
  }
  // Quit without saving, so reading the kept file does not rewrite it.
  app->Quit(word::wdDoNotSaveChanges);
}

}  // namespace
}  // namespace papermint
