/*
 * Drives an insert of the selected fields into the designer context's Excel workbook or Word
 * document. InsertSelectedFields turns screen updating off and, for Excel, finds the group at the
 * insert location and the first free group number. It then resets InsertedFieldCount and walks
 * each root table. InsertTableFields writes a node's own new fields through WriteFields, then
 * recurses into its child tables depth first. Every level stops once InsertedFieldCount reaches
 * `count`.
 */
#include "designer/writer/FieldInsertion.h"

#include "common/TextLoader.h"
#include "designer/writer/ExcelFieldCells.h"
#include "designer/writer/ExcelRowGroups.h"
#include "designer/writer/WordFieldWriter.h"
#include "designer/writer/WriterState.h"
#include "model/DesignerContext.h"
#include "model/Nodes.h"
#include "model/Tree.h"
#include "platform/automation/AutomationError.h"
#include "platform/excel/Excel.h"
#include "platform/forms/MsgBox.h"
#include "platform/system/Process.h"
#include "platform/word/Application.h"

namespace designer::writer {

using platform::automation::AutomationError;

namespace {

void ShowUnder135(platform::system::Process& process, const AutomationError& e) {
  platform::forms::MsgBox(process, e.description(), platform::forms::vbCritical,
                          common::GetResourceString(process, 135));
}

platform::word::Application& WordOf(const model::DesignerContext& context) {
  return context.WordApplication.Get();
}

void SetScreenUpdating(const model::DesignerContext& context, bool on) {
  if (context.IsExcel())
    context.Excel().SetScreenUpdating(on);
  else
    WordOf(context).SetScreenUpdating(on);
}

// The first n for which the active workbook has no Name "QarnGroup" & n.
std::int32_t FirstFreeGroupNumber(const model::DesignerContext& context) {
  // Counts up from 0 until Names.Item raises. A missing workbook gives 0, and any other failure
  // gives the number reached so far.
  std::int32_t n = 0;
  try {
    const auto workbook = context.Excel().ActiveWorkbook();
    if (!workbook) return n;
    const auto names = workbook->Names();
    for (;; ++n) names->Item(GroupName(n));
  } catch (const AutomationError&) {
  }
  return n;
}

// Writes the node's new fields; false once `count` fields have been written.
bool WriteFields(platform::system::Process& process, const model::TableNode& node,
                 std::int16_t& column, bool& first, std::int32_t count, bool inGroup,
                 std::shared_ptr<platform::excel::DefinedName>& group) {
  const auto& context = process.State<model::DesignerContext>();
  const auto& written = process.State<WriterState>().InsertedFieldCount;
  // `written` refers into WriterState, so the check after each field sees the count just raised.
  // Word table mode numbers columns upward from 1 within a root, while form mode resets the column
  // to 0.
  const auto write = [&](const model::PropertyNode& field) {
    if (context.HostKind == model::kExcel) {
      SetExcelField(process, field, first, count, inGroup, group);
    } else if (IsTableMode(process, node)) {
      ++column;
      InsertWordTableField(process, field.OfficeFieldName, field.Description, column);
    } else {
      column = 0;
      InsertWordFormField(process, field.OfficeFieldName, field.Description);
    }
    return written != count;
  };
  // Hosts other than Excel and Word write nothing and let the walk go on.
  if (context.HostKind != model::kExcel && context.HostKind != model::kWord) return true;
  // In Excel a node's group-by fields come first: their rows stand above the label row.
  const int passes = context.HostKind == model::kExcel ? 2 : 1;
  // In Excel, pass 0 writes only group-by fields and pass 1 only the others; Word writes every
  // field in one pass. Fields with FromQarn set are skipped either way.
  for (int pass = 0; pass < passes; ++pass)
    for (const auto& field : *node.PropertyChildCollection()) {
      if (field->FromQarn) continue;
      if (passes == 2 && field->Groupby != (pass == 0)) continue;
      if (!write(*field)) return false;
    }
  return true;
}

}  // namespace

bool IsTableMode(platform::system::Process& process, const model::TableNode& node) {
  return node.Repeating == 3 || !process.State<model::DesignerContext>().MultiDocument;
}

void InsertTableFields(platform::system::Process& process, const model::TableNode& node,
                       std::int16_t& column, bool& first, std::int32_t count, bool inGroup,
                       std::shared_ptr<platform::excel::DefinedName>& group) {
  const auto& written = process.State<WriterState>().InsertedFieldCount;
  // An error here stops this node and its remaining children and is shown; the parent then goes on
  // with its next child.
  try {
    const auto* fields = node.PropertyChildCollection();
    if (fields && fields->Count() > 0 &&
        !WriteFields(process, node, column, first, count, inGroup, group))
      return;
    const auto* children = node.TableChildCollection();
    if (written == count || !children) return;
    for (const auto& child : *children) {
      if (written == count) break;
      InsertTableFields(process, *child, column, first, count, inGroup, group);
    }
  } catch (const AutomationError& e) {
    ShowUnder135(process, e);
  }
}

void InsertSelectedFields(platform::system::Process& process, std::int32_t count) {
  const auto& context = process.State<model::DesignerContext>();
  auto& state = process.State<WriterState>();
  bool inGroup = false;
  std::shared_ptr<platform::excel::DefinedName> group;
  try {
    SetScreenUpdating(context, false);
    if (context.IsExcel()) {
      inGroup = FindGroupAtLocation(process, group);
      state.NextGroupNumber = FirstFreeGroupNumber(context);
    }
    state.InsertedFieldCount = 0;
    for (const auto& root : process.State<model::Tree>().TableNodes()) {
      // With count 0 no root is started. `first` and `column` start afresh for each root, while
      // `group` carries over, so a root's new group goes below the previous root's group.
      if (state.InsertedFieldCount == count) break;
      bool first = true;
      std::int16_t column = 0;
      InsertTableFields(process, *root, column, first, count, inGroup, group);
    }
  } catch (const AutomationError& e) {
    ShowUnder135(process, e);
  }
  // Whatever stopped the insert has been shown already.
  try {
    SetScreenUpdating(context, true);
  } catch (const AutomationError&) {
  }
}

}  // namespace designer::writer
