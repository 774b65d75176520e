// The one error type of the automation runtime: what the Basic runtime calls Err, with a number, a
// source and a description. Every failure that a caller could catch with "On Error" is one of
// these.
#pragma once

#include <stdexcept>
#include <string>

namespace platform::automation {

// Standard error numbers of the Basic runtime.
namespace err {
inline constexpr long kReturnWithoutGoSub = 3;
inline constexpr long kInvalidProcedureCall = 5;
inline constexpr long kOverflow = 6;
inline constexpr long kOutOfMemory = 7;
inline constexpr long kSubscriptOutOfRange = 9;
inline constexpr long kDivisionByZero = 11;
inline constexpr long kTypeMismatch = 13;
inline constexpr long kBadFileNameOrNumber = 52;
inline constexpr long kFileNotFound = 53;
inline constexpr long kFileAlreadyExists = 58;
inline constexpr long kDiskFull = 61;
inline constexpr long kPermissionDenied = 70;
inline constexpr long kPathFileAccessError = 75;
inline constexpr long kPathNotFound = 76;
inline constexpr long kObjectVariableNotSet = 91;
inline constexpr long kInvalidUseOfNull = 94;
inline constexpr long kObjectRequired = 424;
inline constexpr long kCannotCreateObject = 429;
inline constexpr long kMemberNotSupported = 438;
inline constexpr long kArgumentNotOptional = 449;
inline constexpr long kKeyAlreadyInCollection = 457;
}  // namespace err

class AutomationError : public std::runtime_error {
 public:
  AutomationError(long number, std::string source, std::string description);

  long number() const { return number_; }
  const std::string& source() const { return source_; }
  const std::string& description() const { return description_; }

 private:
  long number_;
  std::string source_;
  std::string description_;
};

// The runtime's own description of a standard error number ("Overflow", "Type mismatch" ...);
// "Application-defined or object-defined error" for any other number.
std::string StandardDescription(long number);

// Err.Raise: an empty description takes the standard one.
[[noreturn]] void Raise(long number, std::string source = {}, std::string description = {});

// On Error Resume Next for one step: the step's AutomationError is passed over and the caller
// goes on with its next step. Anything else (the process ending) passes through.
template <class Step>
void PassOver(Step&& step) {
  try {
    step();
  } catch (const AutomationError&) {
  }
}

}  // namespace platform::automation
