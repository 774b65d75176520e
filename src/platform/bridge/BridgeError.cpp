/*
 * Turns an exception from the ERP side into an automation error carrying the bridge's fixed
 * number.
 */
#include "platform/bridge/BridgeError.h"

#include "platform/automation/AutomationError.h"

namespace platform::bridge {

void RaiseBridgeError(std::string_view source, std::string description) {
  automation::Raise(kBridgeErrorNumber, std::string(source), std::move(description));
}

}  // namespace platform::bridge
