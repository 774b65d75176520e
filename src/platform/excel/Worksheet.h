// A worksheet of a workbook. Its tab name (Name) and its code name (CodeName) are separate: a
// rename leaves the code name as it was.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/automation/Variant.h"
#include "platform/excel/SheetModel.h"

namespace platform::excel {

class ListObjects;
class Names;
class Range;
class Workbook;

class Worksheet : public automation::Object {
 public:
  Worksheet(std::weak_ptr<Workbook> workbook, SheetId id)
      : workbook_(std::move(workbook)), id_(id) {}
  std::string TypeName() const override { return "Worksheet"; }

  std::string Name() const;
  // 1004 for a name Excel does not allow or one another sheet has.
  void SetName(std::string_view name);
  std::string CodeName() const;
  long Index() const;
  // xlSheetVisible (-1), xlSheetHidden (0) or xlSheetVeryHidden (2).
  long Visible() const;
  // True, False or one of the constants; 1004 when it would hide the last visible sheet.
  void SetVisible(const automation::Variant& visible);

  std::shared_ptr<excel::Range> Cells();
  std::shared_ptr<excel::Range> Cells(long row, long column);
  // The column may be letters; an Empty row is row 1.
  std::shared_ptr<excel::Range> Cells(const automation::Variant& row,
                                      const automation::Variant& column);
  std::shared_ptr<excel::Range> Rows();
  std::shared_ptr<excel::Range> Rows(long row);
  std::shared_ptr<excel::Range> Columns();
  std::shared_ptr<excel::Range> Columns(long column);
  // An address ("C5", "$A$1:$B$3", "5:7", "C:C", "A1,C3") or a defined name of the sheet;
  // 1004 otherwise.
  std::shared_ptr<excel::Range> Range(std::string_view address);
  // The block from one range's first cell to the other's.
  std::shared_ptr<excel::Range> Range(const std::shared_ptr<excel::Range>& from,
                                      const std::shared_ptr<excel::Range>& to);
  // From the first to the last cell in use ($A$1 on an empty sheet).
  std::shared_ptr<excel::Range> UsedRange();
  // The names that belong to this sheet.
  std::shared_ptr<excel::Names> Names();
  // The sheet's tables.
  std::shared_ptr<excel::ListObjects> ListObjects();

  // Copies the sheet before or after another sheet of its workbook; the copy carries the sheet's
  // names and becomes the active sheet. A copy into a new workbook (neither given) is refused with
  // 1004.
  void Copy(const std::shared_ptr<Worksheet>& before = nullptr,
            const std::shared_ptr<Worksheet>& after = nullptr);
  // 1004 for the last visible sheet.
  void Delete();
  // Pastes the cells copied in Excel (Range.Copy) with their formats onto the destination's
  // first area as Excel fills it (CellBlock.h, PasteTarget), or at the sheet's active cell
  // without one; the copy stays on the clipboard, as after a paste of copied cells. 1004 when no
  // copied cells wait there, or when the paste would change part of an array formula.
  void Paste(const std::shared_ptr<excel::Range>& destination = nullptr);
  // Makes the sheet and its workbook active; 1004 for a hidden sheet.
  void Activate();
  void Select() { Activate(); }

  std::shared_ptr<Workbook> Parent() const;

  // Used by the object model; model() raises when the sheet or its workbook is gone.
  SheetId id() const { return id_; }
  SheetModel& model() const;
  Workbook& workbook() const;
  std::shared_ptr<excel::Range> MakeRange(std::vector<Area> areas);
  bool IsActive() const;

 private:
  std::weak_ptr<Workbook> workbook_;
  SheetId id_;
};

}  // namespace platform::excel
