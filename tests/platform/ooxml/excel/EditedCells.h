// A sheet of numbers edited as a user edits it, saved, and its cells as our reader and openpyxl
// read the saved file back (CellsAsRead.h): what an edit kept, moved or lost shows in one text.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "CellsAsRead.h"
#include "MinimalWorkbook.h"
#include "platform/automation/Variant.h"
#include "tests/support/CommandOutput.h"

namespace platform::ooxml::excel {

// An edit of a filled sheet (EditedCellsTest::CellsAfter) and the cells it leaves.
struct EditedCase {
  const char* what;
  const char* filled;
  std::function<void(platform::excel::Worksheet&)> edit;
  const char* cells;
};

class EditedCellsTest : public OutsideWorkbookTest {
 protected:
  void ExpectCells(std::span<const EditedCase> cases) {
    for (const EditedCase& c : cases) {
      SCOPED_TRACE(c.what);
      EXPECT_EQ(CellsAfter(c.filled, c.edit), c.cells);
      ExpectOpenpyxlAgrees();
    }
  }

  // A sheet as `sheetBody` has it whose cells of `filled` hold 10 times their row plus their
  // column (B3 holds 32), so that a copy shows where it came from; then `edit` changes it. The
  // saved cells as we read them.
  std::string CellsAfter(const std::string& filled,
                         const std::function<void(platform::excel::Worksheet&)>& edit,
                         const std::string& sheetBody = "<sheetData/>") {
    OpenSave(MinimalWorkbook(sheetBody), [&](platform::excel::Worksheet& sheet) {
      for (const auto& cell : sheet.Range(filled)->Items())
        cell->SetValue(automation::Variant(10.0 * cell->Row() + cell->Column()));
      edit(sheet);
    });
    saved_ = machine_->files().ReadFile(system::JoinPath(folder_, "Saved.xlsx"));
    return CellsAsWeReadThem(saved_);
  }

  // openpyxl reads the cells last saved as we do (where it is installed).
  void ExpectOpenpyxlAgrees() {
    if (!python_) python_ = testing_support::PythonWithOpenpyxl();
    if (python_->empty()) return;
    EXPECT_EQ(CellsAsOpenpyxlReadsBytes(*python_, saved_), CellsAsWeReadThem(saved_));
  }

 private:
  std::string saved_;
  std::optional<std::string> python_;  // asked once a test
};

}  // namespace platform::ooxml::excel
