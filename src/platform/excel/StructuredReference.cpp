#include "platform/excel/StructuredReference.h"

#include <algorithm>
#include <cctype>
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

// The length of the bracketed name at `at`; 0 where none stands there whole.
std::size_t BracketedLength(std::string_view text, std::size_t at) {
  std::size_t i = at;
  return BracketedAt(text, i) ? i - at : 0;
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

std::string Escaped(std::string_view name) {
  const std::string bracketed = InBrackets(name);
  return bracketed.substr(1, bracketed.size() - 2);
}

bool PlainName(std::string_view name) {
  return std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' ||
           static_cast<unsigned char>(c) >= 0x80;
  });
}

// `brackets` with the text `edit` gives each column item it names in place of the item (nullopt:
// the item stays; "": the whole reference reads "#REF!", which is what it then answers); nullopt
// when no item changed or the text reads as no structured reference.
template <class Edit>
std::optional<std::string> EditItems(std::string_view brackets, Edit edit) {
  if (brackets.size() < 2 || brackets.front() != '[' || brackets.back() != ']') return std::nullopt;
  std::vector<ColumnItem> items;
  if (!ReadItems(brackets, items)) return std::nullopt;
  std::string out;
  std::size_t copied = 0;
  for (const ColumnItem& item : items) {
    const std::optional<std::string> text = edit(item);
    if (!text) continue;
    if (text->empty()) return std::string();
    out.append(brackets.substr(copied, item.at - copied));
    out += *text;
    copied = item.at + item.length;
  }
  if (copied == 0) return std::nullopt;
  out.append(brackets.substr(copied));
  return out;
}

// The new name of a column named `name`; nullopt when it keeps its name.
std::optional<std::string> RenamedTo(const RenamedTableColumns& table, std::string_view name) {
  for (std::size_t k = 0; k < table.from.size() && k < table.to.size(); ++k)
    if (automation::EqualsIgnoreCase(table.from[k], name))
      return table.from[k] == table.to[k] ? std::nullopt : std::optional(table.to[k]);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> RenameColumns(std::string_view brackets,
                                         const RenamedTableColumns& table) {
  return EditItems(brackets, [&](const ColumnItem& item) -> std::optional<std::string> {
    const auto first = RenamedTo(table, item.first), last = RenamedTo(table, item.last);
    if (!first && !last) return std::nullopt;
    const std::string a = first.value_or(item.first), b = last.value_or(item.last);
    if (brackets[item.at] != '[')
      // One column unbracketed inside the reference's brackets; after "@" only a plain name
      // stands so ("[@Qty]", "[@[Unit Price]]").
      return brackets.substr(1, item.at - 1).find('@') == std::string_view::npos || PlainName(a)
                 ? Escaped(a)
                 : InBrackets(a);
    if (item.length == BracketedLength(brackets, item.at)) return InBrackets(a);
    return InBrackets(a) + ":" + InBrackets(b);
  });
}

std::optional<std::string> FollowDeletedColumns(std::string_view brackets,
                                                const DeletedTableColumns& table) {
  return EditItems(brackets, [&](const ColumnItem& item) -> std::optional<std::string> {
    const auto a = IndexOf(table, item.first), b = IndexOf(table, item.last);
    if (!a || !b) return std::nullopt;
    const auto [low, high] = std::minmax(*a, *b);
    std::optional<std::size_t> keptFirst, keptLast;
    for (std::size_t k = low; k <= high; ++k)
      if (!table.deleted[k]) {
        if (!keptFirst) keptFirst = k;
        keptLast = k;
      }
    if (!keptFirst) return std::string();
    if (!table.deleted[low] && !table.deleted[high]) return std::nullopt;
    std::string text = InBrackets(table.columns[*keptFirst]);
    if (*keptLast != *keptFirst) text += ":" + InBrackets(table.columns[*keptLast]);
    return text;
  });
}

}  // namespace platform::excel
