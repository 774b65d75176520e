// What several procedures ask about the templates the ERP keeps.
#pragma once

#include <string>

#include "platform/system/Sqlite.h"

namespace erpsim {

// Template names compare without regard to letter case, as the file names they are.
bool TemplateExists(platform::system::SqliteDatabase& db, const std::string& name);

// The template's main table ("" when it has none or the ERP does not keep the template).
std::string MainTableOf(platform::system::SqliteDatabase& db, const std::string& name);

// The refusal for a template the ERP does not keep.
std::string NotRegistered(const std::string& name);

// The folder, "\" unless it ends in a separator, and the name.
std::string InFolder(const std::string& folder, const std::string& name);

}  // namespace erpsim
