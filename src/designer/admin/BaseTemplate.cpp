/*
 * Works out the files a new template is made from and made at, and checks them before the copy.
 * The extension follows the context's host kind. The base template's path is asked of the host
 * application. The new path joins the folder and the name. RefusedTarget returns the first path
 * that stands in the way.
 */
#include "designer/admin/BaseTemplate.h"

#include "model/DesignerContext.h"
#include "platform/excel/Application.h"
#include "platform/excel/Install.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Machine.h"
#include "platform/word/Application.h"
#include "platform/word/WordConstants.h"
#include "platform/word/WordHost.h"

namespace designer::admin {

std::string_view TemplateExtension(const model::DesignerContext& context) {
  // A host kind that is neither Word nor Excel gets an empty view, which callers read as no
  // extension.
  if (context.HostKind == model::kWord) return ".dot";
  if (context.HostKind == model::kExcel) return ".xlt";
  return {};
}

// Excel's TemplatesPath ends in "\", so its path holds "\\"; the file system reads that as one.
std::string BaseTemplatePath(platform::system::Machine& machine, std::int16_t hostKind) {
  // Any host kind other than kWord falls through to Excel's templates folder.
  if (hostKind == model::kWord)
    return platform::word::GlobalApplication(machine)->Options()->DefaultFilePath(
               platform::word::wdUserTemplatesPath) +
           "\\" + std::string(kWordBaseTemplate);
  return platform::excel::GlobalApplication(machine)->TemplatesPath() + "\\" +
         std::string(kExcelBaseTemplate);
}

std::string NewTemplatePathOf(const std::string& folder, const std::string& name) {
  // "C:\T\" and "a.dot" give "C:\T\a.dot", and "C:\T" gives the same; an empty folder gives
  // "\a.dot".
  return folder.ends_with('\\') ? folder + name : folder + "\\" + name;
}

std::optional<std::string> RefusedTarget(const platform::system::FileSystem& files,
                                         const std::string& source, const std::string& name,
                                         const std::string& target) {
  // The checks run in this order. A bad name is reported before a missing source, so a name such
  // as ".." is never looked up. A target that exists as a folder refuses as well as one that
  // exists as a file.
  if (!platform::system::IsPlainFileName(name) || name == "..") return target;
  if (!files.FileExists(source)) return source;
  if (files.FileExists(target) || files.FolderExists(target)) return target;
  return std::nullopt;
}

}  // namespace designer::admin
