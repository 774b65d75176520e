#include "platform/ooxml/excel/SheetReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/excel/CellAddress.h"
#include "platform/excel/FormulaFollowing.h"
#include "platform/excel/FormulaText.h"
#include "platform/excel/ModelMeasure.h"
#include "platform/ooxml/MarkupCompatibility.h"
#include "platform/ooxml/PackageErrors.h"
#include "platform/ooxml/Xml.h"
#include "platform/ooxml/excel/FormulasJoinedOnRead.h"
#include "platform/ooxml/excel/SharedFormulasAsRead.h"
#include "platform/ooxml/excel/SharedStrings.h"
#include "platform/ooxml/excel/SheetDataStream.h"
#include "platform/ooxml/excel/SheetLayout.h"
#include "platform/ooxml/excel/SpreadsheetSchemas.h"
#include "platform/ooxml/excel/XmlScanner.h"
#include "platform/ooxml/excel/XmlText.h"

namespace platform::ooxml::excel {
namespace {

using namespace platform::excel;

// Whether markup names an element by a prefix: kept inline content is written into the shared
// strings part, whose prefixes may bind other namespaces, so such content is read as plain text.
bool HasPrefixedElement(std::string_view markup) {
  for (std::size_t lt = markup.find('<'); lt != std::string_view::npos;
       lt = markup.find('<', lt + 1)) {
    const std::size_t end = markup.find_first_of(" \t\r\n/>", lt + 1);
    if (markup.substr(lt + 1, end - lt - 1).find(':') != std::string_view::npos) return true;
  }
  return false;
}

[[noreturn]] void Fail(std::string_view partName, std::string_view what) {
  RaiseCorrupt(std::string(partName) + ": " + std::string(what));
}

template <class T>
bool ParseNumber(std::string_view text, T& value) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

class CellsReader {
 public:
  // `rowsHidden`: whether the sheet's rows are hidden unless listed (zeroHeight).
  CellsReader(std::string_view partName, const SheetSources& sources, SheetModel& sheet,
              bool rowsHidden)
      : partName_(partName),
        scanner_({}, partName),
        sources_(sources),
        sheet_(sheet),
        rowsHidden_(rowsHidden),
        shared_(sources.shortcuts.fileGroupsHeldOnce),
        joined_(sources.shortcuts.rowNumbersTold) {}

  // Reads the cells a window at a time, and marks the rows as they are read (PlainRows.h).
  void Read(SheetDataStream& cells) {
    for (std::string_view window; cells.NextWindow(window);) {
      // A window ends between elements: the scanner starts each one afresh.
      scanner_ = XmlScanner(window, partName_);
      ReadWindow();
    }
    sheet_.plainRows().Set(std::move(unknownRows_), reach_);
    if (shared_.AnyKept()) {
      sheet_.sharedFormulas = true;
      sheet_.sharedGroups = std::move(shared_.KeptGroups());
    }
  }

 private:
  void ReadWindow() {
    for (;;) {
      const auto token = scanner_.Next();
      if (token == XmlScanner::Token::End) return;
      if (token != XmlScanner::Token::StartTag) continue;
      if (scanner_.name() == "row")
        ReadRow();
      else
        scanner_.SkipElement();
    }
  }

  StyleId Style(std::string_view text) {
    std::size_t index = 0;
    if (!ParseNumber(text, index)) scanner_.Fail("a style index that is not a number");
    if (index == 0 && sources_.styles.empty()) return 0;
    if (index >= sources_.styles.size()) scanner_.Fail("a style index out of range");
    return sources_.styles[index];
  }

  void ReadRow() {
    long row = lastRow_ + 1;
    if (const std::string_view* r = scanner_.RawAttribute("r"))
      if (!ParseNumber(*r, row)) scanner_.Fail("a row number that is not a number");
    if (row < 1 || row > kMaxRows) scanner_.Fail("a row off the sheet");
    // Rows come in order, and cells in a row, as the format requires.
    if (row <= lastRow_) scanner_.Fail("rows out of order");
    RowData& data = sheet_.RowsKeepingMarks().try_emplace(row).first->second;
    lastRow_ = row;
    data.listed = rowsHidden_;
    const std::string_view* customFormat = scanner_.RawAttribute("customFormat");
    if (customFormat && (*customFormat == "1" || *customFormat == "true"))
      if (const std::string_view* s = scanner_.RawAttribute("s")) data.style = Style(*s);
    const std::string_view* customHeight = scanner_.RawAttribute("customHeight");
    data.customHeight = customHeight && (*customHeight == "1" || *customHeight == "true");
    if (const std::string_view* ht = scanner_.RawAttribute("ht")) {
      double height = 0;
      if (!ParseNumber(*ht, height) || !(height >= 0 && std::isfinite(height)))
        scanner_.Fail("a row height out of range");
      // Taller than a row can be: as tall as it can be, as other readers take it.
      data.height = std::min(height, kMaxRowHeight);
    }
    std::string attributes;
    KeepOtherAttributes(attributes, {"r", "spans", "s", "customFormat", "ht", "customHeight"});
    sources_.budget.Charge(ooxml::kRowModelBytes + attributes.size());
    if (!attributes.empty())
      data.fileAttributes = std::make_shared<const std::string>(std::move(attributes));
    long lastColumn = 0;
    // Rows of a sheet mostly hold as many cells as the row before.
    data.cells.reserve(lastCells_);
    if (scanner_.selfClosing()) {
      scanner_.Next();
      return;
    }
    for (;;) {
      const auto token = scanner_.Next();
      if (token == XmlScanner::Token::EndTag) break;
      if (token != XmlScanner::Token::StartTag) continue;
      if (scanner_.name() == "c")
        ReadCell(row, data, lastColumn);
      else
        scanner_.SkipElement();
    }
    lastCells_ = data.cells.size();
  }

  void ReadCell(long row, RowData& data, long& lastColumn) {
    long column = lastColumn + 1;
    const std::string_view* r = scanner_.RawAttribute("r");
    if (r) {
      long cellRow = 0;
      if (!ParseCellReference(*r, cellRow, column) || cellRow != row)
        scanner_.Fail("a cell reference that does not fit its row");
    }
    if (column > kMaxColumns) scanner_.Fail("a cell off the sheet");
    if (column <= lastColumn) scanner_.Fail("cells out of order");
    StyleId style = 0;
    const std::string_view* s = scanner_.RawAttribute("s");
    if (s) style = Style(*s);
    std::string_view type = "n";
    const std::string_view* t = scanner_.RawAttribute("t");
    if (t) type = *t;
    // Most cells have none beyond their reference, format and type.
    std::string attributes;
    const std::size_t known =
        std::size_t{r != nullptr} + std::size_t{s != nullptr} + std::size_t{t != nullptr};
    if (scanner_.attributes().size() > known) KeepOtherAttributes(attributes, {"r", "s", "t"});
    std::optional<CellFormula> formula;
    CellValue value = ReadValue(type, formula);
    std::optional<SharedFormulasAsRead::Held> held;
    if (formula) {
      formula->row = static_cast<std::int32_t>(row);
      if (sharedOthers_)
        held = shared_.Take(*formula, *sharedOthers_, row, column);
      else if (attributes.empty() && type != "e" && sources_.shortcuts.formulasJoinedOnRead)
        held = joined_.Take(*formula, row, column);
      if (held)
        Mark(held->plain, row, column);
      else
        Mark(formula->fileAttributes.empty() ? PlainFormulaReach(formula->text, row) : std::nullopt,
             row, column);
    }
    if (formula && FileAttribute(formula->fileAttributes, "t") == "array")
      sheet_.arrayFormulas.push_back(Area::Cell(row, column));
    const StyleId background = data.style != 0 ? data.style : sheet_.ColumnStyle(column);
    lastColumn = column;
    if (value.IsEmpty() && style == background && !formula && attributes.empty()) return;
    // A text of its own is the cell's to pay for, and so is its formula; one of the shared string
    // table is the table's, and one held with other cells is paid for by the first. What it
    // carries besides (its own attributes) is its own.
    const auto text = value.OwnText();
    const std::size_t formulaText = held ? held->newText : formula ? formula->text.size() : 0;
    const bool error = type == "e" && !value.IsEmpty();
    const std::size_t extras =
        error || !attributes.empty() ? sizeof(CellExtras) + attributes.size() : 0;
    sources_.budget.ChargeCell((text ? text->size() : 0) + formulaText + extras);
    Cell& cell = data.cells.emplace_back(column, style);
    cell.value = std::move(value);
    if (error || !attributes.empty()) {
      cell.Extras().formula = held ? std::optional(held->formula->formula()) : std::move(formula);
      cell.Extras().error = error;
      cell.Extras().fileAttributes = std::move(attributes);
    } else if (held) {
      cell.SetFormula(*held->formula);
    } else if (formula) {
      cell.SetFormula(std::move(*formula));
    }
  }

  // The current start tag's attributes other than those named, as written: the room for them is
  // checked before they are copied, the caller charges what it keeps.
  void KeepOtherAttributes(std::string& out, std::initializer_list<std::string_view> owned) {
    auto others = [&](const XmlScanner::RawAttributeEntry& attribute) {
      return std::find(owned.begin(), owned.end(), attribute.qualifiedName) == owned.end();
    };
    std::size_t size = 0;
    for (const XmlScanner::RawAttributeEntry& attribute : scanner_.attributes())
      if (others(attribute))
        size += attribute.qualifiedName.size() + attribute.value.size() + 4 +
                5 * static_cast<std::size_t>(
                        std::count(attribute.value.begin(), attribute.value.end(), '"'));
    if (size == 0) return;
    sources_.budget.CheckRoom(size);
    out.reserve(out.size() + size);
    for (const XmlScanner::RawAttributeEntry& attribute : scanner_.attributes()) {
      if (!others(attribute)) continue;
      if (!out.empty()) out += ' ';
      out += attribute.qualifiedName;
      out += "=\"";
      // As written, but for a double quote inside a value written in single quotes.
      for (char c : attribute.value)
        if (c == '"')
          out += "&quot;";
        else
          out += c;
      out += '"';
    }
  }

  void ReadFormula(std::optional<CellFormula>& formula) {
    std::string attributes, text;
    KeepOtherAttributes(attributes, {});
    sharedOthers_.reset();
    if (const std::string_view* t = scanner_.RawAttribute("t"); t && *t == "shared")
      KeepOtherAttributes(sharedOthers_.emplace(), {"t", "ref", "si"});
    std::string_view raw;
    if (ReadInner(text, raw)) text = std::string(raw);
    formula.emplace();
    formula->text = UnescapeFormulaText(std::move(text));
    formula->fileAttributes = Held(std::move(attributes));
  }

  // The attributes of a formula: the cells of a shared group other than its first hold theirs
  // once between them.
  HeldText Held(std::string attributes) {
    if (FileAttribute(attributes, "ref").empty() && !attributes.empty()) {
      auto [it, made] = heldAttributes_.try_emplace(attributes);
      if (made) {
        sources_.budget.Charge(2 * attributes.size());  // the text, and the key that finds it
        it->second = HeldText(std::move(attributes));
      }
      return it->second;
    }
    sources_.budget.Charge(attributes.size());
    return HeldText(std::move(attributes));
  }

  // The marks of plain rows (PlainRows.h) take in the cell's formula as read: how far right it
  // reaches when plain.
  void Mark(const std::optional<PlainReach>& reach, long row, long column) {
    if (!reach) return unknownRows_.push_back(static_cast<std::int32_t>(row));
    reach_.Add(reach->StandingIn(column));
  }

  // The value of the current <c>, leaving the scanner after its end tag.
  CellValue ReadValue(std::string_view type, std::optional<CellFormula>& formula) {
    if (scanner_.selfClosing()) {
      scanner_.Next();
      return {};
    }
    std::string text;
    std::string_view raw;         // the value as written, while it needs no decoding (most numbers)
    std::string_view richInline;  // an inline string's content, when it is more than a text
    bool hasValue = false, useRaw = false;
    for (;;) {
      const auto token = scanner_.Next();
      if (token == XmlScanner::Token::EndTag) break;
      if (token != XmlScanner::Token::StartTag) continue;
      if (scanner_.name() == "v") {
        hasValue = true;
        useRaw = ReadInner(text, raw);
      } else if (scanner_.name() == "is") {
        hasValue = true;
        useRaw = false;
        text.clear();
        std::string_view content;
        if (scanner_.selfClosing())
          scanner_.Next();
        else if (ReadTextItem(scanner_, text, content, &sources_.budget) &&
                 !HasPrefixedElement(content))
          richInline = content;
      } else if (scanner_.name() == "f") {
        ReadFormula(formula);
      } else {
        scanner_.SkipElement();
      }
    }
    if (!hasValue) return {};
    const std::string_view value = useRaw ? raw : std::string_view(text);
    // An empty value is no value, whatever the cell's type says (writers that leave formulas
    // uncalculated store one): a cell cannot hold an empty text of its own. Only a formula's
    // result can be the empty text.
    if (value.empty() && !(formula && type == "str")) return {};
    if (type == "n") {
      double number = 0;
      if (!ParseNumber(value, number) || !std::isfinite(number))
        scanner_.Fail("a number that is not one");
      return number;
    }
    if (type == "s") {
      std::size_t index = 0;
      if (!ParseNumber(value, index) || index >= sources_.sharedStrings.size())
        scanner_.Fail("a shared string index out of range");
      return sources_.sharedStrings.Text(index);
    }
    if (type == "b") {
      if (value == "1" || value == "true") return true;
      if (value == "0" || value == "false") return false;
      scanner_.Fail("a logical value that is not one");
    }
    if (type == "d") return DateValue(value);
    // Rich text keeps its runs, as a shared string's does (it is written as one).
    // The cell's text is made before it is charged: the room for it is checked first.
    if (!richInline.empty()) {
      sources_.budget.CheckRoom(2 * text.size() + richInline.size());
      return platform::excel::SharedText(platform::excel::SharedString{
          UnescapeOfficeText(std::move(text)), "<si>" + std::string(richInline) + "</si>"});
    }
    // "str", "inlineStr", "e": texts (an error value reads as its text).
    sources_.budget.CheckRoom(2 * value.size());
    return UnescapeOfficeText(useRaw ? std::string(raw) : std::move(text));
  }

  // The text of a <v>: true with `raw` set when it is one run of text without entities.
  bool ReadInner(std::string& text, std::string_view& raw) {
    text.clear();
    if (scanner_.selfClosing()) {
      scanner_.Next();
      raw = {};
      return true;
    }
    raw = {};
    bool single = true;  // nothing but one run of plain text so far
    for (;;) {
      const auto token = scanner_.Next();
      if (token == XmlScanner::Token::EndTag) break;
      if (token == XmlScanner::Token::Text) {
        if (single && raw.empty() && !scanner_.TextHasEntities()) {
          raw = scanner_.RawText();
          continue;
        }
        // What is read is no longer than what is written, and the text grows as a copy.
        sources_.budget.CheckRoom(2 * (text.size() + raw.size()) + scanner_.RawText().size());
        if (single) text.append(raw);
        single = false;
        scanner_.AppendText(text);
      } else if (token == XmlScanner::Token::StartTag) {
        scanner_.SkipElement();
      }
    }
    return single;
  }

  // An ISO 8601 date and time ("2024-03-01T12:00:00") as a serial date.
  double DateValue(std::string_view text) {
    int y = 0, m = 0, d = 0, hh = 0, mm = 0;
    double ss = 0;
    auto part = [&](std::size_t at, std::size_t length, auto& value) {
      return at + length <= text.size() && ParseNumber(text.substr(at, length), value);
    };
    if (!part(0, 4, y) || text.size() < 10 || text[4] != '-' || !part(5, 2, m) || text[7] != '-' ||
        !part(8, 2, d) || m < 1 || m > 12 || d < 1 || d > 31 || y < 1)
      scanner_.Fail("a date that is not one");
    if (text.size() > 10) {
      if (text[10] != 'T' || !part(11, 2, hh) || text.size() < 16 || text[13] != ':' ||
          !part(14, 2, mm))
        scanner_.Fail("a date that is not one");
      if (text.size() > 17 && text[16] == ':') {
        std::string_view seconds = text.substr(17);
        if (!seconds.empty() && seconds.back() == 'Z') seconds.remove_suffix(1);
        if (!ParseNumber(seconds, ss)) scanner_.Fail("a date that is not one");
      }
    }
    // Days from 1899-12-30 (the civil calendar throughout).
    auto days = [](long year, long month, long day) {
      year -= month <= 2;
      const long era = (year >= 0 ? year : year - 399) / 400;
      const long yoe = year - era * 400;
      const long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
      const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
      return era * 146097 + doe;
    };
    return static_cast<double>(days(y, m, d) - days(1899, 12, 30)) +
           (hh * 3600.0 + mm * 60.0 + ss) / 86400.0;
  }

  std::string_view partName_;
  XmlScanner scanner_;
  const SheetSources& sources_;
  SheetModel& sheet_;
  bool rowsHidden_;
  long lastRow_ = 0;
  std::size_t lastCells_ = 0;
  // The rows with a cell whose formula is not plain, and how far the plain ones reach.
  std::vector<std::int32_t> unknownRows_;
  PlainReach reach_;
  std::map<std::string, HeldText, std::less<>> heldAttributes_;
  SharedFormulasAsRead shared_;
  FormulasJoinedOnRead joined_;
  // The attributes of the formula just read beside a shared group's own, when it is one.
  std::optional<std::string> sharedOthers_;
};

// A part's text read as a tree: the room for the parser's copy of the text and for the tree is
// held in `hold` before it is parsed, and while the tree lives.
pugi::xml_document ParseHeld(const std::string& text, std::string_view partName, HeldBytes& hold) {
  hold.Set(2 * text.size() + XmlTreeBytes(text));
  return ParseXml(text, partName);
}

// An element as the sheet keeps it, charged: the room is checked as the text grows.
std::string KeptText(const pugi::xml_node& element, ModelBudget& budget) {
  HeldBytes growing(budget);
  std::string xml = SerializeXmlNode(element, [&](std::size_t bytes) { growing.Set(bytes); });
  growing.Set(0);
  budget.Charge(xml.size());
  return xml;
}

long long CellCount(const std::vector<Area>& areas) {
  long long count = 0;
  for (const Area& area : areas)
    count += static_cast<long long>(area.RowCount()) * area.ColumnCount();
  return count;
}

std::optional<std::vector<Area>> ParseSqref(std::string_view sqref) {
  std::string text(sqref);
  for (char& c : text)
    if (c == ' ') c = ',';
  while (!text.empty() && text.back() == ',') text.pop_back();
  if (text.empty()) return std::nullopt;
  return ParseAreas(text);
}

long Lookup(std::string_view text, std::initializer_list<std::pair<std::string_view, long>> table,
            long fallback) {
  for (const auto& [name, value] : table)
    if (name == text) return value;
  return fallback;
}

bool On(const pugi::xml_node& node, const char* attribute) {
  const std::string_view value = node.attribute(attribute).value();
  return value == "1" || value == "true";
}

// A formula of a validation as the model keeps it: a list of constants without its quotes, else
// "=" before a reference or formula; numbers as they stand.
std::string ValidationFormula(std::string_view text, bool list) {
  if (text.empty()) return {};
  if (list && text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    std::string unquoted;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
      unquoted += text[i];
      if (text[i] == '"' && i + 2 < text.size() && text[i + 1] == '"') ++i;
    }
    return unquoted;
  }
  double number = 0;
  if (!list && ParseNumber(text, number)) return std::string(text);
  return "=" + std::string(text);
}

CellValidation ReadValidation(const pugi::xml_node& node) {
  CellValidation v;
  const std::string_view type = node.attribute("type").value();
  v.type = Lookup(type,
                  {{"none", 0},
                   {"whole", 1},
                   {"decimal", 2},
                   {"list", 3},
                   {"date", 4},
                   {"time", 5},
                   {"textLength", 6},
                   {"custom", 7}},
                  0);
  v.alertStyle = Lookup(node.attribute("errorStyle").value(),
                        {{"stop", xlValidAlertStop},
                         {"warning", xlValidAlertWarning},
                         {"information", xlValidAlertInformation}},
                        xlValidAlertStop);
  v.op = Lookup(node.attribute("operator").value(),
                {{"between", 1},
                 {"notBetween", 2},
                 {"equal", 3},
                 {"notEqual", 4},
                 {"greaterThan", 5},
                 {"lessThan", 6},
                 {"greaterThanOrEqual", 7},
                 {"lessThanOrEqual", 8}},
                xlBetween);
  const bool list = v.type == xlValidateList;
  auto formula = [&](const char* name) {
    return ValidationFormula(UnescapeFormulaText(ChildByLocalName(node, name).text().get()), list);
  };
  v.formula1 = formula("formula1");
  v.formula2 = formula("formula2");
  v.ignoreBlank = On(node, "allowBlank");
  v.inCellDropdown = !On(node, "showDropDown");  // the file says when the arrow is hidden
  v.showInput = On(node, "showInputMessage");
  v.showError = On(node, "showErrorMessage");
  v.inputTitle = UnescapeOfficeText(node.attribute("promptTitle").value());
  v.inputMessage = UnescapeOfficeText(node.attribute("prompt").value());
  v.errorTitle = UnescapeOfficeText(node.attribute("errorTitle").value());
  v.errorMessage = UnescapeOfficeText(node.attribute("error").value());
  return v;
}

void ReadValidations(const pugi::xml_node& element, std::string_view partName,
                     ModelBudget& modelBudget, SheetModel& sheet, KeptSheet& kept) {
  long long budget = kMaxValidationCells;
  for (pugi::xml_attribute attribute : element.attributes()) {
    if (std::string_view(attribute.name()) != "count")
      AppendAttribute(kept.validationsAttributes, attribute.name(), attribute.value());
  }
  modelBudget.Charge(kept.validationsAttributes.size());
  for (pugi::xml_node node : element.children()) {
    if (node.type() != pugi::node_element || LocalName(node) != "dataValidation") continue;
    const auto areas = ParseSqref(node.attribute("sqref").value());
    if (!areas) Fail(partName, "a validation without cells");
    const long long cells = CellCount(*areas);
    if (cells > budget) {
      kept.otherValidations.push_back(KeptText(node, modelBudget));
      continue;
    }
    budget -= cells;
    const CellValidation validation = ReadValidation(node);
    // Each cell holds a copy, in what it carries besides its value.
    modelBudget.Charge(static_cast<std::uint64_t>(cells) *
                       (kCellModelBytes + sizeof(CellExtras) + ValidationModelBytes(validation)));
    for (const Area& area : *areas)
      for (long row = area.top; row <= area.bottom; ++row)
        for (long column = area.left; column <= area.right; ++column)
          sheet.GetOrCreateCell(row, column).Extras().validation = validation;
  }
}

// Column widths in the file count the cell margins: the width in characters of the standard
// font's digits plus 5 pixels of a 7-pixel digit. Read back to hundredths, as Excel shows them.
constexpr double kWidthPadding = 5.0 / 7.0;

void ReadColumns(const pugi::xml_node& element, std::string_view partName,
                 const SheetSources& sources, SheetModel& sheet) {
  long covered = 0;  // column ranges come in order without overlapping
  for (pugi::xml_node col : element.children()) {
    if (col.type() != pugi::node_element || LocalName(col) != "col") continue;
    long first = 0, last = 0;
    if (!ParseNumber(std::string_view(col.attribute("min").value()), first) ||
        !ParseNumber(std::string_view(col.attribute("max").value()), last) || first < 1 ||
        last < first || last > kMaxColumns)
      Fail(partName, "columns off the sheet");
    if (first <= covered) Fail(partName, "column ranges out of order");
    covered = last;
    ColumnData data;
    if (const pugi::xml_attribute s = col.attribute("style")) {
      std::size_t index = 0;
      if (!ParseNumber(std::string_view(s.value()), index) ||
          (index >= sources.styles.size() && !(index == 0 && sources.styles.empty())))
        Fail(partName, "a style index out of range");
      data.style = sources.styles.empty() ? 0 : sources.styles[index];
    }
    if (const pugi::xml_attribute w = col.attribute("width")) {
      double width = 0;
      if (!ParseNumber(std::string_view(w.value()), width) || !(width >= 0 && std::isfinite(width)))
        Fail(partName, "a column width out of range");
      // Wider than a column can be: as wide as it can be, as other readers take it.
      const double characters =
          std::clamp(std::round((width - kWidthPadding) * 100) / 100, 0.0, kMaxColumnWidth);
      if (On(col, "customWidth") || std::abs(characters - kStandardColumnWidth) > 0.005)
        data.width = characters;
    }
    // A hidden column shows no width; what it had stays in the file's attributes.
    if (On(col, "hidden")) data.width = 0.0;
    for (pugi::xml_attribute attribute : col.attributes()) {
      const std::string_view name = attribute.name();
      if (name == "min" || name == "max" || name == "style") continue;
      if (!data.fileAttributes.empty()) data.fileAttributes += ' ';
      data.fileAttributes += name;
      data.fileAttributes += "=\"";
      AppendXmlText(data.fileAttributes, attribute.value());
      data.fileAttributes += '"';
    }
    data.fileWidth = data.width;
    if (data.Empty()) continue;
    // Each column of the range holds a copy.
    sources.budget.Charge(static_cast<std::uint64_t>(last - first + 1) * ColumnModelBytes(data));
    for (long column = first; column <= last; ++column) sheet.Column(column) = data;
  }
}

}  // namespace

std::optional<ViewSelection> ReadViewSelection(const pugi::xml_node& views) {
  const pugi::xml_node view = ChildByLocalName(views, "sheetView");
  // The active pane's selection (a view without panes has one, of the top left pane).
  const pugi::xml_node pane = ChildByLocalName(view, "pane");
  const std::string_view activePane =
      pane && pane.attribute("activePane") ? pane.attribute("activePane").value() : "topLeft";
  pugi::xml_node selection = ChildByLocalName(view, "selection");
  for (pugi::xml_node child : view.children())
    if (LocalName(child) == "selection" &&
        (child.attribute("pane") ? child.attribute("pane").value() : "topLeft") == activePane) {
      selection = child;
      break;
    }
  if (!selection) return std::nullopt;
  ViewSelection read;
  const bool active =
      ParseCellReference(selection.attribute("activeCell").value(), read.row, read.column);
  // A selection that names no cells is A1's (a frozen pane's often is).
  const pugi::xml_attribute sqref = selection.attribute("sqref");
  auto areas = ParseSqref(sqref || active ? sqref.value() : "A1");
  if (!active && !areas) return std::nullopt;
  if (!active) {
    read.row = areas->front().top;
    read.column = areas->front().left;
  }
  read.areas = areas ? std::move(*areas) : std::vector<Area>{Area::Cell(read.row, read.column)};
  return read;
}

namespace {

void ReadSelection(const pugi::xml_node& views, SheetModel& sheet) {
  auto read = ReadViewSelection(views);
  if (!read) return;
  sheet.selection = std::move(read->areas);
  sheet.activeRow = read->row;
  sheet.activeColumn = read->column;
}

// The worksheet element of a part, its alternatives resolved; anything else raises kFileCorrupt.
pugi::xml_node WorksheetRoot(const pugi::xml_document& document, std::string_view partName) {
  const pugi::xml_node root = document.document_element();
  if (LocalName(root) != "worksheet") Fail(partName, "not a worksheet");
  // Alternatives around anything else (controls, embedded objects) travel as they were written.
  constexpr std::string_view kRead[] = {"sheetPr", "sheetViews", "cols", "dataValidations"};
  ResolveAlternateContent(root, kRead, schemas::kUnderstoodNamespaces);
  return root;
}

// Whether an element refers to the part's relationships through an attribute.
bool UsesRelationships(const pugi::xml_node& node, const std::set<std::string>& prefixes) {
  for (pugi::xml_attribute attribute : node.attributes()) {
    const std::string_view name = attribute.name();
    const std::size_t colon = name.find(':');
    if (colon != std::string_view::npos && prefixes.contains(std::string(name.substr(0, colon))))
      return true;
  }
  for (pugi::xml_node child : node.children())
    if (child.type() == pugi::node_element && UsesRelationships(child, prefixes)) return true;
  return false;
}

// What the cells need of the elements before them: the columns' formats (read here), and
// whether the sheet's rows are hidden unless listed. The tree goes before the cells are read.
bool ReadHead(SheetDataStream& cells, std::string_view partName, const SheetSources& sources,
              SheetModel& sheet) {
  HeldBytes tree(sources.budget);
  const pugi::xml_document head = ParseHeld(cells.Head(), partName, tree);
  const pugi::xml_node root = WorksheetRoot(head, partName);
  for (pugi::xml_node child : root.children())
    if (child.type() == pugi::node_element && LocalName(child) == "cols")
      ReadColumns(child, partName, sources, sheet);
  return ChildByLocalName(root, "sheetFormatPr").attribute("zeroHeight").as_bool();
}

// The part's elements beside the cells, kept as written (their records first, as one list), and
// what the model reads of them. `columnsRead`: the columns were read with the head.
void KeepElements(const pugi::xml_node& root, std::string_view partName,
                  const SheetSources& sources, bool columnsRead,
                  const std::set<std::string>& relationshipPrefixes, SheetModel& sheet,
                  KeptSheet& kept) {
  ModelBudget& budget = sources.budget;
  std::size_t count = 0;
  for (pugi::xml_node child : root.children()) count += child.type() == pugi::node_element;
  budget.Charge(count * sizeof(KeptElement));
  kept.elements.reserve(count);
  int slot = 0;
  pugi::xml_node validations;
  for (pugi::xml_node child : root.children()) {
    if (child.type() != pugi::node_element) continue;
    const std::string_view name = LocalName(child);
    if (const int known = WorksheetSlot(name); known >= 0) slot = known;
    if (name == "dimension" || name == "sheetData") continue;
    if (name == "cols") {
      if (!columnsRead) ReadColumns(child, partName, sources, sheet);
      continue;
    }
    if (name == "dataValidations") {
      validations = child;  // put on the cells once they are read
      continue;
    }
    if (name == "sheetPr") {
      if (const pugi::xml_attribute codeName = child.attribute("codeName"))
        sheet.codeName = codeName.value();
    } else if (name == "sheetViews") {
      ReadSelection(child, sheet);
    } else if (name == "legacyDrawing") {
      for (const std::string& prefix : relationshipPrefixes)
        if (const pugi::xml_attribute id = child.attribute((prefix + ":id").c_str()))
          kept.legacyDrawingId = id.value();
    }
    std::string xml = KeptText(child, budget);
    kept.elements.push_back(
        {slot, std::string(name), std::move(xml), UsesRelationships(child, relationshipPrefixes)});
  }
  if (validations) ReadValidations(validations, partName, budget, sheet, kept);
}

}  // namespace

bool ParseCellReference(std::string_view text, long& row, long& column) {
  std::size_t i = 0;
  long c = 0;
  while (i < text.size() && i < 3 &&
         ((text[i] >= 'A' && text[i] <= 'Z') || (text[i] >= 'a' && text[i] <= 'z'))) {
    c = c * 26 + ((text[i] | 0x20) - 'a' + 1);
    ++i;
  }
  if (i == 0 || i == text.size() || c > kMaxColumns) return false;
  long r = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9' || r > kMaxRows) return false;
    r = r * 10 + (text[i] - '0');
  }
  if (r < 1 || r > kMaxRows) return false;
  row = r;
  column = c;
  return true;
}

void ReadSheet(PartSource& part, std::string_view partName, const SheetSources& sources,
               SheetModel& sheet, KeptSheet& kept) {
  SheetDataStream cells(part, partName, sources.budget);
  // The cells are read as the part is, ahead of what follows them; what they need of the
  // elements before them (the columns' formats, rows hidden unless listed) is read first.
  if (cells.found())
    CellsReader(partName, sources, sheet, ReadHead(cells, partName, sources, sheet)).Read(cells);
  if (sources.shortcuts.groupsFollowOnce) GatherRuns(sheet);
  HeldBytes tree(sources.budget);
  const pugi::xml_document document = ParseHeld(cells.Skeleton(), partName, tree);
  const pugi::xml_node root = WorksheetRoot(document, partName);

  std::set<std::string> relationshipPrefixes{"r"};
  for (pugi::xml_attribute attribute : root.attributes()) {
    const std::string_view name = attribute.name();
    if (name.starts_with("xmlns:") && attribute.value() == schemas::kOfficeRelationshipsNamespace)
      relationshipPrefixes.insert(std::string(name.substr(6)));
    AppendAttribute(kept.rootAttributes, name, attribute.value());
  }
  sources.budget.Charge(kept.rootAttributes.size());
  KeepElements(root, partName, sources, cells.found(), relationshipPrefixes, sheet, kept);
}

}  // namespace platform::ooxml::excel
