// What each public member does when the ERP user session cannot be had: raise 513 to the caller,
// return normally without a word (the Start members), return without sending (updateFilterValue),
// or go on without asking (no check). The check itself shows text 500 under 501.
#include <functional>
#include <vector>

#include "designer/select/frmMain.h"
#include "designer/wizard/frmTableSelect.h"
#include "erp/DIVereve.h"
#include "tests/designer/entry/EntryFixture.h"

namespace designer::entry {
namespace {

using platform::automation::Array;
using platform::automation::Variant;
namespace forms = platform::forms;

// Each test gets a fresh Word document and Excel workbook from the fixture, built before the test
// body runs, to pass wherever a member takes Office objects.
class SessionGuardTest : public EntryTest {
 protected:
  WordWithDocument w = NewWord();
  ExcelWithBook x = NewExcel();
};

// These are the outcomes of a failed session check. Raise means the member raises 513 to its
// caller. Swallow means a Start member returns normally after the box. Return means
// updateFilterValue returns without sending. None means the member has no check, shows no box and
// goes on.
enum class Guard { Raise, Swallow, Return, None };

TEST_F(SessionGuardTest, EachMemberWhenTheSessionCheckFails) {
  // An empty ERP context makes the session check fail for every case in the loop.
  erp.faults().contextEmpty = true;
  std::string name = "Offer.dot", field = "Field1";
  Variant filters(Array::Of({Variant("A")}));
  std::int32_t one = 1;
  using Member = std::function<void(WordIntegrationImpl&, ExcelIntegrationImpl&)>;
  // The member text only labels the trace. The guard decides which error number and which side
  // effects are expected.
  struct Case {
    const char* member;
    Member call;
    Guard guard;
  };
  const std::vector<Case> cases = {
      {"Word NewQarnTemplate", [&](auto& w, auto&) { w.NewQarnTemplate(name); }, Guard::Raise},
      {"Word CopyQarnTemplate", [&](auto& w, auto&) { w.CopyQarnTemplate(); }, Guard::Raise},
      {"Word DeleteQarnTemplate", [&](auto& w, auto&) { w.DeleteQarnTemplate(); }, Guard::Raise},
      {"Word UnpublishQarnTemplate", [&](auto& w, auto&) { w.UnpublishQarnTemplate(); },
       Guard::Raise},
      {"Word StartMarrowby", [&](auto& wo, auto&) { wo.StartMarrowby(w.document, w.word, name); },
       Guard::Swallow},
      {"Word PropertiesQarnTemplate", [&](auto& w, auto&) { w.PropertiesQarnTemplate(name); },
       Guard::Raise},
      {"Word FilterQarnData", [&](auto& w, auto&) { w.FilterQarnData(name, field); }, Guard::Raise},
      {"Word TestQarnTemplate", [&](auto& w, auto&) { w.TestQarnTemplate(name); }, Guard::Raise},
      {"Word PublishQarnTemplate", [&](auto& w, auto&) { w.PublishQarnTemplate(name); },
       Guard::Raise},
      {"Word ShowBookmarkTree",
       [&](auto& wo, auto&) { wo.ShowBookmarkTree(w.document, w.word, field, name); },
       Guard::Raise},
      {"Word GetStringForWord", [&](auto& w, auto&) { w.GetStringForWord(name); }, Guard::None},
      {"Word OpenQarnTemplate", [&](auto& w, auto&) { w.OpenQarnTemplate(name); }, Guard::None},
      {"Excel NewQarnTemplate", [&](auto&, auto& xo) { xo.NewQarnTemplate(x.excel); },
       Guard::Raise},
      {"Excel CopyQarnTemplate", [&](auto&, auto& x) { x.CopyQarnTemplate(); }, Guard::Raise},
      {"Excel DeleteQarnTemplate", [&](auto&, auto& x) { x.DeleteQarnTemplate(); }, Guard::Raise},
      {"Excel UnpublishQarnTemplate", [&](auto&, auto& x) { x.UnpublishQarnTemplate(); },
       Guard::Raise},
      {"Excel StartMarrowby", [&](auto&, auto& xo) { xo.StartMarrowby(x.book, x.excel, name); },
       Guard::Swallow},
      {"Excel StartMarrowbyWizard",
       [&](auto&, auto& xo) { xo.StartMarrowbyWizard(x.book, x.excel, name); }, Guard::Swallow},
      {"Excel PropertiesQarnTemplate",
       [&](auto&, auto& xo) { xo.PropertiesQarnTemplate(name, x.excel); }, Guard::Raise},
      {"Excel FilterQarnData",
       [&](auto&, auto& xo) { xo.FilterQarnData(x.book, x.excel, name, field); }, Guard::Raise},
      {"Excel TestQarnTemplate", [&](auto&, auto& x) { x.TestQarnTemplate(name); }, Guard::Raise},
      {"Excel PublishQarnTemplate", [&](auto&, auto& x) { x.PublishQarnTemplate(name); },
       Guard::Raise},
      {"Excel ShowBookmarkTree",
       [&](auto&, auto& xo) { xo.ShowBookmarkTree(x.book, x.excel, field, name); }, Guard::Raise},
      {"Excel updateFilterValue", [&](auto&, auto& x) { x.updateFilterValue(name, filters, one); },
       Guard::Return},
      {"Excel LinkExistingExcelToQarn",
       [&](auto&, auto& xo) { xo.LinkExistingExcelToQarn(x.book, x.excel, name); }, Guard::None},
      {"Excel OpenQarnTemplate", [&](auto&, auto& x) { x.OpenQarnTemplate(name); }, Guard::None},
  };
  // Each case runs on a new process with new integration objects, so forms, context or queued
  // state left by one member cannot change the next member's result.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.member);
    process = StartMarrowbyProcess();
    auto wo = WordObject();
    auto xo = ExcelObject();
    // The box with text 500 is queued only for members that have a check. The final AllUsed check
    // then shows that each of those members showed it.
    if (c.guard != Guard::None) user.WillAnswer(forms::vbOK, Text(500));
    const auto error = ErrorOf([&] { c.call(*wo, *xo); });
    // ErrorOf returns the caught error. A number of 0 means the call returned without raising,
    // which is the outcome for Swallow, Return and None.
    EXPECT_EQ(error.number(), c.guard == Guard::Raise ? 513 : 0);
    if (c.guard != Guard::None) {
      // Boxes accumulate across the whole loop, so the latest box belongs to this case and must
      // carry title 501.
      EXPECT_EQ(user.Boxes().back().title, Text(501));
      // Nothing stored, nothing shown, nothing sent.
      EXPECT_EQ(context().HostKind, 0);
      EXPECT_EQ(LoadedForms(), 0);
      EXPECT_TRUE(
          erp.log().CallsOf(platform::bridge::ProcedureClass::FilterUpdateManager, 114).empty());
    }
  }
  // There are 26 cases, and 4 of them have no check. The other 22 each showed one box, so the
  // count of 22 also proves that the unchecked members showed none.
  EXPECT_TRUE(user.AllUsed());
  // The members without a check went on: the link opened the field selection dialog.
  EXPECT_EQ(user.Boxes().size(), 22u);
}

TEST_F(SessionGuardTest, ARaisedGuardCarriesTheClassAsSource) {
  erp.faults().contextEmpty = true;
  // Two answers are queued because both DeleteQarnTemplate calls show the check's box before
  // raising.
  user.WillAnswer(forms::vbOK, Text(500)).WillAnswer(forms::vbOK, Text(500));
  auto wo = WordObject();
  auto xo = ExcelObject();
  // The error source is "Marrowby." followed by the implementing class, so Word and Excel callers
  // can tell which object raised.
  EXPECT_EQ(ErrorOf([&] { wo->DeleteQarnTemplate(); }).source(), "Marrowby.WordIntegrationImpl");
  EXPECT_EQ(ErrorOf([&] { xo->DeleteQarnTemplate(); }).source(), "Marrowby.ExcelIntegrationImpl");
}

// A client calls while a modal dialog of the process is on display: the field selection dialog
// cannot be shown modeless then (401).
TEST_F(SessionGuardTest, StartMembersShowOtherErrorsWithNumberAndDescriptionAndReturn) {
  auto wo = WordObject();
  auto xo = ExcelObject();
  std::string name = "Offer.dot";
  // These start with number 0 so that a member that returns without raising leaves them at 0.
  platform::automation::AutomationError wordError(0, "", ""), excelError(0, "", ""),
      linkError(0, "", "");
  // Each Start member shows a box starting "401 ". The link member shows a box starting with its
  // own name and padding.
  user.WillAnswer(forms::vbOK, "401 ")
      .WillAnswer(forms::vbOK, "401 ")
      .WillAnswer(forms::vbOK, "LinkExistingExcelToQarn    ")
      .OnModal("frmTableSelect", [&](forms::Form& form) {
        // These calls run inside the OnModal handler, which fires while frmTableSelect is
        // displayed modally. That is the situation in which a modeless dialog cannot be shown.
        wordError = ErrorOf([&] { wo->StartMarrowby(w.document, w.word, name); });
        excelError = ErrorOf([&] { xo->StartMarrowby(x.book, x.excel, name); });
        linkError = ErrorOf([&] { xo->LinkExistingExcelToQarn(x.book, x.excel, name); });
        // Pressing Cancel ends the modal loop, so the Show call below returns after the three
        // calls.
        static_cast<wizard::frmTableSelect&>(form).cmdCancel.UserClick();
      });
  // The browser lists the ERP's packages as it loads.
  ASSERT_TRUE(erp::DIVereve::EnsureErpSession(*process));
  // Show blocks until the handler has made its three calls and cancelled the form.
  forms::DefaultInstance<wizard::frmTableSelect>(*process)->Show(forms::vbModal);
  EXPECT_EQ(wordError.number(), 0);
  EXPECT_EQ(excelError.number(), 0);
  EXPECT_EQ(linkError.number(), 0);
  const auto& boxes = user.Boxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].prompt.substr(0, 4), "401 ");
  EXPECT_GT(boxes[0].prompt.size(), 4u);
  // The link box repeats the first box's description, everything after "401 ", behind its own
  // prefix. So both boxes report the same underlying error text.
  EXPECT_EQ(boxes[2].prompt, "LinkExistingExcelToQarn    " + boxes[0].prompt.substr(4));
  for (const auto& box : boxes) {
    EXPECT_EQ(box.title, "Marrowby");  // no title of its own: the program's
    EXPECT_EQ(box.buttons, forms::vbOKOnly);
  }
}

}  // namespace
}  // namespace designer::entry
