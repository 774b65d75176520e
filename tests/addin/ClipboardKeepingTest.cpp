// Clipboard keeping around the button set-ups of a member: what the user had on the clipboard
// comes back after a face is copied through it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "addin/BarRules.h"
#include "addin/General.h"
#include "platform/forms/Clipboard.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarControl.h"
#include "platform/office/CommandBarControls.h"
#include "platform/office/CommandBarRecords.h"
#include "platform/office/CommandBars.h"
#include "tests/addin/ContactFixture.h"

namespace addin {
namespace {

namespace office = platform::office;

// What a test does, in order: keep, put back, set up a button with a face copied, or the user
// copying a text of their own.
struct Op {
  // text is read only by UserCopies and stays empty for the other kinds.
  enum Kind { Save, Restore, CopyFace, UserCopies } kind;
  std::string text = {};
};

struct ClipboardCase {
  std::string_view name;
  std::string text;     // on the clipboard at the start, "" for none
  std::string picture;  // likewise
  bool excelCells;      // cells copied in Excel besides
  std::vector<Op> ops;
  // The clipboard's text and picture expected once all of ops have run.
  std::string textAfter;
  std::string pictureAfter;
};

class KnobworkContactClipboardTest : public ContactFixture {
 protected:
  KnobworkContactClipboardTest() {
    contact = NewContact();
    State().ExcelApp = excelFixture.CreateExcel();
    const auto bar = ExcelBars(Knobwork())->Add(Variant("Faces"));
    // The source gets face 59 so that SetupMenuButton has a face to copy through the clipboard.
    // The target starts with no face.
    source = office::AsButton(AddControl(*bar->Controls(), office::msoControlButton));
    source->SetFaceId(59);
    target = office::AsButton(AddControl(*bar->Controls(), office::msoControlButton));
  }

  platform::forms::Clipboard clipboard{machine().clipboard()};
  platform::automation::ObjectRef contact;
  ButtonRef source;
  ButtonRef target;
};

TEST_F(KnobworkContactClipboardTest, WhatTheUserHadComesBackOnceAfterTheFacesAreCopied) {
  using enum Op::Kind;
  // Each case ends in a Restore. For example, in "the second restore puts nothing back", the first
  // Save keeps "first" and the second keeps nothing new. The first Restore puts "first" back, the
  // user then copies "later", and the second Restore finds nothing kept, so "later" stays.
  const ClipboardCase cases[] = {
      {"a restore without a save changes nothing",
       "kept",
       "Picture:1",
       false,
       {{Restore}},
       "kept",
       "Picture:1"},
      {"a second save keeps nothing new",
       "first",
       "",
       false,
       {{Save}, {UserCopies, "second"}, {Save}, {Restore}},
       "first",
       ""},
      {"the second restore puts nothing back",
       "first",
       "",
       false,
       {{Save}, {Save}, {Restore}, {UserCopies, "later"}, {Restore}},
       "later",
       ""},
      {"text only", "text", "", false, {{Save}, {CopyFace}, {Restore}}, "text", ""},
      {"a picture only", "", "Picture:1", false, {{Save}, {CopyFace}, {Restore}}, "", "Picture:1"},
      {"text and a picture",
       "text",
       "Picture:1",
       false,
       {{Save}, {CopyFace}, {CopyFace}, {Restore}},
       "text",
       "Picture:1"},
      {"cells copied in Excel are kept with the text",
       "cells",
       "",
       true,
       {{Save}, {CopyFace}, {Restore}},
       "cells",
       ""},
  };
  for (const ClipboardCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from an empty clipboard, so nothing from the previous case can come back
    // on a Restore.
    clipboard.Clear();
    if (!c.text.empty()) clipboard.SetText(c.text);
    clipboard.SetData(c.picture);
    // The Excel cells go in under a format of their own, next to the text. The check below shows
    // that a Save and Restore keeps that format as well as the text.
    if (c.excelCells) machine().clipboard().SetData("Excel cells", std::string("A1:B2"));
    for (const Op& op : c.ops) {
      switch (op.kind) {
        case Save:
          SaveClipboard(Knobwork());
          break;
        case Restore:
          RestoreClipboard(Knobwork());
          break;
        case CopyFace:
          SetupMenuButton(target, false, "Entry", "AddInCode.X", source);
          break;
        case UserCopies:
          clipboard.SetText(op.text);
          break;
      }
    }
    EXPECT_EQ(clipboard.GetText(), c.textAfter);
    EXPECT_EQ(clipboard.GetData(), c.pictureAfter);
    EXPECT_EQ(machine().clipboard().GetData("Excel cells") != nullptr, c.excelCells);
    // After the final Restore nothing may still count as kept, or the next Save would not keep
    // what the user has then.
    EXPECT_FALSE(State().ClipboardKept);
  }
}

TEST_F(KnobworkContactClipboardTest, AButtonIsSetUpStepByStepWithOrWithoutAFace) {
  SetupMenuButton(target, true, "&Save to the ERP", "AddInCode.SaveToQarn", source);
  EXPECT_EQ(target->Face(), source->Face());
  EXPECT_TRUE(target->BeginGroup());
  EXPECT_EQ(target->Caption(), "&Save to the ERP");
  EXPECT_EQ(target->OnAction(), "AddInCode.SaveToQarn");

  const auto plain = office::AsButton(AddControl(*target->Parent()->Controls(), 1));
  // The user's picture is put on the clipboard first. This shows that setting up a button with no
  // face source neither copies nor pastes, so the clipboard keeps the picture and the button gets
  // no face.
  clipboard.SetData("Picture:user");
  SetupMenuButton(plain, false, "Plain", "AddInCode.Publish", nullptr);
  EXPECT_EQ(plain->Face(), "") << "no face source, no face";
  EXPECT_EQ(plain->Caption(), "Plain");
  EXPECT_EQ(clipboard.GetData(), "Picture:user");

  // A source without a face: the copy fails, and the paste takes what the clipboard holds.
  const auto faceless = office::AsButton(AddControl(*target->Parent()->Controls(), 1));
  SetupMenuButton(plain, false, "Plain", "AddInCode.Publish", faceless);
  // The face the button gets is the user's picture, which the failed copy left on the clipboard.
  EXPECT_EQ(plain->Face(), "Picture:user");
  EXPECT_EQ(plain->OnAction(), "AddInCode.Publish");
}

}  // namespace
}  // namespace addin
