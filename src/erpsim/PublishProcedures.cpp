// A template offered to the ERP's users: its description, its publication (the ERP keeps a copy of
// the template's file, which it hands out later), and the ERP sessions that offer it.
#include <optional>
#include <string>
#include <vector>

#include "erpsim/Procedures.h"
#include "erpsim/Server.h"
#include "erpsim/Templates.h"
#include "platform/system/FileSystem.h"

namespace erpsim {

using platform::automation::Variant;
using platform::bridge::ProcedureClass;
using platform::system::IsPlainFileName;
using platform::system::SqliteDatabase;

namespace {

// TemplateManager.ReadTemplateDescription(template): the description the template is offered
// under once published, else the one it was registered with; "" for a template the ERP does not
// keep (the procedure has no message output).
Variant ReadTemplateDescription(Request& request) {
  auto query = request.db().Prepare(
      "SELECT CASE WHEN published = 1 THEN publish_description ELSE description END "
      "FROM templates WHERE name = ?");
  query.Bind(1, request.Text(0));
  auto output = NewOutput();
  output->Set("getOtemplatedescription", query.Step() ? query.Text(0) : std::string());
  return output;
}

// TemplateManager.PublishTemplate(template, description): takes a copy of the template's file from
// the folder it was registered with and marks the template published under the description.
Variant PublishTemplate(Request& request) {
  const std::string name = request.Text(0);
  const std::string description = request.Text(1);
  auto output = NewOutput();
  auto query = request.db().Prepare("SELECT name, directory FROM templates WHERE name = ?");
  query.Bind(1, name);
  std::string refusal;
  std::optional<std::string> contents;
  if (!query.Step()) {
    refusal = NotRegistered(name);
  } else if (!IsPlainFileName(query.Text(0))) {
    refusal = "The template name \"" + name + "\" is not a file name.";
  } else {
    const std::string path = InFolder(query.Text(1), query.Text(0));
    contents = request.server().ReadDesktopFile(path);
    if (!contents) refusal = "The template file \"" + path + "\" cannot be found.";
  }
  output->Set("getOermesspublish", refusal);
  if (!refusal.empty()) {
    output->Set("getOmesspublish", "");
    return output;
  }
  request.db()
      .Prepare(
          "UPDATE templates SET published = 1, publish_description = ?, file = ? WHERE name = ?")
      .Bind(1, description)
      .BindBlob(2, std::vector<std::uint8_t>(contents->begin(), contents->end()))
      .Bind(3, name)
      .Run();
  output->Set("getOmesspublish", "The template \"" + name + "\" has been published.");
  return output;
}

// TemplateManager.ReadTemplateSessions(template): the sessions whose main table is one of the
// template's tables, five texts each: availability ("1" available), code, description, table code,
// table description.
Variant ReadTemplateSessions(Request& request) {
  auto query = request.db().Prepare(
      "SELECT coalesce(CAST(ts.available AS TEXT), '0'), s.code, s.description, s.main_table, "
      "coalesce(d.description, '') FROM erp_sessions s "
      "LEFT JOIN dictionary_tables d ON d.code = s.main_table "
      "LEFT JOIN template_sessions ts ON ts.session = s.code AND ts.template = ?1 "
      "WHERE s.main_table IN (SELECT main_table FROM templates WHERE name = ?1 "
      "UNION SELECT qarn_table FROM template_groups WHERE template = ?1) ORDER BY s.code");
  query.Bind(1, request.Text(0));
  std::vector<Variant> texts;
  while (query.Step())
    for (int column = 0; column < 5; ++column) texts.emplace_back(query.Text(column));
  auto output = NewOutput();
  output->AddTable("getQarnsessionsarray")
      ->SetList("getStringAt", {"sizeString"}, std::move(texts));
  return output;
}

// TemplateManager.SetSessionAvailability(template, session, "1" available or "2" not).
Variant SetSessionAvailability(Request& request) {
  const std::string name = request.Text(0);
  const std::string session = request.Text(1);
  auto known = request.db().Prepare("SELECT 1 FROM erp_sessions WHERE code = ?");
  known.Bind(1, session);
  std::string refusal;
  if (!TemplateExists(request.db(), name))
    refusal = NotRegistered(name);
  else if (!known.Step())
    refusal = "The session \"" + session + "\" is not known to the ERP.";
  else
    request.db()
        .Prepare(
            "INSERT INTO template_sessions (template, session, available) VALUES (?, ?, ?) "
            "ON CONFLICT (template, session) DO UPDATE SET available = excluded.available")
        .Bind(1, name)
        .Bind(2, session)
        .Bind(3, std::int64_t{request.Text(2) == "1" ? 1 : 0})
        .Run();
  auto output = NewOutput();
  output->Set("getOermessessions", refusal);
  return output;
}

}  // namespace

void AddPublishProcedures(ProcedureTable& table) {
  using enum ProcedureClass;
  table.Add({TemplateManager, 107, "ReadTemplateDescription", "", true, ReadTemplateDescription});
  table.Add({TemplateManager, 109, "PublishTemplate", "getOermesspublish", true, PublishTemplate});
  table.Add({TemplateManager, 121, "SetSessionAvailability", "getOermessessions", true,
             SetSessionAvailability});
  table.Add({TemplateManager, 145, "ReadTemplateSessions", "", true, ReadTemplateSessions});
}

}  // namespace erpsim
