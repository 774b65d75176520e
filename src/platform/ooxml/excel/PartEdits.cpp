#include "platform/ooxml/excel/PartEdits.h"

#include <algorithm>
#include <set>
#include <vector>

#include <pugixml.hpp>

#include "platform/automation/Text.h"
#include "platform/ooxml/Xml.h"
#include "platform/ooxml/excel/PlaceEdits.h"

namespace platform::ooxml::excel {
namespace {

using namespace platform::excel;

bool EditRef(pugi::xml_node node, const SheetEdit& edit) {
  const auto edited = EditAreaText(node.attribute("ref").value(), edit);
  if (!edited || edited->empty()) return false;
  node.attribute("ref").set_value(edited->c_str());
  return true;
}

// The ranges of a filter or sort and of what it holds (its sort, its sort's conditions).
bool EditRefs(pugi::xml_node node, const SheetEdit& edit) {
  bool changed = node.attribute("ref") && EditRef(node, edit);
  for (pugi::xml_node child : node.children())
    if (child.type() == pugi::node_element) changed |= EditRefs(child, edit);
  return changed;
}

// The formulas of a table's columns (calculated, totals), which stand on its sheet.
bool EditColumnFormulas(pugi::xml_node columns, const FormulaEdit& edit) {
  bool changed = false;
  for (pugi::xml_node column : columns.children())
    for (pugi::xml_node formula : column.children()) {
      const std::string_view name = LocalName(formula);
      if (name != "calculatedColumnFormula" && name != "totalsRowFormula") continue;
      if (const auto edited = EditFormula(formula.text().get(), edit)) {
        formula.text().set(edited->c_str());
        changed = true;
      }
    }
  return changed;
}

std::vector<pugi::xml_node> ColumnsOf(pugi::xml_node columns) {
  std::vector<pugi::xml_node> list;
  for (pugi::xml_node column : columns.children())
    if (column.type() == pugi::node_element && LocalName(column) == "tableColumn")
      list.push_back(column);
  return list;
}

// Columns inserted inside a table before `next`, named as Excel names new ones ("Column1" ...),
// with ids of their own.
void InsertColumns(pugi::xml_node columns, const std::vector<pugi::xml_node>& list,
                   pugi::xml_node next, long count) {
  std::set<std::string> names;
  unsigned long long lastId = 0;
  for (pugi::xml_node column : list) {
    names.insert(automation::FoldCase(column.attribute("name").value()));
    lastId = std::max(lastId, column.attribute("id").as_ullong());
  }
  int n = 0;
  for (long k = 0; k < count; ++k) {
    std::string name;
    do name = "Column" + std::to_string(++n);
    while (names.contains(automation::FoldCase(name)));
    pugi::xml_node added = columns.insert_child_before(next.name(), next);
    added.append_attribute("id") = ++lastId;
    added.append_attribute("name") = name.c_str();
  }
}

// A table's columns as its range gains or loses columns: deleted ones go, inserted ones come in
// their place; those pushed past the sheet's last column go with their cells.
void FollowColumns(pugi::xml_node columns, const Area& before, const Area& after,
                   const SheetEdit& edit) {
  const auto* one = std::get_if<StructuralEdit>(&edit);
  if (!one || before.ColumnCount() == after.ColumnCount()) return;
  const std::vector<pugi::xml_node> list = ColumnsOf(columns);
  if (list.size() != static_cast<std::size_t>(before.ColumnCount())) return;
  const Area& cells = one->area;
  if (one->shift == Shift::Left) {
    for (long c = std::max(cells.left, before.left); c <= std::min(cells.right, before.right); ++c)
      columns.remove_child(list[static_cast<std::size_t>(c - before.left)]);
  } else if (cells.left > before.left && cells.left <= before.right) {
    InsertColumns(columns, list, list[static_cast<std::size_t>(cells.left - before.left)],
                  cells.ColumnCount());
  }
  for (auto left = ColumnsOf(columns); left.size() > static_cast<std::size_t>(after.ColumnCount());
       left.pop_back())
    columns.remove_child(left.back());
  if (pugi::xml_attribute count = columns.attribute("count")) count = after.ColumnCount();
}

// A table whose records were all deleted keeps one, empty, under its header, as Excel keeps it:
// its range (and its filter's) reach one row past its header again.
void KeepOneRecord(pugi::xml_node node, long headerRows) {
  const auto areas = ParseAreas(node.attribute("ref").value());
  if (!areas || areas->size() != 1 || areas->front().RowCount() > headerRows) return;
  Area area = areas->front();
  area.bottom = area.top + headerRows;
  node.attribute("ref").set_value(FormatArea(area, false, false).c_str());
}

// A table's range, its filter's and sort's, and its columns as it gains or loses some.
bool EditTableRange(pugi::xml_node table, const SheetEdit& edit) {
  const auto before = ParseAreas(table.attribute("ref").value());
  bool changed = EditRef(table, edit);
  const long headerRows = table.attribute("headerRowCount").as_int(1);
  if (changed && MovesRows(edit)) KeepOneRecord(table, headerRows);
  const auto after = ParseAreas(table.attribute("ref").value());
  const bool columns = before && after && before->size() == 1 && after->size() == 1;
  if (columns)
    FollowColumns(ChildByLocalName(table, "tableColumns"), before->front(), after->front(), edit);
  for (pugi::xml_node child : table.children()) {
    const std::string_view name = LocalName(child);
    if (name != "autoFilter" && name != "sortState") continue;
    changed |= EditRefs(child, edit);
    if (name == "autoFilter" && MovesRows(edit)) KeepOneRecord(child, headerRows);
    if (name == "autoFilter" && columns)
      changed |= FollowFilterColumns(child, before->front(), after->front(), edit);
  }
  return changed;
}

// One end of an anchor: a cell (0-based) and an offset into it, along the edit and across it.
struct End {
  pugi::xml_node along, alongOffset;
  long cell = 0, across = 0;
  bool inside = false, acrossInside = false;  // an offset into the line, past its edge
  long Cell() const { return cell; }
  bool Inside() const { return inside; }
  long AcrossLast() const { return across + (acrossInside ? 1 : 0); }
};

// An end as the file wrote it; nullopt where it names no cell along the edit, or a line off the
// sheet (the object stays as stored).
std::optional<End> EndOf(pugi::xml_node point, bool rows) {
  const std::string along = rows ? "row" : "col", across = rows ? "col" : "row";
  End end{ChildByLocalName(point, along), ChildByLocalName(point, along + "Off")};
  const pugi::xml_node acrossLine = ChildByLocalName(point, across);
  const auto cell = LineNumber(end.along.text().get(), rows ? kMaxRows : kMaxColumns);
  const auto acrossCell =
      acrossLine ? LineNumber(acrossLine.text().get(), rows ? kMaxColumns : kMaxRows) : 0L;
  if (!end.along || !cell || !acrossCell) return std::nullopt;
  end.cell = *cell;
  end.across = *acrossCell;
  end.inside = end.alongOffset.text().as_llong(0) != 0;
  end.acrossInside = ChildByLocalName(point, across + "Off").text().as_llong(0) != 0;
  return end;
}

// An area with its lines (rows or columns, 1-based) along the edit and across it.
Area AreaOf(long first, long last, long acrossFirst, long acrossLast, bool rows) {
  return rows ? Area{first, acrossFirst, last, acrossLast}
              : Area{acrossFirst, first, acrossLast, last};
}
long First(const Area& a, bool rows) {
  return rows ? a.top : a.left;
}
long Last(const Area& a, bool rows) {
  return rows ? a.bottom : a.right;
}

void SetCell(End& end, long cell, bool toEdge) {
  end.along.text() = cell;
  end.cell = cell;
  if (toEdge && end.alongOffset) end.alongOffset.text() = 0;
  if (toEdge) end.inside = false;
}

// Where the deletion that took the object's lines stood (0-based), for the object kept there;
// nullopt for lines pushed off the sheet, where the object stays.
std::optional<long> DeletedAt(const SheetEdit& edit, bool rows) {
  const auto* one = std::get_if<StructuralEdit>(&edit);
  if (!one || one->shift == Shift::Down || one->shift == Shift::Right) return std::nullopt;
  return (rows ? one->area.top : one->area.left) - 1;
}

// The lines (1-based) an object covers along the edit and across it.
struct Lines {
  long first, last, acrossFirst, acrossLast;
};

// A line of the object moved as a line of the sheet, the object's lines across the edit telling
// whether the edit reaches it. nullopt when the line was deleted.
std::optional<long> MovedLine(long line, const Lines& lines, const SheetEdit& edit, bool rows) {
  Area place = AreaOf(line, line, lines.acrossFirst, lines.acrossLast, rows);
  if (!AdjustArea(place, edit)) return std::nullopt;
  return First(place, rows);
}

// An object that moves with its first cell and keeps its size.
bool MoveAnchor(End& from, End* to, const Lines& lines, const SheetEdit& edit, bool rows) {
  const auto moved = MovedLine(lines.first, lines, edit, rows);
  const auto at = DeletedAt(edit, rows);
  if (!moved && !at) return false;
  const long first = moved ? *moved : *at + 1;
  if (moved && first == lines.first) return false;
  SetCell(from, first - 1, !moved);
  // Its far end goes no further than the sheet's last line.
  if (to)
    SetCell(*to, std::min(to->Cell() + (first - lines.first), (rows ? kMaxRows : kMaxColumns) - 1),
            false);
  return true;
}

// An object that moves and is sized with the cells under it.
bool SizeAnchor(End& from, End& to, const Lines& lines, const SheetEdit& edit, bool rows) {
  Area covered = AreaOf(lines.first, lines.last, lines.acrossFirst, lines.acrossLast, rows);
  const Area before = covered;
  if (!AdjustArea(covered, edit)) {
    const auto at = DeletedAt(edit, rows);
    if (!at) return false;
    SetCell(from, *at, true);
    SetCell(to, *at, true);
    return true;
  }
  if (covered == before) return false;
  const bool fromDeleted = !MovedLine(lines.first, lines, edit, rows);
  const bool toDeleted = to.Inside() && !MovedLine(lines.last, lines, edit, rows);
  SetCell(from, First(covered, rows) - 1, fromDeleted);
  SetCell(to, to.Inside() && !toDeleted ? Last(covered, rows) - 1 : Last(covered, rows), toDeleted);
  return true;
}

bool EditAnchor(pugi::xml_node anchor, const SheetEdit& edit) {
  const std::string_view kind = LocalName(anchor);
  const std::string_view editAs = anchor.attribute("editAs").value();
  if (kind == "absoluteAnchor" || editAs == "absolute") return false;
  const bool rows = MovesRows(edit);
  const auto start = EndOf(ChildByLocalName(anchor, "from"), rows);
  if (!start) return false;
  End from = *start;
  const bool twoCells = kind == "twoCellAnchor";
  const auto end = twoCells ? EndOf(ChildByLocalName(anchor, "to"), rows) : std::optional(End{});
  if (!end) return false;
  End to = *end;
  Lines lines{from.Cell() + 1, 0, from.across + 1, 0};
  // An end at a line's very edge stands under (right of) the line before.
  lines.last = twoCells ? std::max(lines.first, to.Cell() + (to.Inside() ? 1 : 0)) : lines.first;
  lines.acrossLast = twoCells ? std::max(lines.acrossFirst, to.AcrossLast()) : lines.acrossFirst;
  // An object of no height (width) has no line of its own to grow with.
  const bool flat = twoCells && !to.Inside() && to.Cell() < lines.first;
  if (!twoCells || editAs == "oneCell" || flat)
    return MoveAnchor(from, twoCells ? &to : nullptr, lines, edit, rows);
  return SizeAnchor(from, to, lines, edit, rows);
}

// Anchors wherever they stand (alternate content may hold them); none inside another.
bool EditAnchors(pugi::xml_node node, const SheetEdit& edit) {
  bool changed = false;
  for (pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    const std::string_view name = LocalName(child);
    if (name == "twoCellAnchor" || name == "oneCellAnchor" || name == "absoluteAnchor")
      changed |= EditAnchor(child, edit);
    else
      changed |= EditAnchors(child, edit);
  }
  return changed;
}

bool EditChartFormulas(pugi::xml_node node, const FormulaEdit& edit) {
  bool changed = false;
  for (pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    if (LocalName(child) == "f" && !HoldsElements(child)) {
      if (const auto edited = EditFormula(child.text().get(), edit)) {
        child.text().set(edited->c_str());
        changed = true;
      }
    } else {
      changed |= EditChartFormulas(child, edit);
    }
  }
  return changed;
}

// The part parsed, edited in place by `edit` (which says whether it changed anything), and
// written again; nullopt when nothing changed.
template <class Edit>
std::optional<std::string> EditDocument(std::string_view xml, std::string_view partName,
                                        Edit edit) {
  pugi::xml_document document = ParseXml(xml, partName);
  if (!edit(document.document_element())) return std::nullopt;
  return SerializeXml(document);
}

}  // namespace

std::optional<std::string> EditTablePart(std::string_view xml, std::string_view partName,
                                         const FormulaEdit& edit) {
  pugi::xml_document document = ParseXml(xml, partName);
  pugi::xml_node table = document.document_element();
  if (edit.onEditedSheet) {
    if (const auto ref = EditAreaText(table.attribute("ref").value(), edit.edit);
        ref && ref->empty())
      return std::string();
  }
  bool changed = edit.onEditedSheet && EditTableRange(table, edit.edit);
  // Its columns' formulas name it when they name a column of their own ("[@Qty]").
  FormulaEdit own = edit;
  if (own.ownTable.empty()) own.ownTable = table.attribute("name").value();
  changed |= EditColumnFormulas(ChildByLocalName(table, "tableColumns"), own);
  if (!changed) return std::nullopt;
  return SerializeXml(document);
}

std::optional<std::string> EditDrawingPart(std::string_view xml, std::string_view partName,
                                           const SheetEdit& edit) {
  return EditDocument(xml, partName, [&](pugi::xml_node root) { return EditAnchors(root, edit); });
}

std::optional<std::string> EditPivotTablePart(std::string_view xml, std::string_view partName,
                                              const SheetEdit& edit) {
  pugi::xml_document document = ParseXml(xml, partName);
  pugi::xml_attribute ref =
      ChildByLocalName(document.document_element(), "location").attribute("ref");
  const auto edited = EditAreaText(ref.value(), edit);
  if (!edited || edited->empty()) return edited;
  ref.set_value(edited->c_str());
  return SerializeXml(document);
}

std::optional<std::string> EditPivotCachePart(std::string_view xml, std::string_view partName,
                                              const FormulaEdit& edit) {
  return EditDocument(xml, partName, [&](pugi::xml_node root) {
    const pugi::xml_node source = WorkbookSheetSource(root);
    if (automation::FoldCase(source.attribute("sheet").value()) !=
        automation::FoldCase(edit.editedSheet))
      return false;
    const auto edited = EditAreaText(source.attribute("ref").value(), edit.edit);
    if (!edited) return false;
    // A source whose cells all went is lost, as a formula's reference is; the cache keeps its
    // records until it is refreshed.
    source.attribute("ref").set_value(edited->empty() ? "#REF!" : edited->c_str());
    return true;
  });
}

std::optional<std::string> EditChartPart(std::string_view xml, std::string_view partName,
                                         const FormulaEdit& edit) {
  return EditDocument(xml, partName,
                      [&](pugi::xml_node root) { return EditChartFormulas(root, edit); });
}

}  // namespace platform::ooxml::excel
