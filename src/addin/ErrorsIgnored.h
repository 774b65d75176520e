// The members that work on command bars run with errors ignored, statement by statement: a failing
// Office call (a missing bar or control, a refused property) skips that statement and the member
// goes on with the next. Each statement is its own PassOver:
//
//   PassOver([&] { PrestowControl(process, 1, 16)->Delete(); });
//
// A failing test goes on with the first statement of its true branch, so whatever the test reads
// counts as true when it cannot be read (a missing Boolean workbook property, for instance):
//
//   if (TrueWhenFailing([&] { return CBool(Property(workbook, "WriteToQarn")); })) ...
//
// Only automation errors are passed over; anything else (a fault of the program) goes on.
#pragma once

#include "platform/automation/AutomationError.h"
#include "platform/automation/ObjectVariable.h"

namespace addin {

using platform::automation::PassOver;

// A step that sets an object variable: the variable is Nothing when the step fails, never the
// object an earlier step left there, so what follows cannot work on some other bar or control.
template <class T, class Get>
void SetOrNothing(platform::automation::ObjectVariable<T>& variable, Get&& get) {
  variable = nullptr;
  PassOver([&] { variable = get(); });
}

template <class Test>
bool TrueWhenFailing(Test&& test) {
  try {
    return test();
  } catch (const platform::automation::AutomationError&) {
    return true;
  }
}

}  // namespace addin
