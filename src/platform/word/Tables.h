// Tables of a story or of a span, with their cells, rows and columns. Rows may hold different
// numbers of cells; Columns.Count is the most any row holds.
#pragma once

#include <memory>
#include <vector>

#include "platform/automation/Object.h"
#include "platform/word/StoryScope.h"

namespace platform::word {

class Range;

// What the table objects share: the table, found again on every use.
struct TableRef {
  std::shared_ptr<DocumentState> state;
  Story* story;
  Story::Id id;

  // Raises kObjectDeleted when the table is gone (and kDisconnected when the document is).
  const Story::Table& Record() const;
  std::vector<Story::Row> Rows() const { return story->Rows(Record()); }
};

class Cell : public automation::Object {
 public:
  Cell(TableRef table, long row, long column)
      : table_(std::move(table)), row_(row), column_(column) {}
  std::string TypeName() const override { return "Cell"; }

  // The cell's content and its end-of-cell mark: its Text ends in "\r" chr(7).
  std::shared_ptr<word::Range> Range() const;
  void Select();

 private:
  Story::Cell Locate() const;

  TableRef table_;
  long row_, column_;
};

class Row : public automation::Object {
 public:
  Row(TableRef table, long index) : table_(std::move(table)), index_(index) {}
  std::string TypeName() const override { return "Row"; }

  long Index() const { return index_; }
  // The row's cells and its end-of-row mark.
  std::shared_ptr<word::Range> Range() const;
  void Select();

 private:
  TableRef table_;
  long index_;
};

class Rows : public automation::Object {
 public:
  explicit Rows(TableRef table) : table_(std::move(table)) {}
  std::string TypeName() const override { return "Rows"; }

  long Count() const;
  std::shared_ptr<Row> Item(long index) const;  // kNoSuchMember out of range

 private:
  TableRef table_;
};

class Column : public automation::Object {
 public:
  Column(TableRef table, long index) : table_(std::move(table)), index_(index) {}
  std::string TypeName() const override { return "Column"; }

  long Index() const { return index_; }
  double Width() const;  // points

 private:
  TableRef table_;
  long index_;
};

class Columns : public automation::Object {
 public:
  explicit Columns(TableRef table) : table_(std::move(table)) {}
  std::string TypeName() const override { return "Columns"; }

  long Count() const;
  std::shared_ptr<Column> Item(long index) const;  // kNoSuchMember out of range
  // A column at the right edge, as wide as the last one.
  std::shared_ptr<Column> Add();
  // Each column as wide as its longest cell text needs.
  void AutoFit();
  // The table's width shared out equally among its columns.
  void DistributeWidth();

 private:
  TableRef table_;
};

class Table : public automation::Object {
 public:
  explicit Table(TableRef table) : table_(std::move(table)) {}
  std::string TypeName() const override { return "Table"; }

  // kNoSuchMember when the row or the cell does not exist.
  std::shared_ptr<word::Cell> Cell(long row, long column) const;
  std::shared_ptr<word::Rows> Rows() const;
  std::shared_ptr<word::Columns> Columns() const;

 private:
  TableRef table_;
};

class Tables : public automation::Object {
 public:
  explicit Tables(StoryScope scope) : scope_(std::move(scope)) {}
  std::string TypeName() const override { return "Tables"; }

  long Count() const;
  std::shared_ptr<Table> Item(long index) const;  // kNoSuchMember out of range
  // A table at the range, replacing what it covered, in a paragraph of its own; raises
  // kTableNotAllowedHere inside a table or a field.
  std::shared_ptr<Table> Add(const word::Range& range, long numRows, long numColumns);
  std::vector<std::shared_ptr<Table>> Items() const;

 private:
  std::vector<Story::Id> Ids() const;

  StoryScope scope_;
};

}  // namespace platform::word
