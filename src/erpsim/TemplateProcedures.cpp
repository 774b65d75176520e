// A template as a whole: its header and options, its registration, whether it writes data back,
// and the description and permission of a table.
#include <optional>

#include "erpsim/Procedures.h"
#include "erpsim/Templates.h"
#include "platform/bridge/BridgeError.h"
#include "platform/system/FileSystem.h"

namespace erpsim {

using platform::automation::Variant;
using platform::bridge::ProcedureClass;
using platform::system::IsPlainFileName;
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

constexpr long kExcelHost = 2;

std::optional<long> HostKindOf(SqliteDatabase& db, const std::string& name) {
  auto query = db.Prepare("SELECT host_kind FROM templates WHERE name = ?");
  query.Bind(1, name);
  if (!query.Step()) return std::nullopt;
  return static_cast<long>(query.Int(0));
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
  else if (!IsPlainFileName(name))
    refusal = "\"" + name + "\" is not a template file name.";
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

// SaveTemplateOptions(template, mainTable, multiDocument, linkToSendToMenu, useFromClient). An
// Excel template may still be without its main table, as it was registered.
Variant SaveTemplateOptions(Request& request) {
  const std::string name = request.Text(0);
  const std::string table = request.Text(1);
  auto output = NewOutput();
  std::string refusal;
  const auto kind = HostKindOf(request.db(), name);
  if (!kind)
    refusal = NotRegistered(name);
  else if (!(table.empty() && *kind == kExcelHost) && !TableDescription(request.db(), table))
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
// the template is written back to the ERP (direction 3), else "". Mode 2 converts: every property
// written back becomes one that is read, and the template is marked read-only; a template the ERP
// does not keep is refused.
Variant ConvertTemplate(Request& request) {
  const std::string name = request.Text(0);
  const long mode = request.Long(1);
  auto output = NewOutput();
  if (mode == 2) {
    if (!TemplateExists(request.db(), name)) {
      output->Set("errMessConv", NotRegistered(name));
      return output;
    }
    request.db()
        .Prepare(
            "UPDATE template_properties SET direction = '1' "
            "WHERE template = ? AND trim(direction) = '3'")
        .Bind(1, name)
        .Run();
    request.db().Prepare("UPDATE templates SET read_only = 1 WHERE name = ?").Bind(1, name).Run();
    output->Set("errMessConv", "");
    return output;
  }
  if (mode != 1)
    platform::bridge::RaiseBridgeError(platform::bridge::kIllegalArgument,
                                       "ConvertTemplate: the mode is 1 (ask) or 2 (convert)");
  auto query = request.db().Prepare(
      "SELECT 1 FROM template_properties WHERE template = ? AND trim(direction) = '3'");
  query.Bind(1, name);
  output->Set("errMessConv", query.Step() ? "WriteTmpl" : "");
  return output;
}

// TemplateManager.ReadTemplateRecord(template): the description, the folder it was registered
// with, the main table and "1" or "0" for one document per record.
Variant ReadTemplateRecord(Request& request) {
  const std::string name = request.Text(0);
  auto query = request.db().Prepare(
      "SELECT description, directory, main_table, multi_document FROM templates WHERE name = ?");
  query.Bind(1, name);
  auto output = NewOutput();
  if (!query.Step()) {
    output->Set("getOerrmess", NotRegistered(name));
    return output;
  }
  output->Set("getOerrmess", "");
  output->Set("getOtemplatedesc", query.Text(0));
  output->Set("getOtemplatepath", query.Text(1));
  output->Set("getOtemplatebtbl", query.Text(2));
  output->Set("getOtemplatemdoc", query.Int(3) == 1 ? "1" : "0");
  return output;
}

// TemplateManager.ReadTemplateStatus(template): "1" while the template is published, else "0".
Variant ReadTemplateStatus(Request& request) {
  auto query = request.db().Prepare("SELECT published FROM templates WHERE name = ?");
  query.Bind(1, request.Text(0));
  auto output = NewOutput();
  output->Set("getOstatus", query.Step() && query.Int(0) == 1 ? "1" : "0");
  return output;
}

// TemplateManager.WriteTemplateRecord(template, description, folder, multiDocument, table). A Word
// template's table must be in the dictionary (kept as the dictionary spells it); an Excel
// template sends none, and then keeps the table it has.
Variant WriteTemplateRecord(Request& request) {
  const std::string name = request.Text(0);
  const std::string sent = request.Text(4);
  const auto kind = HostKindOf(request.db(), name);
  const bool keepTable = kind == kExcelHost && sent.empty();
  const auto table = keepTable ? std::optional<std::string>() : DictionaryCode(request.db(), sent);
  auto output = NewOutput();
  std::string refusal;
  if (!kind)
    refusal = NotRegistered(name);
  else if (!keepTable && !table)
    refusal = "The table \"" + sent + "\" is not in the data dictionary.";
  if (refusal.empty())
    request.db()
        .Prepare(
            "UPDATE templates SET description = ?, directory = ?, multi_document = ?, "
            "main_table = CASE WHEN ? = 1 THEN main_table ELSE ? END WHERE name = ?")
        .Bind(1, request.Text(1))
        .Bind(2, request.Text(2))
        .Bind(3, StoredFlag(request.Long(3)))
        .Bind(4, std::int64_t{keepTable ? 1 : 0})
        .Bind(5, table.value_or(std::string()))
        .Bind(6, name)
        .Run();
  output->Set("getOerrmessprop", refusal);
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
  table.Add({TemplateManager, 106, "ReadTemplateRecord", "getOerrmess", true, ReadTemplateRecord});
  table.Add(
      {TemplateManager, 115, "WriteTemplateRecord", "getOerrmessprop", true, WriteTemplateRecord});
  table.Add({TemplateManager, 137, "ReadTemplateStatus", "", true, ReadTemplateStatus});
}

}  // namespace erpsim
