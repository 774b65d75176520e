/*
 * Looks up one row of the templates table by name, either for its presence or for its main table,
 * and builds the refusal text and a file path from a folder and a name.
 */
#include "erpsim/Templates.h"

namespace erpsim {

bool TemplateExists(platform::system::SqliteDatabase& db, const std::string& name) {
  auto query = db.Prepare("SELECT 1 FROM templates WHERE name = ?");
  query.Bind(1, name);
  return query.Step();
}

std::string MainTableOf(platform::system::SqliteDatabase& db, const std::string& name) {
  auto query = db.Prepare("SELECT main_table FROM templates WHERE name = ?");
  query.Bind(1, name);
  return query.Step() ? query.Text(0) : std::string();
}

std::string NotRegistered(const std::string& name) {
  return "The template \"" + name + "\" is not registered in the ERP.";
}

std::string InFolder(const std::string& folder, const std::string& name) {
  // An empty folder gives the name alone, and a folder ending in "/" is joined without adding a
  // backslash, so "docs/" and "a.dot" give "docs/a.dot".
  if (folder.empty() || folder.back() == '\\' || folder.back() == '/') return folder + name;
  return folder + "\\" + name;
}

}  // namespace erpsim
