// The procedures the simulated ERP answers, by class and dispatch number.
//
// Adding a procedure: write its handler in the file of its area (ContextProcedures.cpp,
// CompanyProcedures.cpp, or a new <Area>Procedures.cpp), add it to the table in that file's
// Add<Area>Procedures, and list a new Add<Area>Procedures in StandardProcedures (Procedures.cpp).
// A handler reads its arguments from the Request, reads and writes the database through prepared
// statements only, and returns an output object (bridge::OutputObject, members spelled exactly as
// the caller reads them, flags answered as 1 or 0) or, for a procedure that answers a value
// directly, that value. A refusal is a non-empty message output, not an error.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "erpsim/StatementCache.h"
#include "platform/automation/Variant.h"
#include "platform/bridge/BridgeClasses.h"
#include "platform/bridge/InputList.h"
#include "platform/bridge/OutputObject.h"
#include "platform/system/Sqlite.h"

namespace erpsim {

class Server;

// One call as the procedure sees it.
class Request {
 public:
  Request(Server& server, std::span<platform::automation::Variant> args, long manager = 0)
      : server_(server), args_(args), manager_(manager) {}

  Server& server() const { return server_; }
  // The procedure object the call came on.
  long manager() const { return manager_; }
  platform::system::SqliteDatabase& db() const;
  // The connection's kept statements (StatementCache.h).
  StatementCache& statements() const;
  std::size_t ArgumentCount() const { return args_.size(); }

  // The i-th argument (from 0) as a text, a 32-bit number or an input list; a missing argument or
  // one of the wrong kind is refused as the ERP side refuses it (a bridge error).
  std::string Text(std::size_t i) const;
  long Long(std::size_t i) const;
  const platform::bridge::InputList& List(std::size_t i) const;
  // An input list the caller may leave out: nullptr for a missing argument or Nothing.
  const platform::bridge::InputList* OptionalList(std::size_t i) const;

 private:
  const platform::automation::Variant& Argument(std::size_t i) const;

  Server& server_;
  std::span<platform::automation::Variant> args_;
  long manager_ = 0;
};

using Handler = std::function<platform::automation::Variant(Request& request)>;

struct Procedure {
  platform::bridge::ProcedureClass procedureClass;
  long dispatchId;
  std::string name;
  std::string messageMember;  // the output that carries a refusal; empty when there is none
  bool needsContext = true;   // false only for the reads of the context string itself
  Handler handler;
};

class ProcedureTable {
 public:
  void Add(Procedure procedure);
  const Procedure* Find(platform::bridge::ProcedureClass procedureClass, long dispatchId) const;

 private:
  std::vector<Procedure> procedures_;
};

// A new output object for a handler to fill.
std::shared_ptr<platform::bridge::OutputObject> NewOutput();

// A table output of one list (its name begins with "t"), named as the ERP names its lists: for the
// list "tgroup" of Longs the member "getTgroup" answers a table whose items come from
// "getLong_tgroupAt" and whose count from "sizeLong_tgroup" (and from any further size members).
void AddListTable(platform::bridge::OutputObject& output, std::string_view list,
                  platform::bridge::ListElement element,
                  std::vector<platform::automation::Variant> rows,
                  std::vector<std::string> moreSizeMembers = {});

void AddContextProcedures(ProcedureTable& table);
void AddCompanyProcedures(ProcedureTable& table);
void AddTemplateProcedures(ProcedureTable& table);
void AddDictionaryProcedures(ProcedureTable& table);
void AddMappingProcedures(ProcedureTable& table);
void AddFilterProcedures(ProcedureTable& table);
void AddQueryProcedures(ProcedureTable& table);
void AddPublishProcedures(ProcedureTable& table);
void AddSaveProcedures(ProcedureTable& table);
void AddTestRunProcedures(ProcedureTable& table);
void AddCopyProcedures(ProcedureTable& table);
void AddTemplateListProcedures(ProcedureTable& table);
void AddPropertyListProcedures(ProcedureTable& table);

// Every procedure of the simulated ERP.
ProcedureTable StandardProcedures();

}  // namespace erpsim
