// Starting the Office application a validator works in.
#pragma once

#include <memory>
#include <string_view>

#include "platform/automation/AutomationError.h"
#include "platform/system/Machine.h"
#include "platform/system/Process.h"

namespace validator {

// A new instance by its ProgID, as CreateObject makes it; 429 when the class is not registered or
// makes something else.
template <class Application>
std::shared_ptr<Application> CreateApplication(platform::system::Process& process,
                                               std::string_view progId) {
  auto application =
      std::dynamic_pointer_cast<Application>(process.machine().classes().CreateObject(progId));
  if (!application) platform::automation::Raise(platform::automation::err::kCannotCreateObject);
  return application;
}

}  // namespace validator
