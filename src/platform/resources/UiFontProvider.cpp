/*
 * Serves the user-interface-font class. Each object made by the class registry answers both
 * dispatch id 1 and the name "FillFont" with one shared handler. The handler reads the font from
 * the current user's registry key and writes it into the caller's font argument.
 */
#include "platform/resources/UiFontProvider.h"

#include <cstdlib>
#include <memory>

#include "platform/automation/AutomationError.h"
#include "platform/automation/DispatchObject.h"
#include "platform/system/Machine.h"

namespace platform::resources {
namespace {

using automation::CallKind;
using automation::Variant;

forms::Font UserInterfaceFont(system::Machine& machine) {
  forms::Font font;
  font.Name = "Tahoma";
  font.Size = 8;
  auto& registry = machine.registry();
  if (auto name = registry.QueryValue(system::Hive::CurrentUser, kUiFontKey, "Name"))
    font.Name = name->AsString();
  // A size text that does not parse, or is zero or less, keeps 8: "9.5" gives 9.5, but "abc"
  // parses to 0 and leaves 8.
  if (auto size = registry.QueryValue(system::Hive::CurrentUser, kUiFontKey, "Size")) {
    const float points = std::strtof(size->AsString().c_str(), nullptr);
    if (points > 0) font.Size = points;
  }
  return font;
}

class UiFontProvider : public automation::DispatchObject {
 public:
  explicit UiFontProvider(system::Machine& machine) {
    auto fill = [&machine](CallKind, std::span<Variant> args) {
      if (args.empty()) automation::Raise(automation::err::kArgumentNotOptional);
      // A font object is filled in place; anything else is replaced by a new font object.
      auto target =
          std::dynamic_pointer_cast<FontObject>(args[0].IsObject() ? args[0].AsObject() : nullptr);
      // The new object is stored back into args[0], so a caller that passed a variable by
      // reference finds the font object in it.
      if (!target) {
        target = std::make_shared<FontObject>();
        args[0] = Variant(target);
      }
      target->font = UserInterfaceFont(machine);
      return Variant();
    };
    AddMember(1, fill);
    AddMember("FillFont", fill);
  }
  std::string TypeName() const override { return "UiFontProvider"; }
};

}  // namespace

void InstallUiFontProvider(system::Machine& machine) {
  machine.classes().RegisterClass(
      {std::string(kUiFontProviderProgId), std::string(kUiFontProviderClsid), "UiFont.dll"},
      [&machine](const automation::ClassRegistration&) {
        return std::make_shared<UiFontProvider>(machine);
      });
}

}  // namespace platform::resources
