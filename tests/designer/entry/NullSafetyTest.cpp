// The design road tried as an unlucky or hostile user would: Office objects that are not there,
// a second template dialog while one is open, the ERP's dictionary failing under the key-field
// check, a workbook opened without a session, and every public member given bad arguments.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "designer/admin/frmPublishQarnTemplate.h"
#include "designer/filter/frmFilterData.h"
#include "designer/select/frmExcelFieldTree.h"
#include "designer/select/frmMain.h"
#include "erpsim/DemoCompany.h"
#include "platform/automation/Conversions.h"
#include "platform/office/DocumentProperties.h"
#include "platform/word/Application.h"
#include "platform/word/Documents.h"
#include "tests/designer/entry/EntryFixture.h"

namespace designer::entry {
namespace {

namespace automation = platform::automation;
namespace forms = platform::forms;
using automation::Variant;
using platform::bridge::ProcedureClass;
using Texts = std::vector<std::string>;

constexpr auto MM = ProcedureClass::MappingManager;
constexpr long kReadDictionaryEntries = 119;
constexpr long kWriteTemplateProperties = 126;

class NullSafetyTest : public EntryTest {
 protected:
  // An Excel workbook as the add-in hands it over: it carries the template's option properties.
  ExcelWithBook NewTemplateWorkbook() {
    auto x = NewExcel();
    for (const char* property : {"UseFromExcel", "UseFromQarn"})
      x.book->CustomDocumentProperties()->Add(
          property, false, platform::office::msoPropertyTypeBoolean, Variant(false));
    return x;
  }
  select::frmMain& StartedDialog() {
    machine().clock().Advance(100);
    auto dialog = forms::FindDefaultInstance<select::frmMain>(*process);
    EXPECT_TRUE(dialog && dialog->IsLoaded());
    return *dialog;
  }
  // The designer clicks a root table of the tree, one of its fields, then Select.
  static void Choose(select::frmMain& dialog, std::string_view table, std::string_view field) {
    for (forms::Node* node : dialog.TreeView1.Nodes().All())
      if (node->Text() == table) dialog.TreeView1.UserClickNode(*node);
    for (auto* item : dialog.ListView1.ListItems().All())
      if (item->Text().find(field) != std::string::npos) {
        dialog.ListView1.UserClickItem(*item);
        dialog.cmdSelect.UserClick();
        return;
      }
    ADD_FAILURE() << field << " is not listed";
  }
  long ResetRuns() {
    return static_cast<long>(excelFixture.addIn().RunsOf("ResetMWBStartedProperties").size());
  }
  // The ERP's mapping of a template: groups as "table parent", properties as "column direction".
  Texts Groups(std::string_view templateName) {
    return Mapping(
        "SELECT qarn_table, parent_group FROM template_groups WHERE template = ? "
        "ORDER BY group_id",
        templateName);
  }
  Texts Properties(std::string_view templateName) {
    return Mapping(
        "SELECT qarn_column, direction FROM template_properties WHERE template = ? "
        "ORDER BY qarn_column",
        templateName);
  }
  Texts Mapping(std::string_view sql, std::string_view templateName) {
    auto query = erp.database().Prepare(sql);
    query.Bind(1, templateName);
    Texts rows;
    while (query.Step()) rows.push_back(query.Text(0) + " " + query.Text(1));
    return rows;
  }

  std::string excelTemplate{erpsim::kDemoExcelTemplate};
};

// The add-in passes Nothing as the workbook: the dialog works on Excel's active sheet, and Insert
// meets the missing workbook when it sets the template's options there.
TEST_F(NullSafetyTest, InsertAfterAStartWithoutAWorkbookShowsError91AndCloses) {
  auto x = NewTemplateWorkbook();
  ExcelIntegrationImpl::WorkbookRef nothing;
  ExcelObject()->StartMarrowby(nothing, x.excel, excelTemplate);
  auto& dialog = StartedDialog();
  Choose(dialog, "Customers", "Customer name");
  ASSERT_EQ(dialog.ListView2.ListItems().Count(), 1);
  const std::string expected =
      Text(118) + " " + automation::StandardDescription(automation::err::kObjectVariableNotSet);
  user.WillAnswer(forms::vbOK, expected);
  process->RunAtBoundary([&] { dialog.cmdInsert.UserClick(); });

  ASSERT_EQ(user.Boxes().size(), 1u);
  EXPECT_EQ(user.Boxes()[0].prompt, expected);
  EXPECT_FALSE(dialog.IsLoaded());
  EXPECT_GE(ResetRuns(), 2) << "the error's own run and the unload's";
}

// The workbook is closed while the field's properties dialog is open; Write is ticked and OK
// pressed: what needs the workbook is passed over, the field is still saved, the add-in reset.
TEST_F(NullSafetyTest, FieldPropertiesAfterTheWorkbookClosedStillSaveTheField) {
  auto x = NewTemplateWorkbook();
  x.book->Names()->Add("LineQuantity", Variant("=Sheet1!$C$5"));
  x.excel->ActiveSheet()->Range("C5")->Select();
  std::string field = "LineQuantity";
  ExcelObject()->ShowBookmarkTree(x.book, x.excel, field, excelTemplate);
  machine().clock().Advance(100);
  auto dialog = forms::FindDefaultInstance<select::frmExcelFieldTree>(*process);
  ASSERT_TRUE(dialog && dialog->IsLoaded());
  ASSERT_TRUE(dialog->BookmarkPropertyNode());
  ASSERT_EQ(dialog->optWrite.Value(), 0);
  x.book->Close(false);
  ASSERT_TRUE(x.excel->ActiveCell().IsNothing());
  erp.log().Clear();
  const long runsBefore = ResetRuns();

  dialog->optWrite.UserClick();
  process->RunAtBoundary([&] { dialog->cmdOK.UserClick(); });

  EXPECT_TRUE(user.Boxes().empty());
  EXPECT_FALSE(dialog->IsLoaded());
  EXPECT_EQ(erp.log().CallsOf(MM, kWriteTemplateProperties).size(), 1u);
  EXPECT_EQ(dialog->BookmarkPropertyNode()->Direction, 3);
  EXPECT_GT(ResetRuns(), runsBefore);
}

// The dictionary entry of the missing key field cannot be read: the key still goes in, as a text
// read field, and Insert completes.
TEST_F(NullSafetyTest, AKeyFieldWhoseEntryCannotBeReadIsInsertedAsAReadField) {
  auto x = NewTemplateWorkbook();
  ExcelObject()->StartMarrowby(x.book, x.excel, excelTemplate);
  auto& dialog = StartedDialog();
  Choose(dialog, "Customers", "Customer since");
  dialog.ListView2.UserClickItem(dialog.ListView2.ListItems().Item(1L));
  dialog.optWrite.UserClick();
  const Texts before = Properties(excelTemplate);
  erp.faults().FailNext(MM, kReadDictionaryEntries, erpsim::Fault::Bridge("Dictionary offline"));
  user.WillAnswer(forms::vbOK, "Dictionary offline")
      .WillAnswer(forms::vbOK, " SACUSCUSCUSTNO (Customers)");
  process->RunAtBoundary([&] { dialog.cmdInsert.UserClick(); });

  EXPECT_EQ(user.Boxes().size(), 2u) << "no error after the designer agreed";
  EXPECT_FALSE(dialog.IsLoaded());
  const Texts after = Properties(excelTemplate);
  EXPECT_EQ(after.size(), before.size() + 2);
  EXPECT_NE(std::find(after.begin(), after.end(), "SACUSCUSCUSTNO 1"), after.end());
}

// A second template dialog while the field selection dialog is open: it is refused and the open
// dialog keeps its model, so its Insert adds no second root group and the template loads again.
TEST_F(NullSafetyTest, ASecondTemplateDialogIsRefusedWhileOneIsOpen) {
  auto x = NewTemplateWorkbook();
  const Texts groups = Groups(excelTemplate);
  ExcelObject()->StartMarrowby(x.book, x.excel, excelTemplate);
  auto& dialog = StartedDialog();
  const std::string message = automation::Replace(Text(1101), "%s", dialog.Caption());
  ASSERT_NE(Text(1101), "");

  std::string reference = "Sheet1!$B$2", other = "Other.xlt";
  user.WillAnswer(forms::vbOK, message)
      .WillAnswer(forms::vbOK, message)
      .WillAnswer(forms::vbOK, message);
  ExcelObject()->FilterQarnData(x.book, x.excel, other, reference);
  ExcelObject()->ShowBookmarkTree(x.book, x.excel, reference, other);
  ExcelObject()->PublishQarnTemplate(other);
  ASSERT_EQ(user.Boxes().size(), 3u);
  for (const auto& box : user.Boxes()) {
    EXPECT_EQ(box.prompt, message);
    EXPECT_EQ(box.buttons, forms::vbExclamation);
    EXPECT_EQ(box.title, Text(135));
  }
  EXPECT_EQ(forms::FindDefaultInstance<filter::frmFilterData>(*process), nullptr);
  EXPECT_EQ(forms::FindDefaultInstance<select::frmExcelFieldTree>(*process), nullptr);
  EXPECT_EQ(forms::FindDefaultInstance<admin::frmPublishQarnTemplate>(*process), nullptr);
  EXPECT_EQ(context().TemplateName, excelTemplate);
  EXPECT_EQ(context().OfficeReference, "");
  // The same dialog asked for again is only brought forward.
  ExcelObject()->StartMarrowby(x.book, x.excel, other);
  EXPECT_EQ(user.Boxes().size(), 3u);
  EXPECT_EQ(context().TemplateName, excelTemplate);

  Choose(dialog, "Customers", "Customer name");
  process->RunAtBoundary([&] { dialog.cmdInsert.UserClick(); });
  EXPECT_EQ(user.Boxes().size(), 3u);
  EXPECT_EQ(Groups(excelTemplate), groups) << "one root group per table";

  process = StartMarrowbyProcess();
  ExcelObject()->StartMarrowby(x.book, x.excel, excelTemplate);
  auto& again = StartedDialog();
  EXPECT_EQ(user.Boxes().size(), 3u) << "the template loads again";
  EXPECT_GT(again.TreeView1.Nodes().Count(), 0);
}

// A fresh process: the dialog opened for an existing workbook makes the session it needs, or
// closes after the session check's own message.
TEST_F(NullSafetyTest, LinkExistingOnAFreshProcessOpensItsOwnSession) {
  auto x = NewTemplateWorkbook();
  ExcelObject()->LinkExistingExcelToQarn(x.book, x.excel, excelTemplate);
  auto& dialog = StartedDialog();
  EXPECT_TRUE(user.Boxes().empty());
  EXPECT_GT(dialog.TreeView1.Nodes().Count(), 0);

  process = StartMarrowbyProcess();
  erp.faults().contextEmpty = true;
  user.WillAnswer(forms::vbOK, Text(500));
  ExcelObject()->LinkExistingExcelToQarn(x.book, x.excel, excelTemplate);
  machine().clock().Advance(100);
  ASSERT_EQ(user.Boxes().size(), 1u);
  EXPECT_EQ(user.Boxes()[0].title, Text(501));
  auto closed = forms::FindDefaultInstance<select::frmMain>(*process);
  EXPECT_TRUE(!closed || !closed->IsLoaded());
}

// The location lies in a row group of a table that no root of the tree stands for: every root is
// grey, nothing is selected or listed, and the dialog stays open.
TEST_F(NullSafetyTest, AnExcelStartWithEveryRootGreyStaysOpen) {
  // A root group whose table code is cut short: its key path names no table the tree shows.
  auto update = erp.database().Prepare(
      "UPDATE template_groups SET qarn_table = 'STITMIT' WHERE template = ? AND "
      "qarn_table = 'STITMITM'");
  update.Bind(1, excelTemplate);
  update.Step();
  auto x = NewTemplateWorkbook();
  x.book->Names()->Add("QarnGroup0", Variant("=Sheet1!$4:$6"));
  x.book->Names()->Add("ItemCode", Variant("=Sheet1!$C$5"));
  x.excel->ActiveSheet()->Range("C5")->Select();
  ExcelObject()->StartMarrowby(x.book, x.excel, excelTemplate);
  auto& dialog = StartedDialog();

  EXPECT_TRUE(user.Boxes().empty()) << (user.Boxes().empty() ? "" : user.Boxes()[0].prompt);
  ASSERT_GT(dialog.TreeView1.Nodes().Count(), 0);
  for (forms::Node* node : dialog.TreeView1.Nodes().All()) {
    if (!node->Parent()) {
      EXPECT_EQ(node->ForeColor(), forms::vbButtonFace) << node->Text();
    }
  }
  EXPECT_EQ(dialog.TreeView1.SelectedItem(), nullptr);
  EXPECT_EQ(dialog.ListView1.ListItems().Count(), 0);
  EXPECT_TRUE(dialog.IsLoaded());
}

// --- Every public member with bad arguments ---------------------------------------------------

// A user who answers every box with its default and closes every modal form.
class AnyUser : public forms::UserAgent {
 public:
  long Answer(const forms::MessageBox& box) override { return box.DefaultResult(); }
  std::optional<std::string> AnswerInput(const forms::InputBoxRequest&) override {
    return std::nullopt;
  }
  void DriveModal(forms::Form&) override {}
};

// The kinds of argument: a Word document or application, an Excel workbook or application, a
// text, an array of texts, a number.
enum class Kind { WordDocument, Word, Workbook, Excel, Text, Texts, Number };

struct MemberCase {
  bool word;
  std::string member;
  std::vector<Kind> parameters;
};

TEST_F(NullSafetyTest, EveryMemberTakesBadArgumentsWithAnErrorOrABox) {
  machine().SetService<forms::UserAgent>(std::make_unique<AnyUser>());
  auto w = NewWord();
  auto x = NewTemplateWorkbook();
  using enum Kind;
  const std::vector<MemberCase> members = {
      {true, "NewQarnTemplate", {Text}},
      {true, "CopyQarnTemplate", {}},
      {true, "DeleteQarnTemplate", {}},
      {true, "UnpublishQarnTemplate", {}},
      {true, "StartMarrowby", {WordDocument, Word, Text}},
      {true, "PropertiesQarnTemplate", {Text}},
      {true, "FilterQarnData", {Text, Text}},
      {true, "TestQarnTemplate", {Text}},
      {true, "PublishQarnTemplate", {Text}},
      {true, "ShowBookmarkTree", {WordDocument, Word, Text, Text}},
      {true, "GetStringForWord", {Text}},
      {true, "OpenQarnTemplate", {Text}},
      {false, "NewQarnTemplate", {Excel}},
      {false, "CopyQarnTemplate", {}},
      {false, "DeleteQarnTemplate", {}},
      {false, "UnpublishQarnTemplate", {}},
      {false, "StartMarrowby", {Workbook, Excel, Text}},
      {false, "StartMarrowbyWizard", {Workbook, Excel, Text}},
      {false, "PropertiesQarnTemplate", {Text, Excel}},
      {false, "FilterQarnData", {Workbook, Excel, Text, Text}},
      {false, "TestQarnTemplate", {Text}},
      {false, "PublishQarnTemplate", {Text}},
      {false, "ShowBookmarkTree", {Workbook, Excel, Text, Text}},
      {false, "updateFilterValue", {Text, Texts, Number}},
      {false, "LinkExistingExcelToQarn", {Workbook, Excel, Text}},
      {false, "OpenQarnTemplate", {Text}},
  };
  const auto good = [&](Kind kind, bool word) {
    switch (kind) {
      case WordDocument:
        return Variant(w.document);
      case Word:
        return Variant(w.word);
      case Workbook:
        return Variant(x.book);
      case Excel:
        return Variant(x.excel);
      case Text:
        return Variant(std::string(word ? erpsim::kDemoWordTemplate : erpsim::kDemoExcelTemplate));
      case Texts:
        return Variant(automation::Array::Of({Variant("1")}));
      case Number:
        return Variant(std::int32_t{1});
    }
    return Variant();
  };
  const std::vector<std::pair<std::string, Variant>> badValues = {
      {"Nothing", Variant::Nothing()},
      {"empty text", Variant(std::string())},
      {"10,000 characters", Variant(std::string(10000, 'Q'))},
  };
  const auto call = [&](const MemberCase& member, std::vector<Variant> args) {
    process = StartMarrowbyProcess();
    automation::ObjectRef object;
    if (member.word)
      object = WordObject();
    else
      object = ExcelObject();
    try {
      object->Invoke(member.member, automation::CallKind::Method, args);
    } catch (const automation::AutomationError&) {
    }
    object.reset();
    try {
      machine().clock().Advance(200);
    } catch (const automation::AutomationError&) {
    } catch (const platform::system::ProcessEnded&) {
    }
  };
  for (const auto& member : members) {
    std::vector<Variant> goodArgs;
    for (Kind kind : member.parameters) goodArgs.push_back(good(kind, member.word));
    if (member.parameters.empty()) {
      SCOPED_TRACE(member.member);
      call(member, goodArgs);
    }
    for (std::size_t i = 0; i < member.parameters.size(); ++i)
      for (const auto& [what, value] : badValues) {
        SCOPED_TRACE((member.word ? "Word " : "Excel ") + member.member + " argument " +
                     std::to_string(i + 1) + ": " + what);
        auto args = goodArgs;
        args[i] = value;
        call(member, std::move(args));
      }
  }
}

}  // namespace
}  // namespace designer::entry
