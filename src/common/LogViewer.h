// The log viewer of the maintenance programs: a program's log file as a table, one row a record
// (read as InputRecords.h reads them, one field a column, in file order), and Clear, which deletes
// the log. A sizable window that opens centred on its owner and keeps its place and size per user
// in the settings store (application `settingsApplication`, section "frmLog", keys "Top", "Left",
// "Height" and "Width" in twips), read when it loads and written when it unloads.
//
// The programs differ in the caption, the columns (each a header text and a share of the list's
// width; one field a column), the settings application and whether a click on a column header
// sorts the rows by that column, turning the order about at each click and showing it on the
// header clicked ("Ascending" or "Descending" of imgSort).
//
// Decisions where the behaviour is open: the list is emptied only once the file is gone (a delete
// that fails is told, with its description, and the rows stay); a last record the file ends
// before completing shows its missing fields empty; a stored placement that is not a whole number,
// or that would put the window off the screen, leaves the designed value.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/Forms.h"

namespace common {

struct LogColumn {
  long header;  // the header's text number
  int percent;  // its share of the list's width
};

struct LogViewerLayout {
  long caption;
  std::vector<LogColumn> columns;
  std::string settingsApplication;
  bool sortByHeader = false;
  long messageTitle = 0;  // the title text of the window's messages
};

class frmLog : public platform::forms::Form {
 public:
  frmLog(platform::system::Process& process, LogViewerLayout layout, std::string logFile);

  platform::forms::ListView& lvLog = Add<platform::forms::ListView>("lvLog");
  platform::forms::CommandButton& cmdClose = Add<platform::forms::CommandButton>("cmdClose");
  platform::forms::CommandButton& cmdClear = Add<platform::forms::CommandButton>("cmdClear");
  platform::forms::ImageList& imgSort = Add<platform::forms::ImageList>("imgSort");

  // Each column's width: its share of the list's present width.
  void SizeLogColumns();

 protected:
  void Form_Load() override;
  void Form_Resize() override;
  void Form_Unload(bool& cancel) override;

 private:
  void ReadPlacement();
  void ReadLog();
  void cmdClear_Click();
  void lvLog_ColumnClick(platform::forms::ColumnHeader& header);

  LogViewerLayout layout_;
  std::string logFile_;
};

}  // namespace common
