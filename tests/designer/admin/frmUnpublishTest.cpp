// The unpublish dialog: the folder it opens at and stores, what Unpublish sends and what the ERP
// makes of it, and the unpublishing the ERP refuses without changing anything.
#include "designer/admin/frmUnpublish.h"

#include <gtest/gtest.h>

#include <string>

#include "erpsim/Faults.h"
#include "platform/system/Settings.h"
#include "tests/designer/admin/TemplateFilesFixture.h"

namespace designer::admin {
namespace {

namespace forms = platform::forms;
using erpsim::Fault;
using Texts = std::vector<std::string>;

class frmUnpublishTest : public TemplateFilesTest {
 protected:
  // Every test starts with readOnly published and its stored file holding kPublished, so a written
  // file can be compared byte for byte with what the ERP held.
  frmUnpublishTest() {
    erp.database()
        .Prepare("UPDATE templates SET published = 1, file = CAST(? AS BLOB) WHERE name = ?")
        .Bind(1, kPublished)
        .Bind(2, readOnly)
        .Run();
  }
  // The ERP's stored copy of the published template; after a successful unpublish the file in the
  // chosen folder must hold exactly these bytes.
  static constexpr std::string_view kPublished = "the document as published";

  // An empty name stands for readOnly; the script runs while the dialog is open and must close it,
  // with Cancel or Unpublish.
  void Open(std::function<void(frmUnpublish&)> script, const std::string& name = {}) {
    OpenAsTheListDoes<frmUnpublish>(1, name.empty() ? readOnly : name, std::move(script));
  }
  // Returns "(none)" when nothing is stored, so an absent setting never compares equal to a
  // folder.
  std::string StoredFolder() {
    return machine().settings().GetSetting("Marrowby", "DefaultDirectory", "1", "(none)");
  }
  void StoreFolder(std::string_view folder) {
    machine().settings().SaveSetting("Marrowby", "DefaultDirectory", "1", folder);
  }
  // Returns "(none)" when no templates row has this name.
  std::string Directory(const std::string& name) {
    auto query = erp.database().Prepare("SELECT directory FROM templates WHERE name = ?");
    query.Bind(1, name);
    return query.Step() ? query.Text(0) : "(none)";
  }
};

TEST_F(frmUnpublishTest, LoadSetsTheTextsAndOpensAtTheStoredFolder) {
  StoreFolder(kTarget);
  Open([&](frmUnpublish& dialog) {
    EXPECT_EQ(dialog.Caption(), Text(480));
    EXPECT_EQ(dialog.FrameSaveAs.Caption(), Text(482));
    EXPECT_EQ(dialog.lblCreate.Caption(), Text(485));
    EXPECT_EQ(dialog.lblTemplate.Caption(), Text(426));
    EXPECT_EQ(dialog.cmdUnpublish.Caption(), Text(104));
    EXPECT_EQ(dialog.txtTemplate.Text(), readOnly);
    EXPECT_FALSE(dialog.ShowInTaskbar());
    EXPECT_EQ(dialog.ctlDirectory.Path(), kTarget);
    dialog.cmdCancel.UserClick();
  });
}

// Without a stored folder, or with one that is gone, the list stays at the process's current
// folder and the dialog opens all the same.
TEST_F(frmUnpublishTest, WithoutAUsableStoredFolderTheListStaysWhereItStarts) {
  machine().files().ChangeDirectory(kFolder);
  // The empty case must run first: it stores nothing, so it relies on no folder having been stored
  // yet, and the second case would otherwise leave "C:\Gone" behind.
  for (const char* stored : {"", "C:\\Gone"}) {
    SCOPED_TRACE(stored);
    if (*stored) StoreFolder(stored);
    Open([&](frmUnpublish& dialog) {
      EXPECT_EQ(dialog.ctlDirectory.Path(), kFolder);
      dialog.cmdCancel.UserClick();
    });
  }
}

TEST_F(frmUnpublishTest, UnpublishWritesTheFileAndTakesTheTemplateOutOfPublication) {
  // The success box is expected to carry text 483; its title is checked after the dialog has
  // closed.
  user.WillAnswer(forms::vbOK, Text(483));
  Open([&](frmUnpublish& dialog) {
    dialog.ctlDirectory.UserOpen(std::string(kTarget));
    dialog.cmdUnpublish.UserClick();
    EXPECT_FALSE(dialog.IsLoaded());
  });
  EXPECT_EQ(user.Boxes().back().title, Text(480));
  // Exactly one ERP call, carrying the template's name and the chosen folder.
  EXPECT_EQ(Calls(), (Texts{"UnpublishTemplate(\"Order Confirmation.dot\", \"C:\\Copies\")"}));
  EXPECT_EQ(FileAt(In(kTarget, readOnly)), kPublished);
  EXPECT_FALSE(Published(readOnly));
  EXPECT_EQ(Directory(readOnly), kTarget);
  EXPECT_EQ(StoredFolder(), kTarget);
  // Once unpublished, the ERP no longer keeps the file: the blob column is NULL.
  auto copy = erp.database().Prepare("SELECT file IS NULL FROM templates WHERE name = ?");
  copy.Bind(1, readOnly);
  ASSERT_TRUE(copy.Step());
  EXPECT_EQ(copy.Int(0), 1);
}

// What is in the folder already: the same file counts as written, a different one is kept and
// the unpublishing refused; a template that is not published is refused too. The folder is
// stored before the ERP is asked, whatever it answers.
TEST_F(frmUnpublishTest, WhatIsInTheWayDecidesAndTheFolderIsStoredEitherWay) {
  struct Case {
    std::string there;  // "" for no file
    bool published;
    const char* message;  // "" for success
  } cases[] = {
      {std::string(kPublished), true, ""},
      {"the user's own file", true, "different file"},
      {"", false, "not published"},
  };
  // Each case ends by deleting the written file and publishing readOnly again, so the next case
  // starts from the fixture's state.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    if (!c.there.empty()) machine().files().WriteFile(In(kTarget, readOnly), c.there);
    if (!c.published)
      erp.database()
          .Prepare("UPDATE templates SET published = 0, file = NULL WHERE name = ?")
          .Bind(1, readOnly)
          .Run();
    // A folder other than kTarget is stored first, so that storing kTarget on Unpublish can be
    // seen.
    StoreFolder(kFolder);
    // A refusal must leave everything this snapshot covers as it was.
    const std::string before = Everything();
    // A refusal's box shows the ERP's message; success shows text 483.
    user.WillAnswer(forms::vbOK, *c.message ? c.message : Text(483));
    Open([&](frmUnpublish& dialog) {
      dialog.ctlDirectory.UserOpen(std::string(kTarget));
      dialog.cmdUnpublish.UserClick();
      EXPECT_FALSE(dialog.IsLoaded());
    });
    EXPECT_EQ(StoredFolder(), kTarget);
    if (*c.message) {
      EXPECT_EQ(Everything(), before);
    } else {
      EXPECT_FALSE(Published(readOnly));
      EXPECT_EQ(FileAt(In(kTarget, readOnly)), kPublished);
    }
    if (machine().files().FileExists(In(kTarget, readOnly)))
      machine().files().DeleteFile(In(kTarget, readOnly));
    erp.database()
        .Prepare("UPDATE templates SET published = 1, file = CAST(? AS BLOB) WHERE name = ?")
        .Bind(1, kPublished)
        .Bind(2, readOnly)
        .Run();
  }
}

// A bridge fault is reported under title 501, any other fault under the dialog's own title 480.
TEST_F(frmUnpublishTest, AnErrorKeepsTheDialogOpenAndTheStoredFolder) {
  struct Case {
    Fault fault;
    long title;
  } cases[] = {{Fault::Bridge("The ERP is busy."), 501},
               {Fault::Other(440, "The bridge broke down."), 480}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    NewProcess();
    StoreFolder(kFolder);
    Open([&](frmUnpublish& dialog) {
      dialog.ctlDirectory.UserOpen(std::string(kTarget));
      // The fault is armed after the folder is chosen and just before the click, so only the
      // unpublish call fails.
      erp.faults().FailNext(TM, 123, c.fault);
      user.WillAnswer(forms::vbOK, c.fault.description);
      dialog.cmdUnpublish.UserClick();
      EXPECT_EQ(user.Boxes().back().title, Text(c.title));
      EXPECT_TRUE(dialog.IsLoaded());
      // The folder is stored before the ERP is asked, so it stays stored even though the call
      // failed.
      EXPECT_EQ(StoredFolder(), kTarget);
      dialog.cmdCancel.UserClick();
    });
    // After the error and Cancel, the template is still published.
    EXPECT_TRUE(Published(readOnly));
  }
}

TEST_F(frmUnpublishTest, CancelAfterChangingTheFolderStoresAndSendsNothing) {
  StoreFolder(kFolder);
  Open([&](frmUnpublish& dialog) {
    dialog.ctlDirectory.UserOpen(std::string(kTarget));
    dialog.cmdCancel.UserClick();
  });
  // Cancel discards the folder the user opened; the earlier stored folder remains.
  EXPECT_EQ(StoredFolder(), kFolder);
  EXPECT_TRUE(Calls().empty());
  EXPECT_TRUE(Published(readOnly));
}

}  // namespace
}  // namespace designer::admin
