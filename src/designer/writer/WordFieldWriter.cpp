/*
 * Writes text form fields into the designer context's Word document at the Word application's
 * selection, either each on a line of its own or as the columns of a two-row field table. Small
 * helpers fetch the application and document from the process's DesignerContext, step the
 * selection out of any table, and name a field and set its default text. InsertWordTableField
 * depends on InsertWordTable leaving the selection in cell (2, 1) of the new table, and takes the
 * selection's first table as the one it extends. Each completed field raises WriterState's
 * InsertedFieldCount, and automation errors end up in a critical message box.
 */
#include "designer/writer/WordFieldWriter.h"

#include "common/TextLoader.h"
#include "designer/writer/WriterState.h"
#include "model/DesignerContext.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/forms/MsgBox.h"
#include "platform/system/Process.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/FormFields.h"
#include "platform/word/Range.h"
#include "platform/word/Selection.h"
#include "platform/word/Tables.h"
#include "platform/word/WordErrors.h"

namespace designer::writer {

namespace word = platform::word;
using platform::automation::AutomationError;

namespace {

word::Application& WordOf(platform::system::Process& process) {
  return process.State<model::DesignerContext>().WordApplication.Get();
}

word::Document& DocumentOf(platform::system::Process& process) {
  return process.State<model::DesignerContext>().WordDocument.Get();
}

// Word's Information answer for wdWithInTable is converted to bool, so any selection touching a
// table counts as inside it.
bool InTable(const word::Selection& selection) {
  return platform::automation::CBool(selection.Information(word::wdWithInTable));
}

// Down a line at a time until the selection has left the table; a table always has a paragraph
// after it, so a move that goes nowhere means there is nothing further to reach.
void LeaveTable(word::Selection& selection) {
  while (InTable(selection))
    if (selection.MoveDown() == 0) break;
}

void NameField(word::FormField& field, const std::string& name, const std::string& text) {
  field.SetName(name);
  field.TextInput()->EditType(word::wdRegularText, text);
}

// Critical box holding the error's own description, titled with resource string 135.
void ShowUnder135(platform::system::Process& process, const AutomationError& e) {
  platform::forms::MsgBox(process, e.description(), platform::forms::vbCritical,
                          common::GetResourceString(process, 135));
}

// Has no try of its own, so any automation error reaches the caller. The table is made at the
// selection's range after the two paragraph marks; selecting cell (2, 1) and collapsing leaves an
// insertion point in the second row, with the first row left empty.
void AddFieldTable(platform::system::Process& process, const FieldTableMaker& makeTable) {
  const auto selection = WordOf(process).Selection();
  LeaveTable(*selection);
  selection->TypeParagraph();
  selection->TypeParagraph();
  const auto table = makeTable(DocumentOf(process), *selection->Range());
  table->Cell(2, 1)->Select();
  selection->Collapse();
}

// Default table maker: 2 rows and 1 column at the given range.
std::shared_ptr<word::Table> TablesAdd(word::Document& document, const word::Range& at) {
  return document.Tables()->Add(at, 2, 1);
}

}  // namespace

// Only a selection inside a table first leaves it and gets one paragraph mark. After the field,
// EndKey moves to the end of its line and two paragraph marks leave one empty line below. The
// count is raised only after NameField returns, so a field whose naming fails is not counted.
void InsertWordFormField(platform::system::Process& process, const std::string& name,
                         const std::string& text) {
  try {
    const auto selection = WordOf(process).Selection();
    if (InTable(*selection)) {
      LeaveTable(*selection);
      selection->TypeParagraph();
    }
    const auto field =
        selection->FormFields()->Add(*selection->Range(), word::wdFieldFormTextInput);
    NameField(*field, name, text);
    ++process.State<WriterState>().InsertedFieldCount;
    selection->EndKey(word::wdLine);
    selection->TypeParagraph();
    selection->TypeParagraph();
  } catch (const AutomationError& e) {
    ShowUnder135(process, e);
  }
}

void InsertWordTable(platform::system::Process& process) {
  InsertWordTable(process, TablesAdd);
}

void InsertWordTable(platform::system::Process& process, const FieldTableMaker& makeTable) {
  try {
    const auto selection = WordOf(process).Selection();
    // A selected span is reduced to an insertion point at its start before the table is placed.
    if (selection->Start() != selection->End()) selection->Collapse(word::wdCollapseStart);
    AddFieldTable(process, makeTable);
  } catch (const AutomationError& e) {
    // Only kTableNotAllowedHere is retried. Any other error gets a box with no title argument and
    // stops here.
    if (e.number() != word::wderr::kTableNotAllowedHere) {
      platform::forms::MsgBox(process, e.description(), platform::forms::vbCritical);
      return;
    }
    // The retry sits outside the try, so a second failure propagates to the caller.
    AddFieldTable(process, makeTable);
  }
}

void InsertWordTableField(platform::system::Process& process, const std::string& name,
                          const std::string& text, std::int16_t column) {
  try {
    const auto selection = WordOf(process).Selection();
    std::shared_ptr<word::Table> table;
    if (column == 1) {
      InsertWordTable(process);
      table = selection->Tables()->Item(1);
    } else {
      // The row is read at the end of the selection before a column is added, so that the new
      // column's cell is selected in the same row, e.g. row 2 of a field table.
      const long row =
          platform::automation::CLng(selection->Information(word::wdEndOfRangeRowNumber));
      table = selection->Tables()->Item(1);
      // A table that already holds kMaxFieldTableColumns columns is left alone, and the field
      // starts a fresh table instead.
      if (table->Columns()->Count() >= kMaxFieldTableColumns) {
        InsertWordTable(process);
        table = selection->Tables()->Item(1);
      } else {
        table->Columns()->Add();
        table->Cell(row, table->Columns()->Count())->Select();
        selection->Collapse();
      }
    }
    const auto field =
        DocumentOf(process).FormFields()->Add(*selection->Range(), word::wdFieldFormTextInput);
    NameField(*field, name, text);
    ++process.State<WriterState>().InsertedFieldCount;
    // Every field table is auto-fitted; only one with two or more columns is then spread to equal
    // widths.
    table->Columns()->AutoFit();
    if (table->Columns()->Count() > 1) table->Columns()->DistributeWidth();
  } catch (const AutomationError& e) {
    ShowUnder135(process, e);
  }
}

}  // namespace designer::writer
