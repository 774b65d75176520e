// What the add-in's members on a user's workbook (retrieve, undo, save) do around their work.
//
// MemberProgress: what the retrieve and the save show while they work, the status bar and the
// progress window under the member's caption.
//
// ExcelView: what they remember of Excel before they work and give back at their end: whether Excel
// shows its status bar, the name of the workbook's active sheet and the row and column of Excel's
// active cell. While they work the status bar is shown with their text. Every step, remembering and
// giving back alike, is passed over on its own when Excel fails it, also when the caller handed
// over Nothing for Excel or the workbook.
#pragma once

#include <memory>
#include <string>

#include "platform/automation/ObjectVariable.h"

namespace platform::excel {
class Application;
class Workbook;
}  // namespace platform::excel

namespace platform::system {
class Process;
}

namespace exchange {

class DocumentCreationPi;

// Where the remembered sheet is looked up again: in the workbook worked on, or among the sheets of
// the workbook Excel has active.
enum class SheetLookup { Workbook, Application };

using ExcelVariable = platform::automation::ObjectVariable<platform::excel::Application>;

class ExcelView {
 public:
  using WorkbookVariable = platform::automation::ObjectVariable<platform::excel::Workbook>;

  // Remembers, then shows the status bar with `status`.
  ExcelView(const ExcelVariable& excel, const WorkbookVariable& workbook,
            const std::string& status);

  // The remembered sheet activated, then the cell at the remembered row and column of Excel's
  // active sheet.
  void RestoreSheetAndCell(SheetLookup lookup) const;
  // The status bar given back to Excel and shown or hidden as it was.
  void RestoreStatusBar() const;

 private:
  const ExcelVariable excel_;
  const WorkbookVariable workbook_;
  bool statusBarShown_ = true;
  std::string sheetName_;
  long row_ = 0;
  long column_ = 0;
};

// The add-in's interactive properties on or off, its macro run with three times `on`; a failure
// is passed over.
void SetAddInInteractive(const ExcelVariable& excel, bool on);

// The progress window set up for the member and shown modeless: Label1 `label`, the caption
// `caption`, the bar from 0 to 1 at 0. A failing step passes over the rest.
std::shared_ptr<DocumentCreationPi> ShowMemberProgress(platform::system::Process& process,
                                                       const std::string& label,
                                                       const std::string& caption);

struct MemberProgress {
  // The caption (text `captionText`) looked up; Excel's view remembered with the caption on the
  // status bar; the progress window shown with Label1 text `labelText` under the caption.
  MemberProgress(platform::system::Process& process, const ExcelVariable& excel,
                 const ExcelView::WorkbookVariable& workbook, long captionText, long labelText);

  const std::string caption;
  const ExcelView view;
  const std::shared_ptr<DocumentCreationPi> window;
};

}  // namespace exchange
