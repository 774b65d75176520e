// The command line from the program's start to its exit status: which box each line leads to,
// whether a validator ran, and the status the program exits with.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "apps/toolhaven/Toolhaven.h"
#include "erpsim/Faults.h"
#include "platform/forms/MsgBox.h"
#include "platform/word/Document.h"
#include "tests/validator/ToolhavenFixture.h"

namespace toolhaven {
namespace {

namespace forms = platform::forms;
using ::testing::HasSubstr;
using validator::kProgramName;
using validator::kTitle;

// These are the error texts that appear in the boxes for refused lines.
constexpr std::string_view kInvalidCall = "Invalid procedure call or argument";
constexpr std::string_view kTypeMismatch = "Type mismatch";
constexpr std::string_view kOverflow = "Overflow";

class ToolhavenCommandLineTest : public ::testing::Test, public validator::ToolhavenFixture {
 protected:
  // The empty Letter.dot and a one-entry list let a well-formed line reach the field list read.
  ToolhavenCommandLineTest() {
    word.WriteDocument("C:\\T\\Letter.dot", [](platform::word::Document&) {});
    SetFieldList("Letter.dot", 1, {{1, 1, "Alpha"}});
  }
  int RunProgram(std::string line) { return ExitStatus(RunMain(std::move(line))); }
  // "call 149" in the protocol is the field list read, which happens only when a validator ran.
  bool ListRead() {
    for (const auto& step : ProtocolSteps())
      if (step == "call 149") return true;
    return false;
  }
};

// The folder and flags are checked only when a row sets them. An empty prompt means no box is
// expected.
struct LineCase {
  std::string name;
  std::string line;
  std::string_view prompt;  // a part of the one box's text; "" when none is shown
  std::string_view title;
  long icon;
  bool listRead;
  int exitStatus;
  std::optional<std::string> folder = {};
  std::optional<std::pair<bool, bool>> flags = {};
};

// Going by the rows, the command name must match exactly, including case. A bad flag shows Type
// mismatch, and text past the fifth field is ignored. "no field 3" shows that the folder is stored
// before the missing field is refused.
TEST_F(ToolhavenCommandLineTest, EachLineLeadsToItsBoxValidationAndExitStatus) {
  const std::string word = "ValidateWordTemplate@C:\\T@Letter.dot@";
  const LineCase cases[] = {
      {"empty", "", kInvalidCall, kTitle, 0, false, 2},
      {"the Word command in small letters", "validatewordtemplate@C:\\T@Letter.dot@1@1@", "", "", 0,
       false, 2},
      {"another command with invalid fields", "Other@x@y@yes", "", "", 0, false, 2},
      {"no field 3", "ValidateWordTemplate@C:\\x@", kInvalidCall, kTitle, 0, false, 2, "C:\\x"},
      {"flags 1 and 0", word + "1@0@", "", "", 0, true, 0, "C:\\T", std::pair(true, false)},
      {"flags TRUE and false",
       word + "TRUE@false@",
       "",
       "",
       0,
       true,
       0,
       {},
       std::pair(true, false)},
      {"an empty flag", word + "@1@", kTypeMismatch, kTitle, 0, false, 2},
      {"a flag yes", word + "1@yes@", kTypeMismatch, kTitle, 0, false, 2},
      {"text after the fifth @",
       word + "0@1@more@@",
       "",
       "",
       0,
       true,
       0,
       {},
       std::pair(false, true)},
      {"an empty folder", "ValidateWordTemplate@@Letter.dot@1@1@", "Letter.dot", kProgramName,
       forms::vbCritical, false, 1, ""},
      {"an @ past position 32,767", "ValidateWordTemplate@" + std::string(33000, 'x') + "@a@1@1@",
       kOverflow, kTitle, 0, false, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing the log makes ProtocolSteps and ListRead reflect this run only.
    erp.log().Clear();
    if (!c.prompt.empty()) user.WillAnswer(forms::vbOK, std::string(c.prompt));
    const std::size_t boxes = user.Boxes().size();
    EXPECT_EQ(RunProgram(c.line), c.exitStatus);
    ASSERT_TRUE(user.AllUsed());
    EXPECT_EQ(user.Boxes().size(), boxes + (c.prompt.empty() ? 0 : 1));
    if (!c.prompt.empty()) {
      EXPECT_EQ(user.Boxes().back().title, c.title);
      EXPECT_EQ(user.Boxes().back().icon, c.icon);
    }
    // The context is read first, whatever the line.
    ASSERT_FALSE(ProtocolSteps().empty());
    // "call 122" is the context read, the same procedure the next test makes fail.
    EXPECT_EQ(ProtocolSteps()[1], "call 122");
    EXPECT_EQ(ListRead(), c.listRead);
    if (c.folder) {
      EXPECT_EQ(State().folder, *c.folder);
    }
    if (c.flags) {
      EXPECT_EQ(std::pair(State().RemoveMissingFromErp, State().RemoveUnknownFromTemplate),
                *c.flags);
    }
  }
}

// With an empty context, the run shows a critical box under the program's name and exits 1, even
// for "nonsense". When the bridge call itself fails, a general ERP message appears under kTitle
// instead.
TEST_F(ToolhavenCommandLineTest, AContextThatCannotBeReadEndsTheRunBeforeTheLineIsLookedAt) {
  for (const std::string line : {"ValidateWordTemplate@C:\\T@Letter.dot@1@1@", "nonsense"}) {
    SCOPED_TRACE(line);
    erp.faults().contextEmpty = true;
    user.WillAnswer(forms::vbOK, "No ERP context");
    EXPECT_EQ(RunProgram(line), 1);
    EXPECT_EQ(user.Boxes().back().title, kProgramName);
    EXPECT_EQ(user.Boxes().back().icon, forms::vbCritical);
    EXPECT_FALSE(ListRead());
  }

  // The empty-context flag stays set until it is cleared here, so the bridge fault is tested on
  // its own.
  erp.faults().contextEmpty = false;
  erp.faults().FailNext(platform::bridge::ProcedureClass::MappingManager, 122,
                        erpsim::Fault::Bridge("The ERP is not running"));
  user.WillAnswer(forms::vbOK);
  EXPECT_EQ(RunProgram("ValidateWordTemplate@C:\\T@Letter.dot@1@1@"), 1);
  const auto& box = user.Boxes().back();
  EXPECT_EQ(box.prompt,
            "The ERP reported an error.\r\nCheck that the ERP client is running and that you are "
            "logged on, then try again.");
  EXPECT_EQ(box.title, kTitle);
  EXPECT_EQ(box.icon, forms::vbCritical);
  EXPECT_FALSE(ListRead());
}

}  // namespace
}  // namespace toolhaven
