// What the kept records of a workbook file make of a structural edit (see FileData.h): each
// builds a new record when something it names moved, and leaves the one it was (shared with
// copies and undo) as it is.
#include <algorithm>
#include <optional>

#include "platform/automation/AutomationError.h"
#include "platform/automation/Text.h"
#include "platform/excel/FormulaEdits.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/Xml.h"
#include "platform/ooxml/excel/KeptPartTexts.h"
#include "platform/ooxml/excel/KeptParts.h"
#include "platform/ooxml/excel/MergeRefusal.h"
#include "platform/ooxml/excel/PartEdits.h"
#include "platform/ooxml/excel/PasteEdits.h"
#include "platform/ooxml/excel/SheetElementEdits.h"
#include "platform/ooxml/excel/SheetNameEdits.h"
#include "platform/ooxml/excel/SheetTables.h"
#include "platform/ooxml/excel/TableRefusal.h"

namespace platform::ooxml::excel {
namespace {

using namespace platform::excel;

// A record copied when the first thing in it changes.
template <class Record>
class EditedRecord {
 public:
  explicit EditedRecord(const Record& original) : original_(original) {}

  Record& Get() {
    if (!copy_) copy_.emplace(original_);
    return *copy_;
  }
  std::shared_ptr<const FileData> Result() {
    return copy_ ? std::make_shared<const Record>(std::move(*copy_)) : nullptr;
  }

 private:
  const Record& original_;
  std::optional<Record> copy_;
};

void SetXml(KeptElement& element, std::string xml) {
  element.xml = std::move(xml);
}
void SetXml(std::string& kept, std::string xml) {
  kept = std::move(xml);
}

// Texts of kept XML fragments after the edit; those with nothing left go.
template <class Record, class Item, class EditOne>
void EditEach(EditedRecord<Record>& record, const std::vector<Item>& items,
              std::vector<Item> Record::*member, EditOne edit) {
  for (std::size_t i = items.size(); i-- > 0;) {
    auto edited = edit(items[i]);
    if (!edited) continue;
    std::vector<Item>& list = record.Get().*member;
    if (edited->empty())
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    else
      SetXml(list[i], std::move(*edited));
  }
}

// A part's text after the edit; nullopt when unchanged. A part that cannot be read is not ours
// to mend: it goes back as stored.
template <class EditPart>
std::optional<std::string> EditedPart(const std::string& part, PartTexts& texts, EditPart edit) {
  try {
    const std::string text = texts.Read(part);
    return text.empty() ? std::nullopt : edit(text, part);
  } catch (const automation::AutomationError&) {
    return std::nullopt;
  }
}

template <class Record, class EditPart>
void EditParts(EditedRecord<Record>& record, const std::vector<std::string>& parts,
               PartTexts& texts, EditPart edit) {
  for (const std::string& part : parts)
    if (auto edited = EditedPart(part, texts, edit))
      record.Get().editedParts[part] = std::make_shared<const std::string>(std::move(*edited));
}

// Whether an element refers to a relationship (r:id="...").
bool NamesRelationship(const pugi::xml_node& node, const std::string& id) {
  for (pugi::xml_attribute attribute : node.attributes())
    if (std::string_view(attribute.name()).ends_with(":id") && attribute.value() == id) return true;
  return false;
}

// A table whose cells all went leaves the sheet: its <tablePart>, and its relationship (the
// writer drops it, and the part with it).
void DropTable(KeptSheet& sheet, const std::string& relationshipId) {
  std::erase_if(sheet.tableParts,
                [&](const RelatedPart& table) { return table.relationshipId == relationshipId; });
  sheet.droppedRelationships.push_back(relationshipId);
  const auto element = std::find_if(sheet.elements.begin(), sheet.elements.end(),
                                    [](const KeptElement& e) { return e.name == "tableParts"; });
  if (element == sheet.elements.end()) return;
  pugi::xml_document document = ParseXml(element->xml, "tableParts");
  pugi::xml_node list = document.document_element();
  for (pugi::xml_node table : list.children())
    if (NamesRelationship(table, relationshipId)) {
      list.remove_child(table);
      break;
    }
  long count = 0;
  for (pugi::xml_node table : list.children()) count += table.type() == pugi::node_element;
  if (count == 0) {
    sheet.elements.erase(element);
    return;
  }
  if (pugi::xml_attribute attribute = list.attribute("count")) attribute = count;
  element->xml = SerializeXmlNode(list);
}

// A pivot table whose cells all went leaves the sheet: its relationship (the writer drops it, and
// the part with it). Its cache stays while the workbook lists it, as Excel keeps it: a cache no
// pivot table reads is sound, a pivot table without its cache would not be.
void DropPivotTable(KeptSheet& sheet, const RelatedPart& pivot) {
  std::erase_if(sheet.pivotTableParts, [&](const RelatedPart& other) {
    return other.relationshipId == pivot.relationshipId;
  });
  sheet.editedParts.erase(pivot.part);
  sheet.droppedRelationships.push_back(pivot.relationshipId);
}

// The sheet's related parts (tables, pivot tables) after the edit; `drop` takes one whose cells
// all went off the sheet.
template <class EditPart, class Drop>
void EditRelatedParts(EditedRecord<KeptSheet>& record, const std::vector<RelatedPart>& parts,
                      PartTexts& texts, EditPart edit, Drop drop) {
  for (const RelatedPart& related : parts) {
    auto edited = EditedPart(related.part, texts, edit);
    if (!edited) continue;
    if (edited->empty())
      drop(record.Get(), related);
    else
      record.Get().editedParts[related.part] =
          std::make_shared<const std::string>(std::move(*edited));
  }
}

// The sheet's tables; the formulas of their columns name each table as it stands now.
void EditTables(EditedRecord<KeptSheet>& record, const KeptSheet& sheet, PartTexts& texts,
                const FormulaEdit& edit) {
  EditRelatedParts(
      record, sheet.tableParts, texts,
      [&](const std::string& text, const std::string& part) {
        FormulaEdit own = edit;
        if (const auto copied = sheet.copiedTableNames.find(part);
            copied != sheet.copiedTableNames.end())
          own.ownTable = copied->second;
        return EditTablePart(text, part, own);
      },
      [](KeptSheet& kept, const RelatedPart& table) { DropTable(kept, table.relationshipId); });
}

// A kept defined name's formula: workbook-level, so it names its sheets.
std::optional<std::string> EditNameElement(const std::string& xml, const FormulaEdit& edit) {
  const FormulaEdit workbookLevel{edit.edit, edit.editedSheet, false, edit.deletedColumns};
  if (!MayFollowEdit(xml, workbookLevel)) return std::nullopt;
  pugi::xml_document document = ParseXml(xml, "definedName");
  pugi::xml_node name = document.document_element();
  const auto edited = EditFormula(name.text().get(), workbookLevel);
  if (!edited) return std::nullopt;
  name.text().set(edited->c_str());
  return SerializeXmlNode(name);
}

// A table's part with the table named `to` (NameTable).
std::string RenameTablePart(const std::string& text, const std::string& part, std::string_view to) {
  pugi::xml_document document = ParseXml(text, part);
  NameTable(document.document_element(), to);
  return SerializeXml(document);
}

}  // namespace

std::shared_ptr<const FileData> KeptSheet::AfterEdit(std::uint64_t holder,
                                                     const FormulaEdit& edit) const {
  EditedRecord<KeptSheet> record(*this);
  EditEach(record, elements, &KeptSheet::elements, [&](const KeptElement& element) {
    return EditSheetElement(element.name, element.xml, edit);
  });
  EditEach(record, otherValidations, &KeptSheet::otherValidations,
           [&](const std::string& xml) { return EditValidationElement(xml, edit); });
  // The sheet's parts as they stand for this record: a copy of the sheet writes its own from
  // them (see SheetCopyParts.h), the original its parts.
  (void)holder;
  if (!package) return record.Result();
  PartTexts texts(editedParts, package);
  // A chart's series name their sheet, whichever sheet holds the chart.
  const FormulaEdit named{edit.edit, edit.editedSheet, false};
  EditParts(record, chartParts, texts, [&](const std::string& text, const std::string& part) {
    return EditChartPart(text, part, named);
  });
  // Another sheet's tables' formulas follow only the columns the edit deletes.
  if (!edit.onEditedSheet && !edit.deletedColumns.empty()) EditTables(record, *this, texts, edit);
  if (edit.onEditedSheet) {
    EditTables(record, *this, texts, edit);
    EditRelatedParts(
        record, pivotTableParts, texts,
        [&](const std::string& text, const std::string& part) {
          return EditPivotTablePart(text, part, edit.edit);
        },
        DropPivotTable);
    if (!drawingPart.empty())
      EditParts(record, {drawingPart}, texts,
                [&](const std::string& text, const std::string& part) {
                  return EditDrawingPart(text, part, edit.edit);
                });
  }
  return record.Result();
}

std::shared_ptr<const FileData> KeptSheet::AfterRename(std::uint64_t holder, std::string_view from,
                                                       std::string_view to) const {
  (void)holder;
  EditedRecord<KeptSheet> record(*this);
  auto rename = [&](const auto& xml) { return RenameSheetInElement(xml, from, to); };
  EditEach(record, elements, &KeptSheet::elements,
           [&](const KeptElement& element) { return rename(element.xml); });
  EditEach(record, otherValidations, &KeptSheet::otherValidations, rename);
  if (package) {
    std::vector<std::string> parts = chartParts;
    for (const RelatedPart& table : tableParts) parts.push_back(table.part);
    PartTexts texts(editedParts, package);
    EditParts(record, parts, texts, [&](const std::string& text, const std::string& part) {
      return RenameSheetInPart(text, part, from, to);
    });
  }
  return record.Result();
}

std::vector<FileData::Table> KeptSheet::Tables() const {
  std::vector<Table> tables;
  for (SheetTable& table : ReadTables(*this))
    tables.push_back({std::move(table.name), std::move(table.original)});
  return tables;
}

std::shared_ptr<const FileData> KeptSheet::WithTableNames(
    const std::map<std::string, std::string>& names) const {
  if (names.empty()) return nullptr;
  auto named = std::make_shared<KeptSheet>(*this);
  for (const SheetTable& table : ReadTables(*this))
    if (const auto name = names.find(table.name); name != names.end())
      named->copiedTableNames[table.part] = name->second;
  return named;
}

std::shared_ptr<const FileData> KeptSheet::WithTableRenamed(std::uint64_t holder,
                                                            std::string_view from,
                                                            std::string_view to) const {
  for (const SheetTable& table : ReadTables(*this)) {
    if (!automation::EqualsIgnoreCase(table.name, from)) continue;
    auto named = std::make_shared<KeptSheet>(*this);
    if (holder != sheetId) {
      named->copiedTableNames[table.part] = std::string(to);
    } else {
      PartTexts texts(editedParts, package);
      named->editedParts[table.part] = std::make_shared<const std::string>(
          RenameTablePart(texts.Read(table.part), table.part, to));
    }
    return named;
  }
  return nullptr;
}

namespace {

// A kept fragment's formulas naming a renamed column by its new name; nullopt when none does.
std::optional<std::string> RenameColumnsInElement(const std::string& xml,
                                                  const RenamedTableColumns& renamed) {
  if (xml.find('[') == std::string::npos) return std::nullopt;
  return RewriteFormulasInElement(
      xml, [&](std::string_view formula) { return RenameColumnsIn(formula, renamed, false); });
}

}  // namespace

std::shared_ptr<const FileData> KeptWorkbook::WithColumnsRenamed(
    std::uint64_t holder, const RenamedTableColumns& renamed) const {
  (void)holder;
  EditedRecord<KeptWorkbook> record(*this);
  EditEach(record, otherNames, &KeptWorkbook::otherNames,
           [&](const std::string& xml) { return RenameColumnsInElement(xml, renamed); });
  return record.Result();
}

std::vector<TableHeader> KeptSheet::TableHeaders() const {
  std::vector<TableHeader> headers;
  if (tableParts.empty()) return headers;
  for (SheetTable& table : ReadTables(*this)) {
    if (!table.area || table.headerRows < 1 ||
        table.columns.size() != static_cast<std::size_t>(table.area->ColumnCount()))
      continue;
    const Area& at = *table.area;
    headers.push_back(
        {table.name, Area{at.top, at.left, at.top, at.right}, at, std::move(table.columns)});
  }
  return headers;
}

std::shared_ptr<const FileData> KeptSheet::WithColumnsRenamed(
    std::uint64_t holder, const RenamedTableColumns& renamed) const {
  (void)holder;
  EditedRecord<KeptSheet> record(*this);
  auto inXml = [&](const std::string& xml) { return RenameColumnsInElement(xml, renamed); };
  EditEach(record, elements, &KeptSheet::elements,
           [&](const KeptElement& element) { return inXml(element.xml); });
  EditEach(record, otherValidations, &KeptSheet::otherValidations, inXml);
  if (!package) return record.Result();
  PartTexts texts(editedParts, package);
  for (const SheetTable& table : ReadTables(*this)) {
    const bool own = automation::EqualsIgnoreCase(table.name, renamed.table);
    EditParts(record, {table.part}, texts, [&](const std::string& text, const std::string& part) {
      return RenameColumnsInTablePart(text, part, renamed, own);
    });
  }
  return record.Result();
}

std::shared_ptr<const FileData> KeptSheet::AfterPaste(std::uint64_t holder,
                                                      const PastedCells& paste) const {
  // Copies within the sheet take what it kept for their source; what another sheet kept is that
  // sheet's, though its cells still land on this one's merges.
  const bool fromHere = paste.sourceSheet == holder && paste.sourceData == this;
  EditedRecord<KeptSheet> record(*this);
  EditEach(record, elements, &KeptSheet::elements, [&](const KeptElement& element) {
    return PasteIntoElement(element.name, element.xml, paste, fromHere);
  });
  return record.Result();
}

std::uint64_t KeptSheet::PasteBytes(std::uint64_t holder, const PastedCells& paste) const {
  // Only copies within the sheet make anything of its record again.
  if (paste.sourceSheet != holder || paste.sourceData != this) return 0;
  std::uint64_t bytes = 0;
  for (const KeptElement& element : elements)
    bytes += PastedElementBytes(element.name, element.xml, paste);
  return bytes;
}

std::vector<DeletedTableColumns> KeptSheet::DeletedColumns(const FormulaEdit& edit) const {
  return platform::ooxml::excel::DeletedColumns(*this, edit.edit);
}

std::string KeptSheet::Refusal(const FormulaEdit& edit) const {
  if (std::string refusal = MergeRefusal(*this, edit.edit); !refusal.empty()) return refusal;
  if (std::string refusal = TableRefusal(*this, edit.edit); !refusal.empty()) return refusal;
  return {};
}

std::shared_ptr<const FileData> KeptWorkbook::AfterEdit(std::uint64_t holder,
                                                        const FormulaEdit& edit) const {
  (void)holder;
  EditedRecord<KeptWorkbook> record(*this);
  EditEach(record, otherNames, &KeptWorkbook::otherNames,
           [&](const std::string& xml) { return EditNameElement(xml, edit); });
  if (pivotCacheParts.empty() && chartParts.empty()) return record.Result();
  PartTexts texts(editedParts, bytes);
  EditParts(record, pivotCacheParts, texts, [&](const std::string& text, const std::string& part) {
    return EditPivotCachePart(text, part, edit);
  });
  // A chart's series name their sheet.
  const FormulaEdit named{edit.edit, edit.editedSheet, false};
  EditParts(record, chartParts, texts, [&](const std::string& text, const std::string& part) {
    return EditChartPart(text, part, named);
  });
  return record.Result();
}

std::shared_ptr<const FileData> KeptWorkbook::AfterRename(std::uint64_t holder,
                                                          std::string_view from,
                                                          std::string_view to) const {
  (void)holder;
  EditedRecord<KeptWorkbook> record(*this);
  EditEach(record, otherNames, &KeptWorkbook::otherNames,
           [&](const std::string& xml) { return RenameSheetInElement(xml, from, to); });
  if (pivotCacheParts.empty() && chartParts.empty()) return record.Result();
  PartTexts texts(editedParts, bytes);
  EditParts(record, pivotCacheParts, texts, [&](const std::string& text, const std::string& part) {
    return RenameSheetInPivotCache(text, part, from, to);
  });
  EditParts(record, chartParts, texts, [&](const std::string& text, const std::string& part) {
    return RenameSheetInPart(text, part, from, to);
  });
  return record.Result();
}

}  // namespace platform::ooxml::excel
