// The template list as the Word macros and the Excel add-in open it: the demo's Word template
// published (the ERP keeping its copy), its Excel template not, both files in their registered
// folder, and helpers to add templates, read the rows as the user sees them and open the list
// through the public classes.
#pragma once

#include <string>
#include <vector>

#include "designer/admin/frmPublishedTemplates.h"
#include "platform/forms/DefaultInstance.h"
#include "tests/designer/admin/TemplateFilesFixture.h"

namespace designer::admin {

class TemplateListTest : public TemplateFilesTest {
 protected:
  static constexpr std::string_view kAsPublished = "the document as published";

  TemplateListTest() { SetPublished(readOnly, true); }

  void SetPublished(const std::string& name, bool published) {
    if (!published) {
      erp.database()
          .Prepare("UPDATE templates SET published = 0, file = NULL WHERE name = ?")
          .Bind(1, name)
          .Run();
      return;
    }
    erp.database()
        .Prepare("UPDATE templates SET published = 1, file = ? WHERE name = ?")
        .BindBlob(1, std::vector<std::uint8_t>(kAsPublished.begin(), kAsPublished.end()))
        .Bind(2, name)
        .Run();
  }
  // A template the ERP keeps in kFolder (with its file there when `file` is not empty).
  void AddTemplate(const std::string& name, const std::string& description, int hostKind,
                   bool published, const std::string& file = {}) {
    erp.database()
        .Prepare(
            "INSERT INTO templates (name, description, directory, host_kind, published) "
            "VALUES (?, ?, ?, ?, ?)")
        .Bind(1, name)
        .Bind(2, description)
        .Bind(3, kFolder)
        .Bind(4, std::int64_t{hostKind})
        .Bind(5, std::int64_t{published})
        .Run();
    if (!file.empty()) machine().files().WriteFile(In(kFolder, name), file);
  }

  // The member of the host opens the list for the action.
  void OpenList(bool word, const std::string& action) {
    if (word) {
      if (action == "Copy") wordObject->CopyQarnTemplate();
      if (action == "Delete") wordObject->DeleteQarnTemplate();
      if (action == "Unpublish") wordObject->UnpublishQarnTemplate();
    } else {
      if (action == "Copy") excelObject->CopyQarnTemplate();
      if (action == "Delete") excelObject->DeleteQarnTemplate();
      if (action == "Unpublish") excelObject->UnpublishQarnTemplate();
    }
  }
  frmPublishedTemplates& List() {
    return *platform::forms::FindDefaultInstance<frmPublishedTemplates>(*process);
  }
  // The rows as shown, top down: "description|name|folder|published".
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (auto* item : List().lvwPublTempl.ListItems().All())
      rows.push_back(item->Text() + "|" + item->SubItems(1) + "|" + item->SubItems(2) + "|" +
                     item->SubItems(3));
    return rows;
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (auto* item : List().lvwPublTempl.ListItems().All()) names.push_back(item->SubItems(1));
    return names;
  }
  // The filters the list asked the ERP for, in order.
  std::vector<std::string> Filters() {
    std::vector<std::string> filters;
    for (const auto& call :
         erp.log().CallsOf(platform::bridge::ProcedureClass::MappingManager, 146))
      filters.push_back(erpsim::Describe(call.arguments.at(0)));
    return filters;
  }
  // Everything() less what belongs to one template: what deleting, copying or unpublishing it
  // must leave as it was.
  std::string AllBut(const std::string& name) {
    std::string kept, line;
    const std::string all = Everything();
    for (std::size_t start = 0, end; start < all.size(); start = end + 1) {
      end = all.find('\n', start);
      line = all.substr(start, end - start);
      if (line.find("'" + name + "'") == std::string::npos &&
          line.find("\\" + name + ":") == std::string::npos)
        kept += line + "\n";
    }
    return kept;
  }
  // How often procedure objects of a class were reset.
  std::size_t Resets(platform::bridge::ProcedureClass procedureClass) {
    std::size_t resets = 0;
    for (const auto& entry : erp.log().entries())
      resets += entry.step == erpsim::Step::Reset && entry.procedureClass == procedureClass;
    return resets;
  }
  bool Kept(const std::string& name) {
    auto query = erp.database().Prepare("SELECT 1 FROM templates WHERE name = ?");
    query.Bind(1, name);
    return query.Step();
  }
};

}  // namespace designer::admin
