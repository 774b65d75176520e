// The new template's file: the host's base template it is copied from, the extension its name
// takes, its path in the chosen folder and what must hold before it is made.
//
// The base templates lie where an installation puts them: Word's in Word's user-templates folder,
// Excel's in Excel's templates folder, each asked of the application that unqualified Office calls
// reach (the running one, else a new one).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace model {
struct DesignerContext;
}
namespace platform::system {
class FileSystem;
class Machine;
}  // namespace platform::system

namespace designer::admin {

inline constexpr std::string_view kWordBaseTemplate = "Qarn Related Word Template - Base.dot";
inline constexpr std::string_view kExcelBaseTemplate = "Qarn Related Excel Template - Base.xlt";

// ".dot" in Word, ".xlt" in Excel, "" for any other host kind.
std::string_view TemplateExtension(const model::DesignerContext& context);

// The host's base template (Word for host kind 1, Excel otherwise); raises what the host raises.
std::string BaseTemplatePath(platform::system::Machine& machine, std::int16_t hostKind);

// The folder, "\" unless it ends with one, and the name.
std::string NewTemplatePathOf(const std::string& folder, const std::string& name);

// The path that keeps the template from being made, or nothing: the target when the name is not a
// plain file name or a file of that name exists, the source when the base template is missing.
std::optional<std::string> RefusedTarget(const platform::system::FileSystem& files,
                                         const std::string& source, const std::string& name,
                                         const std::string& target);

}  // namespace designer::admin
