// The test dialog's ERP operations, each one TemplateManager procedure through the whole protocol.
#include <string>
#include <vector>

#include "designer/admin/DialogProcedure.h"
#include "designer/admin/SelectionDates.h"
#include "designer/admin/frmTestQarnTemplate.h"
#include "erp/QarnProtocol.h"
#include "erp/QarnTemplate.h"
#include "platform/automation/Conversions.h"
#include "platform/forms/FormsHost.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Screen.h"
#include "platform/system/Machine.h"
#include "platform/system/Process.h"

namespace designer::admin {

namespace forms = platform::forms;
using platform::automation::CStr;
using platform::automation::Variant;

namespace {

// TemplateManager
constexpr long kReadSelectionFields = 103;
// TemplateManager procedure numbers, passed as the first argument of each call.
constexpr long kRunTemplateTest = 111;
constexpr long kReadTemplateTable = 113;
constexpr long kCheckTemplateTable = 136;

// Text number given as the caption under which errors that are not the bridge's are shown.
constexpr long kTextCaption = 440;

// Callers set the hourglass before a call and put the normal pointer back here only after a call
// that succeeded.
void SetPointer(platform::system::Process& process, int pointer) {
  forms::ScreenOf(process).SetMousePointer(pointer);
}

}  // namespace

bool frmTestQarnTemplate::RunTemplateManager(const std::function<bool(erp::QarnCall&)>& body) {
  return RunDialogProcedure(process(), {.captionText = kTextCaption}, body);
}

// Reads the description of the table now in txtTemplateTable, so callers fill that box first; a
// failed read leaves the description box as it was.
void frmTestQarnTemplate::ShowTableDescription() {
  std::string description;
  std::int16_t permission = 0;
  if (erp::Qarn::ReadTableDescription(process(), txtTemplateTable.Text(), description, permission))
    txtTemplateTableDescription.SetText(description);
}

void frmTestQarnTemplate::ReadTemplateTable(const std::string& iTemplateName) {
  std::string table;
  // The body only records outputs, so a failing call or a table message leaves the table box
  // untouched; the table is read only when getOerrmesstable came back empty.
  const bool read = RunTemplateManager([&](erp::QarnCall& call) {
    call.Call(kReadTemplateTable, {Variant(iTemplateName)});
    TableMessage = CStr(call.Output("getOerrmesstable"));
    if (TableMessage.empty()) table = erp::TrimBlanks(CStr(call.Output("getOtemplatetable")));
    return true;
  });
  if (!read || !TableMessage.empty()) return;
  txtTemplateTable.SetText(table);
  if (!table.empty()) ShowTableDescription();
}

bool frmTestQarnTemplate::CheckTemplateTablePresent(const std::string& iTemplateName,
                                                    const std::string& iTemplateTable) {
  bool present = false;
  // Only status "1" counts as present; any other text, an empty one too, hands getOmesspres to
  // Refused.
  const bool answered = RunTemplateManager([&](erp::QarnCall& call) {
    std::vector<Variant> args{Variant(iTemplateName), Variant(iTemplateTable)};
    call.CallByReference(kCheckTemplateTable, args);
    present = CStr(call.Output("getOstatus")) == "1";
    if (!present) call.Refused(call.Output("getOmesspres"));
    return true;
  });
  if (!answered || !present) return false;
  ShowTableDescription();
  return true;
}

// The boxes are filled as the outputs are read, so an error while reading leaves the rows read
// before it; a failing call leaves the rows as they were.
void frmTestQarnTemplate::DetermineSelectionData(const std::string& iTemplateName,
                                                 const std::string& iTableTemplate) {
  SetPointer(process(), forms::vbHourglass);
  const bool read = RunTemplateManager([&](erp::QarnCall& call) {
    std::vector<Variant> args{Variant(iTemplateName), Variant(iTableTemplate)};
    call.CallByReference(kReadSelectionFields, args);
    InitializeSelectionFields();
    // Output names take the one-based row number: n = 3 reads getOlabel3, getOfield3 and
    // getOtofield3 into row index 2.
    const auto output = [&](const char* name, int n) {
      return CStr(call.Output(name + std::to_string(n)));
    };
    for (int n = 1; n <= kRows; ++n) {
      const int row = n - 1;
      lblLabel[row].SetCaption(output("getOlabel", n));
      // A row without a label stays hidden, with the empty domain and type
      // InitializeSelectionFields left it, and later rows are still read.
      if (lblLabel[row].Caption().empty()) continue;
      SelectionDomains[row] = output("getOdomainfield", n);
      SelectionTypes[row] = output("getOtypefield", n);
      const bool date = IsDateRow(SelectionTypes[row]);
      const auto shown = [&](const std::string& value) { return date ? ShownDate(value) : value; };
      // The To box comes second, so the ERP's To value stands against the From rule.
      txtFieldFrom[row].SetText(shown(output("getOfield", n)));
      txtFieldTo[row].SetText(shown(output("getOtofield", n)));
      // Comes after the type is stored, because the zoom images are shown only for a row with a
      // type.
      SetSelectionFields(row);
    }
    return true;
  });
  if (read) SetPointer(process(), forms::vbDefault);
}

void frmTestQarnTemplate::ConvertSelectionData() {
  // Every row is converted, hidden ones too, so a row without a label sends its emptied boxes.
  const auto& locale = machine().locale().Info();
  for (int i = 0; i < kRows; ++i) {
    const bool date = IsDateRow(SelectionTypes[i]);
    SentFromValues[i] = date ? ErpDate(txtFieldFrom[i].Text(), locale) : txtFieldFrom[i].Text();
    SentToValues[i] = date ? ErpDate(txtFieldTo[i].Text(), locale) : txtFieldTo[i].Text();
  }
}

// A date that cannot be read stops the run before the call, shown under the caption as any
// error that is not the bridge's.
bool frmTestQarnTemplate::ProcessSelectionData(const std::string& iTemplateName,
                                               const std::string& iTableTemplate) {
  TestMessage.clear();
  SetPointer(process(), forms::vbHourglass);
  const bool ran = RunTemplateManager([&](erp::QarnCall& call) {
    // Converting inside the body lets RunTemplateManager handle a date error like an ERP error,
    // before the call is made.
    ConvertSelectionData();
    std::vector<Variant> args{Variant(iTemplateName), Variant(iTableTemplate)};
    // Fixed order: template, table, six From values, then six To values; fourteen arguments, with
    // row 0's To value the ninth.
    for (const auto* sent : {&SentFromValues, &SentToValues})
      for (const std::string& value : *sent) args.emplace_back(value);
    call.CallByReference(kRunTemplateTest, args);
    // A message is shown and the body still returns true, so only an empty TestMessage tells the
    // caller the ERP answered without one.
    TestMessage = CStr(call.Output("getErrMessProcess"));
    if (!TestMessage.empty())
      forms::MsgBox(process(), TestMessage, forms::vbOKOnly | forms::vbInformation);
    return true;
  });
  if (ran) SetPointer(process(), forms::vbDefault);
  return ran;
}

}  // namespace designer::admin
