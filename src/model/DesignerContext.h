// The template designer's context: the process-wide values that the public classes store when a
// client opens a dialog or records a template, that the template header read fills, and that the
// dialogs, the model procedures and the ERP routines read. One per designer process
// (process.State<DesignerContext>()).
//
// The public classes store the Office objects here: an object is stored only while none is stored
// yet and then stays for the life of the process, whatever later callers pass; only
// ExcelApplication is replaced (always by the Excel NewQarnTemplate, by PropertiesQarnTemplate when
// it is given one). Nothing here is emptied while the process runs; only StartedFromMainForm
// follows the field selection dialog.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/automation/AutomationError.h"
#include "platform/automation/ObjectVariable.h"

namespace platform::excel {
class Application;
class Workbook;
}  // namespace platform::excel
namespace platform::system {
class Process;
}
namespace platform::word {
class Application;
class Document;
}  // namespace platform::word

namespace model {

// HostKind values.
inline constexpr std::int16_t kWord = 1;
inline constexpr std::int16_t kExcel = 2;

struct DesignerContext {
  explicit DesignerContext(platform::system::Process&) {}

  std::int16_t HostKind = 0;  // 1 Word, 2 Excel
  std::string TemplateName;   // the template (document) the caller works in

  // The field, bookmark or Excel reference that a dialog is opened for.
  std::string OfficeReference;

  // The template file the new-template dialog made (set by its OK just before the copy, emptied by
  // its Cancel), which its closing steps hand to Word or to the Excel add-in.
  std::string NewTemplatePath;

  // The callers' Office objects (store-once, see above). A caller may pass Nothing: using an object
  // that is not there raises 91.
  platform::automation::ObjectVariable<platform::word::Document> WordDocument;
  platform::automation::ObjectVariable<platform::word::Application> WordApplication;
  platform::automation::ObjectVariable<platform::excel::Workbook> ExcelWorkbook;
  // The Excel that the dialogs drive and whose add-in macros they run.
  platform::automation::ObjectVariable<platform::excel::Application> ExcelApplication;

  // The field selection dialog was opened for an existing workbook; set once, never set back.
  bool LinkExisting = false;
  // The field selection dialog is loaded: the field properties dialogs then edit its chosen
  // fields (list mode) rather than a field of the document (document mode). Set by the dialog's
  // load and cleared by its unload, so a properties dialog opened later from Word or Excel works on
  // the document.
  bool StartedFromMainForm = false;

  // The template header: set by the header read; the three options also by the Excel template
  // options dialog.
  std::string MainTable;  // the code of the template's main ERP table
  std::string MainTableDescription;
  bool MultiDocument = false;     // one document per record
  bool LinkToSendToMenu = false;  // records can be chosen in ERP sessions ("UseFromQarn")
  bool UseFromClient = false;     // records can be chosen in Excel ("UseFromExcel")

  // The highest group id handed out or loaded in this process; only ever raised.
  std::int32_t MaxGroupId = 0;

  // The Excel insert location: the sheet's name, and the row (index 0) and column (index 1).
  std::string ExcelSheet;
  std::array<std::int32_t, 2> ExcelCell{};

  // The write-back disclaimer's answer: "agree" once it was agreed to in this process, never
  // emptied again (common/Disclaimer.h).
  std::string DisclaimerAnswer;

  bool IsExcel() const { return HostKind == kExcel; }

  // ExcelApplication, used as an object variable is: 91 while none is stored.
  platform::excel::Application& Excel() const { return ExcelApplication.Get(); }
};

}  // namespace model
