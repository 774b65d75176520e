/*
 * Every control object wraps a shared CommandBarControlNode together with the scope. Make chooses
 * the button or pop-up subclass from the record's type. Each property goes through Record(), and
 * so through Node()'s deletion check, before it touches the record, and each setter ends with
 * Changed(), which notifies the set's listener. Buttons check state and style values and keep a
 * face, which is either a pasted picture name or a built-in face number; CopyFace and PasteFace
 * move that name through the scope's clipboard. A pop-up exposes the bar node that holds its
 * controls. AsButton and AsPopup narrow a control the way a typed variable would.
 */
#include "platform/office/CommandBarControl.h"

#include <algorithm>

#include "platform/automation/AutomationError.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarControls.h"
#include "platform/office/CommandBarErrors.h"
#include "platform/system/Desktop.h"

namespace platform::office {
namespace {

// Prefix Face() puts before a built-in face number, so FaceId 59 reads as "FaceId:59".
constexpr std::string_view kFaceIdPicture = "FaceId:";

// The three MsoButtonState values SetState accepts.
bool IsButtonState(long state) {
  return state == msoButtonUp || state == msoButtonDown || state == msoButtonMixed;
}

// The eight MsoButtonStyle values SetStyle accepts; any other number is rejected.
bool IsButtonStyle(long style) {
  for (long known : {msoButtonAutomatic, msoButtonIcon, msoButtonCaption, msoButtonIconAndCaption,
                     msoButtonIconAndWrapCaption, msoButtonIconAndCaptionBelow,
                     msoButtonWrapCaption, msoButtonIconAndWrapCaptionBelow})
    if (style == known) return true;
  return false;
}

}  // namespace

std::shared_ptr<CommandBarControl> CommandBarControl::Make(
    CommandBarScope scope, std::shared_ptr<CommandBarControlNode> node) {
  // Only msoControlPopup gets a pop-up object; every other type gets a button.
  if (node->record.type == msoControlPopup)
    return std::make_shared<CommandBarPopup>(std::move(scope), std::move(node));
  return std::make_shared<CommandBarButton>(std::move(scope), std::move(node));
}

const std::shared_ptr<CommandBarControlNode>& CommandBarControl::Node() const {
  // Raises once the set has marked the node deleted, which also happens when the bar the control
  // stood on is deleted.
  if (node_->deleted) RaiseBarObjectDeleted(TypeName());
  return node_;
}

void CommandBarControl::Changed() const {
  scope_.set->Changed();
}

std::string CommandBarControl::Caption() const {
  return Record().caption;
}

void CommandBarControl::SetCaption(const std::string& caption) {
  Record().caption = caption;
  Changed();
}

std::string CommandBarControl::TooltipText() const {
  return Record().tooltipText;
}

void CommandBarControl::SetTooltipText(const std::string& text) {
  Record().tooltipText = text;
  Changed();
}

std::string CommandBarControl::OnAction() const {
  return Record().onAction;
}

void CommandBarControl::SetOnAction(const std::string& macro) {
  Record().onAction = macro;
  Changed();
}

std::string CommandBarControl::Tag() const {
  return Record().tag;
}

void CommandBarControl::SetTag(const std::string& tag) {
  Record().tag = tag;
  Changed();
}

std::string CommandBarControl::Parameter() const {
  return Record().parameter;
}

void CommandBarControl::SetParameter(const std::string& parameter) {
  Record().parameter = parameter;
  Changed();
}

bool CommandBarControl::BeginGroup() const {
  return Record().beginGroup;
}

void CommandBarControl::SetBeginGroup(bool beginGroup) {
  Record().beginGroup = beginGroup;
  Changed();
}

bool CommandBarControl::Enabled() const {
  return Record().enabled;
}

void CommandBarControl::SetEnabled(bool enabled) {
  Record().enabled = enabled;
  Changed();
}

bool CommandBarControl::Visible() const {
  return Record().visible;
}

void CommandBarControl::SetVisible(bool visible) {
  Record().visible = visible;
  Changed();
}

// The parent is held weakly. If it has expired, the control counts as deleted.
long CommandBarControl::Index() const {
  const auto& node = Node();
  const auto parent = node->parent.lock();
  if (!parent) RaiseBarObjectDeleted(TypeName());
  const auto found = std::ranges::find(parent->controls, node);
  // The position is 1-based: the first control on its bar answers 1.
  return static_cast<long>(found - parent->controls.begin()) + 1;
}

long CommandBarControl::Id() const {
  return Record().id;
}

long CommandBarControl::Type() const {
  return Record().type;
}

bool CommandBarControl::BuiltIn() const {
  return Record().builtIn;
}

std::shared_ptr<CommandBar> CommandBarControl::Parent() const {
  auto parent = Node()->parent.lock();
  if (!parent) RaiseBarObjectDeleted(TypeName());
  // Each call builds a new CommandBar wrapper around the parent node.
  return std::make_shared<CommandBar>(scope_, std::move(parent));
}

void CommandBarControl::Delete() {
  // The set unlinks the node from its bar and marks it deleted, together with the controls of an
  // unnamed pop-up bar.
  scope_.set->RemoveControl(Node());
}

// --- CommandBarButton ---------------------------------------------------------------------------

long CommandBarButton::State() const {
  return Record().state;
}

void CommandBarButton::SetState(long state) {
  // An invalid value raises 5 before anything changes.
  if (!IsButtonState(state)) RaiseBarArgument(TypeName());
  Record().state = state;
  Changed();
}

long CommandBarButton::Style() const {
  return Record().style;
}

void CommandBarButton::SetStyle(long style) {
  if (!IsButtonStyle(style)) RaiseBarArgument(TypeName());
  Record().style = style;
  Changed();
}

long CommandBarButton::FaceId() const {
  return Record().faceId;
}

void CommandBarButton::SetFaceId(long faceId) {
  CommandBarControlRecord& record = Record();
  // The pasted face is cleared so Face() falls back to the number. After pasting "x" and then
  // calling SetFaceId(59), Face() returns "FaceId:59".
  record.faceId = faceId;
  record.face.clear();
  Changed();
}

std::string CommandBarButton::Face() const {
  const CommandBarControlRecord& record = Record();
  // A pasted face wins over a face number; with neither (face empty and faceId 0) the result is an
  // empty string.
  if (!record.face.empty()) return record.face;
  if (record.faceId != 0) return std::string(kFaceIdPicture) + std::to_string(record.faceId);
  return {};
}

void CommandBarButton::CopyFace() const {
  const std::string face = Face();
  // Raises when there is no face to copy or the scope has no clipboard.
  if (face.empty() || !scope().clipboard) RaiseBarMethodFailed(TypeName(), "CopyFace");
  // The clipboard is cleared first so that only the face picture remains on it.
  scope().clipboard->Clear();
  scope().clipboard->SetPicture(face);
}

void CommandBarButton::PasteFace() {
  // Record() is fetched first, so a deleted control raises kObjectDeleted rather than
  // kMethodFailed.
  CommandBarControlRecord& record = Record();
  // A scope without a clipboard is treated as a clipboard holding no picture.
  const auto picture =
      scope().clipboard ? scope().clipboard->GetPicture() : std::optional<std::string>();
  if (!picture || picture->empty()) RaiseBarMethodFailed(TypeName(), "PasteFace");
  record.face = *picture;
  Changed();
}

// --- CommandBarPopup ----------------------------------------------------------------------------

std::shared_ptr<CommandBarControls> CommandBarPopup::Controls() const {
  // For a built-in menu this node is the named bar itself, so controls added here also appear on
  // that bar.
  return std::make_shared<CommandBarControls>(scope(), Node()->commandBar);
}

std::shared_ptr<office::CommandBar> CommandBarPopup::CommandBar() const {
  return std::make_shared<office::CommandBar>(scope(), Node()->commandBar);
}

// A null control raises "object not set"; a pop-up raises a type mismatch. AsPopup below does the
// same with the kinds swapped.
std::shared_ptr<CommandBarButton> AsButton(const std::shared_ptr<CommandBarControl>& control) {
  if (!control) automation::RaiseObjectNotSet();
  auto button = std::dynamic_pointer_cast<CommandBarButton>(control);
  if (!button) automation::Raise(automation::err::kTypeMismatch);
  return button;
}

std::shared_ptr<CommandBarPopup> AsPopup(const std::shared_ptr<CommandBarControl>& control) {
  if (!control) automation::RaiseObjectNotSet();
  auto popup = std::dynamic_pointer_cast<CommandBarPopup>(control);
  if (!popup) automation::Raise(automation::err::kTypeMismatch);
  return popup;
}

}  // namespace platform::office
