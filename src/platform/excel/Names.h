// Defined names of a workbook (Names) and one defined name (DefinedName, what Excel calls a Name
// object).
//
// The workbook's Names list every name, those that belong to one sheet included, sorted by the
// name's text without regard to letter case; a sheet's Names list only the names that belong to
// it. A name that belongs to a sheet reads with its sheet's name in front ("'Sheet 1'!Total"),
// and that prefix changes when the sheet is renamed.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/Variant.h"
#include "platform/excel/WorkbookModel.h"
#include "platform/office/ItemKey.h"

namespace platform::excel {

class Range;
class Workbook;

class DefinedName : public automation::Object {
 public:
  DefinedName(std::weak_ptr<Workbook> workbook, NameId id)
      : workbook_(std::move(workbook)), id_(id) {}
  std::string TypeName() const override { return "Name"; }

  // The text, with the sheet prefix for a name that belongs to a sheet.
  std::string Name() const;
  // "=Sheet1!$C$5", "=Sheet1!#REF!" after its cells were deleted, or a formula ("=5").
  std::string RefersTo() const;
  // A Range object or a formula text ("=Sheet1!$A$1"); see Names::Add.
  void SetRefersTo(const automation::Variant& refersTo);
  automation::Variant Value() const { return RefersTo(); }
  // The cells the name refers to; 1004 when it refers to none (a constant, deleted cells).
  std::shared_ptr<Range> RefersToRange() const;
  // The position in the workbook's Names.
  long Index() const;
  bool Visible() const;
  void SetVisible(bool visible);
  // 1004 for a name Excel keeps for itself ("_xlfn.").
  void Delete();

  // Every member raises once the name is deleted.
  NameId id() const { return id_; }

 private:
  Workbook& Book() const;
  DefinedNameRecord& Record() const;

  std::weak_ptr<Workbook> workbook_;
  NameId id_;
};

class Names : public automation::Object {
 public:
  // A workbook's Names (scope 0) or a sheet's.
  Names(std::shared_ptr<Workbook> workbook, SheetId scope = 0)
      : workbook_(std::move(workbook)), scope_(scope) {}
  std::string TypeName() const override { return "Names"; }

  long Count() const;
  // By 1-based index, or by text ("Total", "Sheet1!Total"), without regard to letter case; 1004
  // when there is none.
  std::shared_ptr<DefinedName> Item(const office::ItemKey& key) const;
  // Adds a name, or redefines the name of that text (workbook names; "Sheet1!Total" or a sheet's
  // Names add a name of the sheet). RefersTo is a Range, a formula ("=Sheet1!$C$5", "=$C$5" on
  // the active sheet, "=5") or a text constant. 1004 for a name Excel does not allow, and for a
  // RefersTo text that is not UTF-8 (IsHoldableFormula, as SetRefersTo), nothing changed.
  std::shared_ptr<DefinedName> Add(std::string_view name, const automation::Variant& refersTo);
  // For Each, in the listed order.
  std::vector<std::shared_ptr<DefinedName>> Items() const;

 private:
  std::vector<NameId> Listed() const;

  std::shared_ptr<Workbook> workbook_;
  SheetId scope_;
};

}  // namespace platform::excel
