// The Word field writer: chosen fields as text form fields at Word's selection, in the designer
// context's Word document. A form field's name (and so its bookmark's) is the field's Office field
// name and its default text the field's text, so the designer sees which field stands where.
//
// Fields of a table that is not in table mode each go on a line of their own with an empty line
// after it. Fields of a table-mode table become the columns of a field table: a Word table of two
// rows whose first row stays empty for headings and whose second holds the fields, at most ten
// columns a table.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform::system {
class Process;
}
namespace platform::word {
class Document;
class Range;
class Table;
}  // namespace platform::word

namespace designer::writer {

// The most columns a field table holds.
inline constexpr std::int16_t kMaxFieldTableColumns = 10;

// A form field at the selection, below any table the selection is in; the selection then stands
// two lines below the field. Counts the field. An error is shown under title 135 and ends it.
void InsertWordFormField(platform::system::Process& process, const std::string& name,
                         const std::string& text);

// How a field table is added at a range (the document's Tables.Add of 2 rows and 1 column); a
// test may put its own in.
using FieldTableMaker = std::function<std::shared_ptr<platform::word::Table>(
    platform::word::Document& document, const platform::word::Range& at)>;

// A new field table below the selection (after collapsing a selected text to its start, leaving
// any table and typing two paragraph marks), with the selection in its cell (2, 1). When Word
// refuses with 5962 (no table allowed there), the leaving, typing and adding run once more and a
// second failure passes to the caller; any other error is shown under the program's title.
void InsertWordTable(platform::system::Process& process);
void InsertWordTable(platform::system::Process& process, const FieldTableMaker& makeTable);

// A form field as column `column` of the field table at the selection: column 1 starts a new
// table, a later column is added at the table's right edge, and a table with ten columns makes
// way for a new one. Counts the field, then fits the columns to their content and makes them of
// equal width. An error is shown under title 135 and ends it.
void InsertWordTableField(platform::system::Process& process, const std::string& name,
                          const std::string& text, std::int16_t column);

}  // namespace designer::writer
