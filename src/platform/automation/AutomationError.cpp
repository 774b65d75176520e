/*
 * Builds the runtime's error object and raises it. Raise fills an empty description from
 * StandardDescription's table of Basic error numbers, then throws an AutomationError whose what()
 * text is that description.
 */
#include "platform/automation/AutomationError.h"

namespace platform::automation {

// The base std::runtime_error is built first and copies description, so description can be moved
// into description_ afterwards; both then hold the same text.
AutomationError::AutomationError(long number, std::string source, std::string description)
    : std::runtime_error(description),
      number_(number),
      source_(std::move(source)),
      description_(std::move(description)) {}

std::string StandardDescription(long number) {
  switch (number) {
    case err::kReturnWithoutGoSub:
      return "Return without GoSub";
    case err::kInvalidProcedureCall:
      return "Invalid procedure call or argument";
    case err::kOverflow:
      return "Overflow";
    case err::kOutOfMemory:
      return "Out of memory";
    case err::kSubscriptOutOfRange:
      return "Subscript out of range";
    case err::kDivisionByZero:
      return "Division by zero";
    case err::kTypeMismatch:
      return "Type mismatch";
    case err::kBadFileNameOrNumber:
      return "Bad file name or number";
    case err::kFileNotFound:
      return "File not found";
    case err::kFileAlreadyExists:
      return "File already exists";
    case err::kDiskFull:
      return "Disk full";
    case err::kPermissionDenied:
      return "Permission denied";
    case err::kPathFileAccessError:
      return "Path/File access error";
    case err::kPathNotFound:
      return "Path not found";
    case err::kObjectVariableNotSet:
      return "Object variable or With block variable not set";
    case err::kInvalidUseOfNull:
      return "Invalid use of Null";
    case err::kObjectRequired:
      return "Object required";
    case err::kCannotCreateObject:
      return "ActiveX component can't create object";
    case err::kMemberNotSupported:
      return "Object doesn't support this property or method";
    case err::kArgumentNotOptional:
      return "Argument not optional";
    case err::kKeyAlreadyInCollection:
      return "This key is already associated with an element of this collection";
    // Any number without a case here gets this generic text. That includes application errors such
    // as 1004.
    default:
      return "Application-defined or object-defined error";
  }
}

void Raise(long number, std::string source, std::string description) {
  // Only an empty description is replaced. Raising 6 with no text gives "Overflow", while a text
  // that is given is kept even for a standard number.
  if (description.empty()) description = StandardDescription(number);
  throw AutomationError(number, std::move(source), std::move(description));
}

}  // namespace platform::automation
