// The Word validator on small templates: which entries leave the ERP's field list, which fields
// leave the template, whether it is saved, and in what order the ERP is called.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "erpsim/Faults.h"
#include "platform/forms/MsgBox.h"
#include "platform/word/Bookmarks.h"
#include "platform/word/Fields.h"
#include "platform/word/FormFields.h"
#include "platform/word/Range.h"
#include "platform/word/StoryCharacters.h"
#include "platform/word/WordConstants.h"
#include "tests/validator/ToolhavenFixture.h"

namespace validator {
namespace {

namespace forms = platform::forms;
namespace word = platform::word;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Pairs = std::vector<std::pair<std::int32_t, std::int32_t>>;
using Names = std::vector<std::string>;

// The folder and the file name are passed separately on the command line, and kPath joins them.
constexpr std::string_view kFolder = "C:\\Templates";
constexpr std::string_view kFile = "Letter.dot";
constexpr std::string_view kPath = "C:\\Templates\\Letter.dot";

// Puts one marker at the end of the main text or into the header, by a description "<kind>:<name>":
// F a text form field, B a bookmark over plain text, P a bookmark over a page-number field,
// H a bookmark in the header.
void AddMarker(word::Document& document, const std::string& marker) {
  // The name is what follows the kind letter and its colon, so "F:Alpha" gives "Alpha".
  const std::string name = marker.substr(2);
  auto& content = *document.state()->content;
  word::Story& main = content.MainStory();
  // One less than the story's length, so each marker goes in before the story's last character,
  // after any markers already added.
  const long end = main.Length() - 1;
  switch (marker[0]) {
    case 'F':
      // The text form field is added on an empty range and then named. The tests expect that name
      // among the template's bookmarks.
      document.FormFields()
          ->Add(*document.Range(end, end), word::wdFieldFormTextInput)
          ->SetName(name);
      break;
    case 'B':
      // The four characters of "text" are inserted first so that the bookmark covers them, from
      // end to end + 4.
      main.InsertText(end, "text");
      document.Bookmarks()->Add(name, *document.Range(end, end + 4));
      break;
    case 'P': {
      word::Fragment page;
      page.characters = std::string(1, word::kFieldBegin) + " PAGE " + word::kFieldSeparator + "1" +
                        word::kFieldEnd;
      // The PAGE field covers the whole fragment from position 0, and once inserted, the bookmark
      // covers exactly that field.
      page.fields.push_back({0, page.Length(), {word::wdFieldPage, {}}});
      main.Insert(end, page);
      document.Bookmarks()->Add(name, *document.Range(end, end + page.Length()));
      break;
    }
    case 'H': {
      word::Story* header = content.FindStory(word::wdPrimaryHeaderStory);
      // The header story is created on first use, so several H markers share one header.
      if (!header) header = &content.AddStory(word::wdPrimaryHeaderStory);
      const long at = header->Length() - 1;
      header->InsertText(at, "head");
      header->AddBookmark(name, at, at + 4);
      break;
    }
  }
}

class ToolhavenWordTest : public ::testing::Test, public ToolhavenFixture {
 protected:
  void WriteTemplate(const Names& markers) {
    word.WriteDocument(kPath, [&](word::Document& document) {
      for (const auto& marker : markers) AddMarker(document, marker);
    });
  }
  // The template's bookmarks as Word lists them, and the count of its main text's fields.
  std::pair<Names, long> TemplateMarkers() {
    auto app = word.StartWord();
    auto document = app->Documents()->Open(kPath);
    Names names;
    for (const auto& bookmark : document->Bookmarks()->Items()) names.push_back(bookmark->Name());
    const long fields = document->Fields()->Count();
    app->Quit(word::wdDoNotSaveChanges);
    return {names, fields};
  }
  static std::string Line(bool removeMissing, bool removeUnknown) {
    return "ValidateWordTemplate@" + std::string(kFolder) + "@" + std::string(kFile) + "@" +
           (removeMissing ? "1" : "0") + "@" + (removeUnknown ? "1" : "0") + "@";
  }
};

struct WordCase {
  std::string name;
  Names markers;
  std::vector<FieldListEntry> list;  // empty: the ERP does not know the template
  bool removeMissing = true;
  bool removeUnknown = true;
  Pairs deleted;         // sent to the ERP
  bool written = false;  // the template's file written again
  Names bookmarksLeft;   // in the template afterwards
  long fieldsLeft = 0;   // of the main text
};

// In "a reference listed twice", Alpha and alpha both match the field, so only Gone is deleted. In
// "a header's bookmarks", the listed Head counts as present, and the header's unlisted Stray stays
// even with removeUnknown set. The page-number case saves the template and loses the PAGE field,
// leaving one field.
TEST_F(ToolhavenWordTest, EachTemplateAndFieldListComeIntoLine) {
  const WordCase cases[] = {
      {"everything listed",
       {"F:Alpha", "F:Beta"},
       {{1, 1, "Alpha"}, {1, 2, "Beta"}},
       true,
       true,
       {},
       false,
       {"Alpha", "Beta"},
       2},
      {"missing entries go from the ERP",
       {"F:Alpha"},
       {{1, 1, "Alpha"}, {1, 2, "Gone"}, {3, 4, "Lost"}},
       true,
       false,
       {{1, 2}, {3, 4}},
       false,
       {"Alpha"},
       1},
      {"not removing missing entries",
       {"F:Alpha"},
       {{1, 1, "Alpha"}, {1, 2, "Gone"}},
       false,
       true,
       {},
       false,
       {"Alpha"},
       1},
      {"both flags false",
       {"F:Alpha", "F:Stray"},
       {{1, 1, "Alpha"}, {1, 2, "Gone"}},
       false,
       false,
       {},
       false,
       {"Alpha", "Stray"},
       2},
      {"a header's bookmarks: listed is not missing, unlisted never touched",
       {"F:Alpha", "H:Head", "H:Stray"},
       {{1, 1, "Alpha"}, {1, 2, "Head"}},
       true,
       true,
       {},
       false,
       {"Alpha", "Head", "Stray"},
       1},
      {"a name in other letter case is listed",
       {"F:CustName"},
       {{1, 1, "CUSTNAME"}},
       true,
       true,
       {},
       false,
       {"CustName"},
       1},
      {"a reference listed twice",
       {"F:Alpha"},
       {{1, 1, "Alpha"}, {1, 2, "alpha"}, {2, 1, "Gone"}},
       true,
       true,
       {{2, 1}},
       false,
       {"Alpha"},
       1},
      // Closed saving its changes, of which there are none: Word writes nothing.
      {"an unlisted bookmark without a field loses nothing",
       {"F:Alpha", "B:Plain"},
       {{1, 1, "Alpha"}},
       true,
       true,
       {},
       false,
       {"Alpha", "Plain"},
       1},
      {"an unlisted bookmark over a page number loses the field",
       {"F:Alpha", "P:Page"},
       {{1, 1, "Alpha"}},
       true,
       true,
       {},
       true,
       {"Alpha"},
       1},
      {"three adjacent unlisted fields all go",
       {"F:Alpha", "F:Stray1", "F:Stray2", "F:Stray3"},
       {{1, 1, "Alpha"}},
       true,
       true,
       {},
       true,
       {"Alpha"},
       1},
      {"an empty list leaves the template untouched",
       {"F:Alpha", "F:Beta"},
       {},
       true,
       true,
       {},
       false,
       {"Alpha", "Beta"},
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteTemplate(c.markers);
    // The list is registered only when the case has entries.
    if (!c.list.empty()) SetFieldList(kFile, 1, c.list);
    erp.log().Clear();
    // A later count above this one means Word wrote the template's file during the run.
    const long writes = word.files().writes();

    EXPECT_EQ(RunMain(Line(c.removeMissing, c.removeUnknown)), RunOutcome::Validated);

    EXPECT_THAT(user.Boxes(), IsEmpty());
    EXPECT_EQ(DeletedPairs(), c.deleted);
    EXPECT_EQ(word.files().writes() > writes, c.written);
    EXPECT_EQ(TemplateMarkers(), std::pair(c.bookmarksLeft, c.fieldsLeft));
    Names stored;
    // The expected stored references are the case's list without the deleted pairs, in their
    // order.
    for (const auto& entry : c.list)
      if (std::find(c.deleted.begin(), c.deleted.end(), std::pair(entry.group, entry.sequence)) ==
          c.deleted.end())
        stored.push_back(entry.reference);
    EXPECT_EQ(StoredReferences(kFile), stored);
    EXPECT_EQ(machine().windows().FindWindowA("OpusApp"), 0) << "Word is still running";
    // The template's entries are emptied so that the next case starts without this case's list.
    SetFieldList(kFile, 1, {});
  }
}

// With removeMissing, the deletion (call 145) goes out and is followed by reset 104. The deletion
// carries the template's name, then the list of groups, then the list of sequences.
TEST_F(ToolhavenWordTest, TheErpIsCalledWithoutSessionAndResetOnlyAfterADeletion) {
  WriteTemplate({"F:Alpha"});
  SetFieldList(kFile, 1, {{1, 1, "Alpha"}, {1, 2, "Gone"}});
  RunMain(Line(true, true));
  EXPECT_THAT(ProtocolSteps(), ElementsAre("create", "call 122", "reset 104", "release",  //
                                           "create", "setcontext 121", "call 149", "call 145",
                                           "reset 104", "release"));
  const auto deletion = erp.log().CallsOf(platform::bridge::ProcedureClass::MappingManager, 145);
  ASSERT_EQ(deletion.size(), 1u);
  EXPECT_EQ(erpsim::Describe(deletion[0].arguments[0]), "\"Letter.dot\"");
  EXPECT_EQ(erpsim::Describe(deletion[0].arguments[1]), "InputList_tgroup[1]");
  EXPECT_EQ(erpsim::Describe(deletion[0].arguments[2]), "InputList_tsequence[2]");

  erp.log().Clear();
  SetFieldList(kFile, 1, {{1, 1, "Alpha"}, {1, 2, "Gone"}});
  // Without removeMissing, the run sends no deletion and no reset after the read.
  RunMain(Line(false, true));
  EXPECT_THAT(ProtocolSteps(), ElementsAre("create", "call 122", "reset 104", "release",  //
                                           "create", "setcontext 121", "call 149", "release"));
}

// Records, with each box, how many calls the ERP had had by then.
class ClockedUser : public platform::forms::UserAgent {
 public:
  explicit ClockedUser(erpsim::CallLog& log) : log_(log) {}
  long Answer(const forms::MessageBox& box) override {
    // The length of the log at this moment is the number of calls made before the box.
    shown.push_back({box.prompt, box.title, box.buttons, log_.entries().size()});
    return box.DefaultResult();
  }
  std::optional<std::string> AnswerInput(const forms::InputBoxRequest&) override { return {}; }
  void DriveModal(forms::Form&) override {}

  struct Shown {
    std::string prompt, title;
    long buttons;
    std::size_t calls;
  };
  std::vector<Shown> shown;

 private:
  erpsim::CallLog& log_;
};

TEST_F(ToolhavenWordTest, TheErpsMessageIsShownOnceBetweenTheDeletionAndTheReset) {
  WriteTemplate({"F:Alpha"});
  SetFieldList(kFile, 1, {{1, 1, "Alpha"}, {1, 2, "Gone"}});
  // The deletion is answered with a message from the ERP, which the run has to show itself.
  erp.faults().FailNext(platform::bridge::ProcedureClass::MappingManager, 145,
                        erpsim::Fault::MessageOutput("The field list is locked"));
  auto owned = std::make_unique<ClockedUser>(erp.log());
  ClockedUser& clocked = *owned;
  // The machine's user service is replaced for this test only, and clocked refers to the object it
  // now owns.
  machine().SetService<forms::UserAgent>(std::move(owned));
  erp.log().Clear();
  // The ERP's answer means the entries stayed: the run did not do all it was asked.
  EXPECT_EQ(RunMain(Line(true, true)), RunOutcome::Failed);
  ASSERT_EQ(clocked.shown.size(), 1u);
  EXPECT_EQ(clocked.shown[0].prompt, "The field list is locked");
  EXPECT_EQ(clocked.shown[0].title, kProgramName);
  EXPECT_EQ(clocked.shown[0].buttons, forms::vbOKOnly);
  const auto& entries = erp.log().entries();
  const std::size_t before = clocked.shown[0].calls;
  // The entry just before the box must be call 145 and the one just after must be the reset, so
  // the box falls between the deletion and the reset.
  ASSERT_LT(before, entries.size());
  EXPECT_EQ(entries[before - 1].step, erpsim::Step::Call);
  EXPECT_EQ(entries[before - 1].dispatchId, 145);
  EXPECT_EQ(entries[before].step, erpsim::Step::Reset);
}

TEST_F(ToolhavenWordTest, AFailureWhileOpeningOrReadingClosesWordUnsavedWithTheErrorsOwnMessage) {
  SetFieldList(kFile, 1, {{1, 1, "Alpha"}, {1, 2, "Gone"}});
  // Only the folder is created, with no template in it, so opening fails. The box names the file
  // under kProgramName, nothing is deleted and Word is closed.
  machine().files().CreateFolders(std::string(kFolder));
  user.WillAnswer(forms::vbOK);
  EXPECT_EQ(RunMain(Line(true, true)), RunOutcome::Failed);
  ASSERT_EQ(user.Boxes().size(), 1u);
  EXPECT_THAT(user.Boxes()[0].prompt, ::testing::HasSubstr("Letter.dot"));
  EXPECT_EQ(user.Boxes()[0].title, kProgramName);
  EXPECT_EQ(user.Boxes()[0].icon, forms::vbCritical);
  EXPECT_THAT(DeletedPairs(), IsEmpty());
  EXPECT_EQ(machine().windows().FindWindowA("OpusApp"), 0);

  // The ERP's error while the list is read: the same box, with the bridge's description.
  WriteTemplate({"F:Alpha"});
  // When the read fails, the box shows the bridge's own description, and the ERP keeps both of its
  // entries.
  erp.faults().FailNext(platform::bridge::ProcedureClass::MappingManager, 149,
                        erpsim::Fault::Bridge("The template store is offline"));
  user.WillAnswer(forms::vbOK, "The template store is offline");
  EXPECT_EQ(RunMain(Line(true, true)), RunOutcome::Failed);
  EXPECT_EQ(user.Boxes().back().title, kProgramName);
  EXPECT_THAT(DeletedPairs(), IsEmpty());
  EXPECT_EQ(StoredReferences(kFile), (Names{"Alpha", "Gone"}));
}

TEST_F(ToolhavenWordTest, WordThatDoesNotStartIsToldUnderTheTitle) {
  // Without the Word class, the box that says Word could not start appears under kTitle rather
  // than the program's name.
  machine().classes().Unregister("Word.Application");
  user.WillAnswer(forms::vbOK, "Word could not be started");
  EXPECT_EQ(RunMain(Line(true, true)), RunOutcome::Failed);
  EXPECT_EQ(user.Boxes().at(0).title, kTitle);
  EXPECT_EQ(user.Boxes().at(0).icon, forms::vbCritical);
}

}  // namespace
}  // namespace validator
