// The shared strings part: every text a sheet holds, once, referred to by index from the cells.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::ooxml::excel {

// The texts in order; a rich text is read as its runs' text, phonetic hints are left out.
std::vector<std::string> ReadSharedStrings(std::string_view xml, std::string_view partName);

// Gathers the texts of the cells as the sheets are written.
class SharedStringsWriter {
 public:
  // The index of a text; the text must stay alive until Xml() is called.
  std::size_t Index(std::string_view text);
  std::size_t count() const { return texts_.size(); }
  std::size_t references() const { return references_; }
  std::string Xml() const;

 private:
  std::vector<std::string_view> texts_;
  std::unordered_map<std::string_view, std::size_t> index_;
  std::size_t references_ = 0;
};

}  // namespace platform::ooxml::excel
