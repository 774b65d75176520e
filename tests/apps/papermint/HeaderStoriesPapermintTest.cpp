// Papermint on a Word template file with a page header and footer: the fill writes the form fields
// of the document's collection, which are its main text's as in Word, so the header's and
// footer's fields and bookmarks come through the run and the kept file as the template has them.
#include <gtest/gtest.h>

#include <string>

#include "apps/desktop/PapermintRun.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/word/DocxFiles.h"
#include "platform/resources/ResourceServer.h"
#include "platform/word/Application.h"
#include "platform/word/Bookmarks.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/FormFields.h"
#include "platform/word/Range.h"
#include "platform/word/WordHost.h"
#include "tests/platform/ooxml/word/HeaderStoriesFixture.h"
#include "tests/support/ErpFixture.h"
#include "tests/support/ScriptedUser.h"
#include "tests/support/TestMachine.h"

namespace papermint {
namespace {

namespace word = platform::word;

// The same path as the desk's template. Each test writes it anew because a runtime run deletes it.
constexpr std::string_view kTemplate = "C:\\Users\\user\\Temp\\Order Confirmation.dot";

// Sets up one machine per test. The constructor installs the resources, language libraries, the
// program file and Word with its file support before any test body runs.
class HeaderStoriesPapermint : public ::testing::Test {
 protected:
  HeaderStoriesPapermint() {
    platform::resources::Install(machine());
    test.InstallLanguageLibraries();
    test.InstallProgramFile("Filecopy.avi");
    word::Install(machine());
    platform::ooxml::InstallWordFiles(machine());
  }
  platform::system::Machine& machine() { return test.machine(); }

  // Must stay the first member. Members are built in declaration order, and `erp` and `user` both
  // call machine(), which reads `test`.
  testing_support::TestMachine test;
  testing_support::ErpFixture erp{machine()};
  testing_support::ScriptedUser& user = testing_support::ScriptedUser::InstallOn(machine());
};

TEST_F(HeaderStoriesPapermint, TheMainTextIsFilledAndTheHeaderAndFooterComeThroughAsTheyWere) {
  header_stories::WriteOrderTemplate(machine().files(), kTemplate);
  // Opened before the run because a runtime run deletes the template, so afterwards it could not
  // be read for comparison.
  const auto original = platform::ooxml::Package::Open(machine().files(), kTemplate);
  desktop::PapermintRun run;
  // Same request as the desk's Run with its default run mode "1": a runtime run that deletes the
  // template and leaves the filled fields as text.
  run.argumentText = "Qarn@SetTemplate@" + std::string(kTemplate) + "@1@4@1@17@100@1@";
  run.outFolder = machine().files().HostPath("C:\\Out");
  const desktop::PapermintOutcome outcome = desktop::RunPapermint(machine(), run);
  // ASSERT rather than EXPECT, since saved[0] is opened below and must exist.
  ASSERT_EQ(outcome.saved.size(), 4u);
  EXPECT_TRUE(user.Boxes().empty());

  const auto kept = platform::ooxml::Package::Open(machine().files(), outcome.saved[0]);
  // Compares the header and footer parts byte for byte: the run must not rewrite either part at
  // all.
  for (const std::string part : {"word/header1.xml", "word/footer1.xml"})
    EXPECT_EQ(kept.ReadPart(part), original.ReadPart(part)) << part;
  auto app = std::dynamic_pointer_cast<word::Application>(
      machine().classes().CreateObject(word::WordHost::kProgId));
  auto document = app->Documents()->Open(outcome.saved[0]);
  // Content covers only the main text. The "\r" characters are Word paragraph marks, one per line
  // of the template.
  EXPECT_EQ(document->Content()->Text(), "Order 5001\rof 3/4/2024\r");
  EXPECT_EQ(document->FormFields()->Count(), 0) << "runtime: the main text's fields are text";
  // The header's and footer's fields are reached through their bookmarks. Their results still read
  // as in the template, which shows the fill never touched them.
  for (const auto& [name, result] : {std::pair{"ItemText", "Item"}, {"FootText", "Foot"}}) {
    auto fields = document->Bookmarks()->Item(name)->Range()->FormFields();
    ASSERT_EQ(fields->Count(), 1) << name;
    EXPECT_EQ(fields->Item(1)->Result(), result) << name;
  }
  app->Quit(word::wdDoNotSaveChanges);
}

}  // namespace
}  // namespace papermint
