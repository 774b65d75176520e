/*
 * Turns logged entries into the text lines tests compare. ToString picks a format by step;
 * ManagerName writes the class name, "#", the manager number and one quote mark for each
 * registration beyond the first. Lines, LinesOf and CallsOf walk entries_ in the order logged and
 * keep that order.
 */
#include "erpsim/CallLog.h"

#include "platform/automation/Conversions.h"

namespace erpsim {
namespace {

using platform::automation::Variant;

std::string DescribeValue(const Variant& value) {
  if (value.IsEmpty()) return "Empty";
  if (value.IsString()) return "\"" + value.AsString() + "\"";
  // An object Variant may hold no object: that shows as Nothing, any other object by its TypeName.
  if (value.IsObject()) return value.IsNothing() ? "Nothing" : value.AsObject()->TypeName();
  // Anything else, such as a number, goes through CStr and is shown unquoted.
  return platform::automation::CStr(value);
}

std::string ManagerName(const LogEntry& entry, int reference) {
  std::string name(platform::bridge::ClassInfo(entry.procedureClass).name);
  name += "#" + std::to_string(entry.manager);
  // Reference 1 or less adds no mark; reference 3 adds two, as in "MappingManager#2''".
  for (int i = 1; i < reference; ++i) name += "'";
  return name;
}

std::string ArgumentList(const LogEntry& entry) {
  std::string text = "(";
  for (std::size_t i = 0; i < entry.arguments.size(); ++i)
    text += (i ? ", " : "") + Describe(entry.arguments[i]);
  return text + ")";
}

}  // namespace

std::string Describe(const LoggedArgument& argument) {
  // An empty list name marks a plain value, not an input list.
  if (argument.list.empty()) return DescribeValue(argument.value);
  std::string text = argument.list + "[";
  for (std::size_t i = 0; i < argument.rows.size(); ++i)
    text += (i ? ", " : "") + DescribeValue(argument.rows[i]);
  return text + "]";
}

std::string LogEntry::ToString() const {
  const std::string id = std::to_string(dispatchId);
  switch (step) {
    case Step::SessionChain:
    case Step::CreateUserSession:
      return member;
    case Step::Create:
      return "create " + ManagerName(*this, 1);
    case Step::AddManager:
      // Shows the reference before and after: with reference 2 this prints "MappingManager#2 ->
      // MappingManager#2'".
      return "addmanager " + ManagerName(*this, reference - 1) + " -> " +
             ManagerName(*this, reference);
    case Step::Reset:
      return ManagerName(*this, reference) + " reset " + id;
    case Step::SetContext:
      return ManagerName(*this, reference) + " setcontext " + id + ArgumentList(*this);
    case Step::Call:
      return ManagerName(*this, reference) + " call " + id + " " + member + ArgumentList(*this);
    case Step::ReleaseOutput:
      return ManagerName(*this, reference) + " release output";
    case Step::Release:
      return "release " + ManagerName(*this, 1);
  }
  // Reached only for a value outside the listed steps.
  return {};
}

std::vector<std::string> CallLog::Lines() const {
  std::vector<std::string> lines;
  for (const auto& entry : entries_) lines.push_back(entry.ToString());
  return lines;
}

std::vector<std::string> CallLog::LinesOf(long manager) const {
  std::vector<std::string> lines;
  for (const auto& entry : entries_)
    if (entry.manager == manager) lines.push_back(entry.ToString());
  return lines;
}

std::vector<LogEntry> CallLog::CallsOf(platform::bridge::ProcedureClass procedureClass,
                                       long dispatchId) const {
  std::vector<LogEntry> calls;
  for (const auto& entry : entries_)
    if (entry.step == Step::Call && entry.procedureClass == procedureClass &&
        entry.dispatchId == dispatchId)
      calls.push_back(entry);
  return calls;
}

}  // namespace erpsim
