// The shared strings part: every text a sheet holds, once, referred to by index from the cells.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/excel/CellText.h"
#include "platform/ooxml/ModelLimits.h"
#include "platform/ooxml/PartStream.h"

namespace platform::ooxml::excel {

struct SharedStringTable {
  // In order; every cell showing one of them refers to it. An item with runs or phonetic hints
  // keeps its content as the file wrote it.
  std::shared_ptr<const std::vector<platform::excel::SharedText>> entries;
  // The namespace declarations of the part's root that the kept items may use.
  std::string namespaces;

  std::size_t size() const { return entries ? entries->size() : 0; }
  // The text of a cell that shows entry `index` (< size()).
  platform::excel::SharedText Text(std::size_t index) const { return (*entries)[index]; }
};

// With a budget, each entry is charged as it is read, and the room for its text checked as the
// text grows.
SharedStringTable ReadSharedStrings(std::string_view xml, std::string_view partName,
                                    ModelBudget* budget = nullptr);

class XmlScanner;
// Gathers the text of the <t> elements inside the current element (an <si> or <is>), leaving
// out phonetic runs. Gives the element's content as written, and whether it held anything but
// one <t> (runs, phonetic hints: what a plain text would lose). With a budget, the room for the
// text is checked before it grows.
bool ReadTextItem(XmlScanner& scanner, std::string& out, std::string_view& content,
                  const ModelBudget* budget = nullptr);

// Gathers the texts of the cells as the sheets are written.
class SharedStringsWriter {
 public:
  // `namespaces`: declarations the kept items of the file read need.
  explicit SharedStringsWriter(std::string namespaces = {}) : namespaces_(std::move(namespaces)) {}
  // The index of a text; the text must stay alive until Write() is called.
  std::size_t Index(std::string_view text);
  std::size_t Index(const platform::excel::SharedText& text);
  std::size_t count() const { return count_; }
  std::size_t references() const { return references_; }
  // Writes the part, an item at a time (see PartStream.h). Every text has been given by then: the
  // table that finds them is let go first, so that it does not stand beside the part's bytes.
  void Write(PartStream& stream);

 private:
  std::string namespaces_;
  // Each text as a plain text or a file's item (when it is more than one): 16 bytes, kept in
  // blocks that are never moved, so that a sheet of many texts neither copies them as they grow
  // nor holds room for twice as many.
  struct Text {
    const char* data;
    std::uint32_t size;
    std::uint32_t rich;  // 1 + its place in riches_, 0 for a plain text
    std::string_view view() const { return {data, size}; }
  };
  static constexpr std::size_t kBlockShift = 12;
  static constexpr std::size_t kBlock = std::size_t{1} << kBlockShift;
  const Text& TextAt(std::size_t index) const {
    return texts_[index >> kBlockShift][index & (kBlock - 1)];
  }
  // Adds a text and returns its index.
  std::size_t Add(Text text);
  std::vector<std::unique_ptr<Text[]>> texts_;
  std::size_t count_ = 0;
  std::vector<const platform::excel::SharedString*> riches_;
  // The plain texts found by hash, in an open-addressed table (a large sheet holds many, most
  // seen once: no node is made for each, and a probe mostly compares numbers). A slot holds the
  // text's hash and 1 + its index (0: free); at most half the slots are taken.
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t text = 0;
  };
  void Grow();
  std::vector<Slot> plain_;
  std::size_t plainCount_ = 0;
  std::unordered_map<const platform::excel::SharedString*, std::size_t> rich_;
  std::size_t references_ = 0;
};

}  // namespace platform::ooxml::excel
