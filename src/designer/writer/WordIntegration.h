// Module `WordIntegration`: the field writer of the template designer, in one include. It writes
// the fields chosen in the field selection dialog (or the Excel insert wizard) into the open Word
// document or Excel workbook and names them:
//   FieldInsertion.h    the insertion driver that walks the template model
//   OfficeFieldNames.h  the names fields are kept under in the document and the ERP
//   WordFieldWriter.h   form fields and field tables in Word
//   ExcelFieldCells.h   labels, named data cells and formats in Excel; the WriteToQarn flag
//   ExcelRowGroups.h    row groups and the group at the insert location
//   RegionalFormats.h   date and time formats from the regional settings
//   WriterState.h       the writer's process-wide values
#pragma once

#include "designer/writer/ExcelFieldCells.h"
#include "designer/writer/ExcelRowGroups.h"
#include "designer/writer/FieldInsertion.h"
#include "designer/writer/OfficeFieldNames.h"
#include "designer/writer/RegionalFormats.h"
#include "designer/writer/WordFieldWriter.h"
#include "designer/writer/WriterState.h"
