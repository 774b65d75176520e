#include "platform/ooxml/excel/ReadersMoveAlike.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/automation/Text.h"
#include "platform/excel/ReferenceText.h"

namespace platform::ooxml::excel {

using namespace platform::excel::formula;

namespace {

// A sheet's name as a formula writes it, quoted ("'Q ''x'''") or not, without its quotes.
std::string Unquoted(std::string_view written) {
  if (written.size() < 2 || written.front() != '\'') return std::string(written);
  std::string name;
  for (std::size_t i = 1; i + 1 < written.size(); ++i) {
    name += written[i];
    if (written[i] == '\'') ++i;
  }
  return name;
}

class Reading {
 public:
  Reading(std::string_view text, std::string_view sheet, std::span<const std::string> sheets)
      : text_(text), sheet_(sheet), sheets_(sheets) {}

  bool Alike() {
    if (text_.find("#REF!") != std::string_view::npos) return false;
    for (std::size_t i = 0; i < text_.size();) {
      const char c = text_[i];
      if (c == '"') {
        i += QuotedLength(text_, i);
      } else if (c == '[') {
        // A workbook's number ("[1]Sheet1!A1") names another workbook's sheets.
        i += BracketsLength(text_, i);
        external_ = true;
      } else if (c == '\'' || (IsNameChar(c) && (i == 0 || !IsNameChar(text_[i - 1])))) {
        if (!Prefix(i)) return false;
      } else {
        external_ = false;
        ++i;
      }
    }
    return true;
  }

 private:
  // The token at `i` (a quoted sheet name, a name, a number): when it names sheets ("Data!",
  // "Data:Summary!", "'Q x'!"), whether what follows moves alike. `i` is moved past it.
  bool Prefix(std::size_t& i) {
    const bool error = i > 0 && text_[i - 1] == '#';  // "#NUM!"
    std::vector<std::string> names{Token(i)};
    if (i + 1 < text_.size() && text_[i] == ':' && text_[i + 1] != '!') {
      std::size_t next = i + 1;
      const std::string last = Token(next);
      if (next < text_.size() && text_[next] == '!') names.push_back(last), i = next;
    }
    const bool external = std::exchange(external_, false);
    if (error || external || i >= text_.size() || text_[i] != '!') return true;
    ++i;
    for (const std::string& name : names)
      if (std::none_of(sheets_.begin(), sheets_.end(), [&](const std::string& sheet) {
            return automation::EqualsIgnoreCase(sheet, name);
          }))
        return false;
    // A reference after the sheets moves as any does; a Name qualified by another sheet does not.
    if (i < text_.size() && ReferenceAt(text_, i)) return true;
    return names.size() == 1 && automation::EqualsIgnoreCase(names.front(), sheet_);
  }

  // The quoted name or the run of name characters at `i`, unquoted; `i` moved past it.
  std::string Token(std::size_t& i) {
    const std::size_t from = i;
    if (text_[i] == '\'')
      i += QuotedLength(text_, i);
    else
      while (i < text_.size() && IsNameChar(text_[i])) ++i;
    return Unquoted(text_.substr(from, i - from));
  }

  std::string_view text_, sheet_;
  std::span<const std::string> sheets_;
  bool external_ = false;
};

}  // namespace

bool ReadersMoveAlike(std::string_view text, std::string_view sheet,
                      std::span<const std::string> sheets) {
  return Reading(text, sheet, sheets).Alike();
}

}  // namespace platform::ooxml::excel
