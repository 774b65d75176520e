// The workbook save: the records a workbook's write-back row groups send (RecordSave.h).
#include "erpsim/Procedures.h"
#include "erpsim/RecordSave.h"

namespace erpsim {

using platform::automation::Variant;
using platform::bridge::ListElement;

namespace {

// SaveRecords(template, longest value length, tnumberoffields, tnumberofrecords, treferences,
// tqarnvalue, tdestroy): the refused records in getTerrormessages (texts) and getTerroronrecord
// (their numbers); both empty when every record was written.
Variant SaveRecordsProcedure(Request& request) {
  const std::string templateName = request.Text(0);
  request.Long(1);
  const SentRecords sent{request.List(2).rows(), request.List(3).rows(), request.List(4).rows(),
                         request.List(5).rows(), request.List(6).rows()};
  std::vector<Variant> messages, records;
  for (const Refusal& refusal : SaveRecords(request.statements(), templateName, sent)) {
    messages.emplace_back(refusal.message);
    records.emplace_back(refusal.record);
  }
  auto output = NewOutput();
  AddListTable(*output, "terrormessages", ListElement::String, std::move(messages));
  AddListTable(*output, "terroronrecord", ListElement::Long, std::move(records));
  return output;
}

}  // namespace

void AddSaveProcedures(ProcedureTable& table) {
  table.Add({platform::bridge::ProcedureClass::MappingManager, 133, "SaveRecords", "", true,
             SaveRecordsProcedure});
}

}  // namespace erpsim
