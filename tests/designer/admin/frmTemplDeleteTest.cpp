// The delete dialog: its texts, and the list's delete rule with the fields a caller fills.
#include "designer/admin/frmTemplDelete.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "erp/DIVereve.h"
#include "erpsim/Faults.h"
#include "platform/forms/Screen.h"
#include "tests/designer/admin/TemplateListFixture.h"

namespace designer::admin {
namespace {

namespace forms = platform::forms;
namespace fs = std::filesystem;
using erpsim::Fault;

class frmTemplDeleteTest : public TemplateListTest {
 protected:
  frmTemplDeleteTest() { AddTemplate("Alpha.dot", "Alpha", 1, false, "alpha's file"); }

  // The dialog with its fields filled as a caller would, shown modal to the script.
  void Open(const std::string& name, const std::string& folder, int published,
            std::function<void(frmTemplDelete&)> script) {
    ASSERT_TRUE(erp::DIVereve::EnsureErpSession(*process));
    auto dialog = platform::forms::DefaultInstance<frmTemplDelete>(*process);
    dialog->txtTempl.SetText(name);
    dialog->txtPath.SetText(folder);
    dialog->chkPublished.SetValue(published);
    user.OnModal("frmTemplDelete", [script](platform::forms::Form& form) {
      script(static_cast<frmTemplDelete&>(form));
    });
    dialog->Show(forms::vbModal);
  }
};

TEST_F(frmTemplDeleteTest, LoadSetsTheTextsAndTheFieldsStayReadOnly) {
  Open(readOnly, std::string(kFolder), forms::vbChecked, [&](frmTemplDelete& dialog) {
    EXPECT_EQ(dialog.Caption(), Text(470));
    EXPECT_EQ(dialog.lblTempl.Caption(), Text(157));
    EXPECT_EQ(dialog.lblPath.Caption(), Text(456));
    EXPECT_EQ(dialog.chkPublished.Caption(), Text(423));
    EXPECT_EQ(dialog.cmdDelete.Caption(), Text(471));
    EXPECT_EQ(dialog.cmdCancel.Caption(), Text(105));
    EXPECT_TRUE(dialog.txtTempl.Locked());
    EXPECT_TRUE(dialog.txtPath.Locked());
    EXPECT_FALSE(dialog.chkPublished.Enabled());
    EXPECT_FALSE(dialog.ShowInTaskbar());
    EXPECT_TRUE(dialog.cmdDelete.Default());
    dialog.cmdCancel.UserClick();
    EXPECT_FALSE(dialog.IsLoaded());
  });
  EXPECT_TRUE(Kept(readOnly));
}

// Ticked or grey counts as published and leaves the file; cleared deletes the file once the ERP
// has deleted the record; a name with folder parts touches nothing; an error keeps the dialog.
TEST_F(frmTemplDeleteTest, DeleteFollowsTheListsRule) {
  machine().files().WriteFile("C:\\Outside.dot", "not a template of ours");
  machine().files().WriteFile(In(kFolder, "Stray.dot"), "a stray file");
  struct Case {
    const char* what;
    std::string name;
    int published;
    std::optional<Fault> fault;
    std::string expectedBox;
    bool recordGoes;
    std::string fileAfter;
    bool closes;
  } cases[] = {
      {"ticked", "Alpha.dot", forms::vbChecked, {}, "deleted", true, "alpha's file", true},
      {"grey", "Alpha.dot", forms::vbGrayed, {}, "deleted", true, "alpha's file", true},
      {"cleared", "Alpha.dot", forms::vbUnchecked, {}, "deleted", true, "(none)", true},
      // A file of that name, but no template the ERP keeps: refused, the file stays.
      {"refused", "Stray.dot", forms::vbUnchecked, {}, "is not registered", false, "", true},
      {"bridge error", "Alpha.dot", forms::vbUnchecked, Fault::Bridge("The ERP is busy."), "busy",
       false, "alpha's file", false},
      {"folder parts",
       "..\\Outside.dot",
       forms::vbUnchecked,
       {},
       "Bad file name",
       false,
       "",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NewProcess();
    if (!Kept("Alpha.dot")) AddTemplate("Alpha.dot", "Alpha", 1, false, "alpha's file");
    const std::string others = AllBut("Alpha.dot") + FileAt("C:\\Outside.dot");
    if (c.fault) erp.faults().FailNext(TM, 128, *c.fault);
    user.WillAnswer(forms::vbOK, c.expectedBox);
    Open(c.name, std::string(kFolder), c.published, [&](frmTemplDelete& dialog) {
      dialog.cmdDelete.UserClick();
      EXPECT_EQ(dialog.IsLoaded(), !c.closes);
      if (dialog.IsLoaded()) dialog.cmdCancel.UserClick();
    });
    EXPECT_EQ(user.Boxes().back().title,
              c.fault && c.fault->kind == Fault::Kind::BridgeError ? Text(501) : Text(470));
    EXPECT_EQ(Kept("Alpha.dot"), !c.recordGoes);
    if (!c.fileAfter.empty()) {
      EXPECT_EQ(FileAt(In(kFolder, "Alpha.dot")), c.fileAfter);
    }
    EXPECT_EQ(AllBut("Alpha.dot") + FileAt("C:\\Outside.dot"), others);
    EXPECT_EQ(FileAt(In(kFolder, "Stray.dot")), "a stray file");
    EXPECT_EQ(forms::ScreenOf(*process).MousePointer(), forms::vbDefault);
    if (!c.recordGoes) machine().files().WriteFile(In(kFolder, "Alpha.dot"), "alpha's file");
  }
}

TEST_F(frmTemplDeleteTest, AMissingFileAsksAndCancelClosesWithoutDeleting) {
  user.WillAnswer(forms::vbCancel, Text(473));
  Open("Gone.dot", std::string(kFolder), forms::vbUnchecked, [&](frmTemplDelete& dialog) {
    dialog.cmdDelete.UserClick();
    EXPECT_FALSE(dialog.IsLoaded());
  });
  AddTemplate("Gone.dot", "Gone", 1, false);
  user.WillAnswer(forms::vbOK, Text(473)).WillAnswer(forms::vbOK, Text(472));
  Open("Gone.dot", std::string(kFolder), forms::vbUnchecked,
       [&](frmTemplDelete& dialog) { dialog.cmdDelete.UserClick(); });
  EXPECT_FALSE(Kept("Gone.dot"));
  EXPECT_TRUE(user.AllUsed());
}

// Another Word holds the unpublished template's file open for editing (its owner file stands
// beside it): the file cannot be set aside, so the delete says why and the ERP keeps the template.
// Once that Word is gone (its owner file stale), the delete goes through.
using ErpAtomicInUse = frmTemplDeleteTest;

TEST_F(ErpAtomicInUse, ATemplateOpenInAnotherWordIsNotDeletedUntilThatWordIsGone) {
  const fs::path owner = machine().files().HostPath(std::string(kFolder)) / "~$Alpha.dot";
  std::ofstream(owner) << "someone\n" << ::getpid() << " 1\n";
  user.WillAnswer(forms::vbOK, "Permission denied");
  Open("Alpha.dot", std::string(kFolder), forms::vbUnchecked, [](frmTemplDelete& dialog) {
    dialog.cmdDelete.UserClick();
    EXPECT_TRUE(dialog.IsLoaded()) << "an error keeps the dialog";
    dialog.cmdCancel.UserClick();
  });
  EXPECT_TRUE(Kept("Alpha.dot"));
  EXPECT_EQ(FileAt(In(kFolder, "Alpha.dot")), "alpha's file");

  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  std::ofstream(owner) << "someone\n" << gone << " 1\n";
  NewProcess();
  user.WillAnswer(forms::vbOK, Text(472));
  Open("Alpha.dot", std::string(kFolder), forms::vbUnchecked,
       [](frmTemplDelete& dialog) { dialog.cmdDelete.UserClick(); });
  EXPECT_FALSE(Kept("Alpha.dot"));
  EXPECT_EQ(FileAt(In(kFolder, "Alpha.dot")), "(none)");
}

}  // namespace
}  // namespace designer::admin
