// The workbook server's process-wide values. One Cellbarrow process serves every object its
// clients create; those objects share what is here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/automation/Object.h"
#include "platform/automation/ObjectVariable.h"

namespace platform::excel {
class Application;
class Workbook;
}  // namespace platform::excel
namespace platform::system {
class Process;
}

namespace exchange {

struct CellbarrowState {
  explicit CellbarrowState(platform::system::Process&) {}

  // The Excel the next member works in: set by document creation (running or started), and by the
  // add-in workbook's members from their argument; the last setter decides.
  platform::automation::ObjectVariable<platform::excel::Application> ExcelApp;
  // Whether document creation hid ExcelApp while the user had it shown: it is shown again before
  // the server lets it go.
  bool ExcelHidden = false;
  // The template of the documents being created.
  std::string TemplatePath;
  // The last document mode given: "1" when each record has a document of its own.
  std::string MultiDocumentMode;

  // The query procedure object of the running record request of a retrieve; the ERP's texts are
  // read through it. Held only while a request runs (kept after a request that failed, until the
  // next one replaces it).
  platform::automation::ObjectRef ErpQueryProcedure;

  // Where every value of the last save came from: its sheet's name and its row, by value position,
  // one element more than the save's values (the last left as an earlier save left it). The error
  // list reads them after the save; the next save rewrites them.
  std::vector<std::string> RecordSheetNames;
  std::vector<std::int32_t> RecordRows;
  // The destroy flag each value of the last save was sent with, by value position; one element
  // more than the values, the last false. A deletion mark is carried out only on a row whose
  // record went to the ERP flagged.
  std::vector<bool> RecordDestroyFlags;
  // The records the last save kept back from the ERP, one line each: the sheet and the row the
  // record was read from, and why. Their rows keep their marks, as refused rows do.
  struct HeldBackRecord {
    std::string sheet;
    std::int32_t row = 0;
    std::string message;
  };
  std::vector<HeldBackRecord> HeldBackRecords;
  // The workbook of the last save that ran to its end (its ERP call made, or every record with a
  // value kept back); the error list reads it. Kept until the next such save.
  platform::automation::ObjectVariable<platform::excel::Workbook> SavedWorkbook;
  // The answer to the write-back disclaimer in this process: empty until answered, then "agree"
  // or "disagree".
  std::string DisclaimerAnswer;

  // Cancel was pressed on the progress window: the long-running steps stop at their next poll.
  // False whenever the window loads; nothing else sets it back while the window stays loaded.
  bool CancelRequested = false;
};

}  // namespace exchange
