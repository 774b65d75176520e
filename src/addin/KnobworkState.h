// Knobwork's process-wide values. The library lives inside Excel, and each Excel loads its own
// copy: every Contact object made in one Excel, the add-in workbook's and those the library makes
// for itself, shares what is here, and no other Excel's Contact sees or changes it (Contacts made
// outside any Excel share a copy of their own). Only the machine's own things, such as the
// clipboard, are shared between them. The Knobwork text server (GetKnobwork) is the text loader's
// own state of the process.
#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/automation/Object.h"
#include "platform/automation/ObjectVariable.h"

namespace platform::excel {
class Application;
class DefinedName;
class Range;
class Workbook;
}  // namespace platform::excel
namespace platform::system {
class Process;
}

namespace addin {

struct KnobworkState {
  explicit KnobworkState(platform::system::Process&) {}

  // The library's process as its Contacts hold it, for the Contacts it makes for itself (the delete
  // toggle's timer).
  std::weak_ptr<platform::system::Process> Library;

  // The Excel in use: the Application of the last member that set it; nothing clears it.
  platform::automation::ObjectVariable<platform::excel::Application> ExcelApp;
  // The language of the captions Knobwork writes into Excel (CaptionLanguage, General.h), chosen
  // again when "UILANGUAGE OFFICE" or "UILANGUAGE" holds another value than it was chosen from
  // (CaptionLanguageFrom).
  std::string CaptionLanguageCode;
  std::string CaptionLanguageFrom;
  // The servers of the languages captions were fetched in, by code, each made on its library's
  // file when first needed; while none could be made, the next caption tries again.
  std::map<std::string, platform::automation::ObjectRef> CaptionServers;
  // Clipboard keeping around the button set-ups of one member: true from a SaveClipboard to the
  // next RestoreClipboard. The kept picture is Form1.Image1's.
  bool ClipboardKept = false;
  std::string KeptClipboardText;
  // The clipboard's other formats (cells copied in Excel), kept beside the text.
  std::vector<std::pair<std::string, std::any>> KeptClipboardFormats;

  // The arguments of the last SetDeleteToggleButton, for the delete toggle's timer.
  std::string DeleteToggleSheetName;
  platform::automation::ObjectVariable<platform::excel::Range> DeleteToggleTarget;
  // The rows blocks ("QarnRows" Names) of the workbook they were collected from, in the order of
  // its Names; rebuilt when empty, when the first can no longer be read, or when another workbook
  // is active (CollectSelectedDataRows).
  std::vector<std::shared_ptr<platform::excel::DefinedName>> RowsBlockNameCache;
  std::weak_ptr<platform::excel::Workbook> RowsBlockWorkbook;
  // The new-workbook dialog's answer: true only when it made a workbook during its present
  // showing.
  bool WorkbookCreated = false;
};

}  // namespace addin
