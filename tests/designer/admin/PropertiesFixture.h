// The designer's process with the template properties dialog at hand: the demo templates
// registered in a folder of the machine, the dialog opened through the member of the template's
// host, and the ERP's record of a template as one line.
#pragma once

#include <string>

#include "designer/admin/frmPropertiesQarnTemplate.h"
#include "designer/select/frmOptions.h"
#include "tests/designer/admin/PublishFixture.h"

namespace designer::admin {

class PropertiesTest : public PublishTest {
 protected:
  // The member of the template's host (Excel for ".xlt") shows the dialog; Excel is given the
  // application when there is one.
  std::shared_ptr<frmPropertiesQarnTemplate> Open(const std::string& name) {
    std::string documentName = name;
    if (!name.ends_with(".xlt")) {
      wordObject->PropertiesQarnTemplate(documentName);
    } else if (excelApp) {
      auto app = excelApp;
      excelObject->PropertiesQarnTemplate(documentName, app);
    } else {
      excelObject->PropertiesQarnTemplate(documentName);
    }
    return platform::forms::FindDefaultInstance<frmPropertiesQarnTemplate>(*process);
  }
  // The user's click, which may end the process (OK, Cancel).
  void Click(platform::forms::Control& control) {
    process->RunAtBoundary([&] { control.UserClick(); });
  }
  select::frmOptions& Options() {
    return *platform::forms::DefaultInstance<select::frmOptions>(*process);
  }

  // "description|folder|main table|one document per record|read-only" as the ERP keeps them.
  std::string Record(const std::string& name) {
    auto query = erp.database().Prepare(
        "SELECT description, directory, main_table, multi_document, read_only FROM templates "
        "WHERE name = ?");
    query.Bind(1, name);
    if (!query.Step()) return "(none)";
    return query.Text(0) + "|" + query.Text(1) + "|" + query.Text(2) + "|" + query.Text(3) + "|" +
           query.Text(4);
  }
  void SetPublished(const std::string& name) {
    erp.database().Prepare("UPDATE templates SET published = 1 WHERE name = ?").Bind(1, name).Run();
  }
  // The Excel demo template without a field written back.
  void ReadOnlyFields() {
    erp.database()
        .Prepare("UPDATE template_properties SET direction = '1' WHERE template = ?")
        .Bind(1, writeBack)
        .Run();
  }
  // The ERP calls by name, ConvertTemplate with its mode.
  std::vector<std::string> Road() {
    std::vector<std::string> road;
    for (const auto& entry : erp.log().entries()) {
      if (entry.step != erpsim::Step::Call || entry.member == "ReadContextString") continue;
      std::string step = entry.member;
      if (entry.member == "ConvertTemplate") step += " " + erpsim::Describe(entry.arguments[1]);
      road.push_back(step);
    }
    return road;
  }

  std::shared_ptr<platform::excel::Application> excelApp;
};

}  // namespace designer::admin
