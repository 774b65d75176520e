// The copy and unpublish dialogs as the template list opens them: the ERP session open, the host
// kind of the list's templates set, the template's name put into txtTemplate and the dialog shown
// modal to the scripted user. The demo templates' files lie in the folder the ERP has them
// registered in; a second folder is free for copies and unpublished files.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "erp/DIVereve.h"
#include "platform/forms/DefaultInstance.h"
#include "tests/designer/admin/PublishFixture.h"

namespace designer::admin {

class TemplateFilesTest : public PublishTest {
 protected:
  static constexpr std::string_view kTarget = "C:\\Copies";

  TemplateFilesTest() { machine().files().CreateFolders(kTarget); }

  template <class Dialog>
  void OpenAsTheListDoes(std::int16_t hostKind, const std::string& name,
                         std::function<void(Dialog&)> script) {
    context().HostKind = hostKind;
    ASSERT_TRUE(erp::DIVereve::EnsureErpSession(*process));
    erp.log().Clear();
    auto dialog = platform::forms::DefaultInstance<Dialog>(*process);
    dialog->txtTemplate.SetText(name);
    user.OnModal(dialog->Name(),
                 [script](platform::forms::Form& form) { script(static_cast<Dialog&>(form)); });
    dialog->Show(platform::forms::vbModal);
  }

  static std::string In(std::string_view folder, const std::string& name) {
    return std::string(folder) + "\\" + name;
  }
  std::string FileAt(const std::string& path) {
    return machine().files().FileExists(path) ? machine().files().ReadFile(path) : "(none)";
  }

  // Every template's record, mapping and sessions, and the files of both folders: what a refused
  // call must leave as it was.
  std::string Everything() {
    std::string all;
    for (const char* table : {"templates", "template_groups", "template_properties",
                              "template_filters", "template_sessions"}) {
      std::string row = "''";
      auto columns = erp.database().Prepare(std::string("SELECT name FROM pragma_table_info('") +
                                            table + "')");
      while (columns.Step()) row += "||'|'||quote(" + columns.Text(0) + ")";
      auto rows = erp.database().Prepare("SELECT " + row + " FROM " + table + " ORDER BY 1");
      all += std::string(table) + ":\n";
      while (rows.Step()) all += rows.Text(0) + "\n";
    }
    for (std::string_view folder : {kFolder, kTarget})
      for (const auto& file : machine().files().ListFiles(folder))
        all += In(folder, file) + ": " + FileAt(In(folder, file)) + "\n";
    return all;
  }
};

}  // namespace designer::admin
