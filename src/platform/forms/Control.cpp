/*
 * Holds the state and the user-input paths shared by every form control. Setters check their
 * values and report each change by its property name. Tab order, z-order and focus live on the
 * form, which Touch loads on demand before they are used. Simulated clicks, keys and mouse input
 * are dropped unless the control is reachable and, when it can take focus, the form agrees to move
 * focus to it. Only then do the events and the control's On hooks run.
 */
#include "platform/forms/Control.h"

#include "platform/automation/AutomationError.h"
#include "platform/forms/Form.h"

namespace platform::forms {

using automation::Raise;
namespace aerr = automation::err;

Control::Control(Form& form, std::string name) : form_(&form), name_(std::move(name)) {}

Control::~Control() = default;

void Control::Touch() const {
  form_->EnsureLoaded();
}

bool Control::FormLoaded() const {
  return form_->IsLoaded();
}

void Control::RunHandler(const std::function<void()>& handler) {
  form_->Dispatch(handler);
}

int Control::Index() const {
  // A control that is not part of a control array has no index, and reading Index raises 343.
  if (!index_) Raise(err::kObjectNotAnArray);
  return *index_;
}

Control* Control::Container() const {
  return C().container;
}

void Control::SetContainer(Control* container) {
  Update(WC().container, container, "Container");
}

long Control::Left() const {
  return C().left;
}
long Control::Top() const {
  return C().top;
}
long Control::Width() const {
  return C().width;
}
long Control::Height() const {
  return C().height;
}
void Control::SetLeft(long value) {
  Update(WC().left, value, "Left");
}
void Control::SetTop(long value) {
  Update(WC().top, value, "Top");
}
void Control::SetWidth(long value) {
  // Width and Height reject negative values with 380, while Left and Top accept any value.
  if (value < 0) Raise(err::kInvalidPropertyValue);
  Update(WC().width, value, "Width");
}
void Control::SetHeight(long value) {
  if (value < 0) Raise(err::kInvalidPropertyValue);
  Update(WC().height, value, "Height");
}

void Control::Move(long left, std::optional<long> top, std::optional<long> width,
                   std::optional<long> height) {
  // Left is always set; each later argument that is left out keeps its current value. If an
  // earlier setter raises, the later ones are not applied.
  SetLeft(left);
  if (top) SetTop(*top);
  if (width) SetWidth(*width);
  if (height) SetHeight(*height);
}

bool Control::Visible() const {
  return C().visible;
}
void Control::SetVisible(bool value) {
  Update(WC().visible, value, "Visible");
}
bool Control::Enabled() const {
  return C().enabled;
}
void Control::SetEnabled(bool value) {
  // EnabledChanged runs only when the value actually changes.
  if (Update(WC().enabled, value, "Enabled")) EnabledChanged();
}

bool Control::IsReachable() const {
  if (!FormLoaded() || !form_->Visible() || !form_->Enabled()) return false;
  // Walks the container chain up to the form: a control inside a hidden Frame, or a disabled one,
  // is unreachable even when it is itself visible and enabled.
  for (const Control* c = this; c; c = c->common_.container)
    if (!c->common_.visible || !c->common_.enabled) return false;
  return true;
}

int Control::TabIndex() const {
  // Controls such as Image, Line and Animation have no tab order, and asking them raises "member
  // not supported" before the form is loaded.
  if (!HasTabIndex()) Raise(aerr::kMemberNotSupported);
  Touch();
  return form_->TabIndexOf(*this);
}

void Control::SetTabIndex(int value) {
  if (!HasTabIndex()) Raise(aerr::kMemberNotSupported);
  // Negative values are refused; the form decides how a too-large value fits into its tab order.
  if (value < 0) Raise(err::kInvalidPropertyValue);
  Touch();
  form_->SetTabIndexOf(*this, value);
  Changed("TabIndex");
}

bool Control::TabStop() const {
  return C().tabStop;
}
void Control::SetTabStop(bool value) {
  Update(WC().tabStop, value, "TabStop");
}
const std::string& Control::Tag() const {
  return C().tag;
}
void Control::SetTag(std::string value) {
  Update(WC().tag, std::move(value), "Tag");
}
const std::string& Control::ToolTipText() const {
  return C().toolTipText;
}
void Control::SetToolTipText(std::string value) {
  Update(WC().toolTipText, std::move(value), "ToolTipText");
}
long Control::HelpContextID() const {
  return C().helpContextID;
}
void Control::SetHelpContextID(long value) {
  Update(WC().helpContextID, value, "HelpContextID");
}
long Control::ForeColor() const {
  return C().foreColor;
}
void Control::SetForeColor(long value) {
  Update(WC().foreColor, value, "ForeColor");
}
long Control::BackColor() const {
  return C().backColor;
}
void Control::SetBackColor(long value) {
  Update(WC().backColor, value, "BackColor");
}
int Control::MousePointer() const {
  return C().mousePointer;
}
void Control::SetMousePointer(int value) {
  Update(WC().mousePointer, value, "MousePointer");
}
const std::string& Control::MouseIcon() const {
  return C().mouseIcon;
}
void Control::SetMouseIcon(std::string value) {
  Update(WC().mouseIcon, std::move(value), "MouseIcon");
}
bool Control::CausesValidation() const {
  return C().causesValidation;
}
void Control::SetCausesValidation(bool value) {
  Update(WC().causesValidation, value, "CausesValidation");
}

const forms::Font& Control::Font() const {
  if (!HasFont()) Raise(aerr::kMemberNotSupported);
  return C().font;
}

void Control::SetFont(const forms::Font& value) {
  if (!HasFont()) Raise(aerr::kMemberNotSupported);
  Update(WC().font, value, "Font");
  // FontSet runs after every assignment, even one that Update reports as unchanged.
  FontSet();
}

void Control::ZOrder(int position) {
  Touch();
  form_->SetZOrderOf(*this, position);
  Changed("ZOrder");
}

int Control::ZPosition() const {
  Touch();
  return form_->ZPositionOf(*this);
}

void Control::SetFocus() {
  Touch();
  // The second argument distinguishes code from the user: UserClick and UserFocus pass false.
  form_->MoveFocus(this, true);
}

bool Control::HasFocus() const {
  return form_->active_ == this;
}

void Control::UserClick() {
  if (!IsReachable()) return;
  // If the form refuses the focus move, the click is lost and OnUserClick does not run.
  if (CanTakeFocus() && !form_->MoveFocus(this, false)) return;
  OnUserClick();
}

void Control::UserDblClick() {
  if (!IsReachable()) return;
  if (CanTakeFocus() && !form_->MoveFocus(this, false)) return;
  OnUserDblClick();
}

bool Control::UserFocus() {
  if (!IsReachable() || !CanTakeFocus()) return false;
  return form_->MoveFocus(this, false);
}

namespace {

// The character a key types, 0 for keys that type none.
int AsciiOf(int keyCode, int shift) {
  if (keyCode == vbKeyBack || keyCode == vbKeyTab || keyCode == vbKeyReturn ||
      keyCode == vbKeyEscape || keyCode == vbKeySpace)
    return keyCode;
  // Letters come out lowercase unless Shift is down: 'A' (65) gives 97 without Shift and 65 with
  // it. Digits ignore Shift.
  if (keyCode >= 'A' && keyCode <= 'Z') return (shift & vbShiftMask) ? keyCode : keyCode + 32;
  if (keyCode >= '0' && keyCode <= '9') return keyCode;
  return 0;
}

}  // namespace

void Control::UserPressKey(int keyCode, int shift) {
  if (!HasFocus() && !UserFocus()) return;
  int code = keyCode;
  // KeyDown gets a copy that its handler may change; setting it to 0 suppresses KeyPress and the
  // control's key handling.
  RaiseEvent(KeyDown, code, shift);
  if (code != 0) {
    int ascii = AsciiOf(code, shift);
    if (ascii == 0) {
      // Keys that type no character, such as F1 or Delete, go to OnKeyCode instead of KeyPress.
      OnKeyCode(code, shift);
    } else {
      RaiseEvent(KeyPress, ascii);
      // A KeyPress handler that sets ascii to 0 cancels the character, so OnKeyAscii does not run.
      if (ascii != 0) OnKeyAscii(ascii);
    }
  }
  int upCode = keyCode;
  // KeyUp always receives the original key code, whatever KeyDown did with its own copy.
  RaiseEvent(KeyUp, upCode, shift);
}

void Control::UserMouseClick(int button, int shift, float x, float y) {
  if (!IsReachable()) return;
  if (CanTakeFocus() && !form_->MoveFocus(this, false)) return;
  RaiseEvent(MouseDown, button, shift, x, y);
  RaiseEvent(MouseUp, button, shift, x, y);
  // Only the left button counts as a click; a right or middle button raises only MouseDown and
  // MouseUp.
  if (button == vbLeftButton) OnUserClick();
}

void Control::OnKeyAscii(int keyAscii) {
  // Enter presses the form's Default button, Esc presses its Cancel button, and Tab moves focus to
  // the next control in tab order.
  if (keyAscii == vbKeyReturn) form_->ClickButton(true);
  if (keyAscii == vbKeyEscape) form_->ClickButton(false);
  if (keyAscii == vbKeyTab) form_->FocusNext(*this);
}

}  // namespace platform::forms
