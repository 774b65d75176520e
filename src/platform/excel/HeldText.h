// A text held once for every cell that shows it: a formula filled down a column is written for its
// first row and every cell of the column refers to that one text (CellFormula::row says how each
// cell reads it), and a shared group read from a file holds its cells' attributes once. A text
// held by more than one reference never changes: a cell given another text refers to a new one,
// and the others keep theirs. A text held by one reference alone is changed in place (Sole, Set),
// as an edit changes the formula of one cell, without making a new one.
//
// A reference is one pointer and the empty text none at all (HeldOnce.h). It reads as a
// std::string wherever one is read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "platform/excel/HeldOnce.h"

namespace platform::excel {

// What an empty HeldText reads as.
inline const std::string kNoHeldText;

class HeldText {
 public:
  HeldText() noexcept = default;
  HeldText(std::string text) : held_(text.empty() ? Held() : Held(std::move(text))) {}
  HeldText(std::string_view text) : HeldText(std::string(text)) {}
  HeldText(const char* text) : HeldText(std::string(text)) {}

  const std::string& str() const {
    const std::string* text = held_.get();
    return text ? *text : kNoHeldText;
  }
  operator const std::string&() const { return str(); }
  operator std::string_view() const { return str(); }
  bool empty() const { return !held_.get(); }
  std::size_t size() const { return str().size(); }
  // The text to change in place, when this reference alone holds it; nullptr when others hold it
  // too or when it is empty.
  std::string* Sole() noexcept { return held_.Sole(); }
  // Gives this reference `text`: in place when it alone holds its text, else as a new one.
  void Set(std::string text) {
    if (std::string* sole = Sole(); sole && !text.empty())
      *sole = std::move(text);
    else
      *this = HeldText(std::move(text));
  }
  // Whether no other reference holds the text; and which text it is, the same for every
  // reference to it, so that a walk over many can count each text once.
  bool Alone() const noexcept { return held_.Alone(); }
  const void* Identity() const noexcept { return held_.get(); }
  // Whether both refer to one text held once.
  bool SameHeld(const HeldText& other) const { return held_.SameHeld(other.held_); }

  bool operator==(const HeldText& other) const { return SameHeld(other) || str() == other.str(); }
  bool operator==(const std::string& other) const { return str() == other; }
  bool operator==(std::string_view other) const { return str() == other; }
  bool operator==(const char* other) const { return str() == other; }

 private:
  using Held = HeldOnce<std::string>;
  Held held_;
};

}  // namespace platform::excel
