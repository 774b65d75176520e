// A piece of a story taken out of it: its characters with the fields, bookmarks and tables that
// lie wholly inside, at positions relative to the piece. Copy and Paste carry one through the
// clipboard; a file reader builds one for each story and a writer reads them back.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/word/CharacterFormat.h"
#include "platform/word/WordConstants.h"

namespace platform::word {

struct TextInputData {
  long type = wdRegularText;
  std::string defaultText;
  std::string format;
};

// What a form field keeps beside its characters. Its name is the name of its bookmark, as long
// as the document has no other bookmark of that name.
struct FormFieldData {
  std::string name;
  TextInputData textInput;
  bool enabled = true;
};

struct FieldData {
  long type = wdFieldEmpty;
  std::optional<FormFieldData> form;
};

struct TableProperties {
  std::vector<double> columnWidths;  // points, one per column
  // The table's properties as its file wrote them (see CharacterFormat); empty for a new table.
  std::string markup;
  std::shared_ptr<const FileOrigin> origin;
};

// The columns a bookmark over table columns spans, counted from 0, as Word marks a selection of
// columns. The model keeps them for the file; a bookmark over text has none.
struct BookmarkColumns {
  long first = 0;
  long last = 0;
  bool operator==(const BookmarkColumns&) const = default;
};

struct Fragment {
  struct FieldPiece {
    long start = 0;  // the begin mark
    long end = 0;    // one past the end mark
    FieldData data;
  };
  struct BookmarkPiece {
    long start = 0;
    long end = 0;
    std::string name;
    std::optional<BookmarkColumns> columns;
  };
  struct TablePiece {
    long start = 0;  // the first cell's first character
    long end = 0;    // one past the last end-of-row mark
    TableProperties properties;
  };

  std::string characters;
  // One format per character, or none when every character is plain.
  std::vector<FormatRef> formats;
  std::vector<FieldPiece> fields;
  std::vector<BookmarkPiece> bookmarks;
  std::vector<TablePiece> tables;

  long Length() const { return static_cast<long>(characters.size()); }
  // Whole rows of one table and nothing else.
  bool IsRows() const {
    return tables.size() == 1 && tables[0].start == 0 && tables[0].end == Length();
  }
};

}  // namespace platform::word
