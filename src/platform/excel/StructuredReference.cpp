#include "platform/excel/StructuredReference.h"

#include <algorithm>
#include <vector>

#include "platform/automation/Text.h"

namespace platform::excel {
namespace {

// A column or a range of columns that a reference names, and where it is written in the
// brackets' text.
struct ColumnItem {
  std::size_t at = 0, length = 0;
  std::string first, last;  // the same for one column
};

// A name in brackets ("[Qty]", "[#Data]"): its text with the escapes taken away, and whether it
// is a specifier ("#All", "#Data", "#Headers", "#Totals", "#This Row") rather than a column.
struct Bracketed {
  std::string name;
  bool specifier = false;
};

std::size_t SkipSpaces(std::string_view text, std::size_t i) {
  while (i < text.size() && text[i] == ' ') ++i;
  return i;
}

std::string Unescape(std::string_view text) {
  std::string name;
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (text[k] == '\'' && k + 1 < text.size()) ++k;
    name += text[k];
  }
  return name;
}

// The bracketed name at `i`, `i` moved past it; nullopt where none stands there whole.
std::optional<Bracketed> BracketedAt(std::string_view text, std::size_t& i) {
  if (i >= text.size() || text[i] != '[') return std::nullopt;
  Bracketed read{{}, i + 1 < text.size() && text[i + 1] == '#'};
  for (std::size_t k = i + 1; k < text.size(); ++k) {
    if (text[k] == '\'' && k + 1 < text.size()) {
      read.name += text[++k];
    } else if (text[k] == ']') {
      i = k + 1;
      return read;
    } else if (text[k] == '[') {
      return std::nullopt;
    } else {
      read.name += text[k];
    }
  }
  return std::nullopt;
}

// A column, a range of columns or a specifier in brackets at `i` ("[Qty]", "[Qty]:[Price]",
// "[#Data]"), `i` moved past it; false when the text reads as none.
bool ItemAt(std::string_view text, std::size_t& i, std::vector<ColumnItem>& items) {
  const std::size_t at = i;
  const auto first = BracketedAt(text, i);
  if (!first) return false;
  if (first->specifier) return true;
  ColumnItem item{at, 0, first->name, first->name};
  if (std::size_t k = SkipSpaces(text, i); k < text.size() && text[k] == ':') {
    k = SkipSpaces(text, k + 1);
    const auto last = BracketedAt(text, k);
    if (!last || last->specifier) return false;
    item.last = last->name;
    i = k;
  }
  item.length = i - at;
  items.push_back(std::move(item));
  return true;
}

// The columns the brackets name; false when they read as no structured reference.
bool ReadItems(std::string_view brackets, std::vector<ColumnItem>& items) {
  const std::size_t end = brackets.size() - 1;  // the closing "]"
  std::size_t i = SkipSpaces(brackets, 1);
  if (i < end && brackets[i] == '@') i = SkipSpaces(brackets, i + 1);
  if (i >= end) return true;
  if (brackets[i] != '[') {
    // One column or specifier, unbracketed ("[Qty]", "[@Qty]", "[#Data]").
    if (brackets[i] != '#')
      items.push_back({i, end - i, Unescape(brackets.substr(i, end - i)),
                       Unescape(brackets.substr(i, end - i))});
    return true;
  }
  for (;;) {
    if (!ItemAt(brackets, i, items)) return false;
    i = SkipSpaces(brackets, i);
    if (i >= end || brackets[i] != ',') return i == end;
    i = SkipSpaces(brackets, i + 1);
  }
}

std::optional<std::size_t> IndexOf(const DeletedTableColumns& table, std::string_view name) {
  if (table.deleted.size() != table.columns.size()) return std::nullopt;
  for (std::size_t k = 0; k < table.columns.size(); ++k)
    if (automation::EqualsIgnoreCase(table.columns[k], name)) return k;
  return std::nullopt;
}

std::string InBrackets(std::string_view name) {
  std::string text = "[";
  for (char c : name) {
    if (c == '[' || c == ']' || c == '#' || c == '\'') text += '\'';
    text += c;
  }
  return text + "]";
}

}  // namespace

std::optional<std::string> FollowDeletedColumns(std::string_view brackets,
                                                const DeletedTableColumns& table) {
  if (brackets.size() < 2 || brackets.front() != '[' || brackets.back() != ']') return std::nullopt;
  std::vector<ColumnItem> items;
  if (!ReadItems(brackets, items)) return std::nullopt;
  std::string out;
  std::size_t copied = 0;
  for (const ColumnItem& item : items) {
    const auto a = IndexOf(table, item.first), b = IndexOf(table, item.last);
    if (!a || !b) continue;
    const auto [low, high] = std::minmax(*a, *b);
    std::optional<std::size_t> keptFirst, keptLast;
    for (std::size_t k = low; k <= high; ++k)
      if (!table.deleted[k]) {
        if (!keptFirst) keptFirst = k;
        keptLast = k;
      }
    if (!keptFirst) return std::string();
    if (!table.deleted[low] && !table.deleted[high]) continue;
    out.append(brackets.substr(copied, item.at - copied));
    out += InBrackets(table.columns[*keptFirst]);
    if (*keptLast != *keptFirst) out += ":" + InBrackets(table.columns[*keptLast]);
    copied = item.at + item.length;
  }
  if (copied == 0) return std::nullopt;
  out.append(brackets.substr(copied));
  return out;
}

}  // namespace platform::excel
