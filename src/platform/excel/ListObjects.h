// A worksheet's tables (ListObjects) and one table (ListObject), as the sheet's file record holds
// them, in the order the sheet lists them. A table is known by its name, which it follows as it
// is renamed through it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/Object.h"
#include "platform/office/ItemKey.h"

namespace platform::excel {

class Worksheet;

class ListObject : public automation::Object {
 public:
  ListObject(std::shared_ptr<Worksheet> sheet, std::string name)
      : sheet_(std::move(sheet)), name_(std::move(name)) {}
  std::string TypeName() const override { return "ListObject"; }

  // 1004 once the table is gone.
  std::string Name() const;
  // Renames the table as Excel does: formulas and Names that named it name it by the new name.
  // 1004 for a name Excel does not allow for a table or that another table or a Name has.
  void SetName(std::string_view name);

 private:
  std::shared_ptr<Worksheet> sheet_;
  std::string name_;
};

class ListObjects : public automation::Object {
 public:
  explicit ListObjects(std::shared_ptr<Worksheet> sheet) : sheet_(std::move(sheet)) {}
  std::string TypeName() const override { return "ListObjects"; }

  long Count() const;
  // By 1-based index (9 out of range) or by name without regard to letter case (9 when none has
  // it).
  std::shared_ptr<ListObject> Item(const office::ItemKey& key) const;
  // For Each, in order.
  std::vector<std::shared_ptr<ListObject>> Items() const;

 private:
  std::shared_ptr<Worksheet> sheet_;
};

}  // namespace platform::excel
