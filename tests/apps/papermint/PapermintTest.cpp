// The program's way in: its arguments become the argument text, and a run starts Papermint's own
// process and ends it.
#include "apps/papermint/Papermint.h"

#include <gtest/gtest.h>

#include "apps/cellbarrow/Cellbarrow.h"
#include "exchange/CellbarrowState.h"
#include "exchange/DocumentCreationPi.h"
#include "platform/excel/Application.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/MsgBox.h"
#include "platform/resources/ResourceServer.h"
#include "tests/support/ErpFixture.h"
#include "tests/support/ExcelFixture.h"
#include "tests/support/ScriptedUser.h"
#include "tests/support/TestMachine.h"

namespace papermint {
namespace {

// ArgumentText skips argv[0] and joins the rest with one blank each, so an argument that already
// holds a blank comes back unchanged, and one split at a blank is rejoined, e.g. "...C:\\My" and
// "Templates\\a.dot@1@" give "...C:\\My Templates\\a.dot@1@".
TEST(PapermintTest, TheArgumentsAreJoinedByOneBlank) {
  const char* quoted[] = {"papermint", "Qarn@SetTemplate@C:\\My Templates\\a.dot@1@1@0@17@100@1@"};
  EXPECT_EQ(ArgumentText(2, quoted), quoted[1]);
  const char* split[] = {"papermint", "Qarn@SetTemplate@C:\\My", "Templates\\a.dot@1@"};
  EXPECT_EQ(ArgumentText(3, split), "Qarn@SetTemplate@C:\\My Templates\\a.dot@1@");
  // With argc 1 there is only the program name, so the text is empty.
  EXPECT_EQ(ArgumentText(1, split), "");
}

TEST(PapermintTest, ARunStartsPapermintsProcessWithTheTextAndEndsIt) {
  testing_support::TestMachine m;
  platform::resources::Install(m.machine());
  m.InstallLanguageLibraries();
  testing_support::ErpFixture erp(m.machine());
  auto& user = testing_support::ScriptedUser::InstallOn(m.machine());
  // The scripted user answers OK to the box whose prompt holds "does not come from the ERP", the
  // box the run is expected to show for the text "Qarn-not@".
  user.WillAnswer(platform::forms::vbOK, "does not come from the ERP");
  EXPECT_TRUE(papermint::Run(m.machine(), "Qarn-not@").ended);
  // The first box the user saw is the one titled "Creating document(s)...".
  EXPECT_EQ(user.Boxes().at(0).title, "Creating document(s)...");
  // Once the run has ended, no process under kExeName is left running.
  EXPECT_EQ(m->RunningProcess(kExeName), nullptr);
}

}  // namespace
}  // namespace papermint
