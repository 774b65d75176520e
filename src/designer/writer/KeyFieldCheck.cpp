#include "designer/writer/KeyFieldCheck.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/FieldMarkers.h"
#include "common/TextLoader.h"
#include "designer/writer/ExcelRowGroups.h"
#include "designer/writer/OfficeFieldNames.h"
#include "erp/QarnDictionary.h"
#include "erp/QarnMapping.h"
#include "model/DesignerContext.h"
#include "model/StagingArrays.h"
#include "model/Tree.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/Text.h"
#include "platform/excel/Excel.h"
#include "platform/forms/ListView.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/TreeView.h"
#include "platform/system/Process.h"

namespace designer::writer {

namespace forms = platform::forms;
using platform::automation::AutomationError;
using platform::automation::EqualsIgnoreCase;
using platform::system::Process;

namespace {

constexpr long kWriteMarker = 213;
constexpr long kQuestion = 220, kOkMeans = 221, kCancelMeans = 222, kTitle = 135;
constexpr std::size_t kTableCodeLength = 8;

struct WriteTable {
  std::string path;        // table path, ending in "|"
  std::string code;        // ERP table code
  std::string firstWrite;  // field key of the table's first Write row
};

// A key field whose dictionary entry cannot be read goes in as text: Insert converts its digits
// to a number, and empty ones would fail the insert after the designer agreed.
constexpr const char* kUnreadDomainType = "string";
constexpr const char* kUnreadDigitsAfter = "0";

struct MissingField {
  std::string key;   // table path, key field name, "|"
  std::string path;  // table path
  std::string name;  // key field name
  std::string text;
  std::string domainType;
  std::string digitsAfter;
};

std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// The key up to and including the "|" before the field name ("" when there is none).
std::string TablePathOf(std::string_view fieldKey) {
  if (fieldKey.size() < 2) return {};
  const auto bar = fieldKey.rfind('|', fieldKey.size() - 2);
  return bar == std::string_view::npos ? std::string() : std::string(fieldKey.substr(0, bar + 1));
}

// The segments of a key path, each with its closing "|".
std::vector<std::string> SegmentsOf(std::string_view path) {
  std::vector<std::string> segments;
  std::size_t start = 0;
  for (auto bar = path.find('|'); bar != std::string_view::npos; bar = path.find('|', start)) {
    segments.emplace_back(path.substr(start, bar + 1 - start));
    start = bar + 1;
  }
  return segments;
}

template <typename T>
bool HasKey(const std::vector<T>& items, std::string_view key, std::string T::*member) {
  for (const auto& item : items)
    if (EqualsIgnoreCase(item.*member, key)) return true;
  return false;
}

std::vector<WriteTable> WriteTables(Process& process, const forms::ListItemsCollection& rows) {
  const auto marker = common::GetResourceString(process, kWriteMarker);
  std::vector<WriteTable> tables;
  if (marker.empty()) return tables;
  for (const auto* row : rows.All()) {
    if (!common::HasMarker(row->SubItems(1), marker)) continue;
    const auto path = TablePathOf(row->Key());
    if (HasKey(tables, path, &WriteTable::path)) continue;
    const auto field = row->Key().substr(path.size());
    tables.push_back({path, field.substr(0, kTableCodeLength), row->Key()});
  }
  return tables;
}

// The ERP column of the template property stored under an Office field name; "" when the ERP
// knows none.
std::string StoredColumnOf(Process& process, const std::string& reference) {
  try {
    erp::Qarn::ReadPropertyByReference(process, reference);
    auto& arrays = process.State<model::StagingArrays>();
    return Trimmed(platform::automation::CStr(model::ElementOf(arrays.PropColumns, 0)));
  } catch (const AutomationError&) {
    return {};
  }
}

// Whether an empty named cell of the active sheet's used range holds the ERP column.
bool MappedOnSheet(Process& process, std::string_view column) {
  std::vector<std::shared_ptr<platform::excel::Range>> cells;
  try {
    cells = process.State<model::DesignerContext>().Excel().ActiveSheet()->UsedRange()->Items();
  } catch (const AutomationError&) {
    return false;
  }
  for (const auto& cell : cells) {
    try {
      const auto value = cell->Value();
      if (!value.IsEmpty() && !(value.IsString() && value.AsString().empty())) continue;
      const auto name = cell->Name()->Name();
      if (StoredColumnOf(process, name) == column) return true;
    } catch (const AutomationError&) {
    }
  }
  return false;
}

std::vector<MissingField> MissingKeyFields(Process& process, const forms::ListItemsCollection& rows,
                                           const std::vector<WriteTable>& tables) {
  std::vector<MissingField> missing;
  for (const auto& table : tables) {
    const auto keys = erp::Qarn::ReadTableFields(process, table.code);
    if (!keys) continue;
    for (const auto& name : *keys) {
      if (name.empty()) break;
      const auto key = table.path + name + "|";
      if (rows.Find(key) || MappedOnSheet(process, name)) continue;
      if (!HasKey(missing, key, &MissingField::key))
        missing.push_back({key, table.path, name, {}, kUnreadDomainType, kUnreadDigitsAfter});
    }
  }
  return missing;
}

// The template model's occurrence for a table path; null when a step of the path is not there.
std::shared_ptr<model::TableNode> TableNodeOf(Process& process, std::string_view path) {
  std::shared_ptr<model::TableNode> node;
  std::string sofar;
  for (const auto& segment : SegmentsOf(path)) {
    sofar += segment;
    const bool root = segment.size() >= 2 && segment[segment.size() - 2] == '1';
    node = root ? process.State<model::Tree>().GetTableNode(segment)
                : (node ? node->GetTableChild(sofar) : nullptr);
    if (!node) return nullptr;
  }
  return node;
}

// Whether the model maps the missing field under its table path to a Name starting within the
// rows from top to bottom.
bool MappedInRows(Process& process, const MissingField& field, long top, long bottom) {
  const auto node = TableNodeOf(process, field.path);
  if (!node || !node->PropertyChildCollection()) return false;
  for (const auto& property : *node->PropertyChildCollection()) {
    if (property->QarnFieldName != field.name) continue;
    try {
      const auto names = process.State<model::DesignerContext>().Excel().Names();
      const long row = names->Item(property->OfficeFieldName)->RefersToRange()->Row();
      if (row >= top && row <= bottom) return true;
    } catch (const AutomationError&) {
    }
  }
  return false;
}

// Drops the missing fields that the row group at the insert location maps already.
void DropMappedInGroup(Process& process, std::vector<MissingField>& missing) {
  std::shared_ptr<platform::excel::DefinedName> group;
  if (!FindGroupAtLocation(process, group) || !group) return;
  long top = 0, bottom = 0;
  try {
    const auto range = group->RefersToRange();
    top = range->Row();
    bottom = top + static_cast<long>(range->Rows()->Count()) - 1;
  } catch (const AutomationError&) {
    return;
  }
  std::erase_if(missing, [&](const MissingField& field) {
    return MappedInRows(process, field, top, bottom);
  });
}

const forms::Node* TreeNodeOf(const forms::TreeView& tree, std::string_view path) {
  return tree.Nodes().Find(path);
}

// Fills each missing field's text, domain type and digits after from the ERP dictionary and
// returns the list the question shows.
std::string Describe(Process& process, const forms::TreeView& tree,
                     std::vector<MissingField>& missing) {
  std::string list;
  for (auto& field : missing) {
    field.text = " " + field.name;
    const auto entries =
        erp::Qarn::ReadDictionaryEntries(process, field.name.substr(0, kTableCodeLength), 1, 1);
    if (entries)
      for (const auto& entry : *entries)
        if (entry.name == field.name) {
          field.text = " " + entry.displayText;
          field.domainType = entry.domainType;
          field.digitsAfter = entry.digitsAfter;
          break;
        }
    const auto* node = TreeNodeOf(tree, field.path);
    field.text += " (" + (node ? node->Text() : std::string()) + ")";
    list += list.empty() ? "\r  " : ", ";
    list += field.text;
  }
  return list;
}

bool DesignerAgrees(Process& process, const std::string& list) {
  auto question = common::GetResourceString(process, kQuestion);
  for (auto at = question.find("%s"); at != std::string::npos;
       at = question.find("%s", at + list.size()))
    question.replace(at, 2, list);
  const auto prompt = question + "\r\r" + common::GetResourceString(process, kOkMeans) + "\r" +
                      common::GetResourceString(process, kCancelMeans);
  return forms::MsgBox(process, prompt, forms::vbExclamation | forms::vbOKCancel,
                       common::GetResourceString(process, kTitle)) != forms::vbCancel;
}

// Icons 10 for the tables of repeating relations (images 4 to 6), 9 for the others.
int IconOf(const forms::TreeView& tree, std::string_view path) {
  const auto* node = TreeNodeOf(tree, path);
  const int image = node ? node->Image() : 0;
  return image >= 4 && image <= 6 ? 10 : 9;
}

void Append(forms::ListView* list, const MissingField& field, int icon) {
  if (!list) return;
  try {
    list->ListItems().Add(std::nullopt, field.key, field.text, icon, icon);
  } catch (const AutomationError&) {
  }
}

void AddRows(Process& process, forms::ListItemsCollection& rows, bool fromWizard,
             const KeyFieldForm& form, const std::vector<MissingField>& missing,
             const std::vector<WriteTable>& tables) {
  for (const auto& field : missing) {
    const int icon = IconOf(form.tree, field.path);
    long position = 1;
    if (SegmentsOf(field.path).size() > 1)
      for (const auto& table : tables)
        if (EqualsIgnoreCase(table.path, field.path))
          if (const auto* first = rows.Find(table.firstWrite)) position = first->Index();
    try {
      auto& row = rows.Add(position, field.key, field.text, icon, icon);
      row.SetTag(MakeUniqueFieldName(process, rows, field.key, field.text));
      row.SetSubItems(2, field.domainType);
      row.SetSubItems(3, field.digitsAfter);
    } catch (const AutomationError&) {
      continue;
    }
    if (!fromWizard) continue;
    Append(form.fieldsToGroup, field, icon);
    Append(form.propertiesToWrite, field, icon);
    Append(form.chosenFields, field, icon);
  }
}

}  // namespace

bool AddMissingKeyFields(Process& process, forms::ListItemsCollection& rows, bool fromWizard,
                         const KeyFieldForm& form) {
  const auto tables = WriteTables(process, rows);
  if (tables.empty()) return true;
  auto missing = MissingKeyFields(process, rows, tables);
  if (missing.empty()) return true;
  DropMappedInGroup(process, missing);
  if (missing.empty()) return true;
  const auto list = Describe(process, form.tree, missing);
  if (!DesignerAgrees(process, list)) return false;
  AddRows(process, rows, fromWizard, form, missing, tables);
  return true;
}

}  // namespace designer::writer
