// The command line the ERP side starts Papermint with: nine fields, each ended by "@", cut one
// after the other from the start of the argument text (common/CommandLineField.h); what follows
// the ninth "@" is ignored.
//
//   Qarn@SetTemplate@C:\Temp\Offer.dot@1@12@0@17@100@1@
//   0    1           2                  3 4  5 6  7   8
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/CommandLineField.h"
#include "platform/automation/AutomationError.h"

namespace generator {

using common::CutField;

// A number field: the number at its start read with "." as the decimal point whatever the regional
// settings (blanks skipped, 0 when there is none), rounded half to even into 32 bits; 6 when it
// does not fit.
std::int32_t ReadNumberField(std::string_view field);

// Runs a step that reads the argument text. The error it raises refuses the text: it is kept in
// `refused` ("the argument text: <description>") for the run's outcome, then raised on.
template <class Step>
auto RefusingCommandLine(std::string& refused, Step&& step) -> decltype(step()) {
  try {
    return step();
  } catch (const platform::automation::AutomationError& error) {
    refused = "the argument text: " + error.description();
    throw;
  }
}

}  // namespace generator
