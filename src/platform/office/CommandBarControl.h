// A control on a command bar: CommandBarControl with what every control has, CommandBarButton
// (state, style, face) and CommandBarPopup (a menu: its controls stand on a bar of its own).
// Every member raises kObjectDeleted once the control, or the bar it stood on, is deleted.
//
// A face is a picture, named as pictures are named in the forms toolkit ("ImageList1:3", a
// resource number, a file); CopyFace and PasteFace carry it through the machine's clipboard (the
// scope's).
#pragma once

#include <memory>
#include <string>

#include "platform/automation/Variant.h"
#include "platform/office/CommandBarSet.h"

namespace platform::office {

class CommandBar;
class CommandBarControls;

class CommandBarControl : public automation::Object {
 public:
  CommandBarControl(CommandBarScope scope, std::shared_ptr<CommandBarControlNode> node)
      : scope_(std::move(scope)), node_(std::move(node)) {}
  std::string TypeName() const override { return "CommandBarControl"; }

  // A button's or a pop-up's object for the node.
  static std::shared_ptr<CommandBarControl> Make(CommandBarScope scope,
                                                 std::shared_ptr<CommandBarControlNode> node);

  std::string Caption() const;
  void SetCaption(const std::string& caption);
  std::string TooltipText() const;
  void SetTooltipText(const std::string& text);
  std::string OnAction() const;
  void SetOnAction(const std::string& macro);
  std::string Tag() const;
  void SetTag(const std::string& tag);
  std::string Parameter() const;
  void SetParameter(const std::string& parameter);
  bool BeginGroup() const;
  void SetBeginGroup(bool beginGroup);
  bool Enabled() const;
  void SetEnabled(bool enabled);
  bool Visible() const;
  void SetVisible(bool visible);
  // The position on its bar, from 1.
  long Index() const;
  long Id() const;
  long Type() const;  // MsoControlType
  bool BuiltIn() const;
  // The bar the control stands on.
  std::shared_ptr<CommandBar> Parent() const;
  // Deletes the control (a pop-up with its controls).
  void Delete();

  // Used by the objects: the node, kObjectDeleted once it is deleted.
  const std::shared_ptr<CommandBarControlNode>& Node() const;
  const CommandBarScope& scope() const { return scope_; }

 protected:
  CommandBarControlRecord& Record() const { return Node()->record; }
  void Changed() const;

 private:
  CommandBarScope scope_;
  std::shared_ptr<CommandBarControlNode> node_;
};

class CommandBarButton : public CommandBarControl {
 public:
  using CommandBarControl::CommandBarControl;
  std::string TypeName() const override { return "CommandBarButton"; }

  long State() const;  // MsoButtonState
  // msoButtonUp, msoButtonDown or msoButtonMixed, else 5.
  void SetState(long state);
  long Style() const;  // MsoButtonStyle
  void SetStyle(long style);
  // The built-in face shown; setting it replaces a pasted face.
  long FaceId() const;
  void SetFaceId(long faceId);
  // The face's picture: the pasted one, else "FaceId:<n>" of a built-in face, else "".
  std::string Face() const;

  // Puts the face on the clipboard as its picture, replacing what the clipboard held;
  // kMethodFailed when the button has no face.
  void CopyFace() const;
  // Takes the clipboard's picture as the face; kMethodFailed when the clipboard holds none.
  void PasteFace();
};

class CommandBarPopup : public CommandBarControl {
 public:
  using CommandBarControl::CommandBarControl;
  std::string TypeName() const override { return "CommandBarPopup"; }

  std::shared_ptr<CommandBarControls> Controls() const;
  // The menu's bar ("File" for Excel's File menu).
  std::shared_ptr<office::CommandBar> CommandBar() const;
};

// The control as a button or a pop-up, as a typed variable takes it: 13 when it is another kind.
std::shared_ptr<CommandBarButton> AsButton(const std::shared_ptr<CommandBarControl>& control);
std::shared_ptr<CommandBarPopup> AsPopup(const std::shared_ptr<CommandBarControl>& control);

}  // namespace platform::office
