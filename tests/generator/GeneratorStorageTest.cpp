// The start-up from the command line to the end of the program: what each argument text leads to,
// seen in the message boxes, the server's values and the ERP's call log.
#include "generator/GeneratorStorage.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/forms/MsgBox.h"
#include "platform/system/Machine.h"
#include "platform/word/Document.h"
#include "tests/generator/PapermintFixture.h"

namespace generator {
namespace {

namespace forms = platform::forms;

class ApplicationSpecificStorageTest : public PapermintFixture {};

struct LineCase {
  std::string name;
  std::string line;
  std::string prompt;  // a part of the one box's text; "" when no box is shown
  std::string_view title;
  bool sessionOpened;
  bool requestRead;
  // Left unset, the server's document count, run mode and document mode are not checked for that
  // case.
  std::optional<std::int32_t> documents = {};
  std::optional<bool> runtime = {};
  std::optional<std::string> documentMode = {};
};

// This is the only prompt shown with the critical icon; every other box has icon 0.
const std::string kNotFromErp = "does not come from the ERP";
const std::string kInvalidCall = "Invalid procedure call or argument";

TEST_F(ApplicationSpecificStorageTest, EachArgumentTextLeadsToItsMessageOrSilence) {
  // Line takes document type, documents, run mode, request number and document mode. "qarn" in
  // small letters stops before the session, while "settemplate" opens it and silently skips the
  // request. Only a run mode of exactly "0" turns runtime off; empty and "00" leave it on. Halves
  // round to the even neighbour, so 12.5 gives 12 and 13.5 gives 14. Blanks are dropped, so " 1 2"
  // gives 12. A count beyond 32 bits shows Overflow and reads no request.
  const LineCase cases[] = {
      {"field 0 in small letters", "qarn@SetTemplate@C:\\T.dot@1@1@0@17@100@1@", kNotFromErp,
       kDesignCaption, false, false},
      {"no @ at all", "Qarn", kInvalidCall, kDesignCaption, false, false},
      {"field 1 other", "Qarn@settemplate@C:\\T.dot@1@1@0@17@100@1@", "", "", true, false},
      {"eight @ only", "Qarn@SetTemplate@C:\\T.dot@1@1@0@17@100@1", kInvalidCall, kCaption, true,
       false},
      {"document type 3", Line("3"), "", "", true, true},
      {"document type x", Line("x"), "", "", true, true},
      {"run mode empty", Line("3", "1", ""), "", "", true, true, {}, true},
      {"run mode 00", Line("3", "1", "00"), "", "", true, true, {}, true},
      {"run mode 0", Line("3", "1", "0"), "", "", true, true, {}, false},
      {"document mode 01", Line("3", "1", "0", "17", "01"), "", "", true, true, {}, {}, "01"},
      {"document mode empty", Line("3", "1", "0", "17", ""), "", "", true, true, {}, {}, ""},
      {"document mode 1", Line("3", "1", "0", "17", "1"), "", "", true, true, {}, {}, "1"},
      {"documents 12.5", Line("3", "12.5"), "", "", true, true, 12},
      {"documents 13.5", Line("3", "13.5"), "", "", true, true, 14},
      {"documents with blanks", Line("3", " 1 2"), "", "", true, true, 12},
      {"documents overflow", Line("3", "99999999999"), "Overflow", kCaption, true, false},
      {"unknown request", Line("1", "12", "0", "99"), "99", kErpErrorTitle, true, true},
      {"the example line", "Qarn@SetTemplate@C:\\Users\\user\\Temp\\Offer.dot@1@12@0@17@100@1@", "",
       "", true, true, 12, false, "1"},
  };
  // The example line's run makes its documents from this template.
  word.WriteDocument("C:\\Users\\user\\Temp\\Offer.dot", [](platform::word::Document&) {});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    erp.log().Clear();
    // A case with a prompt queues an OK for the box whose text contains it; AllUsed then fails the
    // case if that box never came.
    if (!c.prompt.empty()) user.WillAnswer(forms::vbOK, c.prompt);
    RunMain(c.line);
    ASSERT_TRUE(user.AllUsed());
    if (!c.prompt.empty()) {
      const auto& box = user.Boxes().back();
      EXPECT_EQ(box.title, c.title);
      EXPECT_EQ(box.buttonSet, forms::vbOKOnly);
      EXPECT_EQ(box.icon, c.prompt == kNotFromErp ? forms::vbCritical : 0);
    }
    EXPECT_EQ(SessionOpened(), c.sessionOpened);
    EXPECT_EQ(RequestRead(), c.requestRead);
    const auto& server = State().ServerInstance;
    if (c.documents) {
      EXPECT_EQ(server->NumberOfDocuments, *c.documents);
    }
    if (c.runtime) {
      EXPECT_EQ(server->myInRuntimeMode, *c.runtime);
    }
    if (c.documentMode) {
      EXPECT_EQ(State().MultiDocumentMode, *c.documentMode);
    }
  }
  // Five cases carry a prompt and each shows one box, so no other case may show any box.
  EXPECT_EQ(user.Boxes().size(), 5u);
}

TEST_F(ApplicationSpecificStorageTest, NoSessionEndsTheProgramAfterTheSessionCheckSaysSo) {
  // With the session check reporting no context, the program shows the ERP error and ends before
  // any request or server.
  erp.faults().contextEmpty = true;
  user.WillAnswer(forms::vbOK, "no connection to the ERP");
  RunMain(Line());
  EXPECT_EQ(user.Boxes().at(0).title, kErpErrorTitle);
  EXPECT_FALSE(RequestRead());
  EXPECT_EQ(State().ServerInstance, nullptr);
}

TEST_F(ApplicationSpecificStorageTest,
       AMissingAnimationIsShownUnderTheWindowCaptionBeforeTheRequest) {
  // Deleting the animation makes opening it fail after the session opens but before the request is
  // read.
  machine().files().DeleteFile(machine().ProgramFolder() + "\\Filecopy.avi");
  user.WillAnswer(forms::vbOK, "Unable to open AVI file");
  RunMain(Line());
  EXPECT_EQ(user.Boxes().at(0).title, kCaption);
  EXPECT_TRUE(SessionOpened());
  EXPECT_FALSE(RequestRead());
  EXPECT_EQ(State().ServerInstance, nullptr);
}

TEST_F(ApplicationSpecificStorageTest, TheWindowIsPreparedHiddenAboveAllOthersWithTheAnimation) {
  Prepare(Line());
  auto window = Window();
  EXPECT_FALSE(window->Visible());
  EXPECT_EQ(window->Caption(), kCaption);
  EXPECT_EQ(window->cmdCancel.Caption(), "&Cancel");
  EXPECT_EQ(window->Animation1.OpenedFile(), machine().ProgramFolder() + "\\Filecopy.avi");
  // The last SetWindowPos call puts this window above all others without moving or resizing it.
  const auto& placed = machine().windows().SetWindowPosCalls().back();
  EXPECT_EQ(placed.hWnd, window->hWnd());
  EXPECT_EQ(placed.insertAfter, platform::system::HWND_TOPMOST);
  EXPECT_EQ(placed.flags, platform::system::SWP_NOMOVE | platform::system::SWP_NOSIZE);
}

}  // namespace
}  // namespace generator
