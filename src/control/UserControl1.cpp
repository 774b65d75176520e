/*
 * Implements a two-button And/Or control for a container, late bound by dispatch id. The
 * constructor registers every member through AddMembers. MakeSurface builds the button surface and
 * routes both clicks to one Click event. InitProperties or ReadProperties set the stored
 * properties, and WriteProperties saves them. Property setters store a field and call
 * PropertyChanged, while the selected values live only in the buttons. Texts come from the
 * control's own loader objects, with the Conjunctor group and its own folder, and those objects
 * are also exposed as settable public variables.
 */
#include "control/UserControl1.h"

#include <utility>

#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/forms/PropertyBag.h"
#include "platform/system/Machine.h"

namespace control {

namespace automation = platform::automation;
namespace forms = platform::forms;
using automation::CallKind;
using automation::Variant;

namespace {

// The value a put or set gives: the last argument, as a property put passes it.
const Variant& NewValue(std::span<Variant> args) {
  // An empty argument list raises argument-not-optional; for a put with more arguments only the
  // last one counts.
  if (args.empty()) automation::Raise(automation::err::kArgumentNotOptional);
  return args.back();
}

// An object for a set: Nothing or an object; anything else does not convert.
automation::ObjectRef ObjectValue(const Variant& value) {
  if (!value.IsObject()) automation::Raise(automation::err::kTypeMismatch);
  return value.AsObject();
}

std::shared_ptr<forms::StdFont> FontValue(const Variant& value) {
  auto object = ObjectValue(value);
  auto font = std::dynamic_pointer_cast<forms::StdFont>(object);
  // Nothing yields a null font; an object of another class raises type mismatch.
  if (object && !font) automation::Raise(automation::err::kTypeMismatch);
  return font;
}

}  // namespace

UserControl1Surface::UserControl1Surface(platform::system::Process& process)
    : UserControlSurface(process, "UserControl1", 2010, 375) {
  // And spans x 120 to 855 and Or spans 1080 to 1695 on the 2010-wide surface, both at the full
  // 375 height.
  myAnd.Move(120, 0, 735, 375);
  myAnd.SetCaption("And");
  myOr.Move(1080, 0, 615, 375);
  myOr.SetCaption("Or");
}

UserControl1::UserControl1(platform::system::Machine& machine, std::string programFolder)
    : machine_(machine), programFolder_(std::move(programFolder)) {
  // Registration happens once, so every dispatch id is known before any call.
  AddMembers();
}

std::shared_ptr<forms::Form> UserControl1::MakeSurface(platform::system::Process& process) {
  auto surface = forms::New<UserControl1Surface>(process);
  // Both buttons raise the same Click without arguments; a handler tells them apart through
  // AndSelected and OrSelected.
  surface->myAnd.Click = [this] { RaiseEvent("Click"); };
  surface->myOr.Click = [this] { RaiseEvent("Click"); };
  return surface;
}

UserControl1Surface& UserControl1::Buttons() const {
  // The cast relies on Surface() being the UserControl1Surface that MakeSurface returned.
  return static_cast<UserControl1Surface&>(Surface());
}

// --- Life in the container ------------------------------------------------------------------

void UserControl1::InitProperties() {
  backColor_ = 0;
  foreColor_ = 0;
  enabled_ = false;
  // Enabled starts false, and the font is a new StdFont built from the ambient font; the And and
  // Or slots are not touched here.
  font_ = std::make_shared<forms::StdFont>(AmbientFont());
  backStyle_ = 0;
  borderStyle_ = 0;
}

void UserControl1::ReadProperties(const forms::PropertyBag& bag) {
  // Every value is converted before any is stored: a value that does not convert leaves the
  // control as it was.
  const auto backColor = automation::CLng(bag.ReadProperty("BackColor", Variant(0)));
  const auto foreColor = automation::CLng(bag.ReadProperty("ForeColor", Variant(0)));
  const bool enabled = automation::CBool(bag.ReadProperty("Enabled", Variant(false)));
  // The default is a font made from the ambient font; a stored value that is not a font raises
  // before any field changes.
  auto font =
      FontValue(bag.ReadProperty("Font", Variant(std::make_shared<forms::StdFont>(AmbientFont()))));
  const auto backStyle = automation::CInt(bag.ReadProperty("BackStyle", Variant(0)));
  const auto borderStyle = automation::CInt(bag.ReadProperty("BorderStyle", Variant(0)));
  auto andSlot = ObjectValue(bag.ReadProperty("And", Variant::Nothing()));
  auto orSlot = ObjectValue(bag.ReadProperty("Or", Variant::Nothing()));
  backColor_ = backColor;
  foreColor_ = foreColor;
  enabled_ = enabled;
  font_ = std::move(font);
  backStyle_ = backStyle;
  borderStyle_ = borderStyle;
  andSlot_ = std::move(andSlot);
  orSlot_ = std::move(orSlot);
}

void UserControl1::WriteProperties(forms::PropertyBag& bag) const {
  // Each default matches the one ReadProperties uses for the same name, so a value written and
  // read back comes out unchanged.
  bag.WriteProperty("BackColor", Variant(backColor_), Variant(0));
  bag.WriteProperty("ForeColor", Variant(foreColor_), Variant(0));
  bag.WriteProperty("Enabled", Variant(enabled_), Variant(false));
  bag.WriteProperty("Font", Variant(font_),
                    Variant(std::make_shared<forms::StdFont>(AmbientFont())));
  bag.WriteProperty("BackStyle", Variant(backStyle_), Variant(0));
  bag.WriteProperty("BorderStyle", Variant(borderStyle_), Variant(0));
  bag.WriteProperty("And", Variant(andSlot_), Variant::Nothing());
  bag.WriteProperty("Or", Variant(orSlot_), Variant::Nothing());
}

// --- Members --------------------------------------------------------------------------------

std::string UserControl1::GetResourceString(long lngResNumber) {
  // Uses loader_, the same objects the public variables expose, so a host that sets objResourceDll
  // to Nothing makes the next text set the server up again.
  return common::GetResourceString({machine_, programFolder_}, common::TextGroupOf("Conjunctor"),
                                   loader_, lngResNumber);
}

void UserControl1::SetBackColor(std::int32_t value) {
  backColor_ = value;
  PropertyChanged("BackColor");
}

void UserControl1::SetForeColor(std::int32_t value) {
  foreColor_ = value;
  PropertyChanged("ForeColor");
}

void UserControl1::SetEnabled(bool value) {
  enabled_ = value;
  // The buttons follow Enabled only through this setter.
  Buttons().myAnd.SetEnabled(value);
  Buttons().myOr.SetEnabled(value);
  PropertyChanged("Enabled");
}

void UserControl1::SetFont(std::shared_ptr<forms::StdFont> value) {
  font_ = std::move(value);
  PropertyChanged("Font");
}

void UserControl1::SetBackStyle(std::int16_t value) {
  backStyle_ = value;
  PropertyChanged("BackStyle");
}

void UserControl1::SetBorderStyle(std::int16_t value) {
  borderStyle_ = value;
  PropertyChanged("BorderStyle");
}

void UserControl1::SetOrSelectedValue(bool value) {
  // The selected values are held only by the buttons: no field, no PropertyChanged and nothing in
  // the property bag.
  Buttons().myOr.SetValue(value);
}

void UserControl1::SetAndSelectedValue(bool value) {
  Buttons().myAnd.SetValue(value);
}

bool UserControl1::AndSelected() const {
  return Buttons().myAnd.Value();
}

bool UserControl1::OrSelected() const {
  return Buttons().myOr.Value();
}

// --- Late binding ---------------------------------------------------------------------------

void UserControl1::AddPublicVariable(std::string name, long dispatchId,
                                     automation::ObjectRef& value) {
  // Get and set share one dispatch id. Both lambdas hold a reference to the field, so it must live
  // as long as the member table. The set accepts Nothing or any object and raises type mismatch
  // otherwise.
  AddMember(name, dispatchId, CallKind::PropertyGet,
            [&value](CallKind, std::span<Variant>) { return Variant(value); });
  AddMember(std::move(name), dispatchId, CallKind::PropertySet,
            [&value](CallKind, std::span<Variant> args) {
              value = ObjectValue(NewValue(args));
              return Variant();
            });
}

void UserControl1::AddMembers() {
  using Args = std::span<Variant>;
  // The three helpers adapt typed lambdas to AddMember's form; put takes the new value from the
  // last argument and returns an empty Variant.
  const auto get = [this](std::string name, long id, std::function<Variant()> read) {
    AddMember(std::move(name), id, CallKind::PropertyGet,
              [read](CallKind, Args) { return read(); });
  };
  const auto put = [this](std::string name, long id, CallKind kind,
                          std::function<void(const Variant&)> write) {
    AddMember(std::move(name), id, kind, [write](CallKind, Args args) {
      write(NewValue(args));
      return Variant();
    });
  };
  const auto method = [this](std::string name, long id, std::function<Variant(Args)> call) {
    AddMember(std::move(name), id, CallKind::Method,
              [call](CallKind, Args args) { return call(args); });
  };

  method("GetResourceString", dispid::kGetResourceString, [this](Args args) {
    // The number is taken from the last argument through CLng.
    return Variant(GetResourceString(automation::CLng(NewValue(args))));
  });
  get("BackColor", dispid::kBackColor, [this] { return Variant(backColor_); });
  put("BackColor", dispid::kBackColor, CallKind::PropertyLet,
      [this](const Variant& v) { SetBackColor(automation::CLng(v)); });
  get("ForeColor", dispid::kForeColor, [this] { return Variant(foreColor_); });
  put("ForeColor", dispid::kForeColor, CallKind::PropertyLet,
      [this](const Variant& v) { SetForeColor(automation::CLng(v)); });
  get("Enabled", dispid::kEnabled, [this] { return Variant(enabled_); });
  put("Enabled", dispid::kEnabled, CallKind::PropertyLet,
      [this](const Variant& v) { SetEnabled(automation::CBool(v)); });
  get("Font", dispid::kFont, [this] { return Variant(font_); });
  // Font is an object property, so it uses PropertySet and accepts Nothing, which clears font_;
  // the other properties use PropertyLet.
  put("Font", dispid::kFont, CallKind::PropertySet,
      [this](const Variant& v) { SetFont(FontValue(v)); });
  get("BackStyle", dispid::kBackStyle, [this] { return Variant(backStyle_); });
  put("BackStyle", dispid::kBackStyle, CallKind::PropertyLet,
      [this](const Variant& v) { SetBackStyle(automation::CInt(v)); });
  get("BorderStyle", dispid::kBorderStyle, [this] { return Variant(borderStyle_); });
  put("BorderStyle", dispid::kBorderStyle, CallKind::PropertyLet,
      [this](const Variant& v) { SetBorderStyle(automation::CInt(v)); });
  method("Refresh", dispid::kRefresh, [this](Args) {
    Refresh();
    return Variant();
  });
  // OrSelectedValue and AndSelectedValue are write-only; reading goes through the AndSelected and
  // OrSelected methods.
  put("OrSelectedValue", dispid::kOrSelectedValue, CallKind::PropertyLet,
      [this](const Variant& v) { SetOrSelectedValue(automation::CBool(v)); });
  put("AndSelectedValue", dispid::kAndSelectedValue, CallKind::PropertyLet,
      [this](const Variant& v) { SetAndSelectedValue(automation::CBool(v)); });
  method("AndSelected", dispid::kAndSelected, [this](Args) { return Variant(AndSelected()); });
  method("OrSelected", dispid::kOrSelected, [this](Args) { return Variant(OrSelected()); });
  // These let the host read or replace the loader's objects.
  AddPublicVariable("objFileSystem", dispid::kObjFileSystem, loader_.fileSystem);
  AddPublicVariable("objLocalID", dispid::kObjLocalID, loader_.localID);
  AddPublicVariable("objResourceDll", dispid::kObjResourceDll, loader_.resourceDll);
}

}  // namespace control
