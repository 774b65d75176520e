// One repeating field during one workbook fill: made when the workbook's Names are sorted, carried
// through its group's sort and fill, dropped when the fill ends.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace exchange {

class RepeatingField {
 public:
  // The field's Excel Name as the workbook gives it.
  std::string FieldName() const { return fieldName_; }
  void SetFieldName(std::string value) { fieldName_ = std::move(value); }
  // 1 a group-by field; any other value a plain repeating field.
  std::int32_t FieldType() const { return fieldType_; }
  void SetFieldType(std::int32_t value) { fieldType_ = value; }
  // The record rows the field's row already stands for: 1 when made, the record count once its
  // rows are inserted. 32-bit: a group of more than 32,767 records is filled whole.
  std::int32_t InsertedLines() const { return insertedLines_; }
  void SetInsertedLines(std::int32_t value) { insertedLines_ = value; }
  // The field's record count; 1 when every record has a document of its own.
  std::int32_t NumberOfRecords() const { return numberOfRecords_; }
  void SetNumberOfRecords(std::int32_t value) { numberOfRecords_ = value; }
  // The row of the field's cell, moved by the rows earlier groups of the fill inserted above its
  // group; 0 when the Name has no cell.
  std::int32_t ExcelRow() const { return excelRow_; }
  void SetExcelRow(std::int32_t value) { excelRow_ = value; }

 private:
  std::string fieldName_;
  std::int32_t fieldType_ = 0;
  std::int32_t insertedLines_ = 0;
  std::int32_t numberOfRecords_ = 0;
  std::int32_t excelRow_ = 0;
};

using RepeatingFieldRef = std::shared_ptr<RepeatingField>;
// In order of classification; RepeatingFields holds each FieldName once (letter case ignored).
using RepeatingFieldList = std::vector<RepeatingFieldRef>;

}  // namespace exchange
