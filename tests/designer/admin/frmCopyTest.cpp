// The copy dialog: the new name and its description, what Copy sends and what the ERP makes of it,
// and the copies the ERP refuses without changing anything.
#include "designer/admin/frmCopy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "erpsim/Faults.h"
#include "platform/automation/Text.h"
#include "tests/designer/admin/TemplateFilesFixture.h"

namespace designer::admin {
namespace {

namespace forms = platform::forms;
using erpsim::Fault;
using Texts = std::vector<std::string>;

class frmCopyTest : public TemplateFilesTest {
 protected:
  // Opens the dialog as the list would, with the host kind and the source template's name set.
  void Open(std::int16_t hostKind, const std::string& name, std::function<void(frmCopy&)> script) {
    OpenAsTheListDoes<frmCopy>(hostKind, name, std::move(script));
  }
  // The new name typed, the focus on to the folder list (which validates), the target folder open.
  static void FillIn(frmCopy& dialog, const std::string& name) {
    dialog.txtNewTemplate.UserType(name);
    dialog.ctlDirectory.UserFocus();
    dialog.ctlDirectory.UserOpen(std::string(kTarget));
  }
  // Text 230 with the name put in for "%s"; for "Offer.dot" the bare name is "Offer".
  std::string Description(const std::string& bare) {
    return platform::automation::Replace(Text(230), "%s", bare);
  }
  // Returns the first column of the first row of a query with one parameter, or -1 when the query
  // yields no row.
  std::int64_t Count(const std::string& sql, const std::string& name) {
    auto query = erp.database().Prepare(sql);
    query.Bind(1, name);
    return query.Step() ? query.Int(0) : -1;
  }
};

TEST_F(frmCopyTest, LoadSetsTheTextsAndLeavesCopyClosed) {
  // The folder list starts in the process's current folder, so it is set to kFolder first.
  machine().files().ChangeDirectory(kFolder);
  Open(1, readOnly, [&](frmCopy& dialog) {
    EXPECT_EQ(dialog.Caption(), Text(460));
    EXPECT_EQ(dialog.fraCopyTemplate.Caption(), Text(462));
    EXPECT_EQ(dialog.lblCreate.Caption(), Text(467));
    EXPECT_EQ(dialog.lblTemplate.Caption(), Text(426));
    EXPECT_EQ(dialog.cmdCopy.Caption(), Text(104));
    EXPECT_EQ(dialog.txtTemplate.Text(), readOnly);
    EXPECT_TRUE(dialog.txtTemplate.Locked());
    EXPECT_FALSE(dialog.cmdCopy.Enabled());
    EXPECT_FALSE(dialog.ShowInTaskbar());
    EXPECT_EQ(dialog.ctlDirectory.Path(), kFolder);  // the process's current folder
    // Of 70 typed characters only 50 are kept, so the new name is capped at 50 characters.
    dialog.txtNewTemplate.UserType(std::string(70, 'n'));
    EXPECT_EQ(dialog.txtNewTemplate.Text().size(), 50u);
    dialog.cmdCancel.UserClick();
  });
  EXPECT_TRUE(Calls().empty());
}

// The name gets the host's extension unless it ends in exactly that; the description, whatever
// was typed before, becomes text 230 with the name less its last four characters.
TEST_F(frmCopyTest, LeavingTheNameGivesTheHostsExtensionAndTheDescription) {
  // bare is the final name less its last four characters: "Offer.DOT" does not end in exactly
  // ".dot", so it becomes "Offer.DOT.dot" and its bare name is "Offer.DOT".
  struct Case {
    std::int16_t hostKind;
    const char* typed;
    const char* name;
    const char* bare;
  } cases[] = {
      {1, "Offer", "Offer.dot", "Offer"},
      {1, "Offer.dot", "Offer.dot", "Offer"},
      {1, "Offer.DOT", "Offer.DOT.dot", "Offer.DOT"},
      {2, "Offer", "Offer.xlt", "Offer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Open(c.hostKind, readOnly, [&](frmCopy& dialog) {
      // Text typed into the description first is replaced once the name box is validated.
      dialog.txtNewTemplateDesc.UserType("typed first");
      EXPECT_FALSE(dialog.cmdCopy.Enabled());  // no name yet
      FillIn(dialog, c.typed);
      EXPECT_EQ(dialog.txtNewTemplate.Text(), c.name);
      EXPECT_EQ(dialog.txtNewTemplateDesc.Text(), Description(c.bare));
      EXPECT_TRUE(dialog.cmdCopy.Enabled());
      dialog.cmdCancel.UserClick();
    });
  }
}

// Only a change of the description judges Copy: a name typed after the description leaves it
// closed, a name cleared afterwards leaves it open.
TEST_F(frmCopyTest, OnlyADescriptionChangeOpensOrClosesCopy) {
  Open(1, readOnly, [&](frmCopy& dialog) {
    dialog.txtNewTemplateDesc.UserType("Offer letters");
    dialog.txtNewTemplate.UserType("Offer.dot");
    EXPECT_FALSE(dialog.cmdCopy.Enabled());
    dialog.txtNewTemplate.UserFocus();
    // Moving the focus from the name box to Cancel runs no validation, so neither the extension
    // nor a new description is set.
    dialog.cmdCancel.UserFocus();  // Cancel does not validate: the description stays
    EXPECT_EQ(dialog.txtNewTemplateDesc.Text(), "Offer letters");
    // This is the first description change since a name was typed, so Copy opens.
    dialog.txtNewTemplateDesc.UserType("!");
    EXPECT_TRUE(dialog.cmdCopy.Enabled());
    // Clearing the name in code changes no description, so Copy stays open until the next
    // description change closes it.
    dialog.txtNewTemplate.SetText("");
    EXPECT_TRUE(dialog.cmdCopy.Enabled());
    dialog.txtNewTemplateDesc.UserType("?");
    EXPECT_FALSE(dialog.cmdCopy.Enabled());
    dialog.cmdCancel.UserClick();
  });
  EXPECT_TRUE(Calls().empty());
}

TEST_F(frmCopyTest, CopyMakesTheNewTemplateWithTheMappingAndTheFile) {
  const std::string source = writeBack;
  // The mapping as counts of groups, properties and filters, for example "3/5/1".
  const auto mapping = [&](const std::string& name) {
    return std::to_string(Count("SELECT count(*) FROM template_groups WHERE template = ?", name)) +
           "/" +
           std::to_string(
               Count("SELECT count(*) FROM template_properties WHERE template = ?", name)) +
           "/" +
           std::to_string(Count("SELECT count(*) FROM template_filters WHERE template = ?", name));
  };
  const std::string sourceMapping = mapping(source);
  // A source without any mapping would make the comparisons below hold even if nothing was copied.
  ASSERT_NE(sourceMapping, "0/0/0");
  user.WillAnswer(forms::vbOK, Text(463));
  Open(2, source, [&](frmCopy& dialog) {
    FillIn(dialog, "Customer List");
    dialog.cmdCopy.UserClick();
    EXPECT_FALSE(dialog.IsLoaded());
  });
  EXPECT_EQ(user.Boxes().back().title, Text(460));
  // CopyTemplate is sent the source name, the description, the target folder and the new name with
  // the Excel extension.
  EXPECT_EQ(Calls(),
            (Texts{"CopyTemplate(\"Customer Overview.xlt\", \"" + Description("Customer List") +
                   "\", \"C:\\Copies\", \"Customer List.xlt\")"}));
  // The object is released as the ERP left it: no reset after the call.
  const auto& steps = erp.log().entries();
  // From the first ERP call on, the log must show a release of the procedure object but no reset.
  const auto call = std::find_if(steps.begin(), steps.end(), [](const auto& entry) {
    return entry.step == erpsim::Step::Call;
  });
  const auto is = [](erpsim::Step step) {
    return [step](const auto& entry) { return entry.step == step; };
  };
  EXPECT_TRUE(std::none_of(call, steps.end(), is(erpsim::Step::Reset)));
  EXPECT_TRUE(std::any_of(call, steps.end(), is(erpsim::Step::Release)));

  // An unpublished source is copied from its file in kFolder, which stays in place.
  EXPECT_EQ(FileAt(In(kTarget, "Customer List.xlt")), "the workbook template");
  EXPECT_EQ(FileAt(In(kFolder, source)), "the workbook template");
  EXPECT_EQ(mapping("Customer List.xlt"), sourceMapping);
  EXPECT_EQ(mapping(source), sourceMapping);
  // The copied record is joined with the source's record so their main tables can be compared in
  // one row.
  auto copied = erp.database().Prepare(
      "SELECT n.description, n.directory, n.host_kind, n.main_table = s.main_table, n.published "
      "FROM templates n, templates s WHERE n.name = 'Customer List.xlt' AND s.name = ?");
  copied.Bind(1, source);
  ASSERT_TRUE(copied.Step());
  EXPECT_EQ(copied.Text(0), Description("Customer List"));
  EXPECT_EQ(copied.Text(1), kTarget);
  EXPECT_EQ(copied.Int(2), 2);
  EXPECT_EQ(copied.Int(3), 1);
  // The copy is unpublished, whatever the source's state was.
  EXPECT_EQ(copied.Int(4), 0);
}

// Once published, the ERP's stored copy, not the file in kFolder, is what gets written to the
// target.
TEST_F(frmCopyTest, APublishedTemplateIsCopiedFromTheErpsOwnFile) {
  erp.database()
      .Prepare(
          "UPDATE templates SET published = 1, file = CAST('as published' AS BLOB) "
          "WHERE name = ?")
      .Bind(1, readOnly)
      .Run();
  user.WillAnswer(forms::vbOK, Text(463));
  Open(1, readOnly, [&](frmCopy& dialog) {
    FillIn(dialog, "Offer");
    dialog.cmdCopy.UserClick();
  });
  EXPECT_EQ(FileAt(In(kTarget, "Offer.dot")), "as published");
}

// Each refusal is the ERP's message under the caption; the dialog closes and nothing changed.
TEST_F(frmCopyTest, ARefusedCopyChangesNothing) {
  // A file already in the target folder that the ERP has no template record for must survive the
  // refused copy.
  machine().files().WriteFile(In(kTarget, "Taken.dot"), "the user's own file");
  struct Case {
    const char* name;
    const char* message;
  } cases[] = {
      {"Taken.dot", "exists already"},
      {"ORDER CONFIRMATION.dot", "exists already"},  // a template of that name, letter case aside
      {"..\\Offer.dot", "not a template file name"},
      {"", "not a template file name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string before = Everything();
    user.WillAnswer(forms::vbOK, c.message);
    Open(1, readOnly, [&](frmCopy& dialog) {
      // A valid name is filled in and the description is changed so that Copy opens; SetText then
      // puts the raw name in place without validation, so an empty name or one with a path is sent
      // as is.
      FillIn(dialog, "Placeholder");
      dialog.txtNewTemplateDesc.UserType(" copied");
      dialog.txtNewTemplate.SetText(c.name);  // as typed, cleared names included
      ASSERT_TRUE(dialog.cmdCopy.Enabled());
      dialog.cmdCopy.UserClick();
      EXPECT_FALSE(dialog.IsLoaded());
    });
    EXPECT_EQ(user.Boxes().back().title, Text(460));
    EXPECT_EQ(Everything(), before);
  }
  EXPECT_EQ(FileAt(In(kTarget, "Taken.dot")), "the user's own file");
}

// A bridge fault is shown under text 501 and any other error under the dialog's own caption, text
// 460; in both cases the dialog stays open with its name, and a second click copies.
TEST_F(frmCopyTest, AnErrorKeepsTheDialogOpenForASecondCopy) {
  struct Case {
    Fault fault;
    long title;
  } cases[] = {{Fault::Bridge("The ERP is busy."), 501},
               {Fault::Other(440, "The bridge broke down."), 460}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    NewProcess();
    const std::string before = Everything();
    Open(1, readOnly, [&](frmCopy& dialog) {
      FillIn(dialog, "Offer " + std::to_string(c.title));
      // Makes only the next call to procedure 138 fail, so the retry below goes through.
      erp.faults().FailNext(TM, 138, c.fault);
      user.WillAnswer(forms::vbOK, c.fault.description);
      dialog.cmdCopy.UserClick();
      EXPECT_EQ(user.Boxes().back().title, Text(c.title));
      EXPECT_TRUE(dialog.IsLoaded());
      EXPECT_EQ(dialog.txtNewTemplate.Text(), "Offer " + std::to_string(c.title) + ".dot");
      EXPECT_EQ(Everything(), before);
      user.WillAnswer(forms::vbOK, Text(463));
      dialog.cmdCopy.UserClick();
      EXPECT_FALSE(dialog.IsLoaded());
    });
    // Both clicks reached procedure 138: the one that failed and the one that succeeded.
    EXPECT_EQ(CallCount(138), 2u);
    EXPECT_EQ(FileAt(In(kTarget, "Offer " + std::to_string(c.title) + ".dot")),
              "the document template");
  }
}

}  // namespace
}  // namespace designer::admin
