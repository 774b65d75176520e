// The text of a cell read from a file's shared string table. The workbook keeps the table's texts
// once, and every cell that shows an entry refers to it instead of holding a copy; an entry that
// is more than plain text (runs with their own fonts, phonetic hints) keeps what the file wrote,
// so it is written back unchanged while the cell's text is not set. Setting a cell's text gives
// the cell a plain text of its own, as Excel does.
//
// A reference is one pointer (a cell has room for no more): the entry is held once for the
// cells, tables and copies that refer to it (HeldOnce.h).
#pragma once

#include <string>
#include <utility>

#include "platform/excel/HeldOnce.h"

namespace platform::excel {

struct SharedString {
  std::string text;
  // The file's item (its whole <si> element) when it is not a plain text; empty for a plain text.
  std::string fileXml;
};

class SharedText {
 public:
  // A new entry, referred to by this reference alone.
  explicit SharedText(SharedString entry) : held_(std::move(entry)) {}

  const std::string& text() const { return entry().text; }
  const SharedString& entry() const { return *held_.get(); }

  // Cells are equal by the text they show.
  bool operator==(const SharedText& other) const { return text() == other.text(); }

 private:
  HeldOnce<SharedString> held_;
};

}  // namespace platform::excel
