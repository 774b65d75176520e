// The error list of a workbook save: one line per record the ERP refused, with the sheet and row
// it stands on and the ERP's message. The server's process has one list (its default instance);
// the save's results load it hidden, fill it and then show it modeless or unload it. While it is
// loaded it keeps the server's process alive.
//
// Load: the dialog font, then the texts (lblError 118, the columns 119 and 120, Go to Row 121,
// Close 122, the caption 126, Retry 127). Resize keeps the window at least 5500 x 2500 twips, the
// list 1875 narrower and 990 lower than the window with its second column filling it, and the
// buttons on the right, Close's bottom on the list's bottom.
//
// Go to Row (also a double-click on the list) activates the line's sheet of the saved workbook and
// its whole row, makes Excel visible and the saved workbook active; the list keeps its place in the
// topmost band and does not take the focus. A line without a row is passed over. Retry saves the
// saved workbook again through a new ExchangeExcelData of this process, which refills this list
// (or unloads it when the ERP refuses nothing). Close unloads. Go to Row and Retry show a failure
// (nothing selected, a sheet or workbook that is gone, no ERP session) as the error's description
// under the list's caption; neither ends the server's process.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/automation/Variant.h"
#include "platform/forms/Forms.h"

namespace exchange {

// Where a refused record stands now: its sheet and its row.
struct ErrorRow {
  std::string sheet;
  std::int32_t row = 0;
};

// One line of the list: the place ("Sheet!R12"; none for a record the save did not send), the
// ERP's message (second column and tool tip) and the value position (the item's Tag).
struct ErrorLine {
  std::optional<ErrorRow> place;
  std::string message;
  platform::automation::Variant position;
};

class frmErrors : public platform::forms::Form {
 public:
  explicit frmErrors(platform::system::Process& process);

  platform::forms::Label& lblError = Add<platform::forms::Label>("lblError");
  platform::forms::ListView& lvwErrors = Add<platform::forms::ListView>("lvwErrors");
  platform::forms::CommandButton& cmdGoTo = Add<platform::forms::CommandButton>("cmdGoTo");
  platform::forms::CommandButton& cmdRetry = Add<platform::forms::CommandButton>("cmdRetry");
  platform::forms::CommandButton& cmdClose = Add<platform::forms::CommandButton>("cmdClose");

  // The list emptied, and a line added at its end.
  void ClearLines();
  void AddLine(ErrorLine line);

 protected:
  void Form_Load() override;
  void Form_Resize() override;

 private:
  void GoToRow();
  void cmdRetry_Click();
  void ShowFailure(const std::string& description);

  // The places of the list's lines, by position in the list.
  std::vector<std::optional<ErrorRow>> places_;
};

}  // namespace exchange
