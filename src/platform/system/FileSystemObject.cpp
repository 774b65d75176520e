/*
 * Gives the scripting object one late-bound member, FileExists, which asks the machine's file
 * system about its first argument as text; with no argument it raises argument-not-optional.
 */
#include "platform/system/FileSystemObject.h"

#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/system/Machine.h"

namespace platform::system {

FileSystemObject::FileSystemObject(Machine& machine) {
  AddMember("FileExists", [&machine](automation::CallKind, std::span<automation::Variant> args) {
    if (args.empty()) automation::Raise(automation::err::kArgumentNotOptional);
    return automation::Variant(machine.files().FileExists(automation::CStr(args[0])));
  });
}

}  // namespace platform::system
