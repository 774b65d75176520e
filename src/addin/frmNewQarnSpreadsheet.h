// The list of the Excel templates the ERP publishes for Knobwork, from which the user makes a new
// workbook.
//
// Load applies the dialog font and the texts, then asks the ERP (MappingManager
// ReadPublishedTemplates, 146, with "KnWrk") for four texts a template: description, file name and
// two more that are not used. No template, or a first one without a file name, disables cmdOK and
// leaves the list empty. Otherwise a row per template, keyed by its file name (the second column),
// sorted ascending by the description with "Ascending" on the first header, the first row
// selected.
//
// A header click flips the list's one sort order, whatever column it sorted by, and sorts by the
// clicked column with its arrow there alone. OK and a double-click choose the selected row: the
// ERP writes the template (DownloadTemplate, 150) into a folder of its own under the user's
// temporary folder; the dialog hides; the workbook is made from the file
// (CreateWorkbookFromTemplate, not in test mode), the file and its folder are removed, and
// WorkbookCreated is set before the dialog unloads. A message of the ERP about the download is
// shown as it stands and the dialog goes on. A file name that is no plain file name is refused
// before anything is written. Cancel, Escape and the close box unload it with WorkbookCreated
// false.
//
// Errors: a bridge error's description under text 501, any other under the caption (351); the
// event ends there. During Load the dialog opens with the rows filled so far; before the hide it
// stays open; after the hide it stays hidden, WorkbookCreated false.
#pragma once

#include <string>

#include "platform/forms/Forms.h"

namespace addin {

class frmNewQarnSpreadsheet : public platform::forms::Form {
 public:
  explicit frmNewQarnSpreadsheet(platform::system::Process& process);

  platform::forms::Label& Label1 = Add<platform::forms::Label>("Label1");
  platform::forms::ListView& lvwNewSpreadsheet =
      Add<platform::forms::ListView>("lvwNewSpreadsheet");
  platform::forms::CommandButton& cmdOK = Add<platform::forms::CommandButton>("cmdOK");
  platform::forms::CommandButton& cmdCancel = Add<platform::forms::CommandButton>("cmdCancel");
  platform::forms::ImageList& ImageList1 = Add<platform::forms::ImageList>("ImageList1");

 protected:
  void Form_Load() override;

 private:
  void FillFromErp();
  void ChooseTemplate();
  // Downloads the template and makes the workbook; false when the ERP's call failed (shown).
  bool MakeWorkbook(const std::string& file);
  void lvwNewSpreadsheet_ColumnClick(platform::forms::ColumnHeader& header);
};

}  // namespace addin
