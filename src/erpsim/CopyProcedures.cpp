// A template's file handed out by the ERP: a copy under a new name, registered as a template of
// its own, the file of a published template written back into a folder when it is taken out
// of publication, and a published template's file downloaded for a new workbook. Every refusal
// comes before the first change, so a refused call leaves every template's record, mapping,
// sessions and files as they were; no file is ever replaced. The file is written before the rows
// that register it: a call that fails after it has its rows rolled back and the file removed again
// (Server.h), so a copy is whole or not there, and a retry finds the name free.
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

struct TemplateFile {
  bool published = false;
  std::string directory;
  std::optional<std::string> kept;  // the ERP's own copy, while published
};

std::optional<TemplateFile> FindTemplate(SqliteDatabase& db, const std::string& name) {
  auto query = db.Prepare("SELECT published, directory, file FROM templates WHERE name = ?");
  query.Bind(1, name);
  if (!query.Step()) return std::nullopt;
  TemplateFile found{.published = query.Int(0) == 1, .directory = query.Text(1)};
  if (!query.IsNull(2)) {
    const auto blob = query.Blob(2);
    found.kept = std::string(blob.begin(), blob.end());
  }
  return found;
}

std::string NoFile(const std::string& path) {
  return "The template file \"" + path + "\" cannot be found.";
}

std::string NotWritten(const std::string& path) {
  return "The template file \"" + path + "\" cannot be written.";
}

// The new template: the source's record under the new name, description and folder, not
// published, with the source's groups, properties and filters.
void RegisterCopy(SqliteDatabase& db, const std::string& source, const std::string& name,
                  const std::string& description, const std::string& folder) {
  db.Prepare(
        "INSERT INTO templates (name, description, directory, host_kind, main_table, "
        "multi_document, link_to_send_to_menu, use_from_client, read_only) "
        "SELECT ?1, ?2, ?3, host_kind, main_table, multi_document, link_to_send_to_menu, "
        "use_from_client, read_only FROM templates WHERE name = ?4")
      .Bind(1, name)
      .Bind(2, description)
      .Bind(3, folder)
      .Bind(4, source)
      .Run();
  for (const char* copy :
       {"INSERT INTO template_groups (template, group_id, qarn_table, parent_group, condition, "
        "repeating, aggregation) SELECT ?1, group_id, qarn_table, parent_group, condition, "
        "repeating, aggregation FROM template_groups WHERE template = ?2",
        "INSERT INTO template_properties (template, group_id, sequence, reference, "
        "qarn_column, description, direction, groupby) SELECT ?1, group_id, sequence, "
        "reference, qarn_column, description, direction, groupby FROM template_properties "
        "WHERE template = ?2",
        "INSERT INTO template_filters (template, group_id, sequence, filter_id, and_or, "
        "filter_type, filter, fixed_value) SELECT ?1, group_id, sequence, filter_id, and_or, "
        "filter_type, filter, fixed_value FROM template_filters WHERE template = ?2"})
    db.Prepare(copy).Bind(1, name).Bind(2, source).Run();
}

// TemplateManager.CopyTemplate(template, new description, folder, new name): the source's file (the
// ERP's copy of a published template, else the file in its registered folder) into the folder under
// the new name, registered there.
Variant CopyTemplate(Request& request) {
  const std::string source = request.Text(0);
  const std::string description = request.Text(1);
  const std::string folder = request.Text(2);
  const std::string name = request.Text(3);
  const std::string target = InFolder(folder, name);
  auto output = NewOutput();
  const auto answer = [&](const std::string& message) {
    output->Set("errMessCopy", message);
    return output;
  };
  if (!IsPlainFileName(name)) return answer("\"" + name + "\" is not a template file name.");
  const auto found = FindTemplate(request.db(), source);
  if (!found) return answer(NotRegistered(source));
  if (TemplateExists(request.db(), name))
    return answer("A template named \"" + name + "\" exists already.");
  std::optional<std::string> contents = found->kept;
  if (!contents) {
    const std::string sourcePath = InFolder(found->directory, source);
    contents =
        IsPlainFileName(source) ? request.server().ReadDesktopFile(sourcePath) : std::nullopt;
    if (!contents) return answer(NoFile(sourcePath));
  }
  if (request.server().ReadDesktopFile(target))
    return answer("A file named \"" + target + "\" exists already.");
  if (!request.server().WriteNewDesktopFile(target, *contents)) return answer(NotWritten(target));
  RegisterCopy(request.db(), source, name, description, folder);
  return answer("");
}

// TemplateManager.UnpublishTemplate(template, folder): the ERP's copy of the file into the folder;
// the template is then kept there, not published, and the ERP's copy is dropped. A file already in
// the folder counts as written when it is the same, byte for byte.
Variant UnpublishTemplate(Request& request) {
  const std::string name = request.Text(0);
  const std::string folder = request.Text(1);
  const std::string target = InFolder(folder, name);
  auto output = NewOutput();
  const auto answer = [&](const std::string& message) {
    output->Set("errMessUnpub", message);
    return output;
  };
  const auto found = FindTemplate(request.db(), name);
  if (!found) return answer(NotRegistered(name));
  if (!found->published) return answer("The template \"" + name + "\" is not published.");
  if (!IsPlainFileName(name)) return answer("\"" + name + "\" is not a template file name.");
  if (!found->kept) return answer(NoFile(name));
  if (const auto there = request.server().ReadDesktopFile(target)) {
    if (*there != *found->kept)
      return answer("A different file named \"" + target + "\" exists already.");
  } else if (!request.server().WriteNewDesktopFile(target, *found->kept)) {
    return answer(NotWritten(target));
  }
  request.db()
      .Prepare("UPDATE templates SET published = 0, directory = ?, file = NULL WHERE name = ?")
      .Bind(1, folder)
      .Bind(2, name)
      .Run();
  return answer("");
}

// MappingManager.DownloadTemplate(template, folder): the ERP's copy of a published template's file
// into the folder under the template's name, for a workbook to be made from it. An unknown
// template, one whose file the ERP does not keep, a name that is no plain file name and a file
// already there are refused, and nothing is written.
Variant DownloadTemplate(Request& request) {
  const std::string name = request.Text(0);
  const std::string folder = request.Text(1);
  auto output = NewOutput();
  const auto answer = [&](const std::string& message) {
    output->Set("getOtempermes", message);
    return output;
  };
  if (!IsPlainFileName(name)) return answer("\"" + name + "\" is not a template file name.");
  const auto found = FindTemplate(request.db(), name);
  if (!found) return answer(NotRegistered(name));
  if (!found->kept) return answer(NoFile(name));
  const std::string target = InFolder(folder, name);
  if (!request.server().WriteNewDesktopFile(target, *found->kept))
    return answer(NotWritten(target));
  return answer("");
}

}  // namespace

void AddCopyProcedures(ProcedureTable& table) {
  using enum ProcedureClass;
  table.Add({MappingManager, 150, "DownloadTemplate", "getOtempermes", true, DownloadTemplate});
  table.Add({TemplateManager, 123, "UnpublishTemplate", "errMessUnpub", true, UnpublishTemplate});
  table.Add({TemplateManager, 138, "CopyTemplate", "errMessCopy", true, CopyTemplate});
}

}  // namespace erpsim
