// The open workbooks of an Excel (add-in workbooks are not listed, but Item finds them by name).
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/automation/Variant.h"
#include "platform/office/ItemKey.h"

namespace platform::excel {

class Application;
class Workbook;

class Workbooks : public automation::Object {
 public:
  explicit Workbooks(std::weak_ptr<Application> excel) : excel_(std::move(excel)) {}
  std::string TypeName() const override { return "Workbooks"; }

  long Count() const;
  // By 1-based index or by name ("Book1", "Sales.xls"); 9 when there is none.
  std::shared_ptr<Workbook> Item(const office::ItemKey& key) const;
  std::vector<std::shared_ptr<Workbook>> Items() const;

  // Add(): a new workbook of three sheets; Add(xlWBATWorksheet): of one sheet; Add(path): a new
  // workbook made from the file (a template), named after it ("Invoice1"). It becomes active.
  std::shared_ptr<Workbook> Add(const automation::Variant& templateOrType = {});
  // Opens a workbook file, or activates it when it is open already; a template opened without
  // Editable makes a new workbook from it, as Excel does; an add-in's file opens as the add-in
  // workbook (not listed, found by Item). 1004 when the file is missing or a
  // workbook of the same name is open from elsewhere.
  std::shared_ptr<Workbook> Open(std::string_view filename, bool editable = false);

 private:
  std::shared_ptr<Application> Excel() const;

  std::weak_ptr<Application> excel_;
};

}  // namespace platform::excel
