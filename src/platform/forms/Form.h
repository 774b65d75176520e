// A headless form of the Basic forms package: a model with state, events and the statements that
// drive it (Load, Show, Hide, Unload), belonging to one Process.
//
// Writing a dialog
// ----------------
// A dialog is a class deriving from Form. Its constructor is its design: it creates the controls
// as typed members, sets their design values and wires their handlers. Create dialogs with
// forms::New<T>(process, ...), never on the stack.
//
//   class frmOptions : public forms::Form {
//    public:
//     explicit frmOptions(system::Process& process) : Form(process, "frmOptions") {
//       SetCaption("Options");
//       SetClientSize(4800, 2400);
//       chkUse.Move(120, 120, 3000, 255);
//       cmdOK.SetDefault(true);
//       cmdCancel.SetCancel(true);
//       cmdCancel.SetCausesValidation(false);
//       On(cmdOK.Click, &frmOptions::cmdOK_Click);
//       cmdCancel.Click = [this] { Unload(); };
//     }
//     forms::CheckBox& chkUse = Add<forms::CheckBox>("chkUse");
//     forms::CommandButton& cmdOK = Add<forms::CommandButton>("cmdOK");
//     forms::CommandButton& cmdCancel = Add<forms::CommandButton>("cmdCancel");
//     forms::ControlArray<forms::TextBox> txtValue{*this, "txtValue"};  // elements: Add(0) ...
//     bool accepted = false;  // module-level state: survives Unload, like the form object
//
//    protected:
//     void Form_Load() override { chkUse.SetValue(forms::vbChecked); }
//     void Form_Unload(bool& cancel) override { ... }
//
//    private:
//     void cmdOK_Click() { accepted = true; Unload(); }
//   };
//
//   auto form = forms::New<frmOptions>(process);
//   form->Show(forms::vbModal);  // the machine's user agent drives it (a test's script)
//
// Late binding of controls: Controls<ListView>("ListView1") finds a control by name on any form
// (730 when there is none), Controls<T>(name, index) an element of a control array. To give every
// control a font: for (Control* c : form.Controls()) if (c->HasFont()) c->SetFont(font);
//
// Driving a dialog in a test: install testing_support::ScriptedUser on the machine, queue the
// answers of the message boxes and a script per modal form, and act as the user with the User...
// members of the controls (UserClick, UserType, UserPressKey, UserSelect, UserClickNode,
// UserClickItem ...) or form.UserClose(); advance the machine's fake clock to fire timers.
//
// The design values are taken when the constructor has run (New does it); every Unload puts the
// controls back to them and destroys control array elements loaded at run time, so the next Load
// starts from the design again, while the dialog's own member variables (module-level state) stay.
// Reading or setting a property of a control of an unloaded form loads the form (Initialize the
// first time, then Load), as a first reference does in the forms package; tests see it in
// LoadCount() and ImplicitLoadCount().
//
// Life: Initialize (first reference) -> Load -> Resize and Activate (Show) -> QueryUnload ->
// Unload -> Terminate when the last reference to the form object goes (or when the process ends
// idle). A loaded form keeps its process alive; when its last form unloads and no client holds one
// of its objects, the process ends by itself and the Terminate handlers of the forms still alive
// run then. Process::End unloads every form without running any handler.
//
// Handlers run synchronously and may nest; a handler may unload its own form (the form object
// stays alive until the handler returns). A ProcessEnded thrown by a handler passes through the
// form to the boundary that catches it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/automation/AutomationError.h"
#include "platform/automation/Object.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Control.h"
#include "platform/forms/Font.h"
#include "platform/forms/Observable.h"

namespace platform::system {
class Machine;
class Process;
}  // namespace platform::system

namespace platform::forms {

class ControlArrayBase;
class FormsHost;
class Menu;

// The form's own properties, put back to their design values at Unload.
struct FormProperties {
  std::string caption;
  std::string icon;
  long left = 0, top = 0, width = 4800, height = 3600;
  bool enabled = true;
  int windowState = vbNormal;
  int borderStyle = vbSizable;
  bool controlBox = true, minButton = true, maxButton = true, showInTaskbar = true;
  int startUpPosition = vbStartUpWindowsDefault;
  long helpContextID = 0;
  int mousePointer = vbDefault;
  long backColor = vbButtonFace;
  long foreColor = vbButtonText;
  Font font;
};

// One PopupMenu call as it was made.
struct PopupRecord {
  std::string menu;
  float x = 0, y = 0;
  std::string defaultItem;  // the bold entry, "" when none
};

class Form : public automation::Object, public Observable {
 public:
  Form(system::Process& process, std::string name);
  ~Form() override;
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  std::string TypeName() const override { return name_; }
  // The form's name ("frmMain"); reading it never loads the form.
  const std::string& Name() const { return name_; }
  system::Process& process() const { return process_; }
  system::Machine& machine() const;

  // The statements.
  void Load();
  // Loads when needed, shows and activates the form. Modal: the machine's user agent drives the
  // form until it is hidden or unloaded; a form the agent leaves open is closed as by its close
  // box. 400 when a visible form is shown modally, 401 when a modeless form is shown while a
  // modal form of the process is displayed, 364 when the form unloaded itself while loading.
  void Show(int modal = vbModeless, Form* owner = nullptr);
  void Hide();
  // QueryUnload (vbFormCode), Unload; false when a handler cancelled. Nothing for an unloaded form.
  bool Unload();
  void Move(long left, std::optional<long> top = {}, std::optional<long> width = {},
            std::optional<long> height = {});
  // Pops a menu (a Menu with entries) up at (x, y) of the form, the pointer position when not
  // given; defaultMenu is shown bold. The user agent may click an entry; its Click runs before
  // PopupMenu returns.
  void PopupMenu(Menu& menu, int flags = 0, std::optional<float> x = {},
                 std::optional<float> y = {}, Menu* defaultMenu = nullptr);
  void SetFocus();
  void Refresh() {}

  // Properties (each loads the form when it is not loaded).
  const std::string& Caption() const;
  void SetCaption(std::string value);
  const std::string& Icon() const;
  void SetIcon(std::string value);
  long Left() const;
  long Top() const;
  long Width() const;
  long Height() const;
  void SetLeft(long value);
  void SetTop(long value);
  void SetWidth(long value);
  void SetHeight(long value);
  // The inner area below the caption and menu bar, inside the borders.
  long ScaleWidth() const;
  long ScaleHeight() const;
  // Sets Width and Height from the inner size (how the designs give their sizes).
  void SetClientSize(long scaleWidth, long scaleHeight);
  bool Visible() const;
  void SetVisible(bool value);  // True shows modeless, False hides
  bool Enabled() const;
  void SetEnabled(bool value);
  int WindowState() const;
  void SetWindowState(int value);
  int BorderStyle() const;
  void SetBorderStyle(int value);
  bool ControlBox() const;
  void SetControlBox(bool value);
  bool MinButton() const;
  void SetMinButton(bool value);
  bool MaxButton() const;
  void SetMaxButton(bool value);
  bool ShowInTaskbar() const;
  void SetShowInTaskbar(bool value);
  int StartUpPosition() const;
  void SetStartUpPosition(int value);
  long HelpContextID() const;
  void SetHelpContextID(long value);
  int MousePointer() const;
  void SetMousePointer(int value);
  long BackColor() const;
  void SetBackColor(long value);
  long ForeColor() const;
  void SetForeColor(long value);
  const forms::Font& Font() const;
  void SetFont(const forms::Font& value);
  // The window handle (made when the form loads; SendKeys and SetWindowPos reach the form by it).
  long hWnd() const;
  Control* ActiveControl() const;

  // The Controls collection: every control in order of creation (menus and timers included).
  std::vector<Control*> Controls() const;
  // A control by name (without regard to letter case): 730 when there is none; 343 when the name
  // is a control array's (use the index form).
  Control& Controls(std::string_view name) const;
  Control& Controls(std::string_view name, int index) const;
  // The same, typed: 13 when the control is of another kind.
  template <class T>
  T& Controls(std::string_view name) const;
  template <class T>
  T& Controls(std::string_view name, int index) const;

  // What the form's life has been (never loads the form).
  bool IsLoaded() const;
  bool IsShownModally() const { return modal_; }
  bool IsInitialized() const { return initialized_; }
  bool IsTerminated() const { return terminated_; }
  long LoadCount() const { return loadCount_; }
  long ImplicitLoadCount() const { return implicitLoads_; }
  Form* Owner() const { return owner_; }
  const std::vector<PopupRecord>& Popups() const { return popups_; }

  // The user closes the window with its close box: QueryUnload (vbFormControlMenu), Unload.
  void UserClose();
  // Keystrokes sent to the form's window (SendKeys while it is the active window): "{F1}" opens
  // the help file at the help context of the active control or the form, "{ENTER}" and "~" and
  // "{ESC}" and "{TAB}" are pressed on the active control, other characters are typed into it.
  void ReceiveKeys(std::string_view keys);

  // Runs handler code: keeps the form object alive meanwhile, runs nothing once the process has
  // ended, and after the outermost handler lets a form released meanwhile terminate and an idle
  // process end. Every event of the form and its controls is raised through here.
  void Dispatch(const std::function<void()>& code);

 protected:
  // Design: a control of the form (in the constructor). Names are unique without regard to case.
  template <class T>
  T& Add(std::string name);
  // Wires an event to a member function of the dialog.
  template <class D, class... A>
  void On(Event<A...>& event, void (D::*handler)(A...)) {
    event.Handle([this, handler](A... args) {
      (static_cast<D*>(this)->*handler)(std::forward<A>(args)...);
    });
  }

  // A hosted control's surface (UserControl.h): it holds and runs controls like a form, in the
  // process of the form that hosts the control, but is none of that process's forms: it keeps
  // nothing alive, is not in the Forms collection, has no window and raises no form events. It is
  // loaded and shown when made (forms::New), and never activated.
  struct HostedSurface {};
  Form(system::Process& process, std::string name, HostedSurface);

  // The form's events.
  virtual void Form_Initialize() {}
  virtual void Form_Load() {}
  virtual void Form_Activate() {}
  virtual void Form_Deactivate() {}
  virtual void Form_Resize() {}
  virtual void Form_QueryUnload(bool& cancel, int unloadMode) {}
  virtual void Form_Unload(bool& cancel) {}
  virtual void Form_Terminate() {}

 private:
  friend class Control;
  friend class ControlArrayBase;
  friend class FormsHost;
  friend class Screen;
  template <class T, class... Args>
  friend std::shared_ptr<T> New(system::Process& process, Args&&... args);

  enum class Phase { Designing, Unloaded, Loading, Loaded, Unloading };

  // Implicit load on first reference (no-op while designing, loading, loaded or unloading).
  void EnsureLoaded() const;
  void LoadNow(bool implicit);
  void EndDesign();
  void EnsureInitialized();
  void LoadSurface();  // a hosted surface, at the end of its design
  bool UnloadWith(int unloadMode);
  void FinishUnload();  // what every Unload does after its handlers agreed
  void ForceUnload();   // Process::End: no handlers
  void RunTerminate();  // once, when the object goes or the process ends idle
  void ReleasedByLastOwner();
  void Resized();
  void FirstFocus();
  // Enter and Esc: the default or the cancel button, when it can be reached, is clicked.
  void ClickButton(bool defaultButton);
  void FocusNext(const Control& from);

  // Controls.
  Control& AddControl(std::unique_ptr<Control> control, std::optional<int> index, bool runtime);
  void RemoveControl(Control& control);
  bool MoveFocus(Control* target, bool byCode);
  int TabIndexOf(const Control& control) const;
  void SetTabIndexOf(Control& control, int position);
  int ZPositionOf(const Control& control) const;
  void SetZOrderOf(Control& control, int position);
  Control* FindControl(std::string_view name, std::optional<int> index) const;
  const FormProperties& P() const;
  FormProperties& WP();
  void RegisterArray(ControlArrayBase& array) { arrays_.push_back(&array); }

  system::Process& process_;
  FormsHost* host_;
  std::string name_;
  Phase phase_ = Phase::Designing;
  bool initialized_ = false;
  bool terminated_ = false;
  bool surface_ = false;
  bool visible_ = false;
  bool modal_ = false;
  bool shownSinceLoad_ = false;
  long hWnd_ = 0;
  Form* owner_ = nullptr;
  FormProperties props_, designProps_;
  std::vector<std::unique_ptr<Control>> controls_;
  std::vector<std::unique_ptr<Control>> unloadedControls_;  // freed once no handler runs
  std::vector<Control*> tabOrder_;
  std::vector<Control*> zOrder_;  // front first
  std::vector<ControlArrayBase*> arrays_;
  Control* active_ = nullptr;
  long loadCount_ = 0;
  long implicitLoads_ = 0;
  std::vector<PopupRecord> popups_;
};

// Creates a form object: the constructor is its design, which is complete when New returns. The
// object's Terminate runs when the last reference to it goes.
template <class T, class... Args>
std::shared_ptr<T> New(system::Process& process, Args&&... args) {
  std::shared_ptr<T> form(new T(process, std::forward<Args>(args)...), [](T* f) {
    f->ReleasedByLastOwner();
    delete f;
  });
  form->EndDesign();
  return form;
}

template <class T>
T& Form::Add(std::string name) {
  auto control = std::make_unique<T>(*this, std::move(name));
  return static_cast<T&>(AddControl(std::move(control), std::nullopt, false));
}

template <class T>
T& Form::Controls(std::string_view name) const {
  auto* typed = dynamic_cast<T*>(&Controls(name));
  if (!typed) automation::Raise(automation::err::kTypeMismatch);
  return *typed;
}

template <class T>
T& Form::Controls(std::string_view name, int index) const {
  auto* typed = dynamic_cast<T*>(&Controls(name, index));
  if (!typed) automation::Raise(automation::err::kTypeMismatch);
  return *typed;
}

}  // namespace platform::forms
