// A form's default instance: the object that the form's name stands for in the Basic code
// ("frmMain.Show", "frmPublishedTemplates.typeOfAction = ..."). It is made on the first reference
// and kept by the process: Unload closes the window but leaves the object with its module-level
// variables, so the next reference loads the same object again. Its Terminate runs when the
// process ends idle; a process that ends by End, or goes while still running, lets it go
// without Terminate.
//
//   auto form = forms::DefaultInstance<frmMain>(process);
//   form->Show();
#pragma once

#include <memory>
#include <typeindex>

#include "platform/forms/Form.h"
#include "platform/forms/FormsHost.h"

namespace platform::forms {

template <class T>
std::shared_ptr<T> DefaultInstance(system::Process& process) {
  FormsHost& host = FormsOf(process);
  if (auto found = host.FindDefaultInstance(typeid(T))) return std::static_pointer_cast<T>(found);
  auto form = New<T>(process);
  host.SetDefaultInstance(typeid(T), form);
  return form;
}

// The default instance when one was made, else null (never makes one).
template <class T>
std::shared_ptr<T> FindDefaultInstance(system::Process& process) {
  return std::static_pointer_cast<T>(FormsOf(process).FindDefaultInstance(typeid(T)));
}

}  // namespace platform::forms
