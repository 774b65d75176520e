// The Word or Excel of its own that each renaming starts: made new, minimised and shown. When it
// cannot be had, one failure line names the application (text 346 with its name text) for the
// file, and an instance that was made is ended again.
#pragma once

#include <memory>
#include <string_view>

#include "common/TextLoader.h"
#include "language/GlossendState.h"
#include "language/RenameSteps.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/ClassRegistry.h"
#include "platform/system/Machine.h"

namespace language {

// `show` minimises and shows the instance, `end` quits it without saving anything.
template <typename Application, typename Show, typename End>
std::shared_ptr<Application> StartRenamingInstance(platform::system::Process& process,
                                                   std::string_view progId, long nameText,
                                                   std::string_view fileName, Show show, End end) {
  using platform::automation::AutomationError;
  std::shared_ptr<Application> instance;
  try {
    instance =
        std::dynamic_pointer_cast<Application>(process.machine().classes().CreateObject(progId));
    if (!instance) platform::automation::Raise(429);
    show(*instance);
    return instance;
  } catch (const AutomationError&) {
    process.State<GlossendState>().strLogControl = common::GetResourceString(process, nameText);
    LogRenameFailure(process, fileName);
  }
  try {
    if (instance) end(*instance);
  } catch (const AutomationError&) {
    // An instance that cannot be ended has gone already.
  }
  return nullptr;
}

}  // namespace language
