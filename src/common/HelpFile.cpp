/*
 * Chooses the help file once per process and stores it in the application's helpFile; any later
 * call sees it set and returns at once.
 */
#include "common/HelpFile.h"

#include "platform/automation/Conversions.h"
#include "platform/resources/LanguageLibrary.h"
#include "platform/resources/ResourceServer.h"
#include "platform/system/Machine.h"

namespace common {

void SetHelpFile(platform::system::Process& process) {
  auto& app = process.app();
  if (!app.helpFile.empty()) return;
  auto& machine = process.machine();
  // The language code is the text of a call on an object created by class id.
  auto localId = machine.classes().CreateObject(platform::resources::kLocalIdClsid);
  std::vector<platform::automation::Variant> none;
  const std::string code = platform::automation::CStr(localId->InvokeId(1, none));
  const std::string folder = app.path + "\\help\\hlpVantrel";
  // Only a plain language code may become part of the file name.
  if (platform::resources::IsValidLanguageCode(code) &&
      machine.files().FileExists(folder + code + ".chm")) {
    app.helpFile = folder + code + ".chm";
    return;
  }
  // Used when the code is not a valid language code or has no file. The path is not checked for
  // existence.
  app.helpFile = folder + "20.chm";
}

}  // namespace common
