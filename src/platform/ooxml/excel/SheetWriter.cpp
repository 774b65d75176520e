#include "platform/ooxml/excel/SheetWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <tuple>

#include "platform/excel/CellAddress.h"
#include "platform/excel/FormulaText.h"
#include "platform/ooxml/Xml.h"
#include "platform/ooxml/excel/SharedFormulaGroups.h"
#include "platform/ooxml/excel/SheetLayout.h"
#include "platform/ooxml/excel/SheetReader.h"
#include "platform/ooxml/excel/SpreadsheetSchemas.h"
#include "platform/ooxml/excel/XmlText.h"

namespace platform::ooxml::excel {
namespace {

using namespace platform::excel;

void AppendInteger(std::string& out, unsigned long value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

// A text as a cell's: what XML cannot carry in the "_xHHHH_" escape, which a reader undoes
// ("_xlfn." is no escape and stays as it is).
void AppendFormulaText(std::string& out, std::string_view text) {
  out += '>';
  AppendElementText(out, text);
  out += "</f>";
}

// The formula of a cell of row `row`, with its text as that cell shows it; a cell of a shared
// group (`group`) names the group, and its first cell writes the group's text and range.
void AppendFormula(std::string& out, const CellFormula& formula, long row, long column,
                   SharedFormulaGroups::Group* group) {
  out += "<f";
  if (group) {
    out += " t=\"shared\"";
    if (group->top == row) {
      out += " ref=\"";
      AppendColumnLetters(out, column);
      AppendInteger(out, static_cast<unsigned long>(group->top));
      out += ':';
      AppendColumnLetters(out, column);
      AppendInteger(out, static_cast<unsigned long>(group->bottom));
      out += '"';
    }
    out += " si=\"";
    AppendInteger(out, static_cast<unsigned long>(group->index));
    out += '"';
    if (group->top == row) return AppendFormulaText(out, group->text);
    out += "/>";
    return;
  }
  if (!formula.fileAttributes.empty()) {
    out += ' ';
    out += formula.fileAttributes;
  }
  if (formula.text.empty()) {
    out += "/>";
    return;
  }
  if (formula.row == 0 || formula.row == row)
    AppendFormulaText(out, formula.text);
  else
    AppendFormulaText(out, FormulaAt(formula, row));
}

// A cell with a formula or an error value: the formula, and the value it last gave as the cell's
// own (not a shared string).
void WriteCalculatedCell(std::string& out, const Cell& cell, long row,
                         SharedFormulaGroups& groups) {
  const std::optional<std::string_view> text = cell.value.Text();
  if (text)
    out += cell.error() ? " t=\"e\"" : " t=\"str\"";
  else if (cell.value.Logical())
    out += " t=\"b\"";
  out += '>';
  if (const CellFormula* formula = cell.formula()) {
    SharedFormulaGroups::Group* group = groups.At(row, cell.column);
    if (const auto afresh = group ? std::nullopt : groups.Afresh(*formula, row, cell.column))
      AppendFormula(out, CellFormula{*afresh, {}}, row, cell.column, nullptr);
    else
      AppendFormula(out, *formula, row, cell.column, group);
  }
  if (const auto number = cell.value.Number()) {
    out += "<v>";
    AppendNumber(out, std::isfinite(*number) ? *number : 0);
    out += "</v>";
  } else if (text) {
    out += NeedsPreserve(*text) ? "<v xml:space=\"preserve\">" : "<v>";
    AppendXmlText(out, *text);
    out += "</v>";
  } else if (const auto logical = cell.value.Logical()) {
    out += *logical ? "<v>1</v>" : "<v>0</v>";
  }
  out += "</c>";
}

// `previous`: the column of the cell written before it in the row, 0 for the row's first. A value
// cell that follows that one takes no reference: a reader places it beside the last. The row's
// number repeated in each cell is most of what a sheet of many rows deflates to; without it the
// part deflates to half the size. The first cell of a row names its place, and so does every cell
// with a formula: readers take a shared formula's cells and an array formula's range by the
// reference the cell names, and cannot place one without it.
void WriteCell(std::string& out, const Cell& cell, long row, std::string_view number, long previous,
               SharedStringsWriter& strings, SharedFormulaGroups& groups) {
  out += "<c";
  if (previous == 0 || cell.column != previous + 1 || cell.formula()) {
    out += " r=\"";
    AppendColumnLetters(out, cell.column);
    out += number;
    out += '"';
  }
  if (cell.style != 0) {
    out += " s=\"";
    AppendInteger(out, cell.style);
    out += '"';
  }
  if (const std::string_view attributes = cell.fileAttributes(); !attributes.empty()) {
    out += ' ';
    out += attributes;
  }
  if (cell.formula() || cell.error()) {
    WriteCalculatedCell(out, cell, row, groups);
  } else if (const auto number = cell.value.Number()) {
    if (std::isfinite(*number)) {
      out += "><v>";
      AppendNumber(out, *number);
      out += "</v></c>";
    } else {
      out += " t=\"e\"><v>#NUM!</v></c>";
    }
  } else if (const auto text = cell.value.OwnText()) {
    out += " t=\"s\"><v>";
    AppendInteger(out, strings.Index(*text));
    out += "</v></c>";
  } else if (const auto* shared = cell.value.Shared()) {
    out += " t=\"s\"><v>";
    AppendInteger(out, strings.Index(*shared));
    out += "</v></c>";
  } else if (const auto logical = cell.value.Logical()) {
    out += *logical ? " t=\"b\"><v>1</v></c>" : " t=\"b\"><v>0</v></c>";
  } else {
    out += "/>";
  }
}

// Whether a cell needs a <c>: one that holds only what is written elsewhere (a validation, a
// comment) in the format it would have anyway is no cell to a reader.
bool Written(const SheetModel& sheet, const RowData& data, const Cell& cell) {
  if (cell.HasValue() || cell.formula() || cell.error() || !cell.fileAttributes().empty())
    return true;
  return cell.style != (data.style != 0 ? data.style : sheet.ColumnStyle(cell.column));
}

// `everyRow`: rows are hidden unless the sheet lists them, so an empty row still shows itself.
void WriteSheetData(PartStream& stream, const SheetModel& sheet, SharedStringsWriter& strings,
                    bool everyRow, const SheetWriteOptions& options) {
  std::string& out = stream.text();
  out += "<sheetData>";
  SharedFormulaGroups groups(sheet, options.shortcuts.savedAsSharedGroups, options.sheetNames);
  for (const auto& [row, data] : sheet.rows()) {
    const RowData& rowData = data;
    const bool anyCell = std::any_of(data.cells.begin(), data.cells.end(), [&](const Cell& cell) {
      return Written(sheet, rowData, cell);
    });
    if (!anyCell && data.style == 0 && !data.height && !data.fileAttributes && !everyRow) continue;
    // The row's number as text, once for the row and all its cells.
    char digits[24];
    const std::string_view number(digits,
                                  std::to_chars(digits, digits + sizeof digits, row).ptr - digits);
    out += "<row r=\"";
    out += number;
    out += '"';
    if (data.style != 0) {
      out += " s=\"";
      AppendInteger(out, data.style);
      out += "\" customFormat=\"1\"";
    }
    if (data.height) {
      out += " ht=\"";
      AppendNumber(out, *data.height);
      out += data.customHeight ? "\" customHeight=\"1\"" : "\"";
    }
    if (data.fileAttributes) {
      out += ' ';
      out += *data.fileAttributes;
    }
    if (!anyCell) {
      out += "/>";
    } else {
      out += '>';
      long previous = 0;
      for (const Cell& cell : data.cells)
        if (Written(sheet, data, cell)) {
          WriteCell(out, cell, row, number, previous, strings, groups);
          previous = cell.column;
        }
      out += "</row>";
    }
    stream.Spill();
  }
  out += "</sheetData>";
}

// The used area in the cell form ("A1:XFD3"), as readers expect of a dimension, even when it
// spans whole rows.
std::string DimensionReference(const Area& used) {
  std::string text = ColumnLetters(used.left) + std::to_string(used.top);
  if (used.top != used.bottom || used.left != used.right)
    text += ':' + ColumnLetters(used.right) + std::to_string(used.bottom);
  return text;
}

void WriteColumns(std::string& out, const SheetModel& sheet) {
  const auto& columns = sheet.columns();
  bool any = false;
  for (auto it = columns.begin(); it != columns.end();) {
    if (it->second.Empty()) {
      ++it;
      continue;
    }
    // A run of neighbouring columns alike.
    auto last = it;
    for (auto next = std::next(it);
         next != columns.end() && next->first == last->first + 1 && next->second == it->second;
         ++next)
      last = next;
    if (!any) out += "<cols>";
    any = true;
    const ColumnData& data = it->second;
    out += "<col min=\"" + std::to_string(it->first) + "\" max=\"" + std::to_string(last->first) +
           "\"";
    if (!data.fileAttributes.empty() && data.width == data.fileWidth) {
      // As the file had it: the width exactly, hidden or not, best fit, outline level.
      out += ' ';
      out += data.fileAttributes;
    } else if (data.width) {
      out += " width=\"";
      AppendNumber(out, FileColumnWidth(*data.width));
      out += '"';
      if (*data.width == 0) out += " hidden=\"1\"";
      out += " customWidth=\"1\"";
    }
    if (data.style != 0) out += " style=\"" + std::to_string(data.style) + "\"";
    out += "/>";
    it = std::next(last);
  }
  if (any) out += "</cols>";
}

// A validation formula as the file writes it: a list of constants in quotes, a formula without
// its "=".
std::string FileFormula(std::string_view formula, bool list) {
  if (!formula.empty() && formula.front() == '=') return std::string(formula.substr(1));
  if (!list) return std::string(formula);
  std::string quoted = "\"";
  for (char c : formula) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

void WriteValidation(std::string& out, const CellValidation& v, const std::vector<Area>& areas) {
  static constexpr std::string_view kTypes[] = {"none", "whole", "decimal",    "list",
                                                "date", "time",  "textLength", "custom"};
  static constexpr std::string_view kOperators[] = {"",
                                                    "between",
                                                    "notBetween",
                                                    "equal",
                                                    "notEqual",
                                                    "greaterThan",
                                                    "lessThan",
                                                    "greaterThanOrEqual",
                                                    "lessThanOrEqual"};
  out += "<dataValidation";
  if (v.type > 0 && v.type < 8) AppendAttribute(out, "type", kTypes[v.type]);
  if (v.alertStyle == xlValidAlertWarning) AppendAttribute(out, "errorStyle", "warning");
  if (v.alertStyle == xlValidAlertInformation) AppendAttribute(out, "errorStyle", "information");
  if (v.op > 1 && v.op < 9) AppendAttribute(out, "operator", kOperators[v.op]);
  if (v.ignoreBlank) out += " allowBlank=\"1\"";
  if (!v.inCellDropdown) out += " showDropDown=\"1\"";
  if (v.showInput) out += " showInputMessage=\"1\"";
  if (v.showError) out += " showErrorMessage=\"1\"";
  if (!v.errorTitle.empty()) AppendAttribute(out, "errorTitle", v.errorTitle);
  if (!v.errorMessage.empty()) AppendAttribute(out, "error", v.errorMessage);
  if (!v.inputTitle.empty()) AppendAttribute(out, "promptTitle", v.inputTitle);
  if (!v.inputMessage.empty()) AppendAttribute(out, "prompt", v.inputMessage);
  std::string sqref;
  for (const Area& area : areas) {
    if (!sqref.empty()) sqref += ' ';
    sqref += FormatCellArea(area);
  }
  AppendAttribute(out, "sqref", sqref);
  out += '>';
  const bool list = v.type == xlValidateList;
  if (!v.formula1.empty()) {
    out += "<formula1>";
    AppendXmlText(out, FileFormula(v.formula1, list));
    out += "</formula1>";
  }
  if (!v.formula2.empty()) {
    out += "<formula2>";
    AppendXmlText(out, FileFormula(v.formula2, list));
    out += "</formula2>";
  }
  out += "</dataValidation>";
}

// Cells with the same validation gathered into areas: runs along a row, then runs of rows with
// the same columns.
void WriteValidations(std::string& out, const SheetModel& sheet, const KeptSheet* kept) {
  std::vector<std::pair<const CellValidation*, std::vector<Area>>> groups;
  for (const auto& [row, data] : sheet.rows())
    for (const Cell& cell : data.cells) {
      const CellValidation* validation = cell.validation();
      if (!validation) continue;
      auto group = std::find_if(groups.rbegin(), groups.rend(),
                                [&](const auto& g) { return *g.first == *validation; });
      if (group == groups.rend()) {
        groups.push_back({validation, {Area::Cell(row, cell.column)}});
        continue;
      }
      Area& last = group->second.back();
      if (last.top == row && last.bottom == row && last.right + 1 == cell.column)
        ++last.right;
      else
        group->second.push_back(Area::Cell(row, cell.column));
    }
  for (auto& [validation, areas] : groups) {
    std::stable_sort(areas.begin(), areas.end(), [](const Area& a, const Area& b) {
      return std::tie(a.left, a.right, a.top) < std::tie(b.left, b.right, b.top);
    });
    std::vector<Area> merged;
    for (const Area& area : areas)
      if (!merged.empty() && merged.back().left == area.left && merged.back().right == area.right &&
          merged.back().bottom + 1 == area.top)
        merged.back().bottom = area.bottom;
      else
        merged.push_back(area);
    areas = std::move(merged);
  }
  const std::size_t others = kept ? kept->otherValidations.size() : 0;
  if (groups.empty() && others == 0) return;
  out += "<dataValidations count=\"" + std::to_string(groups.size() + others) + "\"";
  if (kept) out += kept->validationsAttributes;
  out += '>';
  for (const auto& [validation, areas] : groups) WriteValidation(out, *validation, areas);
  if (kept)
    for (const std::string& xml : kept->otherValidations) out += xml;
  out += "</dataValidations>";
}

std::string SelectionXml(const SheetModel& sheet) {
  std::string out = "<selection activeCell=\"";
  AppendColumnLetters(out, sheet.activeColumn);
  AppendInteger(out, static_cast<unsigned long>(sheet.activeRow));
  out += "\" sqref=\"";
  bool first = true;
  for (const Area& area : sheet.selection) {
    if (!first) out += ' ';
    first = false;
    out += FormatCellArea(area);
  }
  out += "\"/>";
  return out;
}

std::string SheetViews(const SheetModel& sheet, const KeptElement* kept,
                       std::optional<bool> selected) {
  if (kept) {
    pugi::xml_document document = ParseXml(kept->xml, "sheetViews");
    pugi::xml_node view = ChildByLocalName(document.document_element(), "sheetView");
    if (view) {
      // Without a choice, the mark stays as the file had it.
      if (selected && !*selected)
        view.remove_attribute("tabSelected");
      else if (pugi::xml_attribute tab = view.attribute("tabSelected"); selected && tab)
        tab = "1";  // in its place
      else if (selected)
        view.append_attribute("tabSelected") = "1";
      std::string prefix;
      if (const std::string_view name = view.name(); name.find(':') != std::string_view::npos)
        prefix = std::string(name.substr(0, name.find(':') + 1));
      // The file's selections stay, those of every pane, while the model shows the same one.
      if (const auto read = ReadViewSelection(document.document_element());
          read && read->areas == sheet.selection && read->row == sheet.activeRow &&
          read->column == sheet.activeColumn)
        return SerializeXmlNode(document.document_element());
      for (pugi::xml_node child = view.first_child(); child;) {
        const pugi::xml_node next = child.next_sibling();
        if (LocalName(child) == "selection") view.remove_child(child);
        child = next;
      }
      // The selection goes after the pane, before any pivot selection or extension.
      pugi::xml_node before;
      for (pugi::xml_node child : view.children())
        if (child.type() == pugi::node_element && LocalName(child) != "pane") {
          before = child;
          break;
        }
      pugi::xml_document selection = ParseXml(SelectionXml(sheet), "selection");
      pugi::xml_node added = before ? view.insert_copy_before(selection.document_element(), before)
                                    : view.append_copy(selection.document_element());
      added.set_name((prefix + "selection").c_str());
      // Into the active pane, where the sheet has panes.
      if (const pugi::xml_node pane = ChildByLocalName(view, "pane");
          pane && pane.attribute("activePane"))
        added.prepend_attribute("pane") = pane.attribute("activePane").value();
      return SerializeXmlNode(document.document_element());
    }
  }
  std::string out = "<sheetViews><sheetView";
  if (selected.value_or(false)) out += " tabSelected=\"1\"";
  out += " workbookViewId=\"0\">" + SelectionXml(sheet) + "</sheetView></sheetViews>";
  return out;
}

std::string SheetProperties(const SheetModel& sheet, const KeptElement* kept) {
  if (kept) {
    pugi::xml_document document = ParseXml(kept->xml, "sheetPr");
    pugi::xml_node root = document.document_element();
    root.remove_attribute("codeName");
    if (!sheet.codeName.empty()) root.append_attribute("codeName") = sheet.codeName.c_str();
    return SerializeXmlNode(root);
  }
  if (sheet.codeName.empty()) return {};
  std::string out = "<sheetPr";
  AppendAttribute(out, "codeName", sheet.codeName);
  return out + "/>";
}

const KeptElement* FindKept(const KeptSheet* kept, std::string_view name) {
  if (!kept) return nullptr;
  for (const KeptElement& element : kept->elements)
    if (element.name == name) return &element;
  return nullptr;
}

// Whether the sheet's rows are hidden unless listed (zeroHeight).
bool RowsHiddenByDefault(const std::string& formatXml) {
  const pugi::xml_document document = ParseXml(formatXml, "sheetFormatPr");
  const std::string_view value = document.document_element().attribute("zeroHeight").value();
  return value == "1" || value == "true";
}

bool Owned(std::string_view name) {
  return name == "sheetPr" || name == "sheetViews" || name == "sheetFormatPr";
}

}  // namespace

double FileColumnWidth(double characters) {
  return characters + 5.0 / 7.0;
}

void WriteSheet(const SheetModel& sheet, SharedStringsWriter& strings,
                const SheetWriteOptions& options, PartStream& stream) {
  const KeptSheet* kept = options.kept;
  std::string& out = stream.text();
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet";
  std::string rootAttributes = kept ? kept->rootAttributes : std::string();
  if (rootAttributes.find(" xmlns=\"") == std::string::npos)
    rootAttributes = " xmlns=\"" + std::string(schemas::kMainNamespace) + "\"" + rootAttributes;
  if (rootAttributes.find(" xmlns:r=\"") == std::string::npos)
    rootAttributes += " xmlns:r=\"" + std::string(schemas::kOfficeRelationshipsNamespace) + "\"";
  out += rootAttributes;
  out += '>';

  const bool ownDrawing = options.legacyDrawingId.has_value();
  const KeptElement* format = FindKept(kept, "sheetFormatPr");
  for (int slot = 0; slot < static_cast<int>(kWorksheetElements.size()); ++slot) {
    if (slot == kSheetPrSlot) {
      out += SheetProperties(sheet, FindKept(kept, "sheetPr"));
    } else if (slot == kDimensionSlot) {
      const auto used = sheet.UsedArea();
      out += "<dimension ref=\"" + (used ? DimensionReference(*used) : "A1") + "\"/>";
    } else if (slot == kSheetViewsSlot) {
      out += SheetViews(sheet, FindKept(kept, "sheetViews"), options.selected);
    } else if (slot == kSheetFormatPrSlot) {
      out += format ? format->xml : "<sheetFormatPr defaultRowHeight=\"12.75\"/>";
    } else if (slot == kColsSlot) {
      WriteColumns(out, sheet);
    } else if (slot == kSheetDataSlot) {
      WriteSheetData(stream, sheet, strings, format && RowsHiddenByDefault(format->xml), options);
    } else if (slot == kDataValidationsSlot) {
      WriteValidations(out, sheet, kept);
    } else if (slot == kLegacyDrawingSlot && ownDrawing && !options.legacyDrawingId->empty()) {
      out += "<legacyDrawing r:id=\"";
      AppendXmlText(out, *options.legacyDrawingId);
      out += "\"/>";
    }
    if (!kept) continue;
    for (const KeptElement& element : kept->elements) {
      if (element.slot != slot || Owned(element.name)) continue;
      if (element.name == "legacyDrawing" && ownDrawing) continue;
      if (element.usesRelationships && !options.keepRelationships) {
        if (!options.copiedRelationships) continue;
        if (const auto copied = WithCopiedRelationships(element.xml, *options.copiedRelationships))
          out += *copied;
        continue;
      }
      out += element.xml;
    }
  }
  out += "</worksheet>";
}

}  // namespace platform::ooxml::excel
