// The pieces of a text that an edit replaces, gathered first and then made all at once: into a
// new text of exactly its size, or into the text's own buffer, so that editing many long texts
// holds no more than one extra copy of one of them at a time.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform::excel {

class TextSplices {
 public:
  // Replaces `length` characters at `at` with `with`. Pieces are added in order of their place
  // and do not overlap.
  void Add(std::size_t at, std::size_t length, std::string_view with);

  bool empty() const { return splices_.empty(); }

  // The size of a text of `size` characters once the pieces are replaced.
  std::size_t SizeAfter(std::size_t size) const;

  // The text with the pieces replaced, in a buffer of exactly its size.
  std::string Applied(std::string_view text) const;

  // Replaces the pieces in the text itself: within its buffer where the result fits it, else
  // into one new buffer of exactly the result's size, the old one given back.
  void ApplyInPlace(std::string& text) const;

 private:
  struct Splice {
    std::size_t at, length;
    std::size_t withEnd;  // where its text ends in texts_
  };

  std::size_t WithStart(std::size_t k) const { return k ? splices_[k - 1].withEnd : 0; }
  std::ptrdiff_t Growth(std::size_t k) const;
  // The text kept before splice k (k == splices_.size(): after the last), from its start to
  // its end in a text of `size` characters.
  std::size_t RunStart(std::size_t k) const;
  std::size_t RunEnd(std::size_t k, std::size_t size) const;

  std::vector<Splice> splices_;
  std::string texts_;  // the replacing texts, one after another
};

}  // namespace platform::excel
