// Data validation of a range's cells (a list of allowed values, with its input and error
// messages). Reading a property of cells without validation raises 1004.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/automation/Variant.h"
#include "platform/excel/Constants.h"
#include "platform/excel/SheetModel.h"

namespace platform::excel {

class Range;

class Validation : public automation::Object {
 public:
  explicit Validation(std::shared_ptr<Range> range) : range_(std::move(range)) {}
  std::string TypeName() const override { return "Validation"; }

  // Add(Type, AlertStyle, Operator, Formula1, Formula2); 1004 when a cell already has one or a
  // formula is not UTF-8 (IsHoldableFormula), nothing changed.
  void Add(long type, long alertStyle = xlValidAlertStop, long op = xlBetween,
           std::string_view formula1 = {}, std::string_view formula2 = {});
  void Delete();

  long Type() const;
  long AlertStyle() const;
  long Operator() const;
  std::string Formula1() const;
  std::string Formula2() const;
  bool IgnoreBlank() const;
  void SetIgnoreBlank(bool on);
  bool InCellDropdown() const;
  void SetInCellDropdown(bool on);
  std::string InputTitle() const;
  void SetInputTitle(std::string_view text);
  std::string InputMessage() const;
  void SetInputMessage(std::string_view text);
  std::string ErrorTitle() const;
  void SetErrorTitle(std::string_view text);
  std::string ErrorMessage() const;
  void SetErrorMessage(std::string_view text);
  bool ShowInput() const;
  void SetShowInput(bool on);
  bool ShowError() const;
  void SetShowError(bool on);

 private:
  const CellValidation& First() const;
  template <class F>
  void Change(F&& change);

  std::shared_ptr<Range> range_;
};

}  // namespace platform::excel
