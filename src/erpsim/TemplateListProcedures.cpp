// The templates the ERP keeps for one Office application, as the designer's template list asks
// for them, and the deletion of one template with everything the ERP keeps of it.
#include <string>
#include <vector>

#include "erpsim/Procedures.h"
#include "erpsim/Server.h"
#include "erpsim/Templates.h"

namespace erpsim {

using platform::automation::Variant;
using platform::bridge::ProcedureClass;

namespace {

struct ListFilter {
  const char* name;
  int hostKind;
  bool publishedOnly;
  bool keptFileOnly = false;
};

// "Word" and "Excel" ask for the published templates of the host, "WoAll" and "ExAll" for all of
// them; "KnWrk" (Excel's new-workbook list) for the published Excel templates whose file the ERP
// keeps, the only ones it can hand out.
constexpr ListFilter kListFilters[] = {{"Word", 1, true},
                                       {"Excel", 2, true},
                                       {"WoAll", 1, false},
                                       {"ExAll", 2, false},
                                       {"KnWrk", 2, true, true}};

// MappingManager.ReadPublishedTemplates(filter): four texts a template, in the order of their
// names: the description it is offered under, its name, the folder it is registered in, and "1"
// when it is published, else "0". A filter the ERP does not know lists nothing.
Variant ReadPublishedTemplates(Request& request) {
  const std::string filter = request.Text(0);
  std::vector<Variant> texts;
  for (const auto& known : kListFilters) {
    if (filter != known.name) continue;
    auto query = request.db().Prepare(
        "SELECT CASE WHEN published = 1 AND publish_description <> '' THEN publish_description "
        "ELSE description END, name, directory, CAST(published AS TEXT) FROM templates "
        "WHERE host_kind = ? AND (published = 1 OR ? = 0) AND (file IS NOT NULL OR ? = 0) "
        "ORDER BY name");
    query.Bind(1, std::int64_t{known.hostKind})
        .Bind(2, std::int64_t{known.publishedOnly})
        .Bind(3, std::int64_t{known.keptFileOnly});
    while (query.Step())
      for (int column = 0; column < 4; ++column) texts.emplace_back(query.Text(column));
  }
  auto output = NewOutput();
  output->AddTable("getTpubltemplatesarray")
      ->SetList("getString_tpubltemplatesAt", {"sizeString_tpubltemplates"}, std::move(texts));
  return output;
}

// TemplateManager.DeleteTemplate(template): the template's record goes with its mapping, its
// sessions and the ERP's copy of its file; nothing of any other template is touched. A template
// the ERP does not keep is refused.
Variant DeleteTemplate(Request& request) {
  const std::string name = request.Text(0);
  auto output = NewOutput();
  if (!TemplateExists(request.db(), name)) {
    output->Set("getErrMessDel", NotRegistered(name));
    return output;
  }
  // The mapping, sessions and filter values follow the record (ON DELETE CASCADE).
  request.db().Prepare("DELETE FROM templates WHERE name = ?").Bind(1, name).Run();
  output->Set("getErrMessDel", "");
  return output;
}

}  // namespace

void AddTemplateListProcedures(ProcedureTable& table) {
  using enum ProcedureClass;
  table.Add({MappingManager, 146, "ReadPublishedTemplates", "", true, ReadPublishedTemplates});
  table.Add({TemplateManager, 128, "DeleteTemplate", "getErrMessDel", true, DeleteTemplate});
}

}  // namespace erpsim
