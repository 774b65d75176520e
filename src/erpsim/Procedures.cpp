/*
 * Implements how a procedure reads its call and how the procedure table is built. Request forwards
 * db and statements to its Server and turns each argument into a text, number or input list,
 * raising a bridge error for a missing argument or one of the wrong kind. ProcedureTable keeps
 * procedures in a vector and finds one by class and dispatch number. AddListTable names a list's
 * output members, and StandardProcedures fills a table from every area's Add function.
 */
#include "erpsim/Procedures.h"

#include <stdexcept>

#include "erpsim/Server.h"
#include "platform/automation/Conversions.h"
#include "platform/bridge/BridgeError.h"

namespace erpsim {

using platform::automation::Variant;
namespace bridge = platform::bridge;

platform::system::SqliteDatabase& Request::db() const {
  return server_.database();
}

StatementCache& Request::statements() const {
  return server_.statements();
}

const Variant& Request::Argument(std::size_t i) const {
  // The message counts arguments from 1, so index 0 is reported as "Argument 1".
  if (i >= args_.size())
    bridge::RaiseBridgeError(bridge::kIllegalArgument,
                             "Argument " + std::to_string(i + 1) + " is missing");
  return args_[i];
}

std::string Request::Text(std::size_t i) const {
  const Variant& value = Argument(i);
  // Only objects and arrays are refused; every other kind is converted by CStr.
  if (value.IsObject() || value.IsArray())
    bridge::RaiseBridgeError(bridge::kIllegalArgument,
                             "Argument " + std::to_string(i + 1) + " is not a text");
  return platform::automation::CStr(value);
}

long Request::Long(std::size_t i) const {
  const Variant& value = Argument(i);
  // A text is accepted as well as a number and left to CLng to convert.
  if (!value.IsNumber() && !value.IsString())
    bridge::RaiseBridgeError(bridge::kIllegalArgument,
                             "Argument " + std::to_string(i + 1) + " is not a number");
  return platform::automation::CLng(value);
}

const bridge::InputList& Request::List(std::size_t i) const {
  const Variant& value = Argument(i);
  const bridge::InputList* list = nullptr;
  // An object of another class fails the dynamic_cast and is refused like a non-object.
  if (value.IsObject() && !value.IsNothing())
    list = dynamic_cast<const bridge::InputList*>(value.AsObject().get());
  if (!list)
    bridge::RaiseBridgeError(bridge::kIllegalArgument,
                             "Argument " + std::to_string(i + 1) + " is not an input list");
  return *list;
}

const bridge::InputList* Request::OptionalList(std::size_t i) const {
  // A non-object or Nothing counts as left out. Any other object goes through List, so one that is
  // not an input list is still refused.
  if (i >= args_.size() || !args_[i].IsObject() || args_[i].IsNothing()) return nullptr;
  return &List(i);
}

void ProcedureTable::Add(Procedure procedure) {
  const auto& info = bridge::ClassInfo(procedure.procedureClass);
  // These two dispatch numbers belong to the class itself, so a procedure may not take them.
  if (procedure.dispatchId == info.reset || procedure.dispatchId == info.setContext)
    throw std::logic_error("dispatch number of the class's reset or set-context: " +
                           procedure.name);
  // A class and dispatch number pair may appear once, so Find never has two candidates.
  if (Find(procedure.procedureClass, procedure.dispatchId))
    throw std::logic_error("procedure added twice: " + procedure.name);
  procedures_.push_back(std::move(procedure));
}

const Procedure* ProcedureTable::Find(bridge::ProcedureClass procedureClass,
                                      long dispatchId) const {
  for (const auto& procedure : procedures_)
    if (procedure.procedureClass == procedureClass && procedure.dispatchId == dispatchId)
      return &procedure;
  return nullptr;
}

std::shared_ptr<bridge::OutputObject> NewOutput() {
  return std::make_shared<bridge::OutputObject>();
}

void AddListTable(bridge::OutputObject& output, std::string_view list, bridge::ListElement element,
                  std::vector<Variant> rows, std::vector<std::string> moreSizeMembers) {
  // Any element other than Long is named "String".
  const std::string type = element == bridge::ListElement::Long ? "Long" : "String";
  const std::string name(list);
  // Example: list "tgroup" of Longs gives "sizeLong_tgroup", the table member "getTgroup" and the
  // item member "getLong_tgroupAt".
  std::vector<std::string> sizes{"size" + type + "_" + name};
  sizes.insert(sizes.end(), moreSizeMembers.begin(), moreSizeMembers.end());
  // "tgroup" is answered by "getTgroup".
  output.AddTable("getT" + name.substr(1))
      ->SetList("get" + type + "_" + name + "At", std::move(sizes), std::move(rows));
}

ProcedureTable StandardProcedures() {
  // Because Add rejects duplicates, two areas that claim the same procedure throw here while the
  // table is being built.
  ProcedureTable table;
  AddContextProcedures(table);
  AddCompanyProcedures(table);
  AddTemplateProcedures(table);
  AddDictionaryProcedures(table);
  AddMappingProcedures(table);
  AddFilterProcedures(table);
  AddQueryProcedures(table);
  AddPublishProcedures(table);
  AddSaveProcedures(table);
  AddTestRunProcedures(table);
  AddCopyProcedures(table);
  AddTemplateListProcedures(table);
  AddPropertyListProcedures(table);
  return table;
}

}  // namespace erpsim
