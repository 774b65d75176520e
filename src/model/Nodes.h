// The template model: the in-memory form of one template's mapping between ERP tables and Office
// fields. A forest of table occurrences (`TableNode`), each reached from its parent through a
// relation of the data dictionary and holding its mapped fields (`PropertyNode`), each field with
// its record filters (`PropertyFilter`). `RootNode` is a table offered as a root of the dictionary
// tree; `FilterNode` is a field's ERP domain as the filter editor reads it.
//
// Model objects are shared: a parent's collection holds a reference and dialogs may hold more.
// Every member starts empty, zero, false or absent; a table node's two child collections stay
// absent until their first add.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/NodeCollection.h"
#include "platform/automation/Collection.h"

namespace model {

class RootNode : public platform::automation::Object {
 public:
  std::string TypeName() const override { return "RootNode"; }

  std::string Description;  // the table's description, the tree node's text
  std::string QarnTable;    // the ERP table code
};

class PropertyFilter : public platform::automation::Object {
 public:
  std::string TypeName() const override { return "PropertyFilter"; }

  // The comparison operator 1 to 9; 10 to 18 in memory when, in Excel, the value comes from a cell.
  std::int32_t FilterType = 0;
  std::string Filter;  // the value to compare with, or the cell reference
  // 1 and, 2 or: how the condition joins the previous one of the same field.
  std::int32_t AndOrConstraint = 0;
};

class PropertyNode : public platform::automation::Object {
 public:
  std::string TypeName() const override { return "PropertyNode"; }

  std::string QarnFieldName;  // the ERP column name
  // The field's filters, without keys, in filter order; absent while the field has none.
  std::shared_ptr<NodeCollection<PropertyFilter>> ConstraintCollection;
  std::string Description;     // the field's text
  std::string DomainType;      // "string", "text", "enum", "long", "double", "date", "time" ...
  std::int32_t Direction = 0;  // 1 read; 3 read and written back
  std::int32_t DigitsAfter = 0;
  bool FromQarn = false;  // loaded from the ERP rather than added in this process
  bool Groupby = false;
  std::int32_t GroupId = 0;         // the owning table node's group id
  std::string OfficeFieldName;      // the Word form field or Excel Name; the key in its owner
  std::int32_t SequenceNumber = 0;  // unique within the owning table node
};

class TableNode : public platform::automation::Object {
 public:
  std::string TypeName() const override { return "TableNode"; }

  std::int32_t GroupId = 0;
  std::int32_t ParentGroupId = 0;  // 0 for a root
  std::string Condition;           // "" for a root; the relation's name for a child
  std::int32_t Repeating = 0;      // 1 one record per parent record; 3 repeating (table mode)
  std::string QarnTable;
  std::string Fullpath;  // the key path; its key in TableNodes or in the parent's children
  std::string TableDescription;
  // A collection reference kept for the occurrence; nothing reads it.
  std::shared_ptr<platform::automation::Collection> ConstraintCollection;

  // The mapped fields keyed by Office field name; null until the first add.
  const NodeCollection<PropertyNode>* PropertyChildCollection() const { return properties_.get(); }
  // Adds under key (the child's OfficeFieldName); 457 and nothing added when the key is present.
  void AddPropertyChild(std::shared_ptr<PropertyNode> child, std::string key);
  void RemovePropertyChild(std::string_view key);
  // The field under key, or null; never fails.
  std::shared_ptr<PropertyNode> GetPropertyChild(std::string_view key) const;
  // The smallest sequence number from 1 that no field of the occurrence uses.
  std::int32_t GetNewPropertySequence() const;

  // The child occurrences keyed by Fullpath; null until the first add.
  const NodeCollection<TableNode>* TableChildCollection() const { return children_.get(); }
  void AddTableChild(std::shared_ptr<TableNode> child, std::string key);
  void RemoveTableChild(std::string_view key);
  std::shared_ptr<TableNode> GetTableChild(std::string_view key) const;

 private:
  std::int32_t FindFreeSequence(std::int32_t start) const;

  std::unique_ptr<NodeCollection<PropertyNode>> properties_;
  std::unique_ptr<NodeCollection<TableNode>> children_;
};

// A field's ERP domain, as the filter editor reads it.
class FilterNode : public platform::automation::Object {
 public:
  std::string TypeName() const override { return "FilterNode"; }

  std::shared_ptr<platform::automation::Collection> QarnEnumerates;
  std::int32_t QarnConversion = 0;
  std::int32_t QarnAdjustment = 0;
  std::string QarnIllegalCharacters;
  std::string QarnLegalCharacters;
  std::int32_t QarnSize = 0;
  std::string QarnType;
};

}  // namespace model
