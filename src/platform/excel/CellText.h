// The text a cell holds. A workbook read from a file keeps its texts once, in its shared string
// table, and every cell that shows an entry of it refers to that entry instead of holding a copy;
// an entry that is more than plain text (runs with their own fonts, phonetic hints) keeps what
// the file wrote, so it is written back unchanged while the cell's text is not set. Setting a
// cell's text gives the cell a plain text of its own, as Excel does.
#pragma once

#include <memory>
#include <string>

namespace platform::excel {

struct SharedString {
  std::string text;
  // The content of the file's item when it is not a plain text; empty for a plain text.
  std::string fileXml;
};

class CellText {
 public:
  CellText(std::string text);  // NOLINT(google-explicit-constructor): texts convert as values
  CellText(const char* text) : CellText(std::string(text)) {}  // NOLINT
  explicit CellText(std::shared_ptr<const SharedString> entry) : entry_(std::move(entry)) {}

  const std::string& text() const { return entry_->text; }
  const SharedString& entry() const { return *entry_; }
  bool Rich() const { return !entry_->fileXml.empty(); }

  // Cells are equal by the text they show.
  bool operator==(const CellText& other) const { return text() == other.text(); }

 private:
  std::shared_ptr<const SharedString> entry_;
};

}  // namespace platform::excel
