// Papermint's server object used before the start-up has set what it works on: no request open,
// no Word, no workbook server. Each member gives the error its start-up shows or passes over what
// is missing; none follows an empty object.
#include <gtest/gtest.h>

#include <string>

#include "generator/MyServer.h"
#include "platform/automation/AutomationError.h"
#include "tests/generator/PapermintFixture.h"
#include "tests/support/Errors.h"

namespace generator {
namespace {

namespace automation = platform::automation;

class NullHoldersGeneratorTest : public PapermintFixture {};

TEST_F(NullHoldersGeneratorTest, MembersBeforeTheStartUpSetTheirObjects) {
  MyServer& server = Prepare("@SetTemplate@");
  std::string number = "17";
  EXPECT_EQ(testing_support::ErrorNumberOf([&] { server.FillTextField(number); }),
            automation::err::kObjectVariableNotSet);

  // Cancel in a Word run whose Word could not be had: nothing to close, nothing to show.
  server.MyDocumentType = kWordDocument;
  EXPECT_TRUE(server.UnloadProgressIndicator().IsEmpty());
  EXPECT_TRUE(user.Boxes().empty());

  // The record loop without an open request: the start-up's error, and the run ends.
  server.MyDocumentType = kExcelDocument;
  user.WillAnswer(platform::forms::vbOK);
  std::string request = "SetData", key = "1";
  EXPECT_FALSE(process->RunAtBoundary([&] { server.performAction(request, key); }));
  EXPECT_EQ(user.Boxes().size(), 1u);
  EXPECT_TRUE(process->ended());
}

}  // namespace
}  // namespace generator
