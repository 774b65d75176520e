// A conversion that fails leaves the template as it was: faults at each step of the rebuild, a copy
// that fails, a template Word cannot open, and no place for the safety copy.
#include <functional>
#include <string>

#include "platform/automation/AutomationError.h"
#include "platform/system/FileSystem.h"
#include "tests/upgrade/RebuildFixture.h"
#include "upgrade/CreateGUID.h"

namespace upgrade {
namespace {

namespace forms = platform::forms;

using RewendleRebuildFaults = RewendleRebuildTest;

// Work files are recognised by a file name that starts with a tilde, so the hooks below leave the
// template and its backup alone.
bool IsWorkFile(std::string_view path) {
  return platform::system::FileNameOf(path).starts_with("~");
}

TEST_F(RewendleRebuildFaults, AFailedRebuildLeavesTheTemplateAsItWasAndCleansUp) {
  // Each case installs one fault before the attempt and gives the text that the error box's prompt
  // must contain.
  const struct {
    const char* step;
    std::function<void(platform::system::Machine&, HookedDocumentFiles&)> inject;
    const char* message;
  } cases[] = {
      {"the paste: the clipboard emptied while the work file opens",
       [](platform::system::Machine& machine, HookedDocumentFiles& files) {
         // The captured machine reference stays valid because the hook is cleared at the end of
         // each iteration.
         files.beforeRead = [&machine](std::string_view path) {
           if (IsWorkFile(path)) machine.clipboard().Clear();
         };
       },
       "the clipboard is empty"},
      {"the save of the work file",
       [](platform::system::Machine&, HookedDocumentFiles& files) {
         files.beforeWrite = [](std::string_view path) {
           if (IsWorkFile(path))
             platform::automation::Raise(platform::automation::err::kPathFileAccessError);
         };
       },
       "Path/File access error"},
      {"the replace: the saved work file taken away",
       [](platform::system::Machine& machine, HookedDocumentFiles& files) {
         // The host file is deleted right after the write, so the later replace step finds
         // nothing.
         files.afterWrite = [&machine](std::string_view path) {
           if (IsWorkFile(path)) std::filesystem::remove(machine.files().HostPath(path));
         };
       },
       "File not found"},
      {"the open: a template Word cannot read",
       [](platform::system::Machine& machine, HookedDocumentFiles&) {
         // This overwrites the template written at the start of the iteration, so these bytes are
         // what `before` holds and what must survive.
         machine.files().WriteFile(kTemplate, "not a document");
       },
       "The file appears to be corrupted."},
  };
  // The base is written once at version 5; each iteration rewrites the template at version 3.
  WriteBase(5);
  auto& window = Open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    WriteTemplate(kTemplate, 3);
    c.inject(machine(), wordFiles());
    const std::string before = Bytes(kTemplate);
    // Each attempt takes two answers: Yes to the confirmation, then OK to the error box.
    user.WillAnswer(forms::vbYes).WillAnswer(forms::vbOK, c.message);

    EXPECT_FALSE(ClickConvert(window, kTemplate));
    // The last box shown is the error box, which must carry the critical icon.
    EXPECT_EQ(user.Boxes().back().icon, forms::vbCritical);
    EXPECT_EQ(Bytes(kTemplate), before);
    EXPECT_FALSE(WordRunning());
    // Only the template and this attempt's backup: no work file, no owner file of Word's.
    EXPECT_EQ(HostEntries("C:\\Templates"), (std::set<std::string>{"Offer.dot", "Offer.dot.bk1"}));
    // The status panel and the progress bar must be reset after the failure.
    EXPECT_EQ(window.staConversion.Panels()(1).Text(), "");
    EXPECT_EQ(window.prgConversion.Value(), 0);
    // The template is whole again, so the safety copy is gone from the temporary folder.
    EXPECT_TRUE(TempEntries().empty());

    // The hooks and this attempt's backup are removed, so each case starts from the same files and
    // expects the same folder listing.
    wordFiles().beforeRead = wordFiles().beforeWrite = wordFiles().afterWrite = nullptr;
    machine().files().DeleteFile("C:\\Templates\\Offer.dot.bk1");
  }
}

TEST_F(RewendleRebuildFaults, ACopyThatFailsStopsTheAttempt) {
  WriteBase(5);
  WriteTemplate(kTemplate, 3);
  const std::string before = Bytes(kTemplate);
  auto& window = Open();

  // The backup's name is taken by a folder, so the copy there fails.
  machine().files().CreateFolders("C:\\Templates\\Offer.dot.bk1");
  // The attempt fails at the backup copy, before any safety copy is made.
  user.WillAnswer(forms::vbYes).WillAnswer(forms::vbOK, "Permission denied");
  EXPECT_FALSE(ClickConvert(window, kTemplate));
  EXPECT_EQ(user.Boxes().back().icon, forms::vbCritical);
  EXPECT_TRUE(TempEntries().empty()) << "no safety copy after a failed backup";
  machine().files().DeleteFolder("C:\\Templates\\Offer.dot.bk1");

  // The temporary folder is gone, so the safety copy fails; the backup made stays.
  std::filesystem::remove_all(machine().files().HostPath(machine().GetTempPathA()));
  // This time the backup is made and then the safety copy fails; the backup stays and holds the
  // template's original bytes.
  user.WillAnswer(forms::vbYes).WillAnswer(forms::vbOK, "Path not found");
  EXPECT_FALSE(ClickConvert(window, kTemplate));
  EXPECT_EQ(window.strTemplateBackupTemp, "") << "nothing to put back";
  EXPECT_EQ(Bytes("C:\\Templates\\Offer.dot.bk1"), before);

  // After both failures the template is unchanged and the folder holds only it and the backup from
  // the second attempt.
  EXPECT_EQ(Bytes(kTemplate), before);
  EXPECT_FALSE(WordRunning());
  EXPECT_EQ(HostEntries("C:\\Templates"), (std::set<std::string>{"Offer.dot", "Offer.dot.bk1"}));
}

// A No answer after a failed attempt must leave both templates as they were; the expected prompt
// shows that the second confirmation names Letter.dot.
TEST_F(RewendleRebuildFaults, ARefusedAttemptAfterAFailedOneTouchesNeitherTemplate) {
  WriteBase(5);
  WriteTemplate(kTemplate, 3);
  WriteTemplate("C:\\Templates\\Letter.dot", 3);
  const std::string offer = Bytes(kTemplate), letter = Bytes("C:\\Templates\\Letter.dot");
  auto& window = Open();
  // The hook stays installed for the refused attempt as well.
  wordFiles().beforeWrite = [](std::string_view path) {
    if (IsWorkFile(path))
      platform::automation::Raise(platform::automation::err::kPathFileAccessError);
  };
  user.WillAnswer(forms::vbYes).WillAnswer(forms::vbOK, "Path/File access error");
  EXPECT_FALSE(ClickConvert(window, kTemplate));
  user.WillAnswer(forms::vbNo, "Letter.dot");
  EXPECT_FALSE(ClickConvert(window, "C:\\Templates\\Letter.dot"));
  EXPECT_EQ(Bytes(kTemplate), offer);
  EXPECT_EQ(Bytes("C:\\Templates\\Letter.dot"), letter);
}

// A home so deep that the temporary folder's path does not fit the 256 characters it is read
// into.
class RewendleRebuildNoTempFolder : public RewendleRebuildTest {
 protected:
  // Two 120-character components make the home, and the temporary folder beneath it, longer than
  // 256 characters.
  RewendleRebuildNoTempFolder()
      : RewendleRebuildTest([](platform::system::MachineOptions& options) {
          options.home /= std::string(120, 'h');
          options.home /= std::string(120, 'o');
        }) {}
};

TEST_F(RewendleRebuildNoTempFolder, TheAttemptStopsBeforeAnyCopy) {
  // This guards the setup: a temporary path that fit would not test this case.
  ASSERT_GE(machine().GetTempPathA().size(), 256u);
  WriteBase(5);
  WriteTemplate(kTemplate, 3);
  const std::string before = Bytes(kTemplate);
  // A snapshot of the current directory, to check that no work file is created there instead.
  const auto current = HostEntries(machine().files().CurrentDirectory());
  auto& window = Open();
  user.WillAnswer(forms::vbYes).WillAnswer(forms::vbOK, "Path not found");
  EXPECT_FALSE(ClickConvert(window, kTemplate));
  EXPECT_EQ(user.Boxes().back().icon, forms::vbCritical);
  EXPECT_EQ(Bytes(kTemplate), before);
  // No backup may be made, because the attempt stops before any copy.
  EXPECT_EQ(HostEntries("C:\\Templates"), (std::set<std::string>{"Offer.dot"})) << "no backup";
  EXPECT_EQ(HostEntries(machine().files().CurrentDirectory()), current);
  EXPECT_TRUE(TempEntries().empty());
}

// Two generators with seed 7 produce the same sequence, so each CreateGUID result is compared with
// the matching CoCreateGuid text once its braces and dashes are removed.
TEST(RewendleRebuildGuid, TheTextIsThe32DigitsOfTheMachinesGuidPaddedToTheirWidths) {
  testing_support::TemporaryFolder folder;
  auto options = testing_support::TestMachineOptions(folder.path());
  options.guidSeed = 7;
  platform::system::Machine machine(options);
  platform::system::Guids same(7);
  bool shortField = false;
  // 2000 draws give values whose fields need leading zeros, as the check at the end confirms.
  for (int i = 0; i < 2000; ++i) {
    const std::string text = modCreateGUID::CreateGUID(machine);
    std::string expected = same.CoCreateGuid();
    std::erase_if(expected, [](char c) { return c == '{' || c == '}' || c == '-'; });
    ASSERT_EQ(text, expected);
    ASSERT_EQ(text.size(), 32u);
    ASSERT_EQ(text.find_first_not_of("0123456789ABCDEF"), std::string::npos) << text;
    // Fields whose value is short: the first field under 0x10000000, the second under 0x1000.
    shortField = shortField || text.starts_with('0') || text[8] == '0';
  }
  // Without a leading-zero field, the padding would never have been tested.
  EXPECT_TRUE(shortField) << "the seed gives fields that need padding";
}

}  // namespace
}  // namespace upgrade
