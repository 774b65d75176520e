/*
 * Checks that the Word fields of table-mode groups sit inside a Word table. CheckTableModeFields
 * first gathers all the document's bookmark names into shared state and saves the selection. It
 * then walks the model tree's table nodes with CheckTableModeFieldsOfTable and restores the
 * selection afterward. Each field found outside a table is reported and sets FieldOutsideTable,
 * which decides the result.
 */
#include "designer/entry/TableModeCheck.h"

#include <string>
#include <vector>

#include "common/TextLoader.h"
#include "erp/ErpState.h"
#include "model/DesignerContext.h"
#include "model/Nodes.h"
#include "model/Tree.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/Text.h"
#include "platform/forms/MsgBox.h"
#include "platform/system/Process.h"
#include "platform/word/Application.h"
#include "platform/word/Bookmarks.h"
#include "platform/word/Document.h"
#include "platform/word/FormFields.h"
#include "platform/word/Selection.h"

namespace designer::entry {

namespace forms = platform::forms;
namespace word = platform::word;
using platform::automation::AutomationError;
using platform::automation::Raise;
using platform::automation::Variant;

namespace {

constexpr long kTextFieldOutsideTable = 144;
constexpr long kTextFieldPropertiesTitle = 162;

void ShowCheckError(platform::system::Process& process, const AutomationError& error) {
  forms::MsgBox(process, error.description(), forms::vbCritical + forms::vbOKOnly,
                common::GetResourceString(process, kTextFieldPropertiesTitle));
}

word::Application& WordOf(const model::DesignerContext& context) {
  return context.WordApplication.Get();
}

bool InTableMode(const model::DesignerContext& context, const model::TableNode& node) {
  // Repeating 3, or a context that is not multi-document, puts a group in table mode. Otherwise
  // its fields are skipped, but its child tables are still visited.
  return node.Repeating == 3 || !context.MultiDocument;
}

// The field's bookmark, when one of the remaining names is exactly its name: the selection goes
// there, the name is taken out, and a field outside a table is reported.
void CheckField(platform::system::Process& process, const model::PropertyNode& field) {
  auto& state = process.State<TableModeCheckState>();
  std::vector<std::string> matching;
  // Names are compared exactly, so a bookmark that differs only in case does not match.
  for (const auto& entry : state.DocumentBookmarks)
    if (platform::automation::CStr(entry.value) == field.OfficeFieldName)
      matching.push_back(platform::automation::CStr(entry.value));
  auto& context = process.State<model::DesignerContext>();
  // Matches are gathered first because each one is removed from DocumentBookmarks inside this
  // loop; a removed name is not checked again for another field.
  for (const auto& name : matching) {
    const auto selection = WordOf(context).Selection();
    selection->GoTo(word::wdGoToBookmark, {}, {}, name);
    state.DocumentBookmarks.Remove(Variant(name));
    if (selection->Information(word::wdWithInTable).AsBool()) continue;
    const std::string text = common::GetResourceString(process, kTextFieldOutsideTable);
    // The message names the first form field at the selection by its result text.
    const std::string result = selection->FormFields()->Item(1)->Result();
    forms::MsgBox(process, platform::automation::Replace(text, "%s", result),
                  forms::vbCritical + forms::vbOKOnly,
                  common::GetResourceString(process, erp::kTextDesignerTitle));
    state.FieldOutsideTable = true;
  }
}

}  // namespace

bool CheckTableModeFields(platform::system::Process& process) {
  auto& state = process.State<TableModeCheckState>();
  auto& context = process.State<model::DesignerContext>();
  try {
    // The bookmark names are cleared and refilled on each run, keyed by name, so the walk sees
    // only the current document's bookmarks.
    state.DocumentBookmarks.Clear();
    for (const auto& bookmark : context.WordDocument->Bookmarks()->Items()) {
      const std::string name = bookmark->Name();
      state.DocumentBookmarks.Add(Variant(name), name);
    }
    const auto selection = WordOf(context).Selection();
    // The user's selection is saved because CheckField moves it to each matching bookmark.
    const long start = selection->Start();
    const long end = selection->End();
    state.FieldOutsideTable = false;
    for (const auto& node : process.State<model::Tree>().TableNodes())
      CheckTableModeFieldsOfTable(process, node);
    const auto restore = WordOf(context).Selection();
    restore->SetStart(start);
    restore->SetEnd(end);
  } catch (const AutomationError& error) {
    ShowCheckError(process, error);
    return false;
  }
  return !state.FieldOutsideTable;
}

void CheckTableModeFieldsOfTable(platform::system::Process& process,
                                 const std::shared_ptr<model::TableNode>& node) {
  auto& state = process.State<TableModeCheckState>();
  const auto& context = process.State<model::DesignerContext>();
  try {
    if (const auto* fields = node->PropertyChildCollection(); fields && InTableMode(context, *node))
      for (const auto& field : *fields) CheckField(process, *field);
    // Once every bookmark has been matched and removed, the walk stops descending, since no
    // remaining field could match.
    if (state.DocumentBookmarks.Count() >= 1)
      if (const auto* children = node->TableChildCollection())
        for (const auto& child : *children) CheckTableModeFieldsOfTable(process, child);
  } catch (const AutomationError& error) {
    // The error is shown and the walk goes on with the next sibling table. It does not set
    // FieldOutsideTable, so on its own it does not fail the check.
    ShowCheckError(process, error);
  }
}

}  // namespace designer::entry
