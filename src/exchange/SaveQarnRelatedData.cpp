// ExchangeExcelData's save of a workbook to the ERP, as the add-in workbook and the error list's
// Retry call it.
#include <cstdint>
#include <string>
#include <vector>

#include "common/Disclaimer.h"
#include "exchange/CellbarrowState.h"
#include "exchange/DocumentCreationPi.h"
#include "exchange/ExcelView.h"
#include "exchange/ExchangeExcelData.h"
#include "exchange/ProcessSaveResults.h"
#include "exchange/QarnDataStorage.h"
#include "exchange/frmDisclaimer.h"
#include "exchange/frmErrors.h"
#include "platform/automation/Array.h"
#include "platform/automation/AutomationError.h"
#include "platform/excel/Application.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/system/Machine.h"
#include "platform/system/Process.h"

namespace exchange {

namespace automation = platform::automation;
namespace excel = platform::excel;
namespace forms = platform::forms;
using automation::PassOver;
using automation::Variant;

namespace {

constexpr long kTextSaveCaption = 114;
constexpr long kTextSaving = 115;

// Whether the user consents to the write-back: asked only while neither this process's answer nor
// the installation value holds consent. A Disagree or a close by the frame earlier in the process
// is no consent: the disclaimer is shown again.
bool AgreedToWriteBack(platform::system::Process& process, CellbarrowState& state) {
  if (common::DisclaimerDue(process.machine(), state.DisclaimerAnswer))
    forms::DefaultInstance<frmDisclaimer>(process)->Show(forms::vbModal);
  else
    state.DisclaimerAnswer = common::kDisclaimerAgreed;
  return state.DisclaimerAnswer == common::kDisclaimerAgreed;
}

// Empty when there is nothing, else the values as an array from 0.
template <class T>
Variant ArrayOrEmpty(const std::vector<T>& values) {
  if (values.empty()) return Variant();
  return Variant(automation::Array::Of(std::vector<Variant>(values.begin(), values.end())));
}

// After a save that ran to its end: the results processed, then the error list shown when it has
// lines (records refused or kept back, marks left undone), else closed if an earlier save left it
// open.
void HandOverResults(platform::system::Process& process, CellbarrowState& state,
                     const std::vector<std::string>& messages,
                     const std::vector<std::int32_t>& records) {
  const Variant messageArray = ArrayOrEmpty(messages);
  const Variant recordArray = ArrayOrEmpty(records);
  bool listed = false;
  PassOver([&] {
    listed = GeneralFunctions::ProcessSaveResults(state, process, messageArray, recordArray);
  });
  PassOver([&] {
    if (listed)
      forms::DefaultInstance<frmErrors>(process)->Show();
    else if (auto errors = forms::FindDefaultInstance<frmErrors>(process))
      errors->Unload();
  });
}

}  // namespace

Variant ExchangeExcelData::SaveQarnRelatedData(ExcelRef& myApp, WorkbookRef& myWorkbook) {
  return AtBoundary([&] {
    auto& process = this->process();
    RequireErpSession();
    auto& state = process.State<CellbarrowState>();
    if (!AgreedToWriteBack(process, state)) return Variant();
    state.ExcelApp = myApp;
    const ExcelView::WorkbookVariable workbook(myWorkbook);
    const ExcelVariable excel = state.ExcelApp;
    const MemberProgress progress(process, excel, workbook, kTextSaveCaption, kTextSaving);
    SetAddInInteractive(excel, false);
    std::vector<std::string> messages;
    std::vector<std::int32_t> records;
    if (QarnDataStorage::SaveWorkbookToErp(process, workbook, messages, records)) {
      state.SavedWorkbook = workbook;
      HandOverResults(process, state, messages, records);
    }
    PassOver([&] {
      std::int32_t total = 1;
      std::int32_t done = 1;
      progress.window->UpdateProgressIndicator(total, done);
    });
    progress.view.RestoreSheetAndCell(SheetLookup::Application);
    SetAddInInteractive(excel, true);
    progress.view.RestoreStatusBar();
    PassOver([&] { progress.window->Unload(); });
    return Variant();
  });
}

}  // namespace exchange
