#include "platform/excel/FormulaEdits.h"

#include <algorithm>
#include <utility>

#include "platform/automation/Text.h"
#include "platform/excel/ReferenceText.h"
#include "platform/excel/StructuredReference.h"
#include "platform/excel/TextSplices.h"

namespace platform::excel {
namespace {

using namespace formula;

// The area a reference token names: a cell, cells, whole columns or whole rows.
Area AreaOf(const ReferenceToken& ref) {
  const ReferencePart& a = ref.first;
  const ReferencePart& b = ref.last ? *ref.last : ref.first;
  if (!a.row) return Area::Columns(std::min(a.column, b.column), std::max(a.column, b.column));
  if (!a.column) return Area::Rows(std::min(a.row, b.row), std::max(a.row, b.row));
  return {std::min(a.row, b.row), std::min(a.column, b.column), std::max(a.row, b.row),
          std::max(a.column, b.column)};
}

// The token's text naming `area`, into `text`. A "$" belongs to the row or column it fixes, not
// to the place it is written in: each end of the area keeps the fixed row and column of the end
// it came from, and the text names the area top left to bottom right, as Excel writes it
// ("$H10:I$2" with a row inserted above reads "$H$3:I11").
void WriteToken(std::string& text, const ReferenceToken& ref, const Area& area) {
  ReferencePart first = ref.first;
  ReferencePart last = ref.last.value_or(first);
  // The end whose row (column) is the smaller one gives the top (left) its "$".
  if (last.row < first.row) std::swap(first.fixedRow, last.fixedRow);
  if (last.column < first.column) std::swap(first.fixedColumn, last.fixedColumn);
  if (first.row) first.row = area.top;
  if (first.column) first.column = area.left;
  text.clear();
  AppendPart(text, first);
  if (!ref.last) return;
  if (last.row) last.row = area.bottom;
  if (last.column) last.column = area.right;
  text += ':';
  AppendPart(text, last);
}

// Walks a formula and gathers the references in it that change, without writing a text.
class FormulaEditor {
 public:
  FormulaEditor(std::string_view text, const FormulaEdit& edit) : text_(text), edit_(&edit) {}
  // Renames a sheet in every prefix that names it instead.
  FormulaEditor(std::string_view text, std::string_view from, std::string_view to)
      : text_(text), from_(from), to_(to) {}

  TextSplices Run() {
    while (i_ < text_.size()) Step();
    return std::move(splices_);
  }

 private:
  void Step() {
    const char c = text_[i_];
    if (c == '"') {
      i_ += QuotedLength(text_, i_);
    } else if (c == '\'') {
      const std::size_t length = QuotedLength(text_, i_);
      if (At(i_ + length) == '!') {
        const std::string names = Unquote(text_.substr(i_ + 1, length - 2));
        const std::size_t colon = names.find(':');
        const std::string_view view = names;
        if (colon == std::string::npos)
          Qualified(i_, view, view, i_ + length + 1);
        else
          Qualified(i_, view.substr(0, colon), view.substr(colon + 1), i_ + length + 1);
      } else {
        i_ += length;
      }
    } else if (c == '[') {
      // Another workbook's sheet and reference ("[1]Data!A1") name none of this workbook's
      // places; an unqualified structured reference ("[@Qty]") its own table's columns.
      const std::size_t length = BracketsLength(text_, i_);
      if (edit_ && !edit_->ownTable.empty() && !External(i_ + length))
        return Structured(i_, edit_->ownTable, i_);
      i_ += length;
      SkipExternal();
    } else if ((i_ == 0 || !IsNameChar(text_[i_ - 1])) && (IsNameChar(c) || c == '$')) {
      Token();
    } else {
      ++i_;
    }
  }

  // A name, a function, a number, a sheet prefix or a reference at i_.
  void Token() {
    const std::size_t end = NameEnd(i_);
    const std::string_view name = text_.substr(i_, end - i_);
    if (At(end) == '!' && end > i_) return Qualified(i_, name, name, end + 1);
    if (At(end) == '[' && end > i_ && edit_) {
      // Another workbook's table ("[1]!Records[Qty]") has none of this workbook's columns.
      if (i_ > 0 && text_[i_ - 1] == '!') {
        i_ = end + BracketsLength(text_, end);
        return;
      }
      return Structured(i_, name, end);
    }
    if (At(end) == ':' && end > i_) {
      const std::size_t second = NameEnd(end + 1);
      if (At(second) == '!' && second > end + 1)
        return Qualified(i_, name, text_.substr(end + 1, second - end - 1), second + 1);
    }
    if (const auto ref = ReferenceAt(text_, i_)) {
      if (edit_ && edit_->onEditedSheet) Move(*ref, i_);
      i_ += ref->length;
      return;
    }
    i_ = std::max(end, i_ + 1);
  }

  // The reference after a sheet prefix from `start` to `at` (past its "!"), between the sheets
  // `first` and `last` (the same sheet but for a 3D reference).
  void Qualified(std::size_t start, std::string_view first, std::string_view last, std::size_t at) {
    i_ = at;
    if (!edit_) return Rename(start, first, last, at);
    const auto ref = ReferenceAt(text_, at);
    if (!ref) return;  // "Data!#REF!", "Data!Total": no place
    // A 3D reference follows an edit of its sheets only when it spans that sheet alone.
    if (automation::EqualsIgnoreCase(first, edit_->editedSheet) &&
        automation::EqualsIgnoreCase(last, edit_->editedSheet))
      Move(*ref, at);
    i_ = at + ref->length;
  }

  void Rename(std::size_t start, std::string_view first, std::string_view last, std::size_t at) {
    const bool renamesFirst = automation::EqualsIgnoreCase(first, from_);
    const bool renamesLast = automation::EqualsIgnoreCase(last, from_);
    if (!renamesFirst && !renamesLast) return;
    const std::string a(renamesFirst ? to_ : first), b(renamesLast ? to_ : last);
    const bool one = first.data() == last.data() && first.size() == last.size();
    Replace(start, at - 1 - start, QuoteSheetName(one ? a : a + ":" + b));
  }

  // The structured reference from `start`, its brackets at `open`, to a column of `table`.
  void Structured(std::size_t start, std::string_view table, std::size_t open) {
    const std::size_t length = BracketsLength(text_, open);
    i_ = open + length;
    const auto columns =
        std::find_if(edit_->deletedColumns.begin(), edit_->deletedColumns.end(),
                     [&](const auto& t) { return automation::EqualsIgnoreCase(t.table, table); });
    if (columns == edit_->deletedColumns.end()) return;
    const auto followed = FollowDeletedColumns(text_.substr(open, length), *columns);
    if (!followed) return;
    if (followed->empty())
      Replace(start, i_ - start, "#REF!");
    else
      Replace(open, length, *followed);
  }

  // Whether brackets ending before `at` name another workbook: a sheet's or a name's prefix
  // follows them ("[1]Data!A1", "[1]!Total").
  bool External(std::size_t at) const {
    const std::size_t end = At(at) == '\'' ? at + QuotedLength(text_, at) : NameEnd(at);
    return At(end) == '!';
  }

  void SkipExternal() {
    if (i_ >= text_.size()) return;
    std::size_t end = i_;
    if (text_[end] == '\'')
      end += QuotedLength(text_, end);
    else
      end = NameEnd(end);
    if (At(end) != '!') return;
    i_ = end + 1;
    if (const auto ref = ReferenceAt(text_, i_)) i_ += ref->length;
  }

  void Move(const ReferenceToken& ref, std::size_t at) {
    Area area = AreaOf(ref);
    const Area before = area;
    if (!AdjustArea(area, edit_->edit)) return Replace(at, ref.length, "#REF!");
    if (area == before) return;
    WriteToken(token_, ref, area);
    Replace(at, ref.length, token_);
  }

  void Replace(std::size_t at, std::size_t length, std::string_view with) {
    splices_.Add(at, length, with);
  }

  std::size_t NameEnd(std::size_t from) const {
    while (from < text_.size() && IsNameChar(text_[from])) ++from;
    return from;
  }

  char At(std::size_t i) const { return i < text_.size() ? text_[i] : '\0'; }

  // A quoted sheet name's text ("My ''Data''" is My 'Data').
  static std::string Unquote(std::string_view quoted) {
    std::string name;
    for (std::size_t k = 0; k < quoted.size(); ++k) {
      name += quoted[k];
      if (quoted[k] == '\'' && k + 1 < quoted.size() && quoted[k + 1] == '\'') ++k;
    }
    return name;
  }

  std::string_view text_;
  const FormulaEdit* edit_ = nullptr;
  std::string_view from_, to_;
  std::size_t i_ = 0;
  TextSplices splices_;
  std::string token_;  // a moved reference's text, its buffer kept from one to the next
};

// The text with the splices made; nullopt when there are none.
std::optional<std::string> Applied(std::string_view text, const TextSplices& splices) {
  if (splices.empty()) return std::nullopt;
  return splices.Applied(text);
}

}  // namespace

bool MayFollowEdit(std::string_view text, const FormulaEdit& edit) {
  // Off the edited sheet only a reference through a sheet's name can name one of its places.
  return edit.onEditedSheet || text.find('!') != std::string_view::npos ||
         (!edit.deletedColumns.empty() && text.find('[') != std::string_view::npos);
}

std::optional<std::string> EditFormula(std::string_view formula, const FormulaEdit& edit) {
  if (!MayFollowEdit(formula, edit)) return std::nullopt;
  return Applied(formula, FormulaEditor(formula, edit).Run());
}

bool EditFormulaInPlace(std::string& formula, const FormulaEdit& edit) {
  if (!MayFollowEdit(formula, edit)) return false;
  const TextSplices splices = FormulaEditor(formula, edit).Run();
  if (splices.empty()) return false;
  splices.ApplyInPlace(formula);
  return true;
}

std::optional<std::string> RenameSheetIn(std::string_view formula, std::string_view from,
                                         std::string_view to) {
  if (formula.find('!') == std::string_view::npos) return std::nullopt;
  return Applied(formula, FormulaEditor(formula, from, to).Run());
}

std::optional<std::string> RenameColumnsIn(std::string_view formula,
                                           const RenamedTableColumns& table, bool ownTable) {
  if (formula.find('[') == std::string_view::npos) return std::nullopt;
  TextSplices splices;
  auto rename = [&](std::size_t open) {
    const std::size_t length = BracketsLength(formula, open);
    if (auto renamed = RenameColumns(formula.substr(open, length), table))
      splices.Add(open, length, *renamed);
    return open + length;
  };
  for (std::size_t i = 0; i < formula.size();) {
    const char c = formula[i];
    if (c == '"' || c == '\'') {
      i += QuotedLength(formula, i);
    } else if (c == '[') {
      // Unqualified: the table the text stands in; else another workbook's ("[1]Data!A1").
      const bool own = ownTable && (i == 0 || formula[i - 1] != '!');
      i = own ? rename(i) : i + BracketsLength(formula, i);
    } else if (IsNameChar(c) && (i == 0 || !IsNameChar(formula[i - 1]))) {
      std::size_t end = i;
      while (end < formula.size() && IsNameChar(formula[end])) ++end;
      if (end >= formula.size() || formula[end] != '[') {
        i = end;
        continue;
      }
      // Another workbook's table ("[1]!Records[Qty]") has none of this workbook's columns.
      const bool named = (i == 0 || formula[i - 1] != '!') &&
                         automation::EqualsIgnoreCase(formula.substr(i, end - i), table.table);
      i = named ? rename(end) : end + BracketsLength(formula, end);
    } else {
      ++i;
    }
  }
  return Applied(formula, splices);
}

std::optional<std::string> RenameTableIn(std::string_view formula, std::string_view from,
                                         std::string_view to) {
  if (from.empty() ||
      automation::FoldCase(formula).find(automation::FoldCase(from)) == std::string::npos)
    return std::nullopt;
  auto at = [&](std::size_t i) { return i < formula.size() ? formula[i] : '\0'; };
  auto nameEnd = [&](std::size_t i) {
    while (i < formula.size() && IsNameChar(formula[i])) ++i;
    return i;
  };
  std::string out;
  std::size_t copied = 0;
  bool changed = false;
  for (std::size_t i = 0; i < formula.size();) {
    const char c = formula[i];
    if (c == '"' || c == '\'') {
      i += QuotedLength(formula, i);
    } else if (c == '[') {
      i += BracketsLength(formula, i);  // a table's columns, another workbook
    } else if (IsNameChar(c) && (i == 0 || !IsNameChar(formula[i - 1]))) {
      const std::size_t end = nameEnd(i);
      const char before = i > 0 ? formula[i - 1] : '\0';
      const char after = at(end);
      // Not a sheet's name ("Records!A1", "Records:Other!A1"), a function, a name through a
      // sheet or another workbook ("Data!Records", "[1]Records"), or a cell a table another
      // writer named as one stands for where no "[" follows ("TBL2*2" beside "Tbl2[Qty]").
      const bool sheet = after == '!' || (after == ':' && at(nameEnd(end + 1)) == '!');
      if (!sheet && after != '(' && before != '!' && before != ']' && !ReferenceAt(formula, i) &&
          automation::EqualsIgnoreCase(formula.substr(i, end - i), from)) {
        out.append(formula.substr(copied, i - copied));
        out.append(to);
        copied = end;
        changed = true;
      }
      i = end;
    } else {
      ++i;
    }
  }
  if (!changed) return std::nullopt;
  out.append(formula.substr(copied));
  return out;
}

std::optional<std::string> EditAreaList(std::string_view areas, const SheetEdit& edit) {
  std::string out;
  bool changed = false;
  std::size_t at = 0;
  while (at < areas.size()) {
    std::size_t end = areas.find(' ', at);
    if (end == std::string_view::npos) end = areas.size();
    const std::string_view token = areas.substr(at, end - at);
    at = end + 1;
    if (token.empty()) continue;
    std::vector<AreaAnchors> anchors;
    auto parsed = ParseAreas(token, anchors);
    std::string text(token);
    if (parsed && parsed->size() == 1) {
      Area area = parsed->front();
      if (!AdjustArea(area, edit)) {
        changed = true;
        continue;
      }
      if (area != parsed->front()) {
        text = anchors.empty() ? FormatCellArea(area) : FormatCellArea(area, anchors.front());
        changed = true;
      }
    }
    if (!out.empty()) out += ' ';
    out += text;
  }
  if (!changed) return std::nullopt;
  return out;
}

}  // namespace platform::excel
