// The Word table-mode check before the field selection dialog opens: fields of table-mode tables
// that the process's model holds must stand inside Word tables.
#include <vector>

#include "designer/entry/TableModeCheck.h"
#include "designer/select/frmMain.h"
#include "model/Nodes.h"
#include "model/Tree.h"
#include "platform/word/Bookmarks.h"
#include "platform/word/FormFields.h"
#include "platform/word/Range.h"
#include "platform/word/Selection.h"
#include "platform/word/Tables.h"
#include "tests/designer/entry/EntryFixture.h"

namespace designer::entry {
namespace {

namespace forms = platform::forms;
namespace word = platform::word;

class TableModeCheckTest : public EntryTest {
 protected:
  // The document: a table whose second row holds the field "InTable", then the field "Outside" in
  // the body text after it.
  TableModeCheckTest() {
    // This adds a 2-row, 1-column table at the selection. Selecting and collapsing cell (2,1) puts
    // "InTable" in the table's second row.
    auto table = w.document->Tables()->Add(*selection().Range(), 2, 1);
    table->Cell(2, 1)->Select();
    selection().Collapse();
    AddField("InTable", "In the table");
    // Moving to the story's end leaves the table, so "Outside" lands in the body text after it.
    selection().EndKey(word::wdStory);
    AddField("Outside", "Out in the text");
    // The selection is set to the known range 1 to 3, which ExpectSelectionRestored requires after
    // every check.
    selection().SetStart(1);
    selection().SetEnd(3);
    // The check reads the document and application from the process's context, not from the
    // fixture.
    context().WordDocument = w.document;
    context().WordApplication = w.word;
  }

  word::Selection& selection() { return *w.word->Selection(); }
  void AddField(const std::string& name, const std::string& text) {
    // The field's name becomes its bookmark. Its default text is what the report shows, for
    // example "Out in the text". Jumping to the end after each field puts the next one after it.
    auto field = selection().FormFields()->Add(*selection().Range(), word::wdFieldFormTextInput);
    field->SetName(name);
    field->TextInput()->EditType(word::wdRegularText, text);
    selection().EndKey(word::wdStory);
  }

  // A table node of the model with fields of these Office field names.
  std::shared_ptr<model::TableNode> Node(std::string path, std::int32_t repeating,
                                         const std::vector<std::string>& fields) {
    // Each property is keyed by its Office field name, so the check matches the model against the
    // document by name.
    auto node = std::make_shared<model::TableNode>();
    node->Fullpath = std::move(path);
    node->Repeating = repeating;
    for (const auto& name : fields) {
      auto field = std::make_shared<model::PropertyNode>();
      field->OfficeFieldName = name;
      node->AddPropertyChild(field, name);
    }
    return node;
  }
  void AddRoot(const std::shared_ptr<model::TableNode>& node) {
    // The node becomes a root of the process's model tree, which is the only place the check looks
    // for tables.
    process->State<model::Tree>().AddTableNode(node, node->Fullpath);
  }
  void ExpectSelectionRestored() {
    EXPECT_EQ(selection().Start(), 1);
    EXPECT_EQ(selection().End(), 3);
  }

  WordWithDocument w = NewWord();
};

TEST_F(TableModeCheckTest, NoModelNothingToCheck) {
  EXPECT_TRUE(CheckTableModeFields(*process));
  EXPECT_TRUE(user.Boxes().empty());
  ExpectSelectionRestored();
  // Even with no model, the check has read the document's two field bookmarks, "InTable" and
  // "Outside".
  EXPECT_EQ(process->State<TableModeCheckState>().DocumentBookmarks.Count(), 2);
}

TEST_F(TableModeCheckTest, AFieldOfARepeatingTableOutsideAWordTableIsReported) {
  // Repeating 3 puts the root in table mode. "InTable" passes, but "Outside" is outside any Word
  // table and is reported through text 144 with its text in place of %s. The check returns false.
  AddRoot(Node("SAORDHDR$ 1|", 3, {"InTable", "Outside"}));
  user.WillAnswer(forms::vbOK, "Out in the text");
  EXPECT_FALSE(CheckTableModeFields(*process));
  ASSERT_EQ(user.Boxes().size(), 1u);
  std::string expected = Text(144);
  expected.replace(expected.find("%s"), 2, "Out in the text");
  EXPECT_EQ(user.Boxes()[0].prompt, expected);
  EXPECT_EQ(user.Boxes()[0].title, Text(135));
  EXPECT_EQ(user.Boxes()[0].icon, forms::vbCritical);
  ExpectSelectionRestored();

  // A second run starts again from the document's bookmarks.
  user.WillAnswer(forms::vbOK, "Out in the text");
  // The second run reports again, so the first run's findings do not carry over.
  EXPECT_FALSE(CheckTableModeFields(*process));
  EXPECT_EQ(user.Boxes().size(), 2u);
}

TEST_F(TableModeCheckTest, WhichTablesAreInTableMode) {
  struct Case {
    const char* what;
    bool multiDocument;
    std::int32_t rootRepeating, childRepeating;
    std::vector<std::string> rootFields, childFields;
    bool reported;
  };
  // Reading the cases: with one document per record, only a repeating table (Repeating above 1) is
  // checked. With one document for all records, a single-record table is checked too. A repeating
  // child is checked under a single-record root. Matching "outside" against "Outside" finds
  // nothing, so names compare case-sensitively.
  const std::vector<Case> cases = {
      {"one document per record, a single-record table", true, 1, 1, {"Outside"}, {}, false},
      {"one document for all records", false, 1, 1, {"Outside"}, {}, true},
      {"a repeating child of a single-record table", true, 1, 3, {"InTable"}, {"Outside"}, true},
      {"a single-record child of a single-record table",
       true,
       1,
       1,
       {"InTable"},
       {"Outside"},
       false},
      {"a name that differs in letter case is no match", false, 3, 3, {"outside"}, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new process per case starts with an empty model tree, so the context is set again each
    // time.
    process = StartMarrowbyProcess();
    context().WordDocument = w.document;
    context().WordApplication = w.word;
    context().MultiDocument = c.multiDocument;
    auto root = Node("SAORDHDR$ 1|", c.rootRepeating, c.rootFields);
    root->AddTableChild(Node("SAORDHDR$ 1|LINES$ 3|", c.childRepeating, c.childFields),
                        "SAORDHDR$ 1|LINES$ 3|");
    AddRoot(root);
    const auto before = user.Boxes().size();
    if (c.reported) user.WillAnswer(forms::vbOK, "Out in the text");
    EXPECT_EQ(CheckTableModeFields(*process), !c.reported);
    EXPECT_EQ(user.Boxes().size() - before, c.reported ? 1u : 0u);
    ExpectSelectionRestored();
  }
}

TEST_F(TableModeCheckTest, AnErrorInOneTableIsShownAndTheCheckGoesOn) {
  // The fields' bookmarks are in the kept document, but Word's selection is now in another one.
  w.word->Documents()->Add();
  AddRoot(Node("SAORDHDR$ 1|", 3, {"Outside"}));
  AddRoot(Node("SACUSMAS$ 1|", 3, {"InTable"}));
  // One error box is expected per root table, two in all, each under title 162. The check still
  // goes on to the next table.
  user.WillAnswer(forms::vbOK).WillAnswer(forms::vbOK);
  EXPECT_TRUE(CheckTableModeFields(*process));  // nothing was found outside a table
  ASSERT_EQ(user.Boxes().size(), 2u);
  for (const auto& box : user.Boxes()) {
    EXPECT_EQ(box.title, Text(162));
    EXPECT_EQ(box.icon, forms::vbCritical);
  }
}

TEST_F(TableModeCheckTest, StartMarrowbyOpensTheDialogOnlyWhenTheCheckPasses) {
  auto object = WordObject();
  std::string name = "Order Confirmation.dot";
  AddRoot(Node("SAORDHDR$ 1|", 3, {"InTable", "Outside"}));
  user.WillAnswer(forms::vbOK, "Out in the text");
  // The failed check shows its report and Start opens no frmMain.
  object->StartMarrowby(w.document, w.word, name);
  EXPECT_EQ(forms::FindDefaultInstance<select::frmMain>(*process), nullptr);

  // Without the Word objects the check cannot run: its error under 162, and no dialog.
  process = StartMarrowbyProcess();
  auto other = WordObject();
  WordIntegrationImpl::WordDocumentRef none;
  user.WillAnswer(forms::vbOK);
  // Without a document the check cannot run. Its error is shown under 162 and again no dialog
  // opens.
  other->StartMarrowby(none, w.word, name);
  EXPECT_EQ(user.Boxes().back().title, Text(162));
  EXPECT_EQ(forms::FindDefaultInstance<select::frmMain>(*process), nullptr);

  // A new process has no model roots, so the check passes and the dialog opens visible with
  // caption text 135.
  process = StartMarrowbyProcess();
  auto passing = WordObject();
  passing->StartMarrowby(w.document, w.word, name);
  auto dialog = forms::FindDefaultInstance<select::frmMain>(*process);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->Visible());
  EXPECT_EQ(dialog->Caption(), Text(135));
}

}  // namespace
}  // namespace designer::entry
