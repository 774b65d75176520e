/*
 * Tests the drive, folder and file list boxes and the animation control against the fixture
 * machine's files, plus change notifications. The form chains the lists: a drive change sets the
 * folder list's path, a folder change sets the file list's path, and a click on a file records its
 * name, so setting one list carries through to the next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/automation/AutomationError.h"
#include "tests/platform/forms/FormsTestSupport.h"

namespace platform::forms::testing {
namespace {

using ::testing::ElementsAre;

class frmChoose : public Form {
 public:
  explicit frmChoose(system::Process& process) : Form(process, "frmChoose") {
    filTemplate.SetPattern("*.dot");
    drvTemplate.Change = [this] { dirTemplate.SetPath(drvTemplate.Drive()); };
    dirTemplate.Change = [this] { filTemplate.SetPath(dirTemplate.Path()); };
    filTemplate.Click = [this] { chosen = filTemplate.FileName(); };
    aniCopy.Move(120, 0, 4215, 615);
  }
  DriveListBox& drvTemplate = Add<DriveListBox>("drvTemplate");
  DirListBox& dirTemplate = Add<DirListBox>("dirTemplate");
  FileListBox& filTemplate = Add<FileListBox>("filTemplate");
  Animation& aniCopy = Add<Animation>("aniCopy");
  std::string chosen;
};

TEST(FileControls, DriveFolderAndFileListsFollowEachOther) {
  FormsFixture f;
  auto& files = f.machine().files();
  files.CreateFolders("C:\\Templates\\Old");
  // The names mix letter case and include a .dotx and a .txt file, to show which ones the patterns
  // admit.
  for (const char* name : {"b.DOT", "a.dot", "c.dotx", "notes.txt"})
    files.WriteFile(std::string("C:\\Templates\\") + name, "");
  auto form = New<frmChoose>(*f.process);
  form->Show();
  EXPECT_EQ(form->drvTemplate.Drive(), "c:");
  form->dirTemplate.SetPath("C:\\Templates\\");
  // The trailing backslash is dropped. List(-1) is the open folder itself and List(0) is its first
  // subfolder.
  EXPECT_EQ(form->dirTemplate.Path(), "C:\\Templates");
  EXPECT_EQ(form->dirTemplate.List(-1), "C:\\Templates");
  EXPECT_EQ(form->dirTemplate.List(0), "C:\\Templates\\Old");
  // *.dot matches .DOT regardless of case but does not match .dotx. Files are listed by name.
  EXPECT_THAT(form->filTemplate.Files(), ElementsAre("a.dot", "b.DOT"));
  form->filTemplate.SetPattern("*.dot;*.txt");
  EXPECT_THAT(form->filTemplate.Files(), ElementsAre("a.dot", "b.DOT", "notes.txt"));
  // Selection ignores case, and the Click handler receives the name as stored, b.DOT.
  form->filTemplate.UserSelect("B.dot");
  EXPECT_EQ(form->chosen, "b.DOT");
  EXPECT_THROW(form->dirTemplate.SetPath("C:\\Missing"), automation::AutomationError);
  f.machine().files().ChangeDirectory("C:\\Templates\\Old");
  // A drive-only path opens that drive's current folder, which was set just above.
  form->dirTemplate.SetPath("c:");
  EXPECT_EQ(form->dirTemplate.Path(), "C:\\Templates\\Old") << "the drive's current folder";
  try {
    form->drvTemplate.SetDrive("q:");
    ADD_FAILURE() << "no error";
  } catch (const automation::AutomationError& e) {
    EXPECT_EQ(e.number(), err::kDeviceUnavailable);
  }
}

TEST(FileControls, AnAnimationOpensOnlyAFileThatExists) {
  FormsFixture f;
  f.machine().files().WriteFile("C:\\Program Files\\Kelvane\\Filecopy.avi", "avi");
  auto form = New<frmChoose>(*f.process);
  form->aniCopy.Open("C:\\Program Files\\Kelvane\\Filecopy.avi");
  form->aniCopy.Play();
  EXPECT_TRUE(form->aniCopy.IsPlaying());
  try {
    // A failed Open also closes the file opened before and stops it playing.
    form->aniCopy.Open("C:\\Program Files\\Kelvane\\Missing.avi");
    ADD_FAILURE() << "no error";
  } catch (const automation::AutomationError& e) {
    EXPECT_EQ(e.number(), err::kCannotOpenAnimation);
  }
  EXPECT_EQ(form->aniCopy.OpenedFile(), "");
  EXPECT_FALSE(form->aniCopy.IsPlaying());
}

TEST(Observable, ListenersHearWhichPropertyChanged) {
  FormsFixture f;
  auto form = New<frmChoose>(*f.process);
  std::vector<std::string> heard;
  // Subscribe returns the id that Unsubscribe takes. The form's listener hears Loaded before
  // Caption and nothing after it unsubscribes. The control's own listener hears Left once.
  const int id = form->Subscribe([&](std::string_view p) { heard.emplace_back(p); });
  form->aniCopy.Subscribe(
      [&](std::string_view p) { heard.push_back("aniCopy " + std::string(p)); });
  form->SetCaption("Choose");
  form->aniCopy.SetLeft(240);
  form->aniCopy.SetLeft(240);  // unchanged: nothing to hear
  form->Unsubscribe(id);
  form->SetCaption("Again");
  EXPECT_THAT(heard, ElementsAre("Loaded", "Caption", "aniCopy Left"));
}

}  // namespace
}  // namespace platform::forms::testing
