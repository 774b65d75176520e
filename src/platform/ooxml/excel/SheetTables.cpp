/*
 * Reads a sheet's table parts, through PartTexts over the sheet's edited parts and package, into
 * SheetTable records, and rewrites a table part when a table or its columns take new names.
 * ReadTables feeds DeletedColumns, which reads the tables only for a leftward shift.
 * RenameColumnsInTablePart and NameTable work on a part's XML directly, each rewriting the
 * calculatedColumnFormula and totalsRowFormula children of the table's columns.
 */
#include "platform/ooxml/excel/SheetTables.h"

#include <algorithm>

#include "platform/automation/AutomationError.h"
#include "platform/excel/FormulaEdits.h"
#include "platform/ooxml/Xml.h"
#include "platform/ooxml/excel/KeptPartTexts.h"

namespace platform::ooxml::excel {
namespace {

using namespace platform::excel;

SheetTable TableOf(const pugi::xml_node& table) {
  SheetTable read;
  read.original = table.attribute("name").value();
  // A ref that parses to more or fewer than one area leaves area empty, so DeletedColumns skips
  // the table.
  if (const auto areas = ParseAreas(table.attribute("ref").value()); areas && areas->size() == 1)
    read.area = areas->front();
  // Missing counts default to one header row and no totals row.
  read.headerRows = table.attribute("headerRowCount").as_int(1);
  read.totalsRows = table.attribute("totalsRowCount").as_int(0);
  for (pugi::xml_node column : ChildByLocalName(table, "tableColumns").children())
    if (column.type() == pugi::node_element && LocalName(column) == "tableColumn")
      read.columns.emplace_back(column.attribute("name").value());
  return read;
}

}  // namespace

std::vector<SheetTable> ReadTables(const KeptSheet& sheet) {
  std::vector<SheetTable> tables;
  if (!sheet.package) return tables;
  PartTexts texts(sheet.editedParts, sheet.package);
  for (const RelatedPart& related : sheet.tableParts) {
    try {
      // A part that cannot be read or parsed raises AutomationError, caught below, so only that
      // table drops out of the list.
      const pugi::xml_document document = ParseXml(texts.Read(related.part), related.part);
      SheetTable table = TableOf(document.document_element());
      // A table without a name is left out.
      if (table.original.empty()) continue;
      table.part = related.part;
      const auto copied = sheet.copiedTableNames.find(related.part);
      // A copied table goes by the name its copy took; original keeps the name found in the part.
      table.name = copied != sheet.copiedTableNames.end() ? copied->second : table.original;
      tables.push_back(std::move(table));
    } catch (const automation::AutomationError&) {
      // Not ours to read: it takes no name of ours, and follows no edit.
    }
  }
  return tables;
}

std::vector<DeletedTableColumns> DeletedColumns(const KeptSheet& sheet, const SheetEdit& edit) {
  std::vector<DeletedTableColumns> deleted;
  const auto* one = std::get_if<StructuralEdit>(&edit);
  // Only a structural edit shifting cells left can delete table columns; any other edit, or a
  // sheet without table parts, returns an empty list without reading any part.
  if (!one || one->shift != Shift::Left || sheet.tableParts.empty()) return deleted;
  const Area& cells = one->area;
  for (const SheetTable& table : ReadTables(sheet)) {
    if (!table.area) continue;
    const Area& at = *table.area;
    // The edit must span every row of the table; first..last is where its columns overlap the
    // table's.
    const bool across = cells.top <= at.top && cells.bottom >= at.bottom;
    const long first = std::max(cells.left, at.left), last = std::min(cells.right, at.right);
    if (!across || first > last ||
        table.columns.size() != static_cast<std::size_t>(at.ColumnCount()))
      continue;
    DeletedTableColumns columns{table.name, table.columns,
                                std::vector<bool>(table.columns.size(), false)};
    // after is set only when AdjustArea returns true for the moved area.
    if (Area after = at; AdjustArea(after, edit)) columns.after = after;
    // Table B2:E10 (columns 2 to 5) and an edit of C1:D20 give first 3 and last 4, so the flags
    // become false, true, true, false.
    for (long c = first; c <= last; ++c)
      columns.deleted[static_cast<std::size_t>(c - at.left)] = true;
    deleted.push_back(std::move(columns));
  }
  return deleted;
}

std::optional<std::string> RenameColumnsInTablePart(const std::string& text,
                                                    const std::string& part,
                                                    const RenamedTableColumns& renamed, bool own) {
  pugi::xml_document document = ParseXml(text, part);
  bool changed = false;
  std::size_t k = 0;
  for (pugi::xml_node column :
       ChildByLocalName(document.document_element(), "tableColumns").children()) {
    if (column.type() != pugi::node_element || LocalName(column) != "tableColumn") continue;
    // k counts only tableColumn elements, so renamed.to is matched by position; columns past its
    // end keep their names, and names change only with own.
    if (own && k < renamed.to.size() && column.attribute("name").value() != renamed.to[k]) {
      if (!column.attribute("name")) column.append_attribute("name");
      column.attribute("name") = renamed.to[k].c_str();
      changed = true;
    }
    ++k;
    for (pugi::xml_node formula : column.children()) {
      const std::string_view name = LocalName(formula);
      if (name != "calculatedColumnFormula" && name != "totalsRowFormula") continue;
      // Every column's formulas are rewritten, own or not; a column's formula changes only when
      // RenameColumnsIn returns a new text.
      if (const auto edited = RenameColumnsIn(formula.text().get(), renamed, own)) {
        formula.text().set(edited->c_str());
        changed = true;
      }
    }
  }
  // Nullopt when nothing changed, so an unchanged part is not serialized again.
  if (!changed) return std::nullopt;
  return SerializeXml(document);
}

void NameTable(pugi::xml_node table, std::string_view to) {
  // The old name is copied before the attributes below are overwritten, since the formulas are
  // matched against it.
  const std::string from = table.attribute("name").value();
  for (pugi::xml_node column : ChildByLocalName(table, "tableColumns").children())
    for (pugi::xml_node formula : column.children()) {
      const std::string_view name = LocalName(formula);
      if (name != "calculatedColumnFormula" && name != "totalsRowFormula") continue;
      if (const auto renamed = platform::excel::RenameTableIn(formula.text().get(), from, to))
        formula.text().set(renamed->c_str());
    }
  // Both name and displayName take the new name, each added when absent.
  for (const char* attribute : {"name", "displayName"}) {
    if (!table.attribute(attribute)) table.append_attribute(attribute);
    table.attribute(attribute) = std::string(to).c_str();
  }
}

}  // namespace platform::ooxml::excel
