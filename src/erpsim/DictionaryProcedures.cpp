// The data dictionary as the designer reads it: the entries below a table or a reference, a
// table's key fields, a field's domain and whether a field is mandatory; and, for the table
// browser, the packages, a package's modules and a module's tables.
#include <optional>

#include "erpsim/Procedures.h"

namespace erpsim {

using platform::automation::Variant;
using platform::bridge::ListElement;
using platform::bridge::ProcedureClass;
using platform::system::SqliteDatabase;

namespace {

// The ERP hands out field names in fixed-width columns.
constexpr std::size_t kFieldNameWidth = 20;

// The modes of ReadDictionaryEntries.
constexpr long kFieldsOnly = 1;
constexpr long kEverythingBelow = 2;

// The table an entry stands for. A reference (flag 1) is named by its field, the first word of
// "<field> refers to <table>"; a table (flag 0) by a name that begins with its code.
std::optional<std::string> ResolveTable(SqliteDatabase& db, const std::string& name, long flag) {
  if (flag == 1) {
    std::string field = name.substr(0, name.find(' '));
    if (field.ends_with('$')) field.pop_back();
    auto query = db.Prepare("SELECT target_table FROM field_references WHERE field = ?");
    query.Bind(1, field);
    if (!query.Step()) return std::nullopt;
    return query.Text(0);
  }
  auto query = db.Prepare("SELECT code FROM dictionary_tables WHERE code = substr(?, 1, 8)");
  query.Bind(1, name);
  if (!query.Step()) return std::nullopt;
  return query.Text(0);
}

// Six strings per entry: display text, name, row kind, mark, domain type, decimals.
void AddEntries(SqliteDatabase& db, std::string_view sql, const std::string& table,
                std::vector<Variant>& items) {
  auto query = db.Prepare(sql);
  query.Bind(1, table);
  while (query.Step())
    for (int column = 0; column < 6; ++column) items.emplace_back(query.Text(column));
}

// ReadDictionaryEntries(name, flag, mode): mode 2 the references, related tables and fields below
// the entry; mode 1 its fields.
Variant ReadDictionaryEntries(Request& request) {
  const std::string name = request.Text(0);
  const long flag = request.Long(1);
  const long mode = request.Long(2);
  std::vector<Variant> items;
  if (const auto table = ResolveTable(request.db(), name, flag)) {
    if (mode == kEverythingBelow) {
      AddEntries(request.db(),
                 "SELECT r.description, r.field || ' refers to ' || r.target_table, '0', '0', "
                 "'', '0' FROM field_references r JOIN fields f ON f.name = r.field "
                 "WHERE f.table_code = ? ORDER BY f.position",
                 *table, items);
      AddEntries(request.db(),
                 "SELECT description, name, row_kind, '0', '', '0' FROM related_tables "
                 "WHERE parent_table = ? ORDER BY position",
                 *table, items);
    }
    if (mode == kEverythingBelow || mode == kFieldsOnly)
      AddEntries(request.db(),
                 "SELECT f.description, f.name, '1', f.marked, d.type, d.decimals FROM fields f "
                 "JOIN domains d ON d.name = f.domain WHERE f.table_code = ? ORDER BY f.position",
                 *table, items);
  }
  auto output = NewOutput();
  output->AddTable("getTproperties")->SetList("getStringAt", {"sizeString"}, std::move(items));
  return output;
}

// ReadTableFields(table): the key fields in key order.
Variant ReadTableFields(Request& request) {
  auto query = request.db().Prepare(
      "SELECT name FROM fields WHERE table_code = ? AND key_position > 0 ORDER BY key_position");
  query.Bind(1, request.Text(0));
  std::vector<Variant> names;
  while (query.Step()) {
    std::string field = query.Text(0);
    if (field.size() < kFieldNameWidth) field.resize(kFieldNameWidth, ' ');
    names.emplace_back(std::move(field));
  }
  auto output = NewOutput();
  output->AddTable("getTfields")->SetList("getStringAt", {"sizeString"}, std::move(names));
  return output;
}

// IsMandatoryField(field): 1 or 0; 0 for a field the dictionary does not hold.
Variant IsMandatoryField(Request& request) {
  auto query = request.db().Prepare("SELECT mandatory FROM fields WHERE name = ?");
  query.Bind(1, request.Text(0));
  auto output = NewOutput();
  output->Set("getOmandatoryfield", static_cast<std::int32_t>(query.Step() ? query.Int(0) : 0));
  return output;
}

// ReadFieldDomain(field): the domain's values and its enumeration constants with their texts;
// empty values for a field the dictionary does not hold.
Variant ReadFieldDomain(Request& request) {
  const std::string field = request.Text(0);
  auto domain = request.db().Prepare(
      "SELECT d.type, d.size, d.legal_characters, d.illegal_characters, d.adjustment, "
      "d.conversion FROM fields f JOIN domains d ON d.name = f.domain WHERE f.name = ?");
  domain.Bind(1, field);
  const bool known = domain.Step();
  const auto number = [&](int column) {
    return static_cast<std::int32_t>(known ? domain.Int(column) : 0);
  };
  const auto text = [&](int column) { return known ? domain.Text(column) : std::string(); };
  auto output = NewOutput();
  output->Set("getOtype", text(0));
  output->Set("getOsize", number(1));
  output->Set("getOlechar", text(2));
  output->Set("getOilchar", text(3));
  output->Set("getOadjust", number(4));
  output->Set("getOconvert", number(5));

  auto constants = request.db().Prepare(
      "SELECT c.value, c.text FROM fields f JOIN domain_constants c ON c.domain = f.domain "
      "WHERE f.name = ? ORDER BY c.position");
  constants.Bind(1, field);
  std::vector<Variant> values, texts;
  while (constants.Step()) {
    values.emplace_back(static_cast<std::int32_t>(constants.Int(0)));
    texts.emplace_back(constants.Text(1));
  }
  AddListTable(*output, "tenumerateconst", ListElement::Long, std::move(values));
  AddListTable(*output, "tenumerateexpr", ListElement::String, std::move(texts));
  return output;
}

// Code and description pairs, two strings an entry, as the browser's reads answer them.
Variant CodesAndDescriptions(SqliteDatabase& db, std::string_view sql, std::string_view output,
                             const std::vector<std::string>& keys) {
  auto query = db.Prepare(sql);
  for (std::size_t i = 0; i < keys.size(); ++i) query.Bind(static_cast<int>(i + 1), keys[i]);
  std::vector<Variant> items;
  while (query.Step()) {
    items.emplace_back(query.Text(0));
    items.emplace_back(query.Text(1));
  }
  auto answer = NewOutput();
  answer->AddTable(std::string(output))->SetList("getStringAt", {"sizeString"}, std::move(items));
  return answer;
}

// ReadPackages(): every package.
Variant ReadPackages(Request& request) {
  return CodesAndDescriptions(request.db(), "SELECT code, description FROM packages ORDER BY code",
                              "getPackarray", {});
}

// ReadModules(package): the package's modules, by their own three-character codes.
Variant ReadModules(Request& request) {
  return CodesAndDescriptions(
      request.db(), "SELECT code, description FROM modules WHERE package = ? ORDER BY code",
      "getModulearray", {request.Text(0)});
}

// ReadTables(package, module): the module's tables, each by the last three characters of its
// code, so that package, module and table run together give the table's code.
Variant ReadTables(Request& request) {
  return CodesAndDescriptions(request.db(),
                              "SELECT name, description FROM dictionary_tables "
                              "WHERE package = ? AND module = ? ORDER BY name",
                              "getTablesarray", {request.Text(0), request.Text(1)});
}

}  // namespace

void AddDictionaryProcedures(ProcedureTable& table) {
  using enum ProcedureClass;
  table.Add({MappingManager, 107, "ReadTableFields", "", true, ReadTableFields});
  table.Add({MappingManager, 118, "ReadFieldDomain", "", true, ReadFieldDomain});
  table.Add({MappingManager, 119, "ReadDictionaryEntries", "", true, ReadDictionaryEntries});
  table.Add({MappingManager, 152, "IsMandatoryField", "", true, IsMandatoryField});
  table.Add({TemplateManager, 118, "ReadPackages", "", true, ReadPackages});
  table.Add({TemplateManager, 132, "ReadModules", "", true, ReadModules});
  table.Add({TemplateManager, 141, "ReadTables", "", true, ReadTables});
}

}  // namespace erpsim
