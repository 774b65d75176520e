// The template upgrade leaves the user's things alone: the clipboard is given back after a
// rebuild, done or failed, and nothing is converted while the user's Word runs.
#include <string>

#include "platform/automation/AutomationError.h"
#include "platform/system/FileSystem.h"
#include "tests/upgrade/RebuildFixture.h"

namespace upgrade {
namespace {

namespace forms = platform::forms;

using RewendleCareClipboard = RewendleRebuildTest;
using RewendleCareWord = RewendleRebuildTest;

TEST_F(RewendleCareClipboard, TheUsersTextAndPictureComeBackAfterARebuildDoneOrFailed) {
  WriteBase(5);
  WriteTemplate(kTemplate, 3);
  const std::string text = MainText(kTemplate);
  auto& window = Open();
  window.chkBackup.SetValue(forms::vbUnchecked);
  for (const bool fails : {false, true}) {
    SCOPED_TRACE(fails ? "failed" : "done");
    auto& clipboard = machine().clipboard();
    clipboard.SetText("the user's notes");
    clipboard.SetPicture("the user's picture");
    if (fails)
      wordFiles().beforeWrite = [](std::string_view path) {
        if (platform::system::FileNameOf(path).starts_with("~"))
          platform::automation::Raise(platform::automation::err::kPathFileAccessError);
      };
    user.WillAnswer(forms::vbYes).WillAnswer(forms::vbOK);

    EXPECT_EQ(ClickConvert(window, kTemplate), !fails);

    EXPECT_EQ(clipboard.GetText(), "the user's notes");
    EXPECT_EQ(clipboard.GetPicture(), "the user's picture");
    EXPECT_EQ(MainText(kTemplate), text) << "the content went through the clipboard whole";
  }
}

TEST_F(RewendleCareWord, ARunningWordIsAskedToCloseAndNothingIsConverted) {
  WriteBase(5);
  WriteTemplate(kTemplate, 3);
  const std::string before = Bytes(kTemplate);
  auto& window = Open();
  // Excel has nothing to do with a Word template: only Word is named.
  machine().windows().Create("XLMAIN", "Excel");
  const long usersWord = machine().windows().Create("OpusApp", "Offer.dot - Word");
  const std::size_t shown = user.Boxes().size();
  user.WillAnswer(forms::vbOK,
                  "Close these applications first:\r\n\r\nWord\r\n\r\n"
                  "Then click Convert again.");

  EXPECT_FALSE(ClickConvert(window, kTemplate));

  EXPECT_EQ(user.Boxes().back().title, "Template Upgrade");
  EXPECT_EQ(user.Boxes().back().icon, forms::vbCritical);
  EXPECT_EQ(user.Boxes().size(), shown + 1) << "no version question, no other box";
  EXPECT_EQ(Bytes(kTemplate), before);
  EXPECT_EQ(HostEntries("C:\\Templates"), (std::set<std::string>{"Offer.dot"}));
  EXPECT_TRUE(TempEntries().empty());

  // Once the user's Word is closed, Convert goes ahead.
  machine().windows().Destroy(usersWord);
  user.WillAnswer(forms::vbYes).WillAnswer(forms::vbOK, "has been converted");
  EXPECT_TRUE(ClickConvert(window, kTemplate));
}

}  // namespace
}  // namespace upgrade
