/*
 * Runs a headless form through its life. EndDesign snapshots the design, Initialize runs once, and
 * Load makes a machine window and tells the host. Show positions and activates the form and, when
 * modal, hands it to the user agent; Unload puts the design values back and destroys the window.
 * Every handler runs through Dispatch, which pairs the host's EnterHandler and LeaveHandler around
 * it and holds a strong reference to the form. Property accessors go through P() and WP(), so
 * touching a property of an unloaded form runs Initialize and Load first. Controls are owned in
 * controls_, with tab order and z order kept as separate pointer lists.
 */
#include "platform/forms/Form.h"

#include <algorithm>

#include "platform/automation/Collection.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/FormsHost.h"
#include "platform/forms/Menu.h"
#include "platform/forms/MsgBox.h"
#include "platform/system/Machine.h"

namespace platform::forms {

using automation::Raise;
namespace aerr = automation::err;

namespace {

constexpr char kWindowClass[] = "KelvaneForm";

// The frame around the inner area: borders and caption, and the menu bar when there is one.
constexpr long kBorder = 60;
// With the default Height 3600 and a border, ScaleHeight is 3600 - (120 + 330) = 3150, or 2850
// once a top-level menu exists.
constexpr long kCaptionHeight = 330;
constexpr long kMenuBarHeight = 300;

}  // namespace

// Only this constructor registers the form with its process's forms host; the caption starts as
// the form's name.
Form::Form(system::Process& process, std::string name)
    : process_(process), host_(&FormsOf(process)), name_(std::move(name)) {
  props_.caption = name_;
  host_->Register(*this);
}

Form::Form(system::Process& process, std::string name, HostedSurface)
    : process_(process), host_(&FormsOf(process)), name_(std::move(name)), surface_(true) {}

Form::~Form() {
  // The window exists only between a load and the next unload, since FinishUnload resets hWnd_ to
  // 0.
  if (hWnd_ && host_) process_.machine().windows().Destroy(hWnd_);
  if (host_ && !surface_) host_->Unregister(*this);
}

system::Machine& Form::machine() const {
  return process_.machine();
}

// --- Running handlers -------------------------------------------------------------------------

void Form::Dispatch(const std::function<void()>& code) {
  // Nothing runs once the host forbids handlers, so every event raised after that point is dropped
  // silently.
  if (!host_ || !host_->MayRunHandlers()) return;
  // keep is null when no shared_ptr owns the form, and the Terminate check below is then skipped.
  std::shared_ptr<automation::Object> keep = weak_from_this().lock();
  // Copied because keep.reset() may destroy this form through New's deleter, after which host_ can
  // no longer be read.
  FormsHost* host = host_;
  // EnterHandler and LeaveHandler stay paired on both paths: the catch passes false and rethrows,
  // and a normal return passes true.
  host->EnterHandler();
  try {
    code();
    // The last reference went while the handler ran (a form that unloaded itself and that
    // nothing else holds): it terminates here, where its Terminate handler may end the process.
    if (keep && keep.use_count() == 1) RunTerminate();
  } catch (...) {
    host->LeaveHandler(false);
    throw;
  }
  // Dropping the reference here may delete the form; only the local host is used afterwards.
  keep.reset();
  host->LeaveHandler(true);
}

void Form::RunTerminate() {
  // Runs at most once: terminated_ is set before dispatching, so a release nested inside the
  // handler cannot run it again.
  if (terminated_ || !initialized_ || surface_) return;
  terminated_ = true;
  Dispatch([this] { Form_Terminate(); });
}

void Form::ReleasedByLastOwner() {
  // A surface raises no form events, and may go after its host's process.
  if (surface_) return;
  if (terminated_ || !initialized_ || !host_ || !host_->MayRunHandlers()) return;
  // A deleter cannot throw: a Terminate handler that ends the process has marked it ended, and
  // the boundary sees that; any other failure of the handler goes nowhere, as it would have when
  // the object went away.
  try {
    RunTerminate();
  } catch (const system::ProcessEnded&) {
  } catch (const std::exception&) {
  }
}

// --- Life -------------------------------------------------------------------------------------

void Form::EndDesign() {
  // Idempotent: the first call among New, Load, Show and Hide takes the snapshot, and later calls
  // return at once.
  if (phase_ != Phase::Designing) return;
  for (auto& control : controls_) control->SaveDesign();
  // designProps_ is what FinishUnload copies back into props_ at every unload.
  designProps_ = props_;
  phase_ = Phase::Unloaded;
  EnsureInitialized();
  // A surface skips LoadNow and its handlers and goes straight to Loaded.
  if (surface_) LoadSurface();
}

void Form::EnsureInitialized() {
  if (initialized_) return;
  initialized_ = true;
  if (!surface_) Dispatch([this] { Form_Initialize(); });
}

void Form::EnsureLoaded() const {
  // const_cast lets const getters trigger the implicit load; these loads are counted in
  // implicitLoads_.
  if (phase_ == Phase::Unloaded) const_cast<Form*>(this)->LoadNow(true);
}

bool Form::IsLoaded() const {
  return phase_ == Phase::Loading || phase_ == Phase::Loaded || phase_ == Phase::Unloading;
}

void Form::Load() {
  EndDesign();
  if (phase_ == Phase::Unloaded) LoadNow(false);
}

void Form::LoadNow(bool implicit) {
  // A terminated form is never reloaded. Controls removed since the last load are freed here.
  if (!host_ || !host_->MayRunHandlers() || terminated_) return;
  unloadedControls_.clear();
  Dispatch([&] {
    // Checked again inside the handler, because a nested statement may already have loaded the
    // form.
    if (phase_ != Phase::Unloaded) return;
    phase_ = Phase::Loading;
    // loadCount_ counts every load, implicitLoads_ only the ones from EnsureLoaded.
    ++loadCount_;
    if (implicit) ++implicitLoads_;
    shownSinceLoad_ = false;
    // The window's key handler routes keystrokes sent to it into ReceiveKeys.
    hWnd_ = machine().windows().Create(kWindowClass, props_.caption);
    machine().windows().Find(hWnd_)->keyHandler = [this](const std::string& keys) {
      ReceiveKeys(keys);
    };
    host_->Loaded(*this);
    try {
      for (auto& control : controls_) control->OnFormLoaded();
    } catch (...) {
      // A control that cannot be made (a hosted control whose class is not registered) fails
      // the load: the form is left unloaded, as it was.
      FinishUnload();
      throw;
    }
    // Observers see Loaded before Form_Load runs, so the handler already sees a loaded form.
    Changed("Loaded");
    try {
      Form_Load();
    } catch (...) {
      // The form stays loaded, as it does when its Load handler fails.
      if (phase_ == Phase::Loading) phase_ = Phase::Loaded;
      throw;
    }
    if (phase_ == Phase::Loading) phase_ = Phase::Loaded;
  });
}

// No window, no host notice and no events: the surface simply counts as loaded and visible.
void Form::LoadSurface() {
  phase_ = Phase::Loaded;
  ++loadCount_;
  visible_ = true;
  for (auto& control : controls_) control->OnFormLoaded();
}

void Form::Show(int modal, Form* owner) {
  EndDesign();
  Dispatch([&] {
    if (phase_ == Phase::Unloaded) {
      LoadNow(false);
      // The load did not take, either because its handler unloaded the form or because handlers
      // may no longer run.
      if (phase_ == Phase::Unloaded) Raise(err::kObjectWasUnloaded);
    }
    if (modal == vbModal && visible_) Raise(err::kFormAlreadyDisplayed);
    Form* shownModal = host_->ModalForm();
    if (modal != vbModal && !visible_ && shownModal && shownModal != this)
      Raise(err::kModelessWhileModal);
    if (owner) owner_ = owner;
    if (!visible_) {
      // Positions only on the first show after each load; a Hide followed by a Show keeps the
      // current place. Owner centring example: owner Left 1000 and Width 9000 with a form Width
      // 4800 gives 1000 + (9000 - 4800) / 2 = 3100.
      if (!shownSinceLoad_) {
        if (props_.startUpPosition == vbStartUpScreen ||
            (props_.startUpPosition == vbStartUpOwner && !owner_)) {
          props_.left = (kScreenWidth - props_.width) / 2;
          props_.top = (kScreenHeight - props_.height) / 2;
        } else if (props_.startUpPosition == vbStartUpOwner) {
          props_.left = owner_->props_.left + (owner_->props_.width - props_.width) / 2;
          props_.top = owner_->props_.top + (owner_->props_.height - props_.height) / 2;
        }
      }
      visible_ = true;
      Changed("Visible");
      if (!shownSinceLoad_) {
        shownSinceLoad_ = true;
        // Resize fires once per load, on the first show.
        Resized();
      }
    }
    // Handlers run by the steps above may have unloaded the form.
    if (!IsLoaded()) return;
    host_->Activate(this);
    // Focus goes to the first tab stop only when no control holds it yet.
    if (!active_) FirstFocus();
    if (modal != vbModal || !IsLoaded() || !visible_) return;

    modal_ = true;
    host_->PushModal(*this);
    // The guard clears modal_ and pops the modal stack even when DriveModal throws.
    struct EndModal {
      Form& form;
      ~EndModal() {
        form.modal_ = false;
        if (form.host_) form.host_->PopModal(form);
      }
    } endModal{*this};
    machine().Service<UserAgent>().DriveModal(*this);
    // A form the user agent left open is closed as by its close box (the console user's answer).
    if (modal_ && IsLoaded() && visible_) {
      // Closing may be cancelled, or skipped for a disabled form; Hide then ends the modal
      // display.
      UserClose();
      if (IsLoaded() && visible_) Hide();
    }
  });
}

void Form::Hide() {
  EndDesign();
  Dispatch([&] {
    // An unloaded form is loaded but not shown. Clearing modal_ stops Show from closing it after
    // DriveModal returns.
    if (phase_ == Phase::Unloaded) LoadNow(false);
    modal_ = false;
    if (!visible_) return;
    visible_ = false;
    Changed("Visible");
    host_->Deactivated(*this);
  });
}

bool Form::Unload() {
  return UnloadWith(vbFormCode);
}

void Form::UserClose() {
  if (!IsLoaded() || !visible_ || !props_.enabled) return;
  UnloadWith(vbFormControlMenu);
}

bool Form::UnloadWith(int unloadMode) {
  if (surface_) return false;
  // Returns true for an unloaded form and false while designing or during a nested unload, without
  // running handlers.
  if (!IsLoaded() || phase_ == Phase::Unloading) return phase_ == Phase::Unloaded;
  bool unloaded = false;
  Dispatch([&] {
    // Kept so that a cancel restores Loading or Loaded as it was.
    const Phase before = phase_;
    phase_ = Phase::Unloading;
    bool cancel = false;
    Form_QueryUnload(cancel, unloadMode);
    // Form_Unload runs only when QueryUnload did not cancel and the phase was left untouched.
    if (!cancel && phase_ == Phase::Unloading) Form_Unload(cancel);
    if (phase_ != Phase::Unloading) return;  // the process ended meanwhile
    if (cancel) {
      phase_ = before;
      return;
    }
    FinishUnload();
    unloaded = true;
  });
  return unloaded;
}

// Order matters: controls learn of the unload, run-time array elements go, and only then are
// design values restored. The host hears Deactivated before Unloaded.
void Form::FinishUnload() {
  if (visible_) {
    visible_ = false;
    Changed("Visible");
  }
  modal_ = false;
  active_ = nullptr;
  for (auto& control : controls_) control->OnFormUnloaded();
  for (ControlArrayBase* array : arrays_) array->DropRunTimeElements();
  for (auto& control : controls_) control->RestoreDesign();
  props_ = designProps_;
  if (hWnd_) {
    machine().windows().Destroy(hWnd_);
    hWnd_ = 0;
  }
  phase_ = Phase::Unloaded;
  shownSinceLoad_ = false;
  owner_ = nullptr;
  Changed("Loaded");
  host_->Deactivated(*this);
  host_->Unloaded(*this);
}

void Form::ForceUnload() {
  // No handlers run; Process::End uses this.
  if (!IsLoaded()) return;
  FinishUnload();
}

void Form::Resized() {
  if (!IsLoaded()) return;
  // Resize runs only while the form is loaded; Width, Height and WindowState changes call it
  // outside design.
  Dispatch([this] { Form_Resize(); });
}

// --- Statements and properties ----------------------------------------------------------------

void Form::Move(long left, std::optional<long> top, std::optional<long> width,
                std::optional<long> height) {
  // Left is always set; each other value changes only when given, and each setter loads the form
  // first.
  SetLeft(left);
  if (top) SetTop(*top);
  if (width) SetWidth(*width);
  if (height) SetHeight(*height);
}

void Form::PopupMenu(Menu& menu, int flags, std::optional<float> x, std::optional<float> y,
                     Menu* defaultMenu) {
  EnsureLoaded();
  // A missing x or y is recorded as 0.
  popups_.push_back({menu.Name(), x.value_or(0), y.value_or(0),
                     defaultMenu ? defaultMenu->Name() : std::string()});
  Changed("PopupMenu");
  machine().Service<UserAgent>().DrivePopup(*this, menu);
}

void Form::SetFocus() {
  EnsureLoaded();
  // Raises error 5 when the form is hidden or disabled, after loading it.
  if (!visible_ || !props_.enabled) Raise(aerr::kInvalidProcedureCall);
  host_->Activate(this);
}

const FormProperties& Form::P() const {
  EnsureLoaded();
  return props_;
}

// Setters use WP, so setting a property also loads an unloaded form.
FormProperties& Form::WP() {
  EnsureLoaded();
  return props_;
}

const std::string& Form::Caption() const {
  return P().caption;
}

void Form::SetCaption(std::string value) {
  // Setters that compare first raise no Changed for an unchanged value; the others notify every
  // time.
  if (WP().caption == value) return;
  props_.caption = std::move(value);
  if (system::Window* window = hWnd_ ? machine().windows().Find(hWnd_) : nullptr)
    window->caption = props_.caption;
  Changed("Caption");
}

const std::string& Form::Icon() const {
  return P().icon;
}
void Form::SetIcon(std::string value) {
  WP().icon = std::move(value);
  Changed("Icon");
}

long Form::Left() const {
  return P().left;
}
long Form::Top() const {
  return P().top;
}
long Form::Width() const {
  return P().width;
}
long Form::Height() const {
  return P().height;
}

void Form::SetLeft(long value) {
  if (WP().left == value) return;
  props_.left = value;
  Changed("Left");
}

void Form::SetTop(long value) {
  if (WP().top == value) return;
  props_.top = value;
  Changed("Top");
}

void Form::SetWidth(long value) {
  // Checked before WP, so a negative size is rejected without loading the form.
  if (value < 0) Raise(err::kInvalidPropertyValue);
  if (WP().width == value) return;
  props_.width = value;
  Changed("Width");
  if (phase_ != Phase::Designing) Resized();
}

void Form::SetHeight(long value) {
  if (value < 0) Raise(err::kInvalidPropertyValue);
  if (WP().height == value) return;
  props_.height = value;
  Changed("Height");
  if (phase_ != Phase::Designing) Resized();
}

namespace {

// Only a menu without a parent menu puts a menu bar on the form.
bool HasMenuBar(const std::vector<std::unique_ptr<Control>>& controls) {
  for (const auto& control : controls)
    if (auto* menu = dynamic_cast<const Menu*>(control.get()); menu && !menu->ParentMenu())
      return true;
  return false;
}

}  // namespace

long Form::ScaleWidth() const {
  const auto& p = P();
  const long border = p.borderStyle == vbBSNone ? 0 : kBorder;
  // Clamped so that a form narrower than its borders reports 0, not a negative width.
  return std::max(0L, p.width - 2 * border);
}

long Form::ScaleHeight() const {
  const auto& p = P();
  long frame = 0;
  if (p.borderStyle != vbBSNone) frame = 2 * kBorder + kCaptionHeight;
  if (HasMenuBar(controls_)) frame += kMenuBarHeight;
  return std::max(0L, p.height - frame);
}

void Form::SetClientSize(long scaleWidth, long scaleHeight) {
  // Adds the frame size to the inner size. Example: a bordered form without menus,
  // SetClientSize(4800, 2400), gives Width 4920 and Height 2850.
  SetWidth(scaleWidth + (Width() - ScaleWidth()));
  SetHeight(scaleHeight + (Height() - ScaleHeight()));
}

bool Form::Visible() const {
  EnsureLoaded();
  return visible_;
}

void Form::SetVisible(bool value) {
  // True shows the form modeless; False hides it, loading it if needed.
  if (value)
    Show();
  else
    Hide();
}

bool Form::Enabled() const {
  return P().enabled;
}
void Form::SetEnabled(bool value) {
  if (WP().enabled == value) return;
  props_.enabled = value;
  Changed("Enabled");
}

int Form::WindowState() const {
  return P().windowState;
}
void Form::SetWindowState(int value) {
  // Values outside vbNormal..vbMaximized are rejected; other setters such as BorderStyle store any
  // value.
  if (value < vbNormal || value > vbMaximized) Raise(err::kInvalidPropertyValue);
  if (WP().windowState == value) return;
  props_.windowState = value;
  Changed("WindowState");
  if (phase_ != Phase::Designing) Resized();
}

int Form::BorderStyle() const {
  return P().borderStyle;
}
void Form::SetBorderStyle(int value) {
  WP().borderStyle = value;
  Changed("BorderStyle");
}
bool Form::ControlBox() const {
  return P().controlBox;
}
void Form::SetControlBox(bool value) {
  WP().controlBox = value;
  Changed("ControlBox");
}
bool Form::MinButton() const {
  return P().minButton;
}
void Form::SetMinButton(bool value) {
  WP().minButton = value;
  Changed("MinButton");
}
bool Form::MaxButton() const {
  return P().maxButton;
}
void Form::SetMaxButton(bool value) {
  WP().maxButton = value;
  Changed("MaxButton");
}
bool Form::ShowInTaskbar() const {
  return P().showInTaskbar;
}
void Form::SetShowInTaskbar(bool value) {
  WP().showInTaskbar = value;
  Changed("ShowInTaskbar");
}
int Form::StartUpPosition() const {
  return P().startUpPosition;
}
void Form::SetStartUpPosition(int value) {
  WP().startUpPosition = value;
  Changed("StartUpPosition");
}
long Form::HelpContextID() const {
  return P().helpContextID;
}
void Form::SetHelpContextID(long value) {
  WP().helpContextID = value;
  Changed("HelpContextID");
}
int Form::MousePointer() const {
  return P().mousePointer;
}
void Form::SetMousePointer(int value) {
  if (WP().mousePointer == value) return;
  props_.mousePointer = value;
  Changed("MousePointer");
}
long Form::BackColor() const {
  return P().backColor;
}
void Form::SetBackColor(long value) {
  WP().backColor = value;
  Changed("BackColor");
}
long Form::ForeColor() const {
  return P().foreColor;
}
void Form::SetForeColor(long value) {
  WP().foreColor = value;
  Changed("ForeColor");
}
const forms::Font& Form::Font() const {
  return P().font;
}
void Form::SetFont(const forms::Font& value) {
  WP().font = value;
  Changed("Font");
}

// Reading hWnd loads the form, so the window exists.
long Form::hWnd() const {
  EnsureLoaded();
  return hWnd_;
}

Control* Form::ActiveControl() const {
  EnsureLoaded();
  return active_;
}

// --- Controls ---------------------------------------------------------------------------------

std::vector<Control*> Form::Controls() const {
  EnsureLoaded();
  std::vector<Control*> all;
  for (const auto& control : controls_) all.push_back(control.get());
  return all;
}

Control* Form::FindControl(std::string_view name, std::optional<int> index) const {
  for (const auto& control : controls_)
    if (automation::EqualsIgnoreCase(control->name_, name) && (!index || control->index_ == index))
      return control.get();
  return nullptr;
}

Control& Form::Controls(std::string_view name) const {
  EnsureLoaded();
  Control* found = FindControl(name, std::nullopt);
  if (!found) Raise(err::kControlNotFound, {}, "Control '" + std::string(name) + "' not found");
  // The name belongs to a control array element, so the indexed form of the call must be used.
  if (found->index_) Raise(err::kObjectNotAnArray);
  return *found;
}

Control& Form::Controls(std::string_view name, int index) const {
  EnsureLoaded();
  // The first lookup tells a missing name (730) from a missing array element.
  if (!FindControl(name, std::nullopt))
    Raise(err::kControlNotFound, {}, "Control '" + std::string(name) + "' not found");
  Control* found = FindControl(name, index);
  if (!found) Raise(err::kControlArrayElementMissing);
  return *found;
}

Control& Form::AddControl(std::unique_ptr<Control> control, std::optional<int> index,
                          bool runtime) {
  // Duplicate names are checked only for design-time controls; run-time elements are not checked.
  if (!runtime && FindControl(control->name_, index))
    throw std::logic_error("two controls named " + control->name_ + " on " + name_);
  Control& added = *control;
  added.index_ = index;
  added.loadedAtRunTime_ = runtime;
  controls_.push_back(std::move(control));
  if (added.HasTabIndex()) tabOrder_.push_back(&added);
  // A new control goes in front, since zOrder_ lists the front first.
  zOrder_.insert(zOrder_.begin(), &added);
  return added;
}

void Form::RemoveControl(Control& control) {
  // Dropping active_, the order entries and container links leaves no pointer to the removed
  // control.
  if (active_ == &control) active_ = nullptr;
  std::erase(tabOrder_, &control);
  std::erase(zOrder_, &control);
  for (const auto& other : controls_)
    if (other->common_.container == &control) other->common_.container = nullptr;
  control.OnFormUnloaded();
  const auto found = std::find_if(controls_.begin(), controls_.end(),
                                  [&](const auto& c) { return c.get() == &control; });
  if (found == controls_.end()) return;
  // Kept until the next load: the control's own handler may be running.
  unloadedControls_.push_back(std::move(*found));
  controls_.erase(found);
}

int Form::TabIndexOf(const Control& control) const {
  const auto found = std::find(tabOrder_.begin(), tabOrder_.end(), &control);
  // Returns tabOrder_.size() for a control that is not in the tab order.
  return static_cast<int>(found - tabOrder_.begin());
}

void Form::SetTabIndexOf(Control& control, int position) {
  std::erase(tabOrder_, &control);
  // A position past the end puts the control last.
  position = std::min<int>(position, static_cast<int>(tabOrder_.size()));
  tabOrder_.insert(tabOrder_.begin() + position, &control);
}

int Form::ZPositionOf(const Control& control) const {
  const auto found = std::find(zOrder_.begin(), zOrder_.end(), &control);
  return static_cast<int>(found - zOrder_.begin());
}

void Form::SetZOrderOf(Control& control, int position) {
  std::erase(zOrder_, &control);
  // Position 0 brings the control to the front; any other value sends it to the back.
  if (position == 0)
    zOrder_.insert(zOrder_.begin(), &control);
  else
    zOrder_.push_back(&control);
}

// --- Focus and keys ---------------------------------------------------------------------------

bool Form::MoveFocus(Control* target, bool byCode) {
  const bool reachable = target && target->CanTakeFocus() && target->IsReachable();
  if (!reachable) {
    // A call from code raises error 5; a user move just fails.
    if (byCode) Raise(aerr::kInvalidProcedureCall);
    return false;
  }
  // The form is activated even when the target already has focus.
  if (!surface_) host_->Activate(this);
  if (active_ == target) return true;
  Control* from = active_;
  // The control that loses the focus validates when the one that gets it causes validation.
  if (from && target->common_.causesValidation) {
    bool cancel = false;
    from->RaiseEvent(from->Validate, cancel);
    // A cancelled Validate leaves the focus where it was.
    if (cancel) return false;
  }
  // The Validate handler may have unloaded the form.
  if (!IsLoaded()) return false;
  active_ = target;
  Changed("ActiveControl");
  // LostFocus on the old control comes before GotFocus on the new one.
  if (from) from->RaiseEvent(from->LostFocus);
  target->FocusArrived();
  target->RaiseEvent(target->GotFocus);
  return true;
}

void Form::FirstFocus() {
  for (Control* control : tabOrder_)
    if (control->CanTakeFocus() && control->common_.tabStop && control->IsReachable()) {
      MoveFocus(control, false);
      return;
    }
}

void Form::FocusNext(const Control& from) {
  const auto start = std::find(tabOrder_.begin(), tabOrder_.end(), &from);
  if (start == tabOrder_.end()) return;
  const std::size_t count = tabOrder_.size();
  const std::size_t at = static_cast<std::size_t>(start - tabOrder_.begin());
  // Wraps around and stops before returning to from itself. Example: with 4 entries and from at
  // index 3, the candidates are indexes 0, 1 and 2.
  for (std::size_t step = 1; step < count; ++step) {
    Control* next = tabOrder_[(at + step) % count];
    if (next->CanTakeFocus() && next->common_.tabStop && next->IsReachable()) {
      MoveFocus(next, false);
      return;
    }
  }
}

void Form::ClickButton(bool defaultButton) {
  for (const auto& control : controls_) {
    auto* button = dynamic_cast<CommandButton*>(control.get());
    if (!button || !button->IsReachable()) continue;
    // The first reachable button in creation order with Default or Cancel set wins.
    if (defaultButton ? button->Default() : button->Cancel()) {
      button->RaiseEvent(button->Click);
      return;
    }
  }
}

void Form::ReceiveKeys(std::string_view keys) {
  const auto press = [this](int keyCode, int shift) {
    // With no active control, only Enter and Esc do anything: they click the default or cancel
    // button.
    if (active_)
      active_->UserPressKey(keyCode, shift);
    else if (keyCode == vbKeyReturn || keyCode == vbKeyEscape)
      ClickButton(keyCode == vbKeyReturn);
  };
  int shift = 0;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const char c = keys[i];
    if (c == '+' || c == '^' || c == '%') {
      // Modifiers accumulate and apply only to the next key; shift resets after each key. For
      // example, "+{TAB}" is Tab with vbShiftMask.
      shift |= c == '+' ? vbShiftMask : c == '^' ? vbCtrlMask : vbAltMask;
      continue;
    }
    if (c == '{') {
      // The search starts at i + 2, so "{}}" names the key "}". An unclosed brace ends the
      // parsing.
      const std::size_t end = keys.find('}', i + 2);
      if (end == std::string_view::npos) break;
      const std::string name = automation::FoldCase(keys.substr(i + 1, end - i - 1));
      i = end;
      if (name == "f1") {
        const Control* focus = active_;
        // The active control's help context wins when it is nonzero; otherwise the form's is used.
        // Nothing opens without an application help file.
        const long context = focus && focus->common_.helpContextID ? focus->common_.helpContextID
                                                                   : props_.helpContextID;
        const std::string& file = process_.app().helpFile;
        if (!file.empty()) machine().help().Show(file, HH_HELP_CONTEXT, context);
      } else if (name == "enter") {
        press(vbKeyReturn, shift);
      } else if (name == "esc" || name == "escape") {
        press(vbKeyEscape, shift);
      } else if (name == "tab") {
        press(vbKeyTab, shift);
      } else if (name == "del" || name == "delete") {
        press(vbKeyDelete, shift);
      } else if (name == "bs" || name == "backspace") {
        press(vbKeyBack, shift);
      } else if (name.size() == 1) {
        // Any other one-character name is pressed as its upper-case character code.
        press(std::toupper(static_cast<unsigned char>(name[0])), shift);
      }
    } else if (c == '~') {
      press(vbKeyReturn, shift);
    } else if (std::isalpha(static_cast<unsigned char>(c))) {
      // Letters become key presses. "A" gives code 65 with vbShiftMask, and "a" gives 65 without
      // it.
      press(std::toupper(static_cast<unsigned char>(c)),
            shift | (std::isupper(static_cast<unsigned char>(c)) ? vbShiftMask : 0));
    } else if (active_) {
      int ascii = static_cast<unsigned char>(c);
      // Other characters raise KeyPress; a handler that sets ascii to 0 keeps OnKeyAscii from
      // running. Modifiers are ignored here.
      active_->RaiseEvent(active_->KeyPress, ascii);
      if (ascii != 0) active_->OnKeyAscii(ascii);
    }
    shift = 0;
  }
}

}  // namespace platform::forms
