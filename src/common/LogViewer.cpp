/*
 * Implements frmLog. The constructor places the controls in twips and wires their events.
 * Form_Load sets the texts, restores the stored placement, sizes the columns and fills the list
 * from the log file. Form_Resize enforces a minimum size and re-lays out the controls, and
 * Form_Unload stores the placement for the next load. layout_ and logFile_, fixed at construction,
 * are the state every step reads.
 */
#include "common/LogViewer.h"

#include <charconv>
#include <optional>

#include "common/DialogFont.h"
#include "common/InputRecords.h"
#include "common/TextLoader.h"
#include "platform/automation/AutomationError.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Machine.h"

namespace common {
namespace {

namespace forms = platform::forms;
using platform::automation::AutomationError;

constexpr long kTextClose = 112;
constexpr long kTextClear = 178;
constexpr const char* kSection = "frmLog";
// The smallest height, in twips, that Form_Resize lets the window take.
constexpr long kMinimumHeight = 2500;
constexpr long kMinimumWidth = 3000;

// Parses the whole text as a decimal long. Empty text, trailing characters ("12x"), a leading
// blank or overflow give nullopt; "-5" parses.
std::optional<long> WholeNumber(const std::string& text) {
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

frmLog::frmLog(platform::system::Process& process, LogViewerLayout layout, std::string logFile)
    : Form(process, "frmLog"), layout_(std::move(layout)), logFile_(std::move(logFile)) {
  // Controls are placed from the form's outer Height and Width with the same offsets Form_Resize
  // uses again.
  SetCaption("Log");
  SetStartUpPosition(forms::vbStartUpOwner);
  SetClientSize(13065, 4065);
  lvLog.SetView(forms::lvwReport);
  lvLog.Move(120, 120, Width() - 400, Height() - 375 - 750);
  cmdClose.Move(120, Height() - 850, 1215, 375);
  cmdClear.Move(1440, Height() - 850, 1215, 375);
  // One header per layout column; their texts are set in Form_Load.
  for (std::size_t i = 0; i < layout_.columns.size(); ++i) lvLog.ColumnHeaders().Add();
  // The two images are keyed so that lvLog_ColumnClick can pick one by key.
  imgSort.ListImages().Add(std::nullopt, "Ascending", "Ascending");
  imgSort.ListImages().Add(std::nullopt, "Descending", "Descending");
  cmdClose.Click = [this] { Unload(); };
  cmdClear.Click = [this] { cmdClear_Click(); };
  if (layout_.sortByHeader)
    lvLog.ColumnClick = [this](forms::ColumnHeader& header) { lvLog_ColumnClick(header); };
}

void frmLog::Form_Load() {
  auto& screen = forms::ScreenOf(process());
  screen.SetMousePointer(forms::vbHourglass);
  if (layout_.sortByHeader) {
    lvLog.SetColumnHeaderIcons(&imgSort);
    // Headers 1 and 2, or fewer if the list has fewer columns, start with an empty icon.
    for (long column = 1; column <= 2 && column <= lvLog.ColumnHeaders().Count(); ++column)
      lvLog.ColumnHeaders().Item(column).SetIcon({});
  }
  ApplyDialogFont(*this);
  const auto text = [this](long number) { return GetResourceString(process(), number); };
  cmdClose.SetCaption(text(kTextClose));
  cmdClear.SetCaption(text(kTextClear));
  SetCaption(text(layout_.caption));
  for (std::size_t i = 0; i < layout_.columns.size(); ++i)
    lvLog.ColumnHeaders().Item(static_cast<long>(i + 1)).SetText(text(layout_.columns[i].header));
  ReadPlacement();
  SizeLogColumns();
  ReadLog();
  // Clear is disabled when no rows were read, which includes a missing or unreadable log.
  if (lvLog.ListItems().Count() == 0) cmdClear.SetEnabled(false);
  screen.SetMousePointer(forms::vbDefault);
}

void frmLog::ReadPlacement() {
  auto& settings = machine().settings();
  // The present value is the default, so a missing key reads back as it is. A value out of range
  // gives nullopt and keeps the designed value: Top "-20" or Width "0" is rejected.
  const auto stored = [&](const char* key, long present, long low, long high) {
    const auto value = WholeNumber(
        settings.GetSetting(layout_.settingsApplication, kSection, key, std::to_string(present)));
    return value && *value >= low && *value <= high ? value : std::nullopt;
  };
  const auto top = stored("Top", Top(), 0, forms::kScreenHeight - 1);
  const auto left = stored("Left", Left(), 0, forms::kScreenWidth - 1);
  const auto height = stored("Height", Height(), 1, forms::kScreenHeight);
  const auto width = stored("Width", Width(), 1, forms::kScreenWidth);
  if (top) SetTop(*top);
  if (left) SetLeft(*left);
  if (height) SetHeight(*height);
  if (width) SetWidth(*width);
  // A place of the user's own is kept; without one the window opens centred on its owner.
  const auto kept = [&](const char* key) {
    return !settings.GetSetting(layout_.settingsApplication, kSection, key).empty();
  };
  // The read with a default cannot show that a place was saved. A second read without a default,
  // whose empty result counts as not stored, decides manual placement, and only when Top and Left
  // are both valid.
  if (top && left && kept("Top") && kept("Left")) SetStartUpPosition(forms::vbStartUpManual);
}

void frmLog::ReadLog() {
  auto& files = machine().files();
  std::string text;
  try {
    if (!files.FileExists(logFile_)) return;
    text = files.ReadFile(logFile_);
  } catch (const AutomationError&) {
    return;  // an unreadable log shows no rows
  }
  // Each record has exactly columns.size() fields; the first is the row's text and the rest its
  // sub-items. With no columns no records come back, so front() is never reached on an empty
  // record.
  for (const auto& record : ReadInputRecords(text, layout_.columns.size())) {
    auto& row = lvLog.ListItems().Add(std::nullopt, "", record.front());
    for (std::size_t field = 1; field < record.size(); ++field)
      row.SetSubItems(static_cast<int>(field), record[field]);
  }
}

void frmLog::SizeLogColumns() {
  // Example: a list 12665 twips wide and a 30% column gives 3799.5.
  const float width = lvLog.Width();
  for (std::size_t i = 0; i < layout_.columns.size(); ++i)
    lvLog.ColumnHeaders()
        .Item(static_cast<long>(i + 1))
        .SetWidth(width * static_cast<float>(layout_.columns[i].percent) / 100.0f);
}

void frmLog::Form_Resize() {
  try {
    if (Height() < kMinimumHeight) SetHeight(kMinimumHeight);
    if (Width() < kMinimumWidth) SetWidth(kMinimumWidth);
    lvLog.SetWidth(Width() - 400);
    SizeLogColumns();
    // The list leaves room below for the button plus 750 twips.
    lvLog.SetHeight(Height() - cmdClose.Height() - 750);
    cmdClose.SetTop(Height() - 850);
    cmdClear.SetTop(Height() - 850);
  } catch (const AutomationError&) {
    // A window that cannot be laid out now (minimised) is left as it is.
  }
}

// Closing is never cancelled; the present place and size are written for ReadPlacement to read on
// the next load.
void frmLog::Form_Unload(bool&) {
  auto& settings = machine().settings();
  settings.SaveSetting(layout_.settingsApplication, kSection, "Top", std::to_string(Top()));
  settings.SaveSetting(layout_.settingsApplication, kSection, "Left", std::to_string(Left()));
  settings.SaveSetting(layout_.settingsApplication, kSection, "Height", std::to_string(Height()));
  settings.SaveSetting(layout_.settingsApplication, kSection, "Width", std::to_string(Width()));
}

void frmLog::cmdClear_Click() {
  auto& files = machine().files();
  try {
    if (!files.FileExists(logFile_)) return;
    files.DeleteFile(logFile_);
  } catch (const AutomationError& error) {
    forms::MsgBox(process(), error.description(), forms::vbOKOnly,
                  GetResourceString(process(), layout_.messageTitle));
    return;
  }
  // Rows are cleared only after the delete succeeded.
  lvLog.ListItems().Clear();
}

void frmLog::lvLog_ColumnClick(forms::ColumnHeader& header) {
  // An ascending list turns descending; any other order turns ascending. The icon shows the new
  // order on the clicked header.
  const bool descending = lvLog.SortOrder() == forms::lvwAscending;
  lvLog.SetSortOrder(descending ? forms::lvwDescending : forms::lvwAscending);
  header.SetIcon(platform::automation::Variant(descending ? "Descending" : "Ascending"));
  // The clicked header's sub-item index becomes the sort key, so the rows sort by that column.
  lvLog.SetSortKey(static_cast<int>(header.SubItemIndex()));
  lvLog.SetSorted(true);
}

}  // namespace common
