// UserControl1: the condition joiner, the one control of the Conjunctor library. Two option
// buttons, "And" and "Or", in one group; the filter editor holds one in each condition row (the
// control array ctlConjunctor) and binds to it late, by dispatch id, so the ids below are a
// contract with it.
//
// Selection: a click of the user on a button selects it, clears the other and raises Click. The
// host's AndSelectedValue / OrSelectedValue = True does the same through the option button (which
// raises no Click when it was selected already); = False clears that button only, silently.
//
// The stored properties (BackColor, ForeColor, Enabled, Font, BackStyle, BorderStyle and the "And"
// and "Or" slots) are kept and persisted in the container's property bag; only Enabled acts on the
// buttons, and only when put. The selection is never persisted: the host sets it at run time.
//
// GetResourceString is the system's text loader in the control's own group (GetConjunctor), with
// its objects in the public variables objLocalID, objFileSystem and objResourceDll: the control
// lives in its host's process, whose text group and server are not its own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "common/TextLoader.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/StdFont.h"
#include "platform/forms/UserControl.h"

namespace platform::system {
class Machine;
}

namespace control {

// Members of the default interface _UserControl1.
namespace dispid {
inline constexpr long kGetResourceString = 0x60030007;
inline constexpr long kBackColor = 0x68030006;
inline constexpr long kForeColor = 0x68030005;
inline constexpr long kEnabled = 0x68030004;
inline constexpr long kBackStyle = 0x68030003;
inline constexpr long kBorderStyle = 0x68030002;
inline constexpr long kFont = -512;  // the standard font identifier
inline constexpr long kRefresh = 0x60030008;
inline constexpr long kOrSelectedValue = 0x68030001;
inline constexpr long kAndSelectedValue = 0x68030000;
inline constexpr long kAndSelected = 0x60030009;
inline constexpr long kOrSelected = 0x6003000A;
inline constexpr long kObjFileSystem = 0x4003000B;
inline constexpr long kObjLocalID = 0x4003000C;
inline constexpr long kObjResourceDll = 0x4003000D;
}  // namespace dispid

// The events of __UserControl1. Only Click is ever raised; the others are declared for the
// container with their arguments (all by reference).
struct EventDeclaration {
  long dispatchId;
  std::string_view name;
  std::string_view arguments;
};
inline constexpr EventDeclaration kEvents[] = {
    {1, "Click", ""},
    {2, "DblClick", ""},
    {3, "KeyDown", "KeyCode As Integer, Shift As Integer"},
    {4, "KeyPress", "KeyAscii As Integer"},
    {5, "KeyUp", "KeyCode As Integer, Shift As Integer"},
    {6, "MouseDown", "Button As Integer, Shift As Integer, X As Single, Y As Single"},
    {7, "MouseMove", "Button As Integer, Shift As Integer, X As Single, Y As Single"},
    {8, "MouseUp", "Button As Integer, Shift As Integer, X As Single, Y As Single"},
};

// The surface: 2010 x 375 twips with the two option buttons of one group.
class UserControl1Surface : public platform::forms::UserControlSurface {
 public:
  explicit UserControl1Surface(platform::system::Process& process);
  platform::forms::OptionButton& myAnd = Add<platform::forms::OptionButton>("myAnd");
  platform::forms::OptionButton& myOr = Add<platform::forms::OptionButton>("myOr");
};

class UserControl1 : public platform::forms::UserControl {
 public:
  // programFolder: the folder the library was installed in, whose "\lang" the text loader reads.
  UserControl1(platform::system::Machine& machine, std::string programFolder);
  std::string TypeName() const override { return "UserControl1"; }

  void InitProperties() override;
  void ReadProperties(const platform::forms::PropertyBag& bag) override;
  void WriteProperties(platform::forms::PropertyBag& bag) const override;

  std::string GetResourceString(long lngResNumber);
  std::int32_t BackColor() const { return backColor_; }
  void SetBackColor(std::int32_t value);
  std::int32_t ForeColor() const { return foreColor_; }
  void SetForeColor(std::int32_t value);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  const std::shared_ptr<platform::forms::StdFont>& Font() const { return font_; }
  void SetFont(std::shared_ptr<platform::forms::StdFont> value);
  std::int16_t BackStyle() const { return backStyle_; }
  void SetBackStyle(std::int16_t value);
  std::int16_t BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(std::int16_t value);
  void Refresh() {}
  void SetOrSelectedValue(bool value);
  void SetAndSelectedValue(bool value);
  bool AndSelected() const;
  bool OrSelected() const;

  // The text loader's public variables.
  common::TextLoaderObjects& LoaderObjects() { return loader_; }

 protected:
  std::shared_ptr<platform::forms::Form> MakeSurface(platform::system::Process& process) override;

 private:
  UserControl1Surface& Buttons() const;
  void AddMembers();
  void AddPublicVariable(std::string name, long dispatchId, platform::automation::ObjectRef& value);

  platform::system::Machine& machine_;
  std::string programFolder_;
  std::int32_t backColor_ = 0;
  std::int32_t foreColor_ = 0;
  bool enabled_ = false;
  std::shared_ptr<platform::forms::StdFont> font_;
  std::int16_t backStyle_ = 0;
  std::int16_t borderStyle_ = 0;
  platform::automation::ObjectRef andSlot_, orSlot_;
  common::TextLoaderObjects loader_;
};

}  // namespace control
