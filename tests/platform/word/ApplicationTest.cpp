// Word as a program on the machine: started and found by class, its documents opened, saved and
// closed, and never a change dropped or kept without the user saying so.
#include <gtest/gtest.h>

#include "platform/automation/AutomationError.h"
#include "platform/word/FormFields.h"
#include "platform/word/Range.h"
#include "platform/word/Selection.h"
#include "tests/platform/word/ErrorOf.h"
#include "tests/support/ScriptedUser.h"
#include "tests/support/WordFixture.h"

namespace platform::word {
namespace {

// Each test gets a machine with the program installed and a scripted user in place of the
// interactive one, so message and input boxes are answered from what the test queued.
class ApplicationTest : public ::testing::Test {
 protected:
  system::Machine& machine() { return fixture.machine(); }

  testing_support::WordFixture fixture;
  // Declared after fixture, so the machine exists by the time the scripted user is installed on
  // it.
  testing_support::ScriptedUser& user = testing_support::ScriptedUser::InstallOn(fixture.machine());
};

TEST_F(ApplicationTest, InstancesAreStartedFoundByClassAndEndedByQuit) {
  // Each StartWord call starts a new instance that begins hidden, and both the window class lookup
  // and GetObject find it.
  auto first = fixture.StartWord();
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->Visible());
  EXPECT_EQ(machine().windows().FindWindowA("OpusApp"), first->windowHandle());
  EXPECT_EQ(machine().classes().GetObject("", "Word.Application"), first);

  auto second = fixture.StartWord();
  EXPECT_NE(second, first);
  // The class name matches without regard to case, and the most recently started instance is the
  // one GetObject and GlobalApplication return.
  EXPECT_EQ(machine().classes().GetObject("", "word.application"), second);
  EXPECT_EQ(GlobalApplication(machine()), second);

  second->Quit();
  EXPECT_FALSE(second->running());
  // Once the newer instance quits, the window lookup and GetObject fall back to the earlier
  // instance that still runs.
  EXPECT_EQ(machine().windows().FindWindowA("OpusApp"), first->windowHandle());
  EXPECT_EQ(machine().classes().GetObject("", "Word.Application"), first);
  // A quit instance remains as an object, but calls on it raise kServerGone.
  EXPECT_EQ(ErrorOf([&] { second->Documents(); }), wderr::kServerGone);

  first->Activate();
  EXPECT_EQ(machine().windows().Active(), first->windowHandle());
  first->Quit();
  EXPECT_EQ(machine().windows().FindWindowA("OpusApp"), 0);
  // With no instance running, GetObject with an empty path raises kCannotCreateObject.
  EXPECT_EQ(ErrorOf([&] { machine().classes().GetObject("", "Word.Application"); }),
            automation::err::kCannotCreateObject);
}

TEST_F(ApplicationTest, TheActiveDocumentIsTheLastOneOpenedOrAdded) {
  auto word = fixture.StartWord();
  // Both ActiveDocument and Selection need an open document.
  EXPECT_EQ(ErrorOf([&] { word->ActiveDocument(); }), wderr::kNoDocumentOpen);
  EXPECT_EQ(ErrorOf([&] { word->Selection(); }), wderr::kNoDocumentOpen);
  auto one = word->Documents()->Add();
  auto two = word->Documents()->Add();
  EXPECT_EQ(one->Name(), "Document1");
  // A document that was never saved has no path, so its full name is just its name.
  EXPECT_EQ(two->FullName(), "Document2");
  EXPECT_EQ(two->Path(), "");
  EXPECT_EQ(word->ActiveDocument(), two);
  // Documents looks items up by name without regard to case.
  EXPECT_EQ(word->Documents()->Item("DOCUMENT1"), one);
  two->Close();
  EXPECT_EQ(word->ActiveDocument(), one);
  EXPECT_EQ(word->Documents()->Count(), 1);
  // Objects of a closed document are disconnected, so calls on them raise kDisconnected.
  EXPECT_EQ(ErrorOf([&] { two->Content(); }), wderr::kDisconnected);
}

TEST_F(ApplicationTest, DocumentsAreSavedOpenedAndMadeFromTemplates) {
  const std::string templates = machine().UserTemplatesFolder();
  // Prepares a template on disk holding a named form field and a numeric custom property, so Add
  // can be checked to carry both into a new document.
  fixture.WriteDocument(templates + "\\Offer.dot", [](Document& d) {
    auto selection = d.ActiveWindow()->Selection();
    auto field = selection->FormFields()->Add(*selection->Range(), wdFieldFormTextInput);
    field->SetName("Customer");
    d.CustomDocumentProperties()->Add("Kelvane 5", false, office::msoPropertyTypeNumber, 3);
  });

  auto word = fixture.StartWord();
  EXPECT_EQ(word->Options()->DefaultFilePath(wdUserTemplatesPath), templates);
  // Add with a bare name finds it in the user templates folder; the new document is named by
  // counter, not after the template, and starts out saved.
  auto made = word->Documents()->Add("Offer.dot");
  EXPECT_EQ(made->Name(), "Document1");
  EXPECT_EQ(made->AttachedTemplate(), "Offer.dot");
  EXPECT_TRUE(made->Saved());
  EXPECT_EQ(made->FormFields()->Item(1)->Name(), "Customer");
  EXPECT_EQ(*made->CustomDocumentProperties()->Item("kelvane 5")->Value().Get<std::int32_t>(), 3);
  // Clearing the attached template falls back to Normal.dot and marks the document changed.
  made->SetAttachedTemplate("");
  EXPECT_EQ(made->AttachedTemplate(), "Normal.dot");
  EXPECT_FALSE(made->Saved());

  // Open resolves bare names against the file open directory, so that is set first; a template
  // opened as a file gets Normal.dot attached, not itself.
  word->ChangeFileOpenDirectory(templates);
  auto opened = word->Documents()->Open("Offer.dot");
  EXPECT_EQ(opened->Path(), templates);
  EXPECT_EQ(opened->AttachedTemplate(), "Normal.dot");
  // Opening an already open file again, by full path in other letter case, returns the same
  // document object.
  EXPECT_EQ(word->Documents()->Open(templates + "\\OFFER.DOT"), opened);
  EXPECT_EQ(ErrorOf([&] { word->Documents()->Open("Missing.dot"); }), wderr::kFileNotFound);
  EXPECT_EQ(ErrorOf([&] { word->Documents()->Add("Missing.dot"); }), wderr::kFileNotFound);

  opened->Content()->SetText("Changed");
  opened->SaveAs("Copy.dot");
  EXPECT_EQ(opened->FullName(), templates + "\\Copy.dot");
  EXPECT_TRUE(opened->Saved());
  opened->Close();
  // The text reads back with the final paragraph mark \r after the saved words.
  EXPECT_EQ(word->Documents()->Open("Copy.dot")->Content()->Text(), "Changed\r");
}

TEST_F(ApplicationTest, WithoutAFileFormatNothingIsWrittenOrRead) {
  // The bare machine has the program installed but no document file format, so saving and opening
  // both fail with kCommandFailed.
  testing_support::TestMachine bare;
  Install(bare.machine());
  auto word = GlobalApplication(bare.machine());
  auto document = word->Documents()->Add();
  EXPECT_EQ(ErrorOf([&] { document->SaveAs("C:\\a.doc"); }), wderr::kCommandFailed);
  bare->files().WriteFile("C:\\b.doc", "bytes");
  EXPECT_EQ(ErrorOf([&] { word->Documents()->Open("C:\\b.doc"); }), wderr::kCommandFailed);
  // wdDoNotSaveChanges lets Quit end without asking about the unsaved document.
  word->Quit(wdDoNotSaveChanges);
}

// Close without a SaveChanges argument asks the user about a changed document, and does what
// the answer says.
TEST_F(ApplicationTest, ClosingAChangedDocumentWithoutAnArgumentAsksTheUser) {
  const std::string path = machine().DocumentsFolder() + "\\Letter.doc";
  fixture.WriteDocument(path, [](Document& d) { d.Content()->SetText("Original"); });
  // Each case gives the answer to the save prompt, whether Close goes through, and what the file
  // must hold afterwards.
  struct Case {
    long answer;
    bool closed;
    const char* onFile;
  } cases[] = {
      {forms::vbNo, true, "Original\r"},
      {forms::vbYes, true, "Changed\r"},
      {forms::vbCancel, false, "Original\r"},
  };
  for (const Case& c : cases) {
    // The file is rewritten every round because a Yes in an earlier round saved "Changed" over it.
    fixture.WriteDocument(path, [](Document& d) { d.Content()->SetText("Original"); });
    auto word = fixture.StartWord();
    auto document = word->Documents()->Open(path);
    document->Content()->SetText("Changed");
    EXPECT_FALSE(document->Saved());
    // Counting boxes from this point checks that this one Close shows exactly one box.
    const std::size_t shown = user.Boxes().size();
    user.WillAnswer(c.answer, "Letter.doc");
    const long error = ErrorOf([&] { document->Close(); });
    ASSERT_EQ(user.Boxes().size(), shown + 1) << c.answer;
    EXPECT_EQ(user.Boxes().back().buttonSet, forms::vbYesNoCancel);
    // Cancel makes Close raise kCommandFailed and keeps the document open and still changed.
    EXPECT_EQ(error, c.closed ? 0 : wderr::kCommandFailed) << c.answer;
    EXPECT_EQ(word->Documents()->Count(), c.closed ? 0 : 1) << c.answer;
    if (!c.closed) {
      EXPECT_FALSE(document->Saved());
    }
    word->Quit(wdDoNotSaveChanges);
    // A fresh instance reads the file back, so the check sees what reached the disk rather than
    // what the closed document held in memory.
    auto check = fixture.StartWord();
    EXPECT_EQ(check->Documents()->Open(path)->Content()->Text(), c.onFile) << c.answer;
    check->Quit();
  }
}

TEST_F(ApplicationTest, UnchangedOrExplicitClosesAskNothing) {
  auto word = fixture.StartWord();
  word->Documents()->Add()->Close();
  auto changed = word->Documents()->Add();
  changed->Content()->SetText("draft");
  changed->Close(wdDoNotSaveChanges);
  EXPECT_TRUE(user.Boxes().empty());
  // writes counts file writes, so zero shows that neither close touched the disk.
  EXPECT_EQ(fixture.files().writes(), 0);

  // Saving a document that has no file yet asks for its name.
  auto fresh = word->Documents()->Add();
  fresh->Content()->SetText("keep me");
  // The queued name answers the input box that asks where to save the new document.
  user.WillEnter(machine().DocumentsFolder() + "\\Kept.doc");
  fresh->Close(wdSaveChanges);
  ASSERT_EQ(user.Boxes().size(), 1u);
  EXPECT_TRUE(user.Boxes()[0].inputBox);
  EXPECT_EQ(fixture.files().writes(), 1);
  EXPECT_TRUE(machine().files().FileExists(machine().DocumentsFolder() + "\\Kept.doc"));
  // 42 is not a valid SaveChanges value, so Close refuses it with kBadParameter.
  EXPECT_EQ(ErrorOf([&] { word->Documents()->Add()->Close(42); }), wderr::kBadParameter);
}

TEST_F(ApplicationTest, QuitAsksForEachChangedDocumentAndStaysWhenCancelled) {
  auto word = fixture.StartWord();
  word->Documents()->Add()->Content()->SetText("one");
  word->Documents()->Add();
  // Only the changed Document1 is asked about; the untouched second document shows no box, so one
  // queued answer covers each Quit.
  user.WillAnswer(forms::vbCancel, "Document1");
  EXPECT_EQ(ErrorOf([&] { word->Quit(); }), wderr::kCommandFailed);
  EXPECT_TRUE(word->running());
  EXPECT_EQ(word->Documents()->Count(), 2);
  user.WillAnswer(forms::vbNo, "Document1");
  word->Quit();
  EXPECT_FALSE(word->running());
  // Two boxes in all, one from each Quit, both about Document1.
  EXPECT_EQ(user.Boxes().size(), 2u);
}

TEST_F(ApplicationTest, OptionsFoldersAreSharedByEveryInstance) {
  auto word = fixture.StartWord();
  EXPECT_EQ(word->Options()->DefaultFilePath(wdDocumentsPath), machine().DocumentsFolder());
  EXPECT_EQ(word->Options()->DefaultFilePath(wdStartupPath),
            machine().UserTemplatesFolder() + "\\Startup");
  word->Options()->SetDefaultFilePath(wdUserTemplatesPath, "C:\\Shared\\Templates");
  // A folder set through one instance is seen by a newly started one, so the setting is not kept
  // per instance.
  EXPECT_EQ(fixture.StartWord()->Options()->DefaultFilePath(wdUserTemplatesPath),
            "C:\\Shared\\Templates");
  // 99 names no known path kind, so DefaultFilePath raises kBadParameter.
  EXPECT_EQ(ErrorOf([&] { word->Options()->DefaultFilePath(99); }), wderr::kBadParameter);
  EXPECT_EQ(ErrorOf([&] { word->ChangeFileOpenDirectory("C:\\No such folder"); }),
            wderr::kFileNotFound);
}

}  // namespace
}  // namespace platform::word
