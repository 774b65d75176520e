// Errors raised by the bridge: an exception on the ERP side reaches the caller as an automation
// error whose source is the exception's class name, so it always begins with "java".
#pragma once

#include <string>
#include <string_view>

namespace platform::bridge {

// The number an exception of the ERP side arrives with ("exception occurred").
inline constexpr long kBridgeErrorNumber = -2147352567;

inline constexpr std::string_view kIllegalArgument = "java.lang.IllegalArgumentException";
inline constexpr std::string_view kIllegalState = "java.lang.IllegalStateException";
inline constexpr std::string_view kIndexOutOfBounds = "java.lang.ArrayIndexOutOfBoundsException";
inline constexpr std::string_view kClassNotFound = "java.lang.ClassNotFoundException";

[[noreturn]] void RaiseBridgeError(std::string_view source, std::string description);

}  // namespace platform::bridge
