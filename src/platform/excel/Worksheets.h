// The worksheets of a workbook in tab order, hidden ones included.
#pragma once

#include <memory>
#include <vector>

#include "platform/automation/Variant.h"
#include "platform/office/ItemKey.h"

namespace platform::excel {

class Workbook;
class Worksheet;

class Worksheets : public automation::Object {
 public:
  explicit Worksheets(std::shared_ptr<Workbook> workbook) : workbook_(std::move(workbook)) {}
  std::string TypeName() const override { return "Sheets"; }

  long Count() const;
  // By 1-based index or by name (without regard to letter case); 9 when there is none.
  std::shared_ptr<Worksheet> Item(const office::ItemKey& key) const;
  std::vector<std::shared_ptr<Worksheet>> Items() const;
  // A new sheet "Sheet<n>" before or after a sheet (before the active sheet when neither is
  // given); it becomes the active sheet.
  std::shared_ptr<Worksheet> Add(const std::shared_ptr<Worksheet>& before = nullptr,
                                 const std::shared_ptr<Worksheet>& after = nullptr);
  // Copies a group of the workbook's sheets at once before or after a sheet, in the group's
  // order, as Excel copies a selection of sheets (Sheets(Array(...)).Copy): formulas of the copies
  // that named a sheet of the group name its copy. The first copy becomes the active sheet.
  void Copy(const std::vector<std::shared_ptr<Worksheet>>& group,
            const std::shared_ptr<Worksheet>& before, const std::shared_ptr<Worksheet>& after);

 private:
  std::shared_ptr<Workbook> workbook_;
};

}  // namespace platform::excel
