// A template as a whole: its header and options, its registration, whether it writes data back,
// and the description and permission of a table.
#include <optional>

#include "erpsim/Procedures.h"
#include "erpsim/Templates.h"
#include "platform/bridge/BridgeError.h"

namespace erpsim {

using platform::automation::Variant;
using platform::bridge::ProcedureClass;
using platform::system::SqliteDatabase;

namespace {

// Flags arrive as 1 (true) and 2 (false) and are kept and answered as 1 and 0.
std::int64_t StoredFlag(long flag) {
  return flag == 1 ? 1 : 0;
}

std::optional<std::string> TableDescription(SqliteDatabase& db, const std::string& code) {
  auto query = db.Prepare("SELECT description FROM dictionary_tables WHERE code = ?");
  query.Bind(1, code);
  if (!query.Step()) return std::nullopt;
  return query.Text(0);
}

// The dictionary's own spelling of a table code, which the designer may send in lower case.
std::optional<std::string> DictionaryCode(SqliteDatabase& db, const std::string& code) {
  auto query = db.Prepare("SELECT code FROM dictionary_tables WHERE code = ? COLLATE NOCASE");
  query.Bind(1, code);
  if (!query.Step()) return std::nullopt;
  return query.Text(0);
}

// ReadTemplateHeader(template, hostKind): the main table, its description and the options.
Variant ReadTemplateHeader(Request& request) {
  const std::string name = request.Text(0);
  const long hostKind = request.Long(1);
  auto output = NewOutput();
  auto query = request.db().Prepare(
      "SELECT t.main_table, coalesce(d.description, ''), t.multi_document, "
      "t.link_to_send_to_menu, t.use_from_client, t.host_kind FROM templates t "
      "LEFT JOIN dictionary_tables d ON d.code = t.main_table WHERE t.name = ?");
  query.Bind(1, name);
  if (!query.Step()) {
    output->Set("getOermes", NotRegistered(name));
    return output;
  }
  if (query.Int(5) != hostKind) {
    output->Set("getOermes", "The template \"" + name + "\" is not a " +
                                 (hostKind == 1 ? "Word" : "Excel") + " template.");
    return output;
  }
  output->Set("getOermes", "");
  output->Set("getOqarntable", query.Text(0));
  output->Set("getOqarntabledescription", query.Text(1));
  output->Set("getOmultidocument", static_cast<std::int32_t>(query.Int(2)));
  output->Set("getOlinktosendtomenu", static_cast<std::int32_t>(query.Int(3)));
  output->Set("getOusefromclient", static_cast<std::int32_t>(query.Int(4)));
  return output;
}

// RegisterTemplate(template, description, directory, table, hostKind, multiDocument). A Word
// template needs its main table; an Excel template may come without one (its tables are chosen as
// it is designed).
Variant RegisterTemplate(Request& request) {
  const std::string name = request.Text(0);
  const std::string sent = request.Text(3);
  const long hostKind = request.Long(4);
  const bool withoutTable = hostKind == 2 && sent.empty();
  const auto table =
      withoutTable ? std::optional<std::string>("") : DictionaryCode(request.db(), sent);
  auto output = NewOutput();
  std::string refusal;
  if (name.empty())
    refusal = "A template needs a name.";
  else if (hostKind != 1 && hostKind != 2)
    refusal = "A template is either a Word (1) or an Excel (2) template.";
  else if (TemplateExists(request.db(), name))
    refusal = "A template named \"" + name + "\" is already registered.";
  else if (!table)
    refusal = "The table \"" + sent + "\" is not in the data dictionary.";
  if (refusal.empty())
    request.db()
        .Prepare(
            "INSERT INTO templates (name, description, directory, main_table, host_kind, "
            "multi_document) VALUES (?, ?, ?, ?, ?, ?)")
        .Bind(1, name)
        .Bind(2, request.Text(1))
        .Bind(3, request.Text(2))
        .Bind(4, *table)
        .Bind(5, std::int64_t{hostKind})
        .Bind(6, StoredFlag(request.Long(5)))
        .Run();
  output->Set("getOmess", refusal);
  return output;
}

// SaveTemplateOptions(template, mainTable, multiDocument, linkToSendToMenu, useFromClient).
Variant SaveTemplateOptions(Request& request) {
  const std::string name = request.Text(0);
  const std::string table = request.Text(1);
  auto output = NewOutput();
  std::string refusal;
  if (!TemplateExists(request.db(), name))
    refusal = NotRegistered(name);
  else if (!TableDescription(request.db(), table))
    refusal = "The table \"" + table + "\" is not in the data dictionary.";
  else
    request.db()
        .Prepare(
            "UPDATE templates SET main_table = ?, multi_document = ?, link_to_send_to_menu = ?, "
            "use_from_client = ? WHERE name = ?")
        .Bind(1, table)
        .Bind(2, StoredFlag(request.Long(2)))
        .Bind(3, StoredFlag(request.Long(3)))
        .Bind(4, StoredFlag(request.Long(4)))
        .Bind(5, name)
        .Run();
  output->Set("getOsavermes", refusal);
  return output;
}

// TemplateManager.ConvertTemplate(template, mode). Mode 1 only asks: "WriteTmpl" when a property of
// the template is written back to the ERP (direction 3), else "".
Variant ConvertTemplate(Request& request) {
  const std::string name = request.Text(0);
  if (request.Long(1) != 1)
    platform::bridge::RaiseBridgeError(platform::bridge::kIllegalArgument,
                                       "ConvertTemplate: only mode 1 (ask) is served");
  auto query = request.db().Prepare(
      "SELECT 1 FROM template_properties WHERE template = ? AND trim(direction) = '3'");
  query.Bind(1, name);
  auto output = NewOutput();
  output->Set("errMessConv", query.Step() ? "WriteTmpl" : "");
  return output;
}

// ReadTableDescription(table): "Error" for a table the dictionary does not hold; codes compare
// without regard to letter case.
Variant ReadTableDescription(Request& request) {
  const std::string table = request.Text(0);
  auto query = request.db().Prepare(
      "SELECT description, permission FROM dictionary_tables WHERE code = ? COLLATE NOCASE");
  query.Bind(1, table);
  auto output = NewOutput();
  const bool known = query.Step();
  output->Set("getOqarntabledescription", known ? query.Text(0) : std::string("Error"));
  output->Set("getOqarntablepermission", static_cast<std::int32_t>(known ? query.Int(1) : 0));
  return output;
}

}  // namespace

void AddTemplateProcedures(ProcedureTable& table) {
  using enum ProcedureClass;
  table.Add({MappingManager, 102, "RegisterTemplate", "getOmess", true, RegisterTemplate});
  table.Add(
      {MappingManager, 110, "SaveTemplateOptions", "getOsavermes", true, SaveTemplateOptions});
  table.Add({MappingManager, 125, "ReadTableDescription", "", true, ReadTableDescription});
  table.Add({MappingManager, 138, "ReadTemplateHeader", "getOermes", true, ReadTemplateHeader});
  table.Add({TemplateManager, 102, "ConvertTemplate", "errMessConv", true, ConvertTemplate});
}

}  // namespace erpsim
