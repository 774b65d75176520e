// A part's bytes read through once, a piece at a time: a large part (the cells of a sheet) is
// unpacked as it is read and never held whole. A part held in memory reads the same way.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace platform::ooxml {

class PartSource {
 public:
  virtual ~PartSource() = default;
  // Fills `into` with up to `size` bytes of the part and gives how many; 0 at its end. A part
  // whose data is damaged raises kFileCorrupt naming it.
  virtual std::size_t Read(char* into, std::size_t size) = 0;
};

// A part held whole: a text it owns, or a view of one that outlives it.
class TextSource : public PartSource {
 public:
  explicit TextSource(std::string_view text) : text_(text) {}
  explicit TextSource(std::string owned) : owned_(std::move(owned)), text_(owned_) {}
  TextSource(const TextSource&) = delete;
  TextSource& operator=(const TextSource&) = delete;

  std::size_t Read(char* into, std::size_t size) override {
    const std::size_t count = std::min(size, text_.size());
    if (count) std::memcpy(into, text_.data(), count);
    text_.remove_prefix(count);
    return count;
  }

 private:
  std::string owned_;
  std::string_view text_;
};

}  // namespace platform::ooxml
