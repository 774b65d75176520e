// The code a workbook carries: macros that Application.Run calls by name. An add-in workbook's
// code comes from its add-in definition (ExcelService); a workbook may also be given code
// directly.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/Variant.h"

namespace platform::excel {

class Application;

// A macro runs synchronously in the Excel that runs it; its arguments arrive as copies.
using Macro = std::function<automation::Variant(Application& excel,
                                                std::vector<automation::Variant>& arguments)>;

class WorkbookCode {
 public:
  virtual ~WorkbookCode() = default;
  // The macro of a procedure named "Module.Procedure" or "Procedure" (any module), without regard
  // to letter case; nullptr when the workbook has none of that name.
  virtual const Macro* Find(std::string_view procedure) const = 0;
};

// Code as a list of macros, each under its "Module.Procedure" name.
class Macros : public WorkbookCode {
 public:
  void Add(std::string qualifiedName, Macro macro);
  const Macro* Find(std::string_view procedure) const override;

 private:
  std::vector<std::pair<std::string, Macro>> macros_;
};

}  // namespace platform::excel
