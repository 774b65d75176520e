// One Word document of a run: made from the template, its rows repeated, its form fields filled
// in a test run and at runtime; a template Word cannot open; Cancel in the middle of the fill.
#include "generator/CreateWordDocument.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/system/Machine.h"
#include "platform/word/Documents.h"
#include "tests/generator/WordFillFixture.h"

namespace generator {
namespace {

namespace automation = platform::automation;
namespace forms = platform::forms;
namespace word = platform::word;
using ApplicationSpecificStorage::CreateWordDocument;
using automation::Variant;

constexpr std::string_view kTemplate = "C:\\Users\\user\\Temp\\Offer.dot";

// The same text as the missing-field text of the English library.
std::string MissingValue(std::string_view name) {
  return "[The ERP sent no value for " + std::string(name) + "]";
}

class CreateWordDocumentTest : public PapermintFixture {
 protected:
  // The template, then a Word run prepared on it as start-up prepares one.
  FillingServer& Run(const std::function<void(DocumentBuilder&)>& layout,
                     std::string_view runMode = "0", std::string_view documentMode = "0") {
    // Writes the template with the test's layout before the run opens it.
    word.WriteDocument(kTemplate, [&](word::Document& document) {
      DocumentBuilder builder(document);
      layout(builder);
    });
    // The run mode and the document mode go into the third and fifth fields of the command line.
    auto& server = Prepare<FillingServer>(Line("1", "12", runMode, "17", documentMode));
    // The command line is read and the document begun first, as start-up does, before
    // CreateWordDocument is called.
    server.readCommandString();
    server.BeginDocument();
    return server;
  }
  void Values(FillingServer& server, const std::vector<std::string>& names,
              const std::vector<Variant>& values) {
    // Queues the values in the run's own collection, which the fill takes from by field name.
    exchange::records::AddValuesToCollection(server.Values(), names, values);
  }
  std::shared_ptr<word::Document> Made(FillingServer& server) {
    return server.Application()->ActiveDocument();
  }
  // The form fields' results in document order.
  std::vector<std::string> Results(word::Document& document) {
    std::vector<std::string> results;
    for (const auto& field : document.FormFields()->Items()) results.push_back(field->Result());
    return results;
  }
};

// A template with no form fields still gives one document. Word is left repainting and hidden, and
// the clipboard is emptied.
TEST_F(CreateWordDocumentTest, ATemplateWithoutFormFieldsIsMadeReportedAndLetGoOfItsTemplate) {
  auto& server = Run([](DocumentBuilder& b) { b.selection().SetText("Dear customer"); });
  machine().clipboard().SetText("left over");
  CreateWordDocument(*process, server, Variant());
  auto document = Made(server);
  EXPECT_EQ(server.Application()->Documents()->Count(), 1);
  EXPECT_EQ(document->Content()->Text(), "Dear customer\r");
  // The label names the document that was made.
  EXPECT_EQ(Window()->Label1.Caption(), "Creating the document " + document->Name() + " ...");
  EXPECT_FLOAT_EQ(Window()->ProgressBar1.Value(), 0.2f);  // (10, 2) of the first document
  // The new document no longer refers to Offer.dot.
  EXPECT_EQ(document->AttachedTemplate(), "Normal.dot");
  EXPECT_TRUE(server.Application()->ScreenUpdating());
  EXPECT_FALSE(server.Application()->Visible());
  EXPECT_EQ(machine().clipboard().GetText(), "");
  EXPECT_TRUE(user.Boxes().empty());
}

struct ValueCase {
  std::string name;
  std::string runMode;
  std::string value;
  std::string shown;
};

// In a test run (mode "0") the form field stays and its result is cut to 255 characters. In a
// runtime fill, including the empty mode, the field is replaced by the whole value. " 12:00:00 AM
// " becomes empty in both, but the same text in small letters is kept.
TEST_F(CreateWordDocumentTest, ATestRunCutsTheValueInTheFieldAndARuntimeFillWritesItInFull) {
  const std::string long300(300, 'x');
  const ValueCase cases[] = {
      {"300 characters, test run", "0", long300, std::string(255, 'x')},
      {"300 characters, runtime", "1", long300, long300},
      {"the zero date-time, test run", "0", " 12:00:00 AM ", ""},
      {"the zero date-time, runtime", "1", " 12:00:00 AM ", ""},
      {"small letters, test run", "0", "12:00:00 am", "12:00:00 am"},
      {"small letters, runtime", "", "12:00:00 am", "12:00:00 am"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& server = Run([](DocumentBuilder& b) { b.Field("Note", "Note"); }, c.runMode);
    Values(server, {"Note"}, {Variant(c.value)});
    CreateWordDocument(*process, server, Variant());
    auto document = Made(server);
    if (c.runMode == "0") {
      ASSERT_EQ(document->FormFields()->Count(), 1);
      EXPECT_EQ(document->FormFields()->Item(1)->Result(), c.shown);
    } else {
      EXPECT_EQ(document->FormFields()->Count(), 0);
      EXPECT_EQ(document->Content()->Text(), c.shown + "\r");
    }
    // Closes Word without saving, so the next case starts with no document.
    server.Application()->Quit(word::wdDoNotSaveChanges);
  }
}

// The check box (type 71) keeps its place, and its queued "Yes" is not taken; the text field's
// place gets "n".
TEST_F(CreateWordDocumentTest, ARuntimeFillLeavesACheckBoxAndItsValueAlone) {
  auto& server =
      Run([](DocumentBuilder& b) { b.OtherField("Paid", 71).Line().Field("Note", ""); }, "1");
  Values(server, {"Paid", "Note"}, {Variant("Yes"), Variant("n")});
  CreateWordDocument(*process, server, Variant());
  auto document = Made(server);
  ASSERT_EQ(document->FormFields()->Count(), 1);
  EXPECT_EQ(document->FormFields()->Item(1)->Name(), "Paid");
  EXPECT_EQ(document->FormFields()->Item(1)->Type(), 71);
  // Only the end of the content is checked, where the replaced field's "n" stands before the final
  // paragraph mark.
  EXPECT_EQ(document->Content()->Text().substr(document->Content()->Text().size() - 2), "n\r");
  EXPECT_EQ(exchange::records::TakeNextValue(*process, server.Values(), "Paid"), "Yes");
}

TEST_F(CreateWordDocumentTest, FieldsOfOneNameTakeItsValuesInDocumentOrder) {
  auto& server = Run([](DocumentBuilder& b) {
    b.Field("Item", "").Line().Field("Item", "").Line().Field("Item", "");
  });
  // Three fields share the name but only two values come, so the third field gets the
  // missing-field text.
  Values(server, {"Item", "Item"}, {Variant("a"), Variant("b")});
  CreateWordDocument(*process, server, Variant());
  EXPECT_EQ(Results(*Made(server)), (std::vector<std::string>{"a", "b", MissingValue("Item")}));
}

// With document mode "0" the table's two rows grow to four so that each of the three block records
// gets a row; with mode "1" the table keeps its two rows and only the first record's values are
// filled.
TEST_F(CreateWordDocumentTest, OnlyADocumentForAllRecordsRepeatsTheRowsOfItsRepeatingFields) {
  for (const std::string mode : {"1", "0"}) {
    SCOPED_TRACE("document mode " + mode);
    auto& server = Run(
        [](DocumentBuilder& b) {
          b.Field("Customer", "Customer").Line();
          b.Table({{"Item", "Item"}, {"Qty", "Qty"}});
        },
        "0", mode);
    Values(server, {"Customer", "Item", "Qty", "Item", "Qty", "Item", "Qty"},
           {Variant("Cobalt Ltd"), Variant("bolt"), Variant(std::int32_t{4}), Variant("nut"),
            Variant(std::int32_t{9}), Variant("washer"), Variant(std::int32_t{2})});
    CreateWordDocument(*process, server, Blocks({{"Item", 3}, {"Qty", 3}}));
    auto document = Made(server);
    if (mode == "1") {
      EXPECT_EQ(TableRows(*document), std::vector<long>{2});
      EXPECT_EQ(Results(*document), (std::vector<std::string>{"Cobalt Ltd", "bolt", "4"}));
    } else {
      EXPECT_EQ(TableRows(*document), std::vector<long>{4});
      EXPECT_EQ(Results(*document),
                (std::vector<std::string>{"Cobalt Ltd", "bolt", "4", "nut", "9", "washer", "2"}));
    }
    server.Application()->Quit(word::wdDoNotSaveChanges);
  }
}

TEST_F(CreateWordDocumentTest, ATemplateWordCannotOpenGivesOneBoxAndWordRepaintsAgain) {
  // Run is not used, so no template is written and Word cannot open the document.
  auto& server = Prepare<FillingServer>(Line("1"));
  server.readCommandString();
  user.WillAnswer(forms::vbOK);
  CreateWordDocument(*process, server, Variant());
  ASSERT_EQ(user.Boxes().size(), 1u);
  EXPECT_EQ(user.Boxes()[0].title, kCaption);
  EXPECT_EQ(user.Boxes()[0].buttons, forms::vbOKOnly);
  EXPECT_NE(user.Boxes()[0].prompt, "");
  EXPECT_EQ(server.Application()->Documents()->Count(), 0);
  EXPECT_TRUE(server.Application()->ScreenUpdating());
  EXPECT_FALSE(server.Application()->Visible());
  // The last window placement takes the main window out of the topmost layer.
  const auto& placed = machine().windows().SetWindowPosCalls().back();
  EXPECT_EQ(placed.hWnd, Window()->hWnd());
  EXPECT_EQ(placed.insertAfter, platform::system::HWND_NOTOPMOST);
}

TEST_F(CreateWordDocumentTest, CancelAtTheThirdFieldReportClosesTheDocumentAndEndsTheProcess) {
  auto& server = Run([](DocumentBuilder& b) {
    for (const char* name : {"One", "Two", "Three", "Four"}) b.Field(name, name).Line();
  });
  Values(server, {"One", "Two", "Three", "Four"},
         {Variant("1"), Variant("2"), Variant("3"), Variant("4")});
  // The click waits for the window events let run at the third field's report: after the two
  // reports around the rows and those of the first two fields.
  int values = 0;
  std::vector<std::string> atCancel;
  Window()->ProgressBar1.Subscribe([&](std::string_view property) {
    if (property == "Value" && ++values == 4)
      forms::FormsOf(*process).Post([&] {
        // Taken just before the click: three fields are filled and "Four" still shows its template
        // text.
        atCancel = Results(*Made(server));
        Window()->cmdCancel.UserClick();
      });
  });
  // Kept so Word's state can be checked after the process has ended.
  auto app = server.Application().Shared();
  // RunAtBoundary returns false because the Cancel ends the process.
  EXPECT_FALSE(process->RunAtBoundary([&] { CreateWordDocument(*process, server, Variant()); }));
  EXPECT_TRUE(process->ended());
  EXPECT_EQ(atCancel, (std::vector<std::string>{"1", "2", "3", "Four"}));
  EXPECT_FALSE(app->running());
  EXPECT_EQ(word.files().writes(), 1);  // the template alone
}

}  // namespace
}  // namespace generator
