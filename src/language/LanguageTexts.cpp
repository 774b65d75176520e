/*
 * Fetches one text in a given language by registering that language's resource library with
 * regsvr32, then asking a newly made "reszdl20.Resources" server for the number. Both public
 * functions lead to the same fetch. Any failure along the way gives an empty string: the library
 * check, the registration or the server call.
 */
#include "language/LanguageTexts.h"

#include <vector>

#include "language/LanguageTable.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/ClassRegistry.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/DispatchObject.h"
#include "platform/system/Machine.h"

namespace language::modGeneral {
namespace {

using platform::automation::AutomationError;
using platform::automation::Variant;

// The window style for Shell, so the registration runs without a visible window.
constexpr int vbHide = 0;

std::string LanguageText(platform::system::Process& process, std::string_view code, long number) {
  if (!LanguageDllExists(process, code)) return {};
  auto& machine = process.machine();
  try {
    // Shell carries the registration out before it returns: the wait the server relies on.
    machine.Shell("regsvr32 /s \"" + LanguageLibraryPath(process, code) + "\"", vbHide);
  } catch (const AutomationError&) {
    // A registration that raises gives "" rather than asking a server that may still answer in
    // another language.
    return {};
  }
  try {
    platform::automation::ObjectRef server = machine.classes().CreateObject("reszdl20.Resources");
    // The server receives the text number as a 32-bit integer argument.
    std::vector<Variant> args{Variant(static_cast<std::int32_t>(number))};
    std::string text = platform::automation::CStr(platform::automation::CallByName(
        server, "GetPrestow", platform::automation::CallKind::Method, args));
    // The server is released before returning, so the next fetch makes a fresh one after its own
    // registration.
    server = nullptr;
    return text;
  } catch (const AutomationError&) {
    return {};
  }
}

}  // namespace

std::string GetFromLanguageText(platform::system::Process& process, std::string_view code,
                                long number) {
  return LanguageText(process, code, number);
}

std::string GetToLanguageText(platform::system::Process& process, std::string_view code,
                              long number) {
  return LanguageText(process, code, number);
}

}  // namespace language::modGeneral
