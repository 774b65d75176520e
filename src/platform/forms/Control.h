// The base of every control on a headless form: what the Basic forms package gives all controls
// (name, index in a control array, geometry in twips relative to the container, visibility,
// enabled state, tab order, tag, tool tip, help context, colours, font, mouse pointer,
// CausesValidation, the focus and the common events) and the user's actions on it.
//
// Properties are read with `X()` and set with `SetX(value)`. Reading or setting any property of
// a control whose form is not loaded loads the form first (implicit load), as the Basic forms
// package does. Setting a property raises the events that the package raises for it and notifies
// the control's listeners (Observable) with the property's name.
//
// Code and the user act differently: `SetValue`, `SetText`, `SetListIndex` are what code does;
// `UserClick`, `UserType`, `UserPressKey` are what the user does (the focus moves first, with the
// Validate chain, then the control reacts). Tests and the scripted user drive dialogs through the
// User... members.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/forms/Constants.h"
#include "platform/forms/Event.h"
#include "platform/forms/Font.h"
#include "platform/forms/Observable.h"

namespace platform::forms {

class Control;
class Form;

// The properties every control has, copied when a control array element is loaded and put back
// to their design values when the form unloads.
struct CommonProperties {
  long left = 0, top = 0, width = 0, height = 0;
  bool visible = true;
  bool enabled = true;
  bool tabStop = true;
  std::string tag;
  std::string toolTipText;
  long helpContextID = 0;
  long foreColor = vbWindowText;
  long backColor = vbWindowBackground;
  Font font;
  int mousePointer = vbDefault;
  std::string mouseIcon;
  bool causesValidation = true;
  Control* container = nullptr;  // nullptr: the form itself
};

class Control : public Observable {
 public:
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // "TextBox", "CommandButton", "TreeView" ... (TypeName of the control).
  virtual std::string TypeName() const = 0;

  // Identity; reading these never loads the form.
  const std::string& Name() const { return name_; }
  bool IsArrayElement() const { return index_.has_value(); }
  // The index within its control array; 343 for a control that is not an element of one.
  int Index() const;
  Form& Parent() const { return *form_; }

  // The Frame or PictureBox the control lies in; nullptr for the form.
  Control* Container() const;
  void SetContainer(Control* container);

  long Left() const;
  long Top() const;
  long Width() const;
  long Height() const;
  void SetLeft(long value);
  void SetTop(long value);
  void SetWidth(long value);
  void SetHeight(long value);
  void Move(long left, std::optional<long> top = {}, std::optional<long> width = {},
            std::optional<long> height = {});

  bool Visible() const;
  void SetVisible(bool value);
  bool Enabled() const;
  void SetEnabled(bool value);
  // Shown and enabled together with every container and the form: what the user can reach.
  bool IsReachable() const;

  // The position in the form's tab order (0-based). Setting it moves the control there and
  // shifts the others, as the package renumbers them. 438 for controls without one.
  int TabIndex() const;
  void SetTabIndex(int value);
  bool TabStop() const;
  void SetTabStop(bool value);

  const std::string& Tag() const;
  void SetTag(std::string value);
  const std::string& ToolTipText() const;
  void SetToolTipText(std::string value);
  long HelpContextID() const;
  void SetHelpContextID(long value);
  long ForeColor() const;
  void SetForeColor(long value);
  long BackColor() const;
  void SetBackColor(long value);
  int MousePointer() const;
  void SetMousePointer(int value);
  const std::string& MouseIcon() const;
  void SetMouseIcon(std::string value);
  bool CausesValidation() const;
  void SetCausesValidation(bool value);

  // Controls without a font (Timer, Menu, ImageList, Image, Line ...) raise 438 on Font.
  virtual bool HasFont() const { return true; }
  const forms::Font& Font() const;
  void SetFont(const forms::Font& value);

  // Z order among the form's controls: 0 brings the control to the front, 1 sends it back.
  void ZOrder(int position = 0);
  int ZPosition() const;  // 0 = frontmost

  // Moves the focus here (with the Validate chain); 5 when the control cannot take the focus.
  void SetFocus();
  bool HasFocus() const;
  void Refresh() {}
  // Whether this kind of control takes the focus at all.
  virtual bool CanTakeFocus() const { return false; }

  Event<> Click;
  Event<> DblClick;
  Event<> GotFocus;
  Event<> LostFocus;
  Event<bool& /*cancel*/> Validate;
  Event<int& /*keyCode*/, int /*shift*/> KeyDown;
  Event<int& /*keyAscii*/> KeyPress;
  Event<int& /*keyCode*/, int /*shift*/> KeyUp;
  Event<int /*button*/, int /*shift*/, float /*x*/, float /*y*/> MouseDown;
  Event<int /*button*/, int /*shift*/, float /*x*/, float /*y*/> MouseUp;

  // The user's actions. Each does nothing on a control the user cannot reach.
  // Clicks the control: the focus moves to it first (Validate may keep it away, and then nothing
  // else happens); then the control reacts as to a click (a button raises Click, a check box
  // toggles ...).
  void UserClick();
  void UserDblClick();
  // Tabs or clicks into the control; false when it cannot take the focus or validation refused.
  bool UserFocus();
  // A key pressed while the control has the focus: KeyDown, KeyPress (for keys that type a
  // character), the key's default action (Enter presses the form's default button, Esc its
  // cancel button, Space presses a button), KeyUp.
  void UserPressKey(int keyCode, int shift = 0);
  // A mouse button pressed and released over the control at (x, y) in its own twips.
  void UserMouseClick(int button, int shift, float x, float y);

  // For the parts of a control (nodes, list items, column headers, panels): loads the form when
  // it is not loaded, as every property access does, and tells the control's listeners.
  void Touch() const;
  void NotifyChanged(std::string_view property) const { Changed(property); }
  bool FormLoaded() const;

 protected:
  Control(Form& form, std::string name);

  // Raises an event through the form (see Event.h).
  template <class... Args, class... P>
  void RaiseEvent(const Event<Args...>& event, P&&... args);

  // Assigns and notifies when the value changed; true when it did.
  template <class T, class V>
  bool Update(T& field, V&& value, std::string_view property) {
    if (field == value) return false;
    field = std::forward<V>(value);
    Changed(property);
    return true;
  }
  // Runs handler code the way the form runs every handler (see Form::Dispatch).
  void RunHandler(const std::function<void()>& handler);

  // Called when the focus arrives, before GotFocus (a list gives its first item the focus).
  virtual void FocusArrived() {}
  // Called when Enabled changed (a Timer starts or stops).
  virtual void EnabledChanged() {}
  // Called whenever code sets the font, changed or not (a hosted control is given it).
  virtual void FontSet() {}
  // What a click of the user does once the control has the focus; the default raises Click.
  virtual void OnUserClick() { RaiseEvent(Click); }
  virtual void OnUserDblClick() { RaiseEvent(DblClick); }
  // The default action of a typed character that KeyPress let through.
  virtual void OnKeyAscii(int keyAscii);
  // The default action of a key that types no character (Delete ...) that KeyDown let through.
  virtual void OnKeyCode(int /*keyCode*/, int /*shift*/) {}
  // Whether the control keeps a Tab stop / TabIndex at all (Menu, Timer, ImageList do not).
  virtual bool HasTabIndex() const { return true; }

  // The form's life: Load arms timers, Unload disarms them.
  virtual void OnFormLoaded() {}
  virtual void OnFormUnloaded() {}
  // Design values: saved when the form's design is complete, put back when it unloads.
  virtual void SaveDesign() { designCommon_ = common_; }
  virtual void RestoreDesign() { common_ = designCommon_; }
  // A control array element being loaded copies the lowest element, without its contents.
  virtual void CopyFrom(const Control& other) { common_ = other.common_; }
  virtual void ClearContents() {}

  const CommonProperties& C() const {
    Touch();
    return common_;
  }
  CommonProperties& WC() {
    Touch();
    return common_;
  }

 private:
  friend class Form;
  friend class ControlArrayBase;

  Form* form_;
  std::string name_;
  std::optional<int> index_;
  bool loadedAtRunTime_ = false;
  CommonProperties common_, designCommon_;
};

// A control whose own properties are one struct: design values, copies and resets come for free.
template <class State>
class ControlWith : public Control {
 protected:
  using Control::Control;

  const State& S() const {
    Touch();
    return state_;
  }
  State& W() {
    Touch();
    return state_;
  }
  // Without loading the form (for the form's own bookkeeping).
  State& Raw() { return state_; }
  const State& Raw() const { return state_; }

  void SaveDesign() override {
    Control::SaveDesign();
    design_ = state_;
  }
  void RestoreDesign() override {
    Control::RestoreDesign();
    state_ = design_;
  }
  void CopyFrom(const Control& other) override {
    Control::CopyFrom(other);
    state_ = static_cast<const ControlWith&>(other).state_;
  }

 private:
  State state_, design_;
};

template <class... Args, class... P>
void Control::RaiseEvent(const Event<Args...>& event, P&&... args) {
  if (!event) return;
  RunHandler([&] { event.Raise(std::forward<P>(args)...); });
}

}  // namespace platform::forms
