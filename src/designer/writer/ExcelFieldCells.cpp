/*
 * Writes one chosen field into an Excel row group and formats its cells, and keeps the workbook
 * properties and number formats the writer uses. SetExcelField sends a root's first field through
 * StartRoot. WriteField then has GroupByRow or ColumnCells place the label and data cells, names
 * and formats the data cell, and moves the active cell (the cursor) on for the next field. The
 * group's rows are re-read from its Name through RowsOf at every step, because inserted rows move
 * that Name, and GroupByRow may replace the Name.
 */
#include "designer/writer/ExcelFieldCells.h"

#include "common/TextLoader.h"
#include "designer/writer/ExcelRowGroups.h"
#include "designer/writer/RegionalFormats.h"
#include "designer/writer/WriterState.h"
#include "model/DesignerContext.h"
#include "model/Nodes.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/excel/Excel.h"
#include "platform/forms/MsgBox.h"
#include "platform/system/Process.h"

namespace designer::writer {

namespace excel = platform::excel;
using platform::automation::AutomationError;
using platform::automation::Variant;

namespace {

// Palette colour indexes: the borders of label and data cells, the fill of label cells and the
// fill of read-only data cells.
constexpr long kBorderColour = 16;
constexpr long kLabelFill = 19;
constexpr long kReadOnlyFill = 15;

// The label: the text before its last "(", the blank in front of it included. A text without "("
// has none (5, as taking a negative length fails).
std::string LabelOf(const std::string& description) {
  const auto open = description.rfind('(');
  if (open == std::string::npos)
    platform::automation::Raise(platform::automation::err::kInvalidProcedureCall);
  return description.substr(0, open);
}

// The description, then text 225 for a field of Direction 1 or text 226 for any other, then text
// 227 when asked for.
std::string NoteOf(platform::system::Process& process, const model::PropertyNode& field,
                   bool withGroupLine) {
  std::string note = field.Description + "\n" +
                     common::GetResourceString(process, field.Direction == 1 ? 225 : 226);
  if (withGroupLine) note += "\n" + common::GetResourceString(process, 227);
  return note;
}

// Strips blanks only, not tabs: "  long " gives "long", and a text of blanks only gives the empty
// text.
std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void FormatCellBorders(excel::Range& cell) {
  cell.Borders(excel::xlDiagonalDown)->SetLineStyle(excel::xlNone);
  cell.Borders(excel::xlDiagonalUp)->SetLineStyle(excel::xlNone);
  for (long edge : {excel::xlEdgeLeft, excel::xlEdgeTop, excel::xlEdgeBottom, excel::xlEdgeRight}) {
    const auto border = cell.Borders(edge);
    border->SetLineStyle(excel::xlContinuous);
    border->SetWeight(excel::xlThin);
    border->SetColorIndex(kBorderColour);
  }
}

void FormatInterior(excel::Range& cell, long colour) {
  const auto interior = cell.Interior();
  interior->SetColorIndex(colour);
  interior->SetPattern(excel::xlSolid);
  interior->SetPatternColorIndex(excel::xlAutomatic);
}

// The label row is third from the end. Rows 10 to 12 give label row 10 and last row 12; with one
// group-by row above, rows 10 to 13 give label row 11.
struct GroupRows {
  long first, count;
  long LabelRow() const { return first + count - 3; }
  long LastRow() const { return first + count - 1; }
};

// Read afresh at every use: Excel moves and widens the Name as rows go in.
GroupRows RowsOf(const std::shared_ptr<excel::DefinedName>& group) {
  // A null group raises here; StartRoot passes that over, while WriteField lets it reach
  // SetExcelField's message.
  if (!group) platform::automation::Raise(platform::automation::err::kObjectVariableNotSet);
  const auto range = group->RefersToRange();
  return {range->Row(), static_cast<long>(range->Rows()->Count())};
}

// The first field of a root: the cursor to the location in an existing group, else a new group.
void StartRoot(platform::system::Process& process, bool inGroup,
               std::shared_ptr<excel::DefinedName>& group) {
  auto& context = process.State<model::DesignerContext>();
  if (inGroup) {
    try {
      auto& app = context.Excel();
      app.Worksheets()->Item(context.ExcelSheet)->Activate();
      app.Cells(Variant(context.ExcelCell[0]), Variant(context.ExcelCell[1]))->Select();
    } catch (const AutomationError&) {
    }
    return;
  }
  // With no readable group, last stays 0. If CreateGroupName fails, `group` keeps the earlier
  // group and the field goes there.
  std::int32_t last = 0;
  try {
    last = RowsOf(group).LastRow();
  } catch (const AutomationError&) {
  }
  try {
    group = CreateGroupName(process, last);
  } catch (const AutomationError&) {
  }
}

// A row of its own for a group-by field, at the label row or above it; a row that went in above
// the group takes over its dashed top line and the group is widened to it. The data cell.
std::shared_ptr<excel::Range> GroupByRow(platform::system::Process& process,
                                         const model::PropertyNode& field,
                                         std::shared_ptr<excel::DefinedName>& group) {
  auto& context = process.State<model::DesignerContext>();
  auto& app = context.Excel();
  const auto sheet = app.ActiveSheet();
  // The new row goes in at the label row or above it. For group rows 10 to 12 it goes in at 10,
  // and Excel moves the Name to 11 to 13. Row 10 then lies before the group, so the branch below
  // widens it to 10 to 13. The next group-by row goes in at label row 11, inside the group, which
  // Excel widens itself.
  if (app.ActiveCell()->Row() >= RowsOf(group).LabelRow())
    app.Cells(Variant(RowsOf(group).LabelRow()), Variant(app.ActiveCell()->Column()))->Select();
  InsertRows(process, 1);
  const long row = app.ActiveCell()->Row();
  if (row < RowsOf(group).first) {
    // The old top row hands its dashed line to the new row, and adding the existing Name again
    // points it at the widened rows.
    sheet->Rows(RowsOf(group).first)->Borders(excel::xlEdgeTop)->SetLineStyle(excel::xlNone);
    FormatGroupTopBorder(*sheet->Rows(row));
    const auto rows =
        sheet->Range(sheet->Cells(row, 1), sheet->Cells(RowsOf(group).LastRow(), 1))->EntireRow();
    group = app.Names()->Add(group->Name(), Variant(rows));
  }
  // The label stands in the insert location's column, not the cursor's. Its note is set before
  // FormatLabelCell sizes that note's box.
  const auto label = sheet->Cells(row, context.ExcelCell[1]);
  label->SetValue(Variant(LabelOf(field.Description)));
  label->SetNoteText(NoteOf(process, field, true));
  FormatLabelCell(*label);
  return sheet->Cells(row, context.ExcelCell[1] + 1);
}

// Three cells of the label, data and closing rows at the cursor's column, label and note; the
// data cell below the label becomes the active cell.
std::shared_ptr<excel::Range> ColumnCells(platform::system::Process& process,
                                          const model::PropertyNode& field,
                                          const std::shared_ptr<excel::DefinedName>& group) {
  auto& app = process.State<model::DesignerContext>().Excel();
  const auto sheet = app.ActiveSheet();
  const long column = app.ActiveCell()->Column();
  const auto rows = RowsOf(group);
  sheet->Cells(rows.LabelRow(), column)->Select();
  // Only these three cells shift right, so group-by rows above and rows outside the group keep
  // their cells.
  sheet->Range(sheet->Cells(rows.LabelRow(), column), sheet->Cells(rows.LastRow(), column))
      ->Insert(excel::xlToRight);
  const auto label = app.ActiveCell();
  label->SetValue(Variant(LabelOf(field.Description)));
  label->AddComment(NoteOf(process, field, false));
  FormatLabelCell(*label);
  // The data cell becomes the active cell, and WriteField moves the cursor on from there.
  sheet->Cells(label->Row() + 1, column)->Activate();
  return app.ActiveCell();
}

void WriteField(platform::system::Process& process, const model::PropertyNode& field,
                std::shared_ptr<excel::DefinedName>& group) {
  auto& app = process.State<model::DesignerContext>().Excel();
  const auto data =
      field.Groupby ? GroupByRow(process, field, group) : ColumnCells(process, field, group);
  app.Names()->Add(field.OfficeFieldName, Variant(data));
  // Direction 1 gets the read-only fill and Direction 3 no fill; any other Direction leaves the
  // data cell's borders and fill untouched.
  if (field.Direction == 1) FormatDataCell(*data, false);
  if (field.Direction == 3) FormatDataCell(*data, true);
  const std::string format = DataCellFormat(process, field.DomainType, field.DigitsAfter);
  // A format of "0" is set as the number 0, any other format as text.
  if (format == "0")
    data->SetNumberFormat(Variant(std::int32_t{0}));
  else
    data->SetNumberFormat(Variant(format));

  const auto cursor = app.ActiveCell();
  const auto sheet = app.ActiveSheet();
  // After a group-by row the cursor goes one row down. Otherwise it goes from the data cell, say
  // C11, up to the label row and one column right, to D10.
  if (field.Groupby)
    sheet->Cells(cursor->Row() + 1, cursor->Column())->Activate();
  else
    sheet->Cells(cursor->Row() - 1, cursor->Column() + 1)->Activate();
  ++process.State<WriterState>().InsertedFieldCount;
}

}  // namespace

void SetExcelField(platform::system::Process& process, const model::PropertyNode& field,
                   bool& first, std::int32_t /*count*/, bool inGroup,
                   std::shared_ptr<excel::DefinedName>& group) {
  // `first` is cleared even when StartRoot could not place the cursor or make a group.
  if (first) {
    StartRoot(process, inGroup, group);
    first = false;
  }
  try {
    WriteField(process, field, group);
  } catch (const AutomationError& e) {
    // The caller goes on with the next field.
    platform::forms::MsgBox(process, "SetExcelField    " + e.description(),
                            platform::forms::vbOKOnly);
  }
}

void FormatLabelCell(excel::Range& cell) {
  // Reads the cell's note, which GroupByRow and ColumnCells add before calling here.
  const auto shape = cell.Comment()->Shape();
  shape->SetWidth(130);
  shape->SetHeight(50);
  cell.Font()->SetFontStyle("Bold");
  FormatCellBorders(cell);
  FormatInterior(cell, kLabelFill);
}

void FormatDataCell(excel::Range& cell, bool writtenBack) {
  FormatCellBorders(cell);
  FormatInterior(cell, writtenBack ? excel::xlNone : kReadOnlyFill);
}

void UpdateWriteFlagProperty(platform::system::Process& process, bool flag) {
  try {
    const auto& workbook = process.State<model::DesignerContext>().ExcelWorkbook;
    if (!workbook) return;
    const auto properties = workbook->CustomDocumentProperties();
    std::shared_ptr<platform::office::DocumentProperty> property;
    try {
      property = properties->Item(kWriteToQarn);
    } catch (const AutomationError&) {
      // A missing property is added holding `flag` itself, False included.
      properties->Add(kWriteToQarn, false, platform::office::msoPropertyTypeBoolean, Variant(flag));
      return;
    }
    if (!platform::automation::CBool(property->Value())) property->SetValue(Variant(flag));
  } catch (const AutomationError&) {
  }
}

void SetUseFromProperties(platform::system::Process& process) {
  const auto& context = process.State<model::DesignerContext>();
  if (!context.ExcelWorkbook) return;
  const auto setExisting = [&](const char* name, bool value) {
    try {
      context.ExcelWorkbook->CustomDocumentProperties()->Item(name)->SetValue(Variant(value));
    } catch (const AutomationError&) {
    }
  };
  setExisting("UseFromExcel", context.UseFromClient);
  setExisting("UseFromQarn", context.LinkToSendToMenu);
}

std::string DataCellFormat(platform::system::Process& process, const std::string& domainType,
                           std::int32_t digitsAfter) {
  // After trimming, matching is case-sensitive: " long" gives "0", but "Long" gives "General".
  const std::string type = Trim(domainType);
  if (type == "string" || type == "text" || type == "enum") return "@";
  if (type == "long") return "0";
  if (type == "double") {
    if (digitsAfter < 0)
      platform::automation::Raise(platform::automation::err::kInvalidProcedureCall);
    // digitsAfter 2 gives "0.00"; digitsAfter 0 gives "0." with no digits.
    return "0." + std::string(digitsAfter, '0');
  }
  if (type == "date") return GetShortDateFormat(process.machine());
  if (type == "time") return GetDateTimeFormat(process.machine());
  return "General";
}

}  // namespace designer::writer
