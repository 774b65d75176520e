// A server program's public classes on a machine: each registered with the machine's class
// registry (ProgID, class id, the program's file "<program folder>\<exe name>.exe"), each object a
// client creates made in the program's one running process (ServerProcess, ServerObject.h).
// Installing a program again changes nothing.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string_view>

#include "platform/automation/Object.h"

namespace platform::system {

class Machine;
class Process;

// One public class of a server program, and how an object of it is made in the program's process.
struct ServerClass {
  std::string_view progId;
  std::string_view classId;
  std::function<automation::ObjectRef(std::shared_ptr<Process>)> make;
};

// A class whose objects are T(process).
template <class T>
ServerClass ServerClassOf(std::string_view progId, std::string_view classId) {
  return {progId, classId, [](std::shared_ptr<Process> process) -> automation::ObjectRef {
            return std::make_shared<T>(std::move(process));
          }};
}

void InstallServer(Machine& machine, std::string_view exeName,
                   std::initializer_list<ServerClass> classes);

}  // namespace platform::system
