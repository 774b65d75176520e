// A quick way to tell that a formula text is another moved down whole rows, for a column of many
// cells whose texts a file writes one per cell.
//
// Moving a text's rows (FormulaText.h) changes the row numbers of its references and nothing else.
// Seen once how a text and the same text moved one row differ (the digits that grew by one are
// rows, the others stay), a text moved any number of rows is told by one pass over it, without
// taking it apart into references. Told so from a pair the caller has found to be one text moved
// by the rule itself: what this accepts, the rule accepts; what it cannot tell, it refuses, and
// the caller asks the rule.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ooxml::excel {

class RowNumbersMoved {
 public:
  // From `text` and `movedOne`, the same text moved down one row: nullopt when their digits do
  // not tell which are rows (other characters differ, a row written with a leading zero).
  static std::optional<RowNumbersMoved> Of(std::string text, std::string_view movedOne);

  // Whether `text` is the text moved down `rows` rows, each row it names still on the sheet.
  bool Is(std::string_view text, long rows) const;

 private:
  struct Digits {
    std::uint32_t at = 0, size = 0;
    std::int32_t row = 0;  // 0: digits that stay as they are
  };

  RowNumbersMoved(std::string text, std::vector<Digits> digits)
      : text_(std::move(text)), digits_(std::move(digits)) {}

  std::string text_;
  std::vector<Digits> digits_;
};

}  // namespace platform::ooxml::excel
